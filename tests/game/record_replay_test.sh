#!/usr/bin/env bash
# A headless autoplayed run recorded with --record and replayed from the recording gives the same
# trace to the byte; and the recording shows a person's pace: touches at least a finger's rest
# apart, taps held a few frames, strokes of moves a frame apart and never further than a brisk
# finger goes in one.
# Usage: record_replay_test.sh VANTALOO SEED WORKDIR
set -euo pipefail
vantaloo=$1 seed=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "record and replay, seed $seed: $*" >&2; exit 1; }

"$vantaloo" --headless --autoplay --seed "$seed" --record "$work/recorded.script" --trace "$work/played.trace" \
    >"$work/report" || fail "the autoplayed run exited with $?"
"$vantaloo" --headless --seed "$seed" --script "$work/recorded.script" --trace "$work/replayed.trace" ||
    fail "the replay exited with $?"
cmp -s "$work/played.trace" "$work/replayed.trace" ||
    fail "the traces differ: $(diff "$work/played.trace" "$work/replayed.trace" | head -5)"
grep -q ": all done$" "$work/report" || fail "the autoplayed run did not do all it set out to: $(tail -1 "$work/report")"

awk '
    $1 == "frames" { frame += $2 }
    $1 == "down" {
        if (seen && frame - lastUp < 6) { print "a touch " frame - lastUp " frames after the last"; bad = 1 }
        downAt = frame; seen = 1; x = $2; y = $3
    }
    $1 == "move" {
        if ((($2 - x) ^ 2 + ($3 - y) ^ 2) > 24.01 ^ 2) { print "a move of more than 24 points at frame " frame; bad = 1 }
        if (frame == lastMove) { print "two moves in frame " frame; bad = 1 }
        x = $2; y = $3; lastMove = frame
    }
    $1 == "up" {
        if (frame - downAt < 4) { print "a touch held " frame - downAt " frames"; bad = 1 }
        lastUp = frame
    }
    END { exit bad }
' "$work/recorded.script" >"$work/pace" || fail "not a person's pace: $(head -3 "$work/pace")"
echo "record and replay, seed $seed: $(grep -c . "$work/recorded.script") lines replayed to the same trace"
