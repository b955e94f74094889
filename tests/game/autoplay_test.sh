#!/usr/bin/env bash
# The runner's own player through the whole game, headless: with `win` it must win activities 1
# to 9, visit every scene and view of the finale and come back to the main screen; with `lose`
# every timed activity must end in its try-again popup. Either way the exit code is 0, the
# trace has no missing asset and no line of the engine or the runner telling of a fault, and
# (win) the storyboard of the snapshots is written; and every touch it gave, as its recording
# shows, lies inside the 768 x 1024 window, where a finger can give it.
# Usage: autoplay_test.sh VANTALOO win|lose SEED WORKDIR
set -euo pipefail
vantaloo=$1 goal=$2 seed=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
fail() { echo "autoplay $goal, seed $seed: $*" >&2; cat "$work/report" >&2; exit 1; }

shots=()
[ "$goal" = win ] && shots=(--snapshots "$work/shots")
code=0
"$vantaloo" --headless --autoplay="$goal" --seed "$seed" --trace "$work/trace" --record "$work/recorded.script" \
    "${shots[@]}" \
    >"$work/report" 2>"$work/stderr" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"

verdict=$([ "$goal" = win ] && echo "won" || echo "lost (try again)")
for n in 1 2 3 4 5 6 7 8 9; do
    grep -q "^autoplay: activity $n $verdict in " "$work/report" || fail "activity $n was not $verdict"
done
grep -q "^autoplay: activity 10 visited: 5 of 5 scenes, 3 of 3 views" "$work/report" || fail "the finale not visited"
grep -q "^autoplay: 9 of 9 activities .*back at the main screen.*: all done$" "$work/report" || fail "no summary"
if grep -E '^[0-9.]+ log "(.*missing asset|engine:|runner:)' "$work/trace" >"$work/faults"; then
    fail "fault lines in the trace: $(head -3 "$work/faults")"
fi
outside=$(awk '($1 == "down" || $1 == "move" || $1 == "up") && ($2 < 0 || $2 > 768 || $3 < 0 || $3 > 1024)' \
    "$work/recorded.script")
[ -z "$outside" ] || fail "touches outside the window: $(echo "$outside" | sort | uniq -c | head -3)"
[ -s "$work/stderr" ] && fail "standard error: $(head -3 "$work/stderr")"
if [ "$goal" = win ]; then
    [ "$(head -c 8 "$work/shots/storyboard.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
        fail "no storyboard"
fi
echo "autoplay $goal, seed $seed: $(tail -1 "$work/report")"
