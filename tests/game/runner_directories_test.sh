#!/usr/bin/env bash
# Where the runner keeps what it writes, run as a user runs it, with the temporary and the user's
# data directories pointed into WORKDIR:
#   headless       a headless run without --data leaves nothing in the temporary directory and
#                  does not touch the user's data directory
#   snapshots      --snapshots makes its directory, parents and all
#   window-xdg     the window (on SDL's dummy video driver) keeps the store in
#                  $XDG_DATA_HOME/vantaloo, and the next run finds what the last one stored
#   window-home    the same in ~/.local/share/vantaloo when XDG_DATA_HOME is unset
# and what it is pointed at, checked before the game starts (exit 2, one line, no trace):
#   script-device     a script that is a link to a device
#   script-fifo       a script that is a pipe (which would block the open)
#   script-too-large  a script past the size cap
#   data-file         --data naming a file
#   snapshots-file    --snapshots naming a file
#   assets-missing    --assets naming nothing
#   early-log         a store set aside at start-up is told in the trace, at 0.000, and on
#                     standard error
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

# Runs the runner headless with the given options and expects a refusal holding `message`.
refused() {
    local message=$1 code=0
    shift
    timeout 20 "$vantaloo" --headless --trace "$work/trace" "$@" 2>"$work/err" || code=$?
    [ "$code" = 2 ] || fail "exit code $code, expected 2: $(cat "$work/err")"
    grep -qF -- "$message" "$work/err" || fail "the refusal does not say \"$message\": $(cat "$work/err")"
    [ ! -s "$work/trace" ] || fail "a refused run still ran"
}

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
script-device)
    ln -s /dev/null "$work/device.script"
    refused "device.script: cannot read the script (not a regular file)" --script "$work/device.script"
    ;;
script-fifo)
    mkfifo "$work/pipe.script"
    refused "pipe.script: cannot read the script (not a regular file)" --script "$work/pipe.script"
    ;;
script-too-large)
    head -c 1048577 /dev/zero | tr '\0' '#' >"$work/large.script"
    refused "large.script: cannot read the script (larger than 1048576 bytes)" --script "$work/large.script"
    ;;
data-file)
    : >"$work/data"
    refused "--data $work/data: not a directory" --script "$work/script" --data "$work/data"
    ;;
snapshots-file)
    : >"$work/shots"
    refused "--snapshots $work/shots: not a directory" --script "$work/script" --snapshots "$work/shots"
    ;;
assets-missing)
    refused "--assets $work/pack: no such directory" --script "$work/script" --assets "$work/pack"
    ;;
early-log)
    mkdir "$work/data" && printf 'not a store' >"$work/data/settings.xml"
    "$vantaloo" --headless --script "$work/script" --data "$work/data" --trace "$work/trace" 2>"$work/err"
    head -n 1 "$work/trace" | grep -q '^0\.000 log ".*set aside' || fail "the trace does not begin with it"
    grep -q 'set aside' "$work/err" || fail "standard error does not tell of it"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "$case: as expected"
