#!/usr/bin/env bash
# Runs one headless world over a range of seeds, several at a time, with GNU
# parallel. Each run writes its own files in OUTDIR: run-S.zos (the world at
# the end), run-S.csv (statistics) and run-S.log (messages); OUTDIR/joblog
# lists every run with its exit status.
#
#   tools/sweep.sh [-j JOBS] OUTDIR FIRST_SEED LAST_SEED ZO2-OPTIONS...
#   tools/sweep.sh -j 4 out/bussola 1 32 --example Bussola --cycles 20000 --every 500
#
# ZO2-OPTIONS are those of ZO2 --headless without --seed, --save, --stats and
# --quiet, which the sweep sets. JOBS defaults to the number of cores. The
# program is build/bin/ZO2 unless ZO2 names another. The exit status is the
# number of failed runs (at most 101), as parallel counts them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
zo2=${ZO2:-"$here/build/bin/ZO2"}
self="$here/tools/$(basename "$0")"

if [ "${1:-}" = "--one" ]; then
  # One run of the sweep: OUTDIR SEED ZO2-OPTIONS...
  out=$2 seed=$3
  shift 3
  exec "$zo2" --headless "$@" --seed "$seed" --save "$out/run-$seed.zos" \
    --stats "$out/run-$seed.csv" --quiet 2>"$out/run-$seed.log"
fi

jobs=$(nproc)
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
if [ $# -lt 4 ]; then
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
out=$1 first=$2 last=$3
shift 3
mkdir -p "$out"
# -q quotes every argument, so options with spaces or shell characters pass
# through unchanged; {} is the seed.
parallel --will-cite -q -j "$jobs" --joblog "$out/joblog" \
  "$self" --one "$out" {} "$@" ::: $(seq "$first" "$last")
