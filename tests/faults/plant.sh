#!/usr/bin/env bash
# Plants one fault, builds the tests named, runs them, puts the file back.
#   tests/faults/plant.sh FILE SED-EXPRESSION CTEST-REGEX TARGET...
# Prints "caught" or "SURVIVED" with the tests that failed. Run from the
# source folder with a configured build/.
set -uo pipefail
file=$1 expr=$2 regex=$3
shift 3
[ -z "$(git status --porcelain -- "$file")" ] || { echo "$file has changes of its own" >&2; exit 2; }
trap 'git checkout -q -- "$file"' EXIT
sed -i -e "$expr" "$file"
if git diff --quiet -- "$file"; then
  echo "NOT PLANTED: $expr matches nothing in $file"
  exit 2
fi
if ! cmake --build build --target "$@" -j2 >/tmp/plant-build.log 2>&1; then
  echo "caught by the build: $file: $expr"
  exit 0
fi
out=$(cd build && ctest -R "$regex" 2>&1)
failed=$(printf '%s\n' "$out" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Failed.*/\1/p' | tr '\n' ' ')
if [ -n "$failed" ]; then
  echo "caught: $file: $expr -> $failed"
else
  echo "SURVIVED: $file: $expr ($(printf '%s\n' "$out" | grep -c Passed) tests passed)"
fi
