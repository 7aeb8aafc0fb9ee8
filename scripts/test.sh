#!/usr/bin/env bash
# The test command: installs what is missing, builds with warnings as errors and runs every test,
# then checks the bundled content and plays the model for a short while on it.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/test
scripts/build.sh "$build_dir" -DVORPEL_WERROR=ON
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300

for smoke in scripts/smoke/*.sh; do
    [ -e "$smoke" ] || continue
    echo "== $smoke"
    bash "$smoke" "$build_dir"
done
