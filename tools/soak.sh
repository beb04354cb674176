#!/usr/bin/env bash
# Soak run: a world with every plug-in library and 60 creatures runs 200,000
# cycles without a window. Reports the memory in use (VmRSS) soon after the
# start and at the end, the peak (VmHWM), the cycles per second, and any
# failure: an exit status other than 0, a message the workbench would have
# shown, or memory still growing over the second half of the run.
#
#   tools/soak.sh [CYCLES [CREATURES [UNIVERSE]]]
#
# UNIVERSE defaults to tools/soak/every-plugin.zou (every library of the
# program folder, each with its own default settings). The program is
# build/bin/ZO2 unless ZO2 names another. Output files go to $SOAK_DIR
# (default build/soak). Exit status 0 when the run passed, 1 otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
zo2=${ZO2:-"$here/build/bin/ZO2"}
cycles=${1:-200000}
creatures=${2:-60}
universe=${3:-"$here/tools/soak/every-plugin.zou"}
out=${SOAK_DIR:-"$here/build/soak"}
mkdir -p "$out"
samples="$out/memory.tsv"

kib() { awk -v k="$1" '$1 == k":" { print $2 }' "/proc/$2/status" 2>/dev/null || true; }

start=$(date +%s.%N)
"$zo2" --headless --universe "$universe" --creatures "$creatures" --cells 60 \
  --cycles "$cycles" --seed 1 --every 10000 --stats "$out/stats.csv" \
  --save "$out/end.zos" --quiet >"$out/stdout.log" 2>"$out/stderr.log" &
pid=$!

# One sample a second: seconds since the start, VmRSS, VmHWM (KiB).
printf 'seconds\tvmrss_kib\tvmhwm_kib\n' >"$samples"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(kib VmRSS "$pid")
  hwm=$(kib VmHWM "$pid")
  [ -n "$rss" ] && printf '%s\t%s\t%s\n' \
    "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')" "$rss" "$hwm" >>"$samples"
  sleep 1
done
set +e
wait "$pid"
status=$?
set -e
end=$(date +%s.%N)

report=$(awk -F'\t' -v cycles="$cycles" -v start="$start" -v end="$end" '
  NR == 1 { next }
  { n++; t[n] = $1; rss[n] = $2; if ($3 > peak) peak = $3 }
  END {
    secs = end - start
    printf "cycles %d in %.1f s (%.0f cycles/s)\n", cycles, secs, cycles / secs
    if (n == 0) { print "no memory sample"; exit }
    printf "VmRSS at start (%.0f s): %.1f MiB\n", t[1], rss[1] / 1024
    printf "VmRSS at end (%.0f s): %.1f MiB\n", t[n], rss[n] / 1024
    printf "peak VmHWM: %.1f MiB\n", peak / 1024
    h = int((n + 1) / 2)
    printf "growth over the second half: %.1f MiB\n", (rss[n] - rss[h]) / 1024
  }' "$samples")
echo "$report"
echo "exit status: $status"

failed=0
[ "$status" -eq 0 ] || failed=1
if [ -s "$out/stderr.log" ]; then
  echo "messages:"
  sed 's/^/  /' "$out/stderr.log" | head -20
  failed=1
fi
# Memory that still grows by more than 8 MiB over the second half of the run
# is counted as a leak.
growth_kib=$(awk -F'\t' 'NR > 1 { n++; r[n] = $2 } END { h = int((n + 1) / 2); print (n ? r[n] - r[h] : 0) }' "$samples")
if [ "${growth_kib:-0}" -gt 8192 ]; then
  echo "memory keeps growing"
  failed=1
fi
echo "samples: $samples, statistics: $out/stats.csv"
[ "$failed" -eq 0 ] && echo "PASS" || echo "FAIL"
exit "$failed"
