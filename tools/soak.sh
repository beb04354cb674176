#!/usr/bin/env bash
# Soak run: a world with every plug-in library of the program folder and 60
# creatures runs 200,000 cycles without a window. Reports the memory in use
# (VmRSS) soon after the start and at the end, the peak (VmHWM), the cycles
# per second, and any failure: an exit status other than 0, a message the
# workbench would have shown, or memory still growing over the second half of
# the run.
#
#   tools/soak.sh [CYCLES [CREATURES]]
#
# Uses the build in build/ (BUILD names another): builds ZO2 and the
# universe writer, writes the universe of every plug-in with its own default
# settings, and runs it. Output files go to $BUILD/soak. Exit status 0 when
# the run passed, 1 otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-"$here/build"}
cycles=${1:-200000}
creatures=${2:-60}
out="$build/soak"
mkdir -p "$out"
samples="$out/memory.tsv"
universe="$out/every-plugin.zou"

cmake --build "$build" --target ZO2 zo_soak_universe >/dev/null
"$build/tools/zo_soak_universe" "$build/bin" "$universe"
zo2="$build/bin/ZO2"

kib() { awk -v k="$1" '$1 == k":" { print $2 }' "/proc/$2/status" 2>/dev/null || true; }

start=$(date +%s.%N)
"$zo2" --headless --universe "$universe" --creatures "$creatures" --cells 60 \
  --cycles "$cycles" --seed 1 --every 10000 --stats "$out/stats.csv" \
  --save "$out/end.zos" --quiet >"$out/stdout.log" 2>"$out/stderr.log" &
pid=$!

# One sample a second: seconds since the start, VmRSS and VmHWM (KiB), and
# the statistics rows written so far (the first, for cycle 0, once the world
# is loaded and about to run).
printf 'seconds\tvmrss_kib\tvmhwm_kib\trows\n' >"$samples"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(kib VmRSS "$pid")
  hwm=$(kib VmHWM "$pid")
  rows=$( (grep -c . "$out/stats.csv" 2>/dev/null || true) | head -1)
  now=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  if [ -n "$rss" ]; then printf '%s\t%s\t%s\t%s\n' "$now" "$rss" "$hwm" "${rows:-0}" >>"$samples"; fi
  sleep 1
done
set +e
wait "$pid"
status=$?
set -e
end=$(date +%s.%N)

# Start: the first sample once the world runs. End: the last sample.
report=$(awk -F'\t' -v cycles="$cycles" -v start="$start" -v end="$end" '
  NR == 1 { next }
  { n++; t[n] = $1; rss[n] = $2; if ($3 > peak) peak = $3; if (!first && $4 >= 2) first = n }
  END {
    secs = end - start
    printf "cycles %d in %.1f s (%.0f cycles/s)\n", cycles, secs, cycles / secs
    if (n == 0) { print "no memory sample"; exit }
    if (!first) first = 1
    printf "VmRSS at start (%.0f s): %.1f MiB\n", t[first], rss[first] / 1024
    printf "VmRSS at end (%.0f s): %.1f MiB\n", t[n], rss[n] / 1024
    printf "peak VmHWM: %.1f MiB\n", peak / 1024
    h = int((first + n) / 2)
    printf "growth over the second half: %.1f MiB\n", (rss[n] - rss[h]) / 1024
    printf "growth=%d\n", rss[n] - rss[h]
  }' "$samples")
echo "$report" | grep -v "^growth="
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
growth_kib=$(echo "$report" | sed -n 's/^growth=//p')
if [ "${growth_kib:-0}" -gt 8192 ]; then
  echo "memory keeps growing"
  failed=1
fi
echo "samples: $samples, statistics: $out/stats.csv"
[ "$failed" -eq 0 ] && echo "PASS" || echo "FAIL"
exit "$failed"
