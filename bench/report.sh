#!/usr/bin/env bash
# Builds the benchmarks in Release into their own build folder, runs every bench_* binary three
# times over (each comparison takes its fastest run) and prints one table of every measure against
# its floor or budget: measure, ours, floor, ratio, goal, ok or over. Exits non-zero when a row is
# over, a binary fails or none reports. Run by hand. Every time is CPU time (of the benchmark's
# thread, or of the whole program a benchmark runs), not wall time, so a machine busy with other
# work does not flip a verdict; ours and its floor always come from the same run. The window
# benchmark starts its own virtual X server (Xvfb).
# Usage: bench/report.sh [--no-build] [BUILD_DIR]   (BUILD_DIR defaults to build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
if [ "${1:-}" = "--no-build" ]; then
    build=0
    shift
fi
build_dir=${1:-build/bench}

if [ "$build" -eq 1 ]; then
    # The build's progress goes to stderr, so stdout holds the table alone.
    scripts/build.sh "$build_dir" -DCMAKE_BUILD_TYPE=Release >&2
fi

shopt -s nullglob
binaries=("$build_dir"/bin/bench_*)
if [ ${#binaries[@]} -eq 0 ]; then
    echo "report: no bench_* binaries in $build_dir/bin" >&2
    exit 1
fi

# Each binary's whole output is kept beside the build for a closer look.
log_dir="$build_dir/bench-output"
mkdir -p "$log_dir"
rows=()
failed=()
for binary in "${binaries[@]}"; do
    name=$(basename "$binary")
    echo "running $name ..." >&2
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --benchmark_repetitions=3 \
        --benchmark_color=false >"$log_dir/$name.txt" 2>&1; then
        failed+=("$name")
    fi
    while IFS= read -r line; do
        rows+=("${line#*report:$'\t'}")
    done < <(grep $'report:\t' "$log_dir/$name.txt" || true)
done

{
    printf 'measure\tours\tfloor\tratio\tgoal\tresult\n'
    for row in "${rows[@]}"; do
        printf '%s\n' "$row"
    done
} | column -t -s $'\t'

status=0
if [ ${#rows[@]} -eq 0 ]; then
    echo "report: no benchmark printed a report line" >&2
    status=1
fi
for row in "${rows[@]}"; do
    if [ "${row##*$'\t'}" != "ok" ]; then
        status=1
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "report: failed: ${failed[*]} (output in $log_dir)" >&2
    status=1
fi
exit "$status"
