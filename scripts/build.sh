#!/usr/bin/env bash
# Installs what is missing, then configures and builds one build folder: everything, or only the
# targets named with --target (the target "game" is the game and its tools, without the tests and
# the benchmarks).
# Usage: scripts/build.sh BUILD_DIR [--target NAME]... [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$1
shift
targets=()
while [ $# -gt 1 ] && [ "$1" = "--target" ]; do
    targets+=(--target "$2")
    shift 2
done

scripts/install-deps.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
