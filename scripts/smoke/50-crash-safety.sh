#!/usr/bin/env bash
# Kills vorpel-sim during play and vorpel during boots that store master documents, with SIGKILL
# at random moments, and checks what each restart finds in the save (scripts/smoke/crash_safety.py
# says what is checked). VORPEL_CRASH_TRIALS=play or =update runs one group of trials only;
# VORPEL_CRASH_SEED=N repeats the kill times of an earlier run.
# Usage: scripts/smoke/50-crash-safety.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 50-crash-safety "$@"
seed_arguments=()
if [ -n "${VORPEL_CRASH_SEED:-}" ]; then
    seed_arguments=(--seed "$VORPEL_CRASH_SEED")
fi
python3 scripts/smoke/crash_safety.py "$build_dir" --trials "${VORPEL_CRASH_TRIALS:-all}" \
    "${seed_arguments[@]}"
