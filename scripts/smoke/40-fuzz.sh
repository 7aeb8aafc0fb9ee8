#!/usr/bin/env bash
# Fuzzes the master documents' parse and store with libFuzzer for a bounded time (60 seconds, or
# VORPEL_FUZZ_SECONDS) from seeds made of the bundled documents, and fails on any finding: a
# crash, a sanitizer report, or a document that was not stored yet changed a table. The fuzz build
# (clang, instrumented, address and undefined-behaviour sanitizers) goes to BUILD_DIR/fuzz; a
# finding is kept in BUILD_DIR/fuzz-findings. Skipped where clang is not installed.
# Usage: scripts/smoke/40-fuzz.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 40-fuzz "$@"
seconds=${VORPEL_FUZZ_SECONDS:-60}
fuzz_build="$build_dir/fuzz"
findings="$build_dir/fuzz-findings"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "40-fuzz: clang++ is not installed; the fuzz target is not built (scripts/install-deps.sh installs it)"
    exit 0
fi

mkdir -p "$fuzz_build"
if ! cmake -S . -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVORPEL_FUZZ=ON >"$fuzz_build/configure.log" 2>&1; then
    echo "40-fuzz: the fuzz build could not be configured" >&2
    tail -n 20 "$fuzz_build/configure.log" >&2
    exit 1
fi
cmake --build "$fuzz_build" --target vorpel_fuzz_master_documents --parallel 4

mkdir "$work/corpus" "$work/findings"
# The seeds: the bundled documents, and each cut to its first rows, which the fuzzer mutates faster.
cp assets/json/*.json "$work/corpus/"
python3 - "$work/corpus" assets/json/*.json <<'PY'
import json, os, sys
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as document:
        tables = json.load(document)["gameMaster"]
    trimmed = {"gameMaster": {name: elements[:3] for name, elements in tables.items()}}
    with open(os.path.join(sys.argv[1], "first_rows_" + os.path.basename(path)), "w",
              encoding="utf-8") as out:
        json.dump(trimmed, out, ensure_ascii=False, separators=(",", ":"))
PY

log="$work/fuzz.log"
if ! "$fuzz_build/bin/vorpel_fuzz_master_documents" -max_total_time="$seconds" -timeout=20 \
    -dict=fuzz/master_documents.dict -artifact_prefix="$work/findings/" -print_final_stats=1 \
    "$work/corpus" >"$log" 2>&1; then
    mkdir -p "$findings"
    cp "$work/findings/"* "$findings/" 2>/dev/null || true
    echo "40-fuzz: the fuzzer found a fault; the input is kept in $findings" >&2
    grep -v '^#' "$log" | tail -n 40 >&2
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "40-fuzz: $runs documents parsed and stored in ${seconds}s without a finding"
