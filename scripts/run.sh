#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts the game. With a display
# ($DISPLAY or $WAYLAND_DISPLAY) it opens the game's window; without one it runs headless for
# VORPEL_SECONDS seconds of game time (60 unless set). Arguments are passed on to vorpel
# (vorpel --help lists them), for example --data-dir DIR or --master-url URL.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/run
scripts/build.sh "$build_dir"
game="$build_dir/bin/vorpel"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
seconds=${VORPEL_SECONDS:-60}
echo "No display: running the game headless for $seconds seconds of game time"
exec "$game" --headless --seconds "$seconds" "$@"
