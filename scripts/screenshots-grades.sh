#!/usr/bin/env bash
# The main screen at grades 1-10 side by side, each planet with its residents, as the layout check
# draws them on a 750x1334 phone: writes docs/images/grades.png (or the file given). Usage:
# scripts/screenshots-grades.sh [BUILD_DIR] [OUT.png]; the build dir defaults to build/run and is
# built first when it holds no game.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/run}
out=${2:-docs/images/grades.png}
shape=${VORPEL_SHAPE:-750x1334}
game="$build_dir/bin/vorpel"
if [ ! -x "$game" ]; then
    scripts/build.sh "$build_dir"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Layout faults (exit status 6) are printed and do not stop the picture.
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --check-screens --screen "$shape" \
    --pictures "$work" || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 6 ]; then
    echo "screenshots-grades: the layout check could not draw the screens (exit $status)" >&2
    exit 1
fi
cp "$work/grades-$shape.png" "$out"
echo "screenshots-grades: wrote $out"
