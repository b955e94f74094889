#!/usr/bin/env bash
# A smoke run of one fuzz target: every seed (the placeholder pack's files of one suffix, and
# seed directories), then RUNS inputs of its own making, on a fixed seed. What it makes of note
# goes to WORKDIR, never into the seeds.
# Usage: smoke.sh FUZZER RUNS WORKDIR PACKDIR SUFFIX|- [SEEDDIR...]
set -euo pipefail
fuzzer=$1 runs=$2 work=$3 pack=$4 suffix=$5
shift 5
rm -rf "$work" && mkdir -p "$work/made" "$work/pack"
[ "$suffix" = - ] || cp "$pack"/*."$suffix" "$work/pack/"
exec "$fuzzer" -runs="$runs" -seed=1 -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$work/" \
    "$work/made" "$work/pack" "$@"
