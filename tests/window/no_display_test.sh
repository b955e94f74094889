#!/usr/bin/env bash
# Without a display the window runner says so, points to --headless and exits with 2, before
# the game starts.
# Usage: no_display_test.sh VANTALOO WORKDIR
set -uo pipefail
vantaloo=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$vantaloo" --trace "$work/trace" --data "$work/data" \
    2>"$work/stderr"
code=$?
[ "$code" -eq 2 ] || { echo "exit code $code, expected 2" >&2; exit 1; }
grep -q -- "--headless" "$work/stderr" || { echo "no pointer to --headless:" >&2; cat "$work/stderr" >&2; exit 1; }
[ ! -s "$work/trace" ] || { echo "the game started:" >&2; cat "$work/trace" >&2; exit 1; }
