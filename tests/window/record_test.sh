#!/usr/bin/env bash
# A session in the window on a virtual X screen, recorded with --record while xdotool plays it (a
# click on Play, a drag on the level screen, the back key back to the main screen), then the
# recording replayed headless: the game's outsides (scenes, replacements, sounds, music, host
# calls, settings, log lines, messages; not the window's own sound device) are the same, line for
# line and frame for frame.
# Usage: record_test.sh VANTALOO WORKDIR
set -euo pipefail
vantaloo=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
app=
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

printf 'wait 15\n' >"$work/script"
"$vantaloo" --script "$work/script" --record "$work/recorded.script" --trace "$work/window.trace" \
    --data "$work/data" 2>"$work/stderr" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Vantaloo$' | head -1)
. "$(dirname "$0")/letterbox.sh"
letterbox
# The main screen takes input from 4.2 s on; the level screen's back key counts 3 s after it opens.
sleep 5.5
xdotool mousemove --window "$window" $(px 225 222) click 1
sleep 4
xdotool mousemove --window "$window" $(px 650 930) mousedown 1
for x in 620 590 560 530 500; do
    sleep 0.05
    xdotool mousemove --window "$window" $(px "$x" 900)
done
xdotool mouseup 1
sleep 2.5
xdotool key --window "$window" Escape
wait "$app"
app=

"$vantaloo" --headless --script "$work/recorded.script" --trace "$work/replayed.trace" --data "$work/replay-data"
fail() { echo "window record: $*" >&2; cat "$work/recorded.script" >&2; exit 1; }
outsides() { grep -E '^[0-9.]+ (scene|replace|music|sound|volume|host|setting|flush|log|message) ' "$1" | grep -v -e 'runner: ' -e 'sdl audio: '; }
outsides "$work/window.trace" >"$work/window.outsides"
outsides "$work/replayed.trace" >"$work/replayed.outsides"
diff "$work/window.outsides" "$work/replayed.outsides" >"$work/diff" || fail "the replay differs: $(head -6 "$work/diff")"
grep -q '^move ' "$work/recorded.script" || fail "no drag recorded"
grep -q '^key back$' "$work/recorded.script" || fail "no back key recorded"
grep -A3 ' scene LevelScreen$' "$work/window.trace" | grep -q . || fail "Play never opened the level screen"
awk '/ scene LevelScreen$/ { level = 1 } level && / scene MainScreen$/ { back = 1 } END { exit !back }' \
    "$work/window.trace" || fail "the back key never led back to the main screen"
echo "window record: $(grep -c . "$work/recorded.script") lines recorded, $(grep -c . "$work/window.outsides") outside lines replayed the same"
