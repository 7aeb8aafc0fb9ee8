#!/usr/bin/env bash
# The test command: installs what is missing, then builds two trees side by side, the normal one
# with warnings as errors (build/test) and the address- and undefined-behaviour-sanitizer one
# (build/sanitize); runs every unit test under CTest in both, then the smoke checks in
# scripts/smoke/ against both, the two trees' checks side by side. --no-sanitize builds and checks
# the normal tree only.
# Usage: scripts/test.sh [--no-sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

trees=(build/test)
if [ "${1:-}" != "--no-sanitize" ]; then
    trees+=(build/sanitize)
fi
jobs=$(nproc)

scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_WERROR=ON >/dev/null
if [ ${#trees[@]} -gt 1 ]; then
    cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Sanitize -DVORPEL_WERROR=ON >/dev/null
fi

# The trees build at the same time, so the links and the last files of one keep the cores busy
# that the other leaves idle. Each build's output goes to a log that is shown when it fails.
pids=()
for tree in "${trees[@]}"; do
    echo "== building $tree (log: $tree.log)"
    cmake --build "$tree" --parallel "$jobs" >"$tree.log" 2>&1 &
    pids+=($!)
done
failed=0
for index in "${!trees[@]}"; do
    if ! wait "${pids[$index]}"; then
        echo "== the build of ${trees[$index]} failed:" >&2
        tail -n 60 "${trees[$index]}.log" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] || exit 1

# A sanitizer finding ends the test or tool that made it, with its report; leaks count.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for tree in "${trees[@]}"; do
    echo "== unit tests in $tree"
    ctest --test-dir "$tree" --output-on-failure --parallel "$jobs" --timeout 300
done

# The trees' smoke checks run side by side as well, each set in order; their output is shown a
# tree at a time once both are done. The fuzz check builds a tree of its own, instrumented and
# sanitized already, so it runs once, with the normal tree.
once_only=(scripts/smoke/40-fuzz.sh)
smoke_checks() {
    local tree=$1
    for smoke in scripts/smoke/[0-9]*.sh; do
        [ -e "$smoke" ] || continue
        if [ "$tree" != "${trees[0]}" ] && [[ " ${once_only[*]} " == *" $smoke "* ]]; then
            continue
        fi
        echo "== $smoke ($tree)"
        bash "$smoke" "$tree" || return 1
    done
}
pids=()
for tree in "${trees[@]}"; do
    smoke_checks "$tree" >"$tree-smoke.log" 2>&1 &
    pids+=($!)
done
for index in "${!trees[@]}"; do
    if ! wait "${pids[$index]}"; then
        failed=1
    fi
    cat "${trees[$index]}-smoke.log"
done
if [ "$failed" -ne 0 ]; then
    echo "== a smoke check failed (see above)" >&2
    exit 1
fi
