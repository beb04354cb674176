#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build (whose Debian
# package is then made and checked), once in a build with AddressSanitizer
# and UndefinedBehaviorSanitizer; then runs every
# fuzz target briefly over its corpus (ZO_FUZZ_SECONDS each, default 10).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j"$jobs")
# The Debian package of that build, unpacked and run.
"$here/scripts/package.sh" "$here/build"

"$here/scripts/setup.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZO_SANITIZE=ON -DZO_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
(cd "$here/build-asan" && ctest --output-on-failure -j"$jobs")

# Every fuzz target for a short bounded time over its corpus (clang build).
"$here/scripts/fuzz.sh" "${ZO_FUZZ_SECONDS:-10}"
