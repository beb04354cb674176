#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time over its corpus (fuzz/corpus/<target>/, read only: new inputs
# go to build-fuzz/fuzz/work/<target>/). A crash, a sanitizer report, a hang
# or a memory blow-up fails the script and leaves the input in
# build-fuzz/fuzz/artifacts/.
# Usage: [ZO_FUZZ_JOBS=N] scripts/fuzz.sh [seconds per target, default 10] [target...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
build="$here/build-fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZO_BUILD_FUZZ=ON -DZO_BUILD_TESTS=OFF -DZO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$t")"); done
fi

# A smaller quarantine keeps two targets side by side within memory.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz/artifacts"

# One target: its log in build-fuzz/fuzz/<target>.log; fails on a finding.
run_target() {
  local t=$1 corpus="$here/fuzz/corpus/$1" work="$build/fuzz/work/$1"
  mkdir -p "$work" "$corpus"
  # Inputs are kept below 8 KiB: larger seeds (the example simulations) are
  # fuzzed by their first 8 KiB, their whole text is read by the tests.
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$t-" \
      "$work" "$corpus" > "$build/fuzz/$t.log" 2>&1; then
    echo "== $t: FAILED"
    tail -60 "$build/fuzz/$t.log"
    return 1
  fi
  echo "== $t: ${seconds}s, $(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz/$t.log") runs," \
    "peak $(sed -n 's/^stat::peak_rss_mb: *//p' "$build/fuzz/$t.log") MB"
}

# ZO_FUZZ_JOBS targets at a time (default 1).
jobs=${ZO_FUZZ_JOBS:-1}
status=0
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
