#!/usr/bin/env bash
# The main screen on phone screens of four shapes, side by side: plays each one headless with the
# autoplay on a fresh save and puts the last frames together in docs/images/screens.png (or the
# file given). Usage: scripts/screenshots-shapes.sh [BUILD_DIR] [OUT.png]; the build dir defaults
# to build/run and is built first when it holds no game.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/run}
out=${2:-docs/images/screens.png}
seconds=${VORPEL_SECONDS:-300}
game="$build_dir/bin/vorpel"
if [ ! -x "$game" ]; then
    scripts/build.sh "$build_dir" --target game
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pictures=()
for screen in 640x960 750x1334 1080x1920 1125x2436; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --skip-tutorial --autoplay \
        --seconds "$seconds" --screen "$screen" --data-dir "$work/data-$screen" \
        --shot "$work/$screen.png" >"$work/$screen.log" 2>&1 ||
        { echo "screenshots-shapes: the run on $screen failed, see its log:" >&2
          tail -n 20 "$work/$screen.log" >&2; exit 1; }
    pictures+=("${screen/x/ × }=$work/$screen.png")
done
python3 tools/art/compose_shapes.py "$out" "${pictures[@]}"
echo "screenshots-shapes: wrote $out"
