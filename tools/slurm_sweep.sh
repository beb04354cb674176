#!/usr/bin/env bash
# A seed sweep as a job array of a Slurm cluster: each array task is one run,
# its task id the seed, and it writes its own files in OUTDIR (run-S.zos,
# run-S.csv, run-S.log).
#
#   sbatch --array=1-64 tools/slurm_sweep.sh OUTDIR ZO2-OPTIONS...
#   sbatch --array=1-64%16 tools/slurm_sweep.sh out/visiva --example Visiva --cycles 50000
#
# Submit from the source folder (the program is build/bin/ZO2 there) or set
# ZO2 to the program. ZO2-OPTIONS are those of ZO2 --headless without
# --seed, --save, --stats and --quiet.
#SBATCH --job-name=zo2-sweep
#SBATCH --cpus-per-task=1
#SBATCH --mem=1G
#SBATCH --time=02:00:00
#SBATCH --output=zo2-sweep-%A_%a.out
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
seed=${SLURM_ARRAY_TASK_ID:?submit with sbatch --array=FIRST-LAST}
# Slurm runs a copy of this script, so the program is found from the
# submission folder.
zo2=${ZO2:-"${SLURM_SUBMIT_DIR:-$PWD}/build/bin/ZO2"}
out=$1
shift
mkdir -p "$out"
# Headless runs need no display and use one core each.
exec "$zo2" --headless "$@" --seed "$seed" --save "$out/run-$seed.zos" \
  --stats "$out/run-$seed.csv" --quiet 2>"$out/run-$seed.log"
