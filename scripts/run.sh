#!/usr/bin/env bash
# The run command: installs what is missing, builds the game and its tools (not the tests or the
# benchmarks, which the test command builds) and starts the game. With a display ($DISPLAY or
# $WAYLAND_DISPLAY) it opens the game's window; without one it says so, plays headless for
# VORPEL_SECONDS seconds of game time (60 unless set), writes the last frame to a picture and
# tells where it is and how to get a window. Arguments are passed on to vorpel (vorpel --help
# lists them), for example --data-dir DIR or --master-url URL.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/run
scripts/build.sh "$build_dir" --target game
game="$build_dir/bin/vorpel"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi

seconds=${VORPEL_SECONDS:-60}
picture="$PWD/$build_dir/last-frame.png"
shot=(--shot "$picture")
for argument in "$@"; do
    if [ "$argument" = "--shot" ]; then
        shot=()
        picture=""
    fi
done
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing headless for $seconds s" \
    "of game time, with no window."
status=0
"$game" --headless --seconds "$seconds" "${shot[@]}" "$@" || status=$?
if [ -n "$picture" ] && [ -f "$picture" ]; then
    echo "The last frame is in $picture"
fi
cat <<EOF
To play in a window, run scripts/run.sh where a display is: in a desktop session, or over
'ssh -X' from one. On a machine with no screen at all, 'xvfb-run scripts/run.sh' plays in a
virtual X server (Debian's xvfb, which scripts/install-deps.sh installs); look at it with
--shot FILE.png or --shot-every SECONDS DIR. Headless, 'scripts/run.sh --autoplay' lets the
game play itself (VORPEL_SECONDS=600 for ten minutes of game time).
EOF
exit "$status"
