#!/usr/bin/env bash
# What the runner writes, and what it echoes of what it was given, run as a user runs it:
#   trace-full        a trace that cannot be written (/dev/full) ends the run: exit 3, one line
#   storyboard-lost   a storyboard that cannot be written: exit 3, one line
#   snapshots-stale   a reused snapshot directory holds only this run's pictures afterwards
#   store-full        a store that cannot be saved (no file may grow: a full disk) is said once on
#                     standard error; the run goes on
#   lang-long         a 100000-byte --lang comes back cut, on one short line
#   scale-text        the host's view-scale text, long and not UTF-8, is echoed cut and escaped:
#                     every trace line is UTF-8 and short
# Usage: runner_outputs_test.sh VANTALOO CASE WORKDIR
set -euo pipefail
vantaloo=$1 case=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$case: $*" >&2; exit 1; }
printf 'wait 0.3\n' >"$work/script"
long() { head -c "$1" /dev/zero | tr '\0' "$2"; }

case $case in
trace-full)
    code=0
    "$vantaloo" --headless --script "$work/script" --trace /dev/full 2>"$work/err" || code=$?
    [ "$code" = 3 ] || fail "exit code $code, expected 3"
    grep -qx 'vantaloo: the trace could not be written; the run was ended' "$work/err" || fail "$(cat "$work/err")"
    ;;
storyboard-lost)
    mkdir -p "$work/shots/storyboard.png/in-the-way"
    code=0
    "$vantaloo" --headless --script "$work/script" --snapshots "$work/shots" 2>"$work/err" || code=$?
    [ "$code" = 3 ] || fail "exit code $code, expected 3"
    grep -q 'vantaloo: the storyboard could not be written' "$work/err" || fail "$(cat "$work/err")"
    ;;
snapshots-stale)
    mkdir -p "$work/shots" && : >"$work/shots/007-Phase_4.png" && : >"$work/shots/storyboard-2.png"
    : >"$work/shots/notes.txt"
    "$vantaloo" --headless --script "$work/script" --snapshots "$work/shots"
    [ "$(ls "$work/shots" | tr '\n' ' ')" = '001-SplashActivity.png 002-MainScreen.png notes.txt storyboard.png ' ] ||
        fail "the directory holds: $(ls "$work/shots")"
    ;;
store-full)
    # Standard error goes through a pipe, which the file size limit does not stop.
    code=0
    err=$(trap '' XFSZ && ulimit -f 0 && exec "$vantaloo" --headless --script "$work/script" --data "$work/data" \
        --trace /dev/null 2>&1) || code=$?
    [ "$code" = 0 ] || fail "exit code $code: $err"
    [ "$(grep -c 'cannot be saved' <<<"$err")" = 1 ] || fail "$err"
    grep -q "^vantaloo: the settings store $work/data/settings.xml cannot be saved (writing the temporary file: " \
        <<<"$err" || fail "$err"
    ;;
lang-long)
    "$vantaloo" --headless --script "$work/script" --trace "$work/trace" --lang "$(long 100000 z)" 2>"$work/err"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$(wc -l <"$work/err") lines on standard error"
    [ "$(wc -c <"$work/err")" -lt 200 ] || fail "standard error: $(head -c 300 "$work/err")"
    grep -qF '"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"... (100000 bytes)' "$work/err" || fail "$(cat "$work/err")"
    ;;
scale-text)
    { printf 'wait 0.5\nhost ScaleMyView \377\376\200 90\nhost ScaleMyView '; long 100000 x; printf '\nwait 0.2\n'; } \
        >"$work/scale.script"
    "$vantaloo" --headless --script "$work/scale.script" --trace "$work/trace"
    iconv -f UTF-8 -t UTF-8 "$work/trace" >/dev/null || fail "the trace is not UTF-8"
    [ "$(wc -L <"$work/trace")" -lt 300 ] || fail "a trace line of $(wc -L <"$work/trace") characters"
    grep -qF 'ScaleMyView: \"\\xff\\xfe\\x80 90\" is not a decimal number' "$work/trace" || fail "$(grep ScaleMyView "$work/trace")"
    grep -qF '... (100000 bytes) is not a decimal number' "$work/trace" || fail "$(grep ScaleMyView "$work/trace")"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case: as expected"
