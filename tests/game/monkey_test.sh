#!/usr/bin/env bash
# The runner's random player, run as a user runs it:
#   events N SEED  N events on SEED: every invariant holds (exit 0) and the run wandered
#                  through the menus into most activities
#   fault          a picture of the pack that does not decode is a fault the monkey reports:
#                  exit 1, one line naming it
#   twice          the same seed gives the same trace, to the byte
# Usage: monkey_test.sh VANTALOO CASE WORKDIR [N SEED]
set -euo pipefail
vantaloo=$1 case=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$case: $*" >&2; exit 1; }
# The store is saved thousands of times: on a memory file system its syncs cost nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

case $case in
events)
    "$vantaloo" --headless --monkey "$4" --seed "$5" >"$work/out" 2>"$work/err" || fail "exit code $?: $(cat "$work/err")"
    summary="^monkey, seed $5: $4 events, [0-9]* s of game time, [0-9]* scenes of \([0-9]*\) kinds, every invariant held$"
    kinds=$(sed -n "s/$summary/\1/p" "$work/out")
    [ -n "$kinds" ] || fail "$(cat "$work/out" "$work/err")"
    # The splash, the menus, the ten activities and the transitions between them.
    [ "$kinds" -ge 12 ] || fail "only $kinds kinds of scene were seen: $(cat "$work/out")"
    ;;
fault)
    mkdir -p "$work/pack" && printf '\x89PNG\r\n\x1a\njunk' >"$work/pack/Main_bg.png"
    code=0
    "$vantaloo" --headless --monkey 100 --seed 3 --assets "$work/pack" >/dev/null 2>"$work/err" || code=$?
    [ "$code" = 1 ] || fail "exit code $code: $(cat "$work/err")"
    grep -q '^vantaloo: monkey, seed 3: a fault: log "engine: picture \\"Main_bg.png\\" is not a PNG' "$work/err" ||
        fail "$(cat "$work/err")"
    ;;
twice)
    for run in 1 2; do "$vantaloo" --headless --monkey 3000 --seed 11 --trace "$work/trace-$run" >/dev/null; done
    cmp -s "$work/trace-1" "$work/trace-2" || fail "the traces differ"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case: as expected"
