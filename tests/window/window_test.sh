#!/usr/bin/env bash
# Opens the window runner on a virtual X screen of the given size, clicks a point with xdotool
# and presses Escape, then checks the trace: the touch arrived at the GL point of the click
# (the design area is stretched over the window, y up) and the back key arrived.
# Usage: window_test.sh VANTALOO WIDTHxHEIGHT WORKDIR
set -euo pipefail
vantaloo=$1 screen=$2 work=$3
rm -rf "$work" && mkdir -p "$work"

Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
app=
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

printf 'wait 12\n' >"$work/script"
"$vantaloo" --script "$work/script" --trace "$work/trace" --data "$work/data" 2>"$work/stderr" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Vantaloo$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
width=$WIDTH height=$HEIGHT
# The main screen takes input from 4.2 s after launch on: wait for it, then click and press the
# back key.
sleep 5.5
xdotool mousemove --window "$window" 100 200 click 1
sleep 0.3
xdotool key --window "$window" Escape
wait "$app"
app=

fail() { echo "window test ($screen, window ${width}x${height}): $*" >&2; cat "$work/trace" >&2; cat "$work/stderr" >&2; exit 1; }
expect_x=$(awk -v w="$width" 'BEGIN { printf "%.0f", 100 * 768 / w }')
expect_y=$(awk -v h="$height" 'BEGIN { printf "%.0f", 1024 - 200 * 1024 / h }')
for phase in down up; do
    line=$(grep -m1 " touch $phase " "$work/trace") || fail "no touch $phase"
    read -r _ _ _ x y <<<"$line"
    awk -v x="$x" -v y="$y" -v ex="$expect_x" -v ey="$expect_y" \
        'BEGIN { exit !((x - ex) ^ 2 <= 4 && (y - ey) ^ 2 <= 4) }' ||
        fail "touch $phase at $x $y, expected about $expect_x $expect_y"
done
grep -q " key released back$" "$work/trace" || fail "no back key"
grep -q " scene SplashActivity$" "$work/trace" || fail "no splash"
echo "window ${width}x${height}: touch at $expect_x $expect_y and the back key arrived"
