#!/usr/bin/env bash
# The test command: installs what is missing, checks the sources (scripts/check-format.sh: every
# C++ file laid out as .clang-format says; scripts/check-includes.sh: no screen includes another),
# then builds two trees side by side, the normal one with warnings as errors (build/test) and the
# address- and undefined-behaviour-sanitizer one (build/sanitize); runs every unit test under
# CTest in both, then the smoke checks in scripts/smoke/ against both, the two trees' checks side
# by side. It goes on past a failed check and ends with one line counting the checks passed and
# failed (each source check, each build, each unit test, each smoke check of each tree); the
# status is 0 only when none failed. VORPEL_JOBS sets the build's and CTest's parallel jobs (all
# cores by default). The browser build's site is made beside the trees (scripts/web.sh --build)
# and the browser check (scripts/web-check.sh) runs last, alone, so its frame rate is not the
# other checks' share of the cores.
#   --no-sanitize  the normal tree only
#   --quick        the normal tree only, and the smoke checks without the fuzzer and without the
#                  browser build and check: the inner loop
# Usage: scripts/test.sh [--no-sanitize | --quick]
set -euo pipefail
cd "$(dirname "$0")/.."

trees=(build/test)
skipped_smoke=()
web=1
case "${1:-}" in
"") trees+=(build/sanitize) ;;
--no-sanitize) ;;
--quick) skipped_smoke=(scripts/smoke/40-fuzz.sh) web=0 ;;
*)
    echo "usage: scripts/test.sh [--no-sanitize | --quick]" >&2
    exit 2
    ;;
esac
jobs=${VORPEL_JOBS:-$(nproc)}

mkdir -p build
results=build/test-results.txt
: >"$results"
# record pass|fail NAME [COUNT]: COUNT checks (one by default) passed or failed under NAME.
# summary: the failed checks' names, then the one closing line.
record() { echo "$1 ${3:-1} $2" >>"$results"; }
summary() {
    local passed failed
    passed=$(awk '$1 == "pass" { n += $2 } END { print n + 0 }' "$results")
    failed=$(awk '$1 == "fail" { n += $2 } END { print n + 0 }' "$results")
    if [ "$failed" -ne 0 ]; then
        echo "== failed:" >&2
        sed -n 's/^fail [0-9]* /   /p' "$results" >&2
    fi
    echo "== $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

scripts/install-deps.sh

for check in scripts/check-format.sh scripts/check-includes.sh; do
    echo "== $check"
    if bash "$check"; then record pass "$check"; else record fail "$check"; fi
done

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPEL_WERROR=ON >/dev/null
if [ ${#trees[@]} -gt 1 ]; then
    cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Sanitize -DVORPEL_WERROR=ON >/dev/null
fi

# The trees build at the same time, so the links and the last files of one keep the cores busy
# that the other leaves idle. Each build's output goes to a log that is shown when it fails; a
# tree that does not build is not tested, and the run stops there.
# The browser build runs alongside until the browser check needs it.
web_site=build/web/site
if [ "$web" -eq 1 ]; then
    echo "== building the browser site $web_site (log: build/web-site.log)"
    scripts/web.sh --build "$web_site" >build/web-site.log 2>&1 &
    web_pid=$!
fi
pids=()
for tree in "${trees[@]}"; do
    echo "== building $tree (log: $tree.log)"
    cmake --build "$tree" --parallel "$jobs" >"$tree.log" 2>&1 &
    pids+=($!)
done
built=1
for index in "${!trees[@]}"; do
    if wait "${pids[$index]}"; then
        record pass "build of ${trees[$index]}"
    else
        echo "== the build of ${trees[$index]} failed:" >&2
        tail -n 60 "${trees[$index]}.log" >&2
        record fail "build of ${trees[$index]}"
        built=0
    fi
done
[ "$built" -eq 1 ] || { summary; exit 1; }

# A sanitizer finding ends the test or tool that made it, with its report; leaks count.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Every unit test counts on its own: CTest's report names the failed ones.
for tree in "${trees[@]}"; do
    echo "== unit tests in $tree"
    ctest --test-dir "$tree" --output-on-failure --parallel "$jobs" --timeout 300 |
        tee "$tree-ctest.log" || true
    total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$tree-ctest.log")
    if [ -z "$total" ]; then
        record fail "unit tests ($tree): CTest gave no report"
        continue
    fi
    failed_tests=$(sed -n '/The following tests FAILED:/,$p' "$tree-ctest.log" |
        sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p')
    failed_count=0
    while read -r name; do
        [ -n "$name" ] || continue
        record fail "unit test $name ($tree)"
        failed_count=$((failed_count + 1))
    done <<<"$failed_tests"
    record pass "unit tests ($tree)" $((total - failed_count))
done

# The trees' smoke checks run side by side as well, each set in order; their output is shown a
# tree at a time once both are done. The fuzz check builds a tree of its own, instrumented and
# sanitized already, and the soak measures memory, which the sanitizer's bookkeeping would swell,
# so each runs once, with the normal tree.
once_only=(scripts/smoke/40-fuzz.sh scripts/smoke/65-soak.sh)
smoke_checks() {
    local tree=$1 smoke
    for smoke in scripts/smoke/[0-9]*.sh; do
        if [[ " ${skipped_smoke[*]} " == *" $smoke "* ]]; then
            continue
        fi
        if [ "$tree" != "${trees[0]}" ] && [[ " ${once_only[*]} " == *" $smoke "* ]]; then
            continue
        fi
        echo "== $smoke ($tree)"
        if bash "$smoke" "$tree"; then
            echo "pass 1 $smoke ($tree)" >>"$tree-smoke-results.txt"
        else
            echo "fail 1 $smoke ($tree)" >>"$tree-smoke-results.txt"
        fi
    done
}
pids=()
for tree in "${trees[@]}"; do
    : >"$tree-smoke-results.txt"
    smoke_checks "$tree" >"$tree-smoke.log" 2>&1 &
    pids+=($!)
done
for index in "${!trees[@]}"; do
    wait "${pids[$index]}" || true
    cat "${trees[$index]}-smoke.log"
    cat "${trees[$index]}-smoke-results.txt" >>"$results"
done

if [ "$web" -eq 0 ]; then
    :
elif wait "$web_pid"; then
    record pass "browser build"
    echo "== scripts/web-check.sh (${trees[0]})"
    if scripts/web-check.sh "$web_site" "${trees[0]}"; then
        record pass scripts/web-check.sh
    else
        record fail scripts/web-check.sh
    fi
else
    echo "== the browser build failed:" >&2
    tail -n 40 build/web-site.log >&2
    record fail "browser build"
fi

summary
