#!/usr/bin/env bash
# Where the runner keeps what it writes, run as a user runs it, with the temporary and the user's
# data directories pointed into WORKDIR:
#   headless       a headless run without --data leaves nothing in the temporary directory and
#                  does not touch the user's data directory
#   snapshots      --snapshots makes its directory, parents and all
#   window-xdg     the window (on SDL's dummy video driver) keeps the store in
#                  $XDG_DATA_HOME/vantaloo, and the next run finds what the last one stored
#   window-home    the same in ~/.local/share/vantaloo when XDG_DATA_HOME is unset
# Usage: runner_directories_test.sh VANTALOO CASE WORKDIR
set -euo pipefail
vantaloo=$1 case=$2 work=$3
rm -rf "$work" && mkdir -p "$work/tmp" "$work/xdg" "$work/home"
export TMPDIR="$work/tmp" XDG_DATA_HOME="$work/xdg" HOME="$work/home" SDL_AUDIODRIVER=dummy
fail() { echo "$case: $*" >&2; exit 1; }
# The splash hands over at 0.2 s, marking the girl's atlas as cached in the store; the next
# launch clears that mark, so a second run that finds the store says so in its trace.
printf 'wait 0.3\n' >"$work/script"
remembered='setting SpineDataFlag_Girl.atlas bool false'

nothing_left_in_tmp() {
    [ -z "$(ls -A "$work/tmp")" ] || fail "left behind in the temporary directory: $(ls -A "$work/tmp")"
}

case $case in
headless)
    "$vantaloo" --headless --script "$work/script" --trace "$work/trace"
    grep -q ' flush$' "$work/trace" || fail "the run stored nothing"
    nothing_left_in_tmp
    [ -z "$(ls -A "$work/xdg")" ] || fail "a headless run wrote into the user's data directory"
    ;;
snapshots)
    "$vantaloo" --headless --script "$work/script" --snapshots "$work/shots/new/deeper"
    [ -s "$work/shots/new/deeper/001-SplashActivity.png" ] || fail "no snapshot in the new directory"
    nothing_left_in_tmp
    ;;
window-xdg | window-home)
    store="$work/xdg/vantaloo"
    if [ "$case" = window-home ]; then
        unset XDG_DATA_HOME
        store="$work/home/.local/share/vantaloo"
    fi
    for run in 1 2; do
        SDL_VIDEODRIVER=dummy "$vantaloo" --script "$work/script" --trace "$work/trace-$run"
    done
    [ -s "$store/settings.xml" ] || fail "no store in $store"
    ! grep -q "$remembered" "$work/trace-1" || fail "the first run found a store"
    grep -q "$remembered" "$work/trace-2" || fail "the second run did not find the first run's store"
    nothing_left_in_tmp
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case: as expected"
