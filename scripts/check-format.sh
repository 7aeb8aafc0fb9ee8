#!/usr/bin/env bash
# Checks that every C++ file of the tree (the ones git tracks, in a checkout) is laid out as the
# project's .clang-format says, and names the lines that are not. `clang-format -i FILE` lays a
# file out.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find Classes app bench engine fuzz host tests -name '*.cpp' -o -name '*.h')
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "check-format: the files above are not laid out as .clang-format says;" \
        "clang-format -i FILE lays one out" >&2
    exit 1
fi
echo "check-format: ${#files[@]} C++ files laid out as .clang-format says"
