#!/usr/bin/env bash
# A four-seed sweep with GNU parallel: every run writes its own files, the
# seeds give four different worlds, a run repeats exactly outside the sweep,
# and the cluster script run as one array task gives the same files.
#   sweep_test.sh ZO2 TOOLS-FOLDER UNIVERSE
set -euo pipefail
zo2=$1 tools=$2 world=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run=(--universe "$world" --creatures 20 --cells 30 --cycles 300 --every 50)
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

ZO2=$zo2 "$tools/sweep.sh" -j 4 "$out/sweep" 1 4 "${run[@]}" || fail "the sweep reported failed runs"
for s in 1 2 3 4; do
  [ -s "$out/sweep/run-$s.zos" ] || fail "no world saved for seed $s"
  [ "$(wc -l <"$out/sweep/run-$s.csv")" -eq 8 ] || fail "statistics of seed $s"
  [ ! -s "$out/sweep/run-$s.log" ] || fail "messages from seed $s: $(cat "$out/sweep/run-$s.log")"
done
[ "$(awk 'NR > 1 && $7 == 0' "$out/sweep/joblog" | wc -l)" -eq 4 ] || fail "joblog: $(cat "$out/sweep/joblog")"
[ "$(cat "$out"/sweep/run-*.zos | wc -c)" -gt 0 ]
[ "$(md5sum "$out"/sweep/run-*.zos | cut -d' ' -f1 | sort -u | wc -l)" -eq 4 ] || fail "seeds gave equal worlds"

"$zo2" --headless "${run[@]}" --seed 3 --save "$out/again.zos" --stats "$out/again.csv" --quiet
cmp "$out/sweep/run-3.zos" "$out/again.zos" || fail "seed 3 did not repeat"
cmp "$out/sweep/run-3.csv" "$out/again.csv" || fail "seed 3 statistics did not repeat"

SLURM_ARRAY_TASK_ID=2 ZO2=$zo2 bash "$tools/slurm_sweep.sh" "$out/cluster" "${run[@]}"
cmp "$out/sweep/run-2.zos" "$out/cluster/run-2.zos" || fail "the array task differs"
cmp "$out/sweep/run-2.csv" "$out/cluster/run-2.csv" || fail "the array task statistics differ"

# A failed run counts in the sweep's exit status.
if ZO2=$zo2 "$tools/sweep.sh" -j 2 "$out/bad" 1 2 --open "$out/none.zos" --cycles 5; then
  fail "a sweep of failing runs succeeded"
fi
[ "$(awk 'NR > 1 && $7 == 3' "$out/bad/joblog" | wc -l)" -eq 2 ] || fail "failed runs not logged"
echo "sweep of four seeds: ok"
