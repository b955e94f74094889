#!/usr/bin/env bash
# The window as a player meets it, on a virtual X screen of the given size with a window manager,
# played with xdotool and looked at through the X server's own picture of the window:
# - the caption strip is drawn below the game, covering none of its pixels, the bars round both
#   black, in the window as it opens and resized to another shape;
# - the share button saves the game's picture into $XDG_PICTURES_DIR;
# - F11 fills the screen, and F11 again gives the window its size back;
# - two presses of the back key on the title screen within 2 s close the game with exit code 0,
#   its store written; without a sound device it says so once, and nothing of the sound library's;
# - the next run opens at the size kept, and a click on Play through the letterbox presses it,
#   while a click in the strip reaches nothing.
# Usage: window_test.sh VANTALOO WINDOW_SHOT WIDTHxHEIGHT WORKDIR
set -euo pipefail
vantaloo=$1 shot=$2 screen=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
screen_w=${screen%x*} screen_h=${screen#*x}

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
app= wm=
trap 'kill $app $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
evilwm -fn fixed 2>"$work/wm.log" &
wm=$!
export XDG_PICTURES_DIR="$work/pictures"

fail() { echo "window test ($screen): $*" >&2; tail -5 "$work"/trace* >&2 || true; cat "$work"/stderr* >&2 || true; exit 1; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
. "$(dirname "$0")/letterbox.sh"
# The window's picture: the game keeps every pixel (none of the strip's background), the strip
# shows its background and words, the bars are black. A pixel's margin is left at each edge.
look() {
    letterbox
    local counts
    counts=$("$shot" "$window" "$work/$1.png" $((gx + 1)) $((gy + 1)) $((gw - 2)) $((gh - 2)) \
        $((gx + 1)) $((gy + gh + 1)) $((gw - 2)) $((sh - 2)) \
        0 0 $((gx - 1)) "$HEIGHT" $((gx + gw + 1)) 0 $((WIDTH - gx - gw - 1)) "$HEIGHT" \
        0 0 "$WIDTH" $((gy - 1)) 0 $((gy + gh + sh + 1)) "$WIDTH" $((HEIGHT - gy - gh - sh - 1))) ||
        fail "no picture of the window"
    { read -r _ game_strip game_other; read -r _ strip_strip strip_other; read -r _ b1s b1o; read -r _ b2s b2o
      read -r _ b3s b3o; read -r _ b4s b4o; } <<<"$counts"
    [ "$game_strip" -eq 0 ] && [ "$game_other" -gt 0 ] ||
        fail "$1: the strip's background is over the game ($game_strip pixels) in ${WIDTH}x$HEIGHT"
    [ "$strip_strip" -gt 0 ] && [ "$strip_other" -gt 0 ] || fail "$1: no strip with words below the game"
    [ $((b1s + b1o + b2s + b2o + b3s + b3o + b4s + b4o)) -eq 0 ] || fail "$1: the bars are not black"
}

printf 'wait 40\n' >"$work/script"
"$vantaloo" --captions --script "$work/script" --trace "$work/trace" --data "$work/data" 2>"$work/stderr" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Vantaloo$' | head -1)
sleep 1.5
look opened
# Another shape: bars at the sides or above and below.
xdotool windowsize --sync "$window" $((screen_w * 3 / 4)) $((screen_h / 2))
sleep 0.5
look resized
kept_w=$WIDTH kept_h=$HEIGHT

# The main screen takes touches from 4 s on.
sleep 3
xdotool mousemove --window "$window" $(px 166 96) click 1
for _ in $(seq 30); do compgen -G "$XDG_PICTURES_DIR/*.png" >/dev/null && break; sleep 0.1; done
picture=$(compgen -G "$XDG_PICTURES_DIR/*.png" | head -1) || fail "share wrote no picture into $XDG_PICTURES_DIR"
[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$picture is not a PNG"

xdotool key --window "$window" F11
sleep 1
geometry
[ "$WIDTH" -eq "$screen_w" ] && [ "$HEIGHT" -eq "$screen_h" ] || fail "F11 gave ${WIDTH}x$HEIGHT, not the screen"
look full-screen
xdotool key --window "$window" F11
sleep 1
geometry
[ "$WIDTH" -eq "$kept_w" ] && [ "$HEIGHT" -eq "$kept_h" ] || fail "F11 again gave ${WIDTH}x$HEIGHT, not ${kept_w}x$kept_h"

# The share button keeps the back key off for 3 s.
sleep 1.5
xdotool key --window "$window" Escape
sleep 0.6
xdotool key --window "$window" Escape
code=0
timeout 5 tail --pid="$app" -f /dev/null || fail "a second back key did not close the game"
wait "$app" || code=$?
app=
[ "$code" -eq 0 ] || fail "exit code $code after quitting with the back key"
[ "$(grep -c ' host getInstance$' "$work/trace")" -eq 2 ] || fail "not two back keys on the title screen"
tail -3 "$work/trace" | grep -q ' flush$' || fail "the store was not written at the end"
[ -s "$work/data/settings.xml" ] || fail "no store in the data directory"
! grep -q 'ALSA' "$work/stderr" || fail "the sound library's complaints reached the terminal"
if grep -q 'sdl audio: no audio device' "$work/trace"; then
    [ "$(grep -c 'plays silent' "$work/stderr")" -eq 1 ] || fail "no one line that the game plays silent"
fi

# The next run: the size kept; Play pressed through the letterbox; the strip takes no touch.
printf 'wait 8\n' >"$work/script"
"$vantaloo" --script "$work/script" --trace "$work/trace2" --data "$work/data" 2>"$work/stderr2" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Vantaloo$' | head -1)
letterbox
[ "$WIDTH" -eq "$kept_w" ] && [ "$HEIGHT" -eq "$kept_h" ] || fail "opened at ${WIDTH}x$HEIGHT, not the ${kept_w}x$kept_h kept"
sleep 5
xdotool mousemove --window "$window" $((gx + gw / 2)) $((gy + gh + sh / 2)) click 1
sleep 0.3
xdotool mousemove --window "$window" $(px 225 222) click 1
wait "$app"
app=
[ "$(grep -c ' touch down ' "$work/trace2")" -eq 1 ] || fail "the strip took a touch"
read -r _ _ _ x y < <(grep -m1 ' touch down ' "$work/trace2")
# Within a window pixel (in design points) of the button's point.
awk -v x="$x" -v y="$y" -v d="$(awk -v gw="$gw" 'BEGIN { print 768 / gw + 1 }')" \
    'BEGIN { exit !((x - 225) ^ 2 <= d * d && (y - 222) ^ 2 <= d * d) }' ||
    fail "the click on Play arrived at $x $y"
grep -q ' scene LevelScreen$' "$work/trace2" || fail "Play was not pressed"
echo "window ($screen): strip beside the game in ${kept_w}x$kept_h and full screen, share, F11, quit, kept size, Play"
