# What every smoke check starts with, sourced by each NN-name.sh beside it (it is not a check
# itself, so the test command leaves it out):
#   source "$(dirname "$0")/lib.sh"
#   smoke_begin NAME "$@"
# moves to the repository's root, takes the build tree from the check's first argument into
# $build_dir, makes a work directory $work that is removed when the check ends, and names the
# check for fail()'s messages. Each log line a check looks for is marked where the game writes it
# by a comment "Smoke-checked log line (CHECKS)" naming the checks that read it, so that its words
# are not changed unawares: `grep -rn Smoke-checked Classes app host` lists them.

# A game log's lines that tell of a problem the player would see or the code reports, and the
# ordinary detail lines among them: the lookups of residents who have not moved in yet and
# SQLite's success lines. window_play.py reads the two patterns from the environment.
export SMOKE_PROBLEM_LINES="assertion failed|error|fail|could not|cannot|失敗|message box"
export SMOKE_ORDINARY_LINES="ERROR : no-record found|OK! 0, not an error"

# smoke_begin NAME BUILD_DIR
smoke_begin() {
    smoke_name=$1
    build_dir=${2:?usage: $0 BUILD_DIR}
    cd "$(dirname "${BASH_SOURCE[0]}")/../.."
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    fail_log=""
    fail_pattern=""
    fail_lines=20
}

# fail MESSAGE: says what went wrong, then the last $fail_lines lines of $fail_log (only those
# matching the extended regular expression $fail_pattern when one is set), and ends the check.
fail() {
    echo "$smoke_name: $1" >&2
    if [ -n "$fail_log" ] && [ -f "$fail_log" ]; then
        if [ -n "$fail_pattern" ]; then
            grep -E "$fail_pattern" "$fail_log" | tail -n "$fail_lines" >&2 || true
        else
            tail -n "$fail_lines" "$fail_log" >&2
        fi
    fi
    exit 1
}

# problem_lines LOG: prints the lines of LOG that tell of a problem, nothing when there are none.
problem_lines() {
    grep -iE "$SMOKE_PROBLEM_LINES" "$1" | grep -vE "$SMOKE_ORDINARY_LINES" || true
}
