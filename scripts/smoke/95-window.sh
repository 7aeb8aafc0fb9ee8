#!/usr/bin/env bash
# Plays the tutorial's first steps in a real window on a virtual X server: vorpel in window mode
# on a fresh data directory under xvfb-run, driven by real X pointer events (xdotool) and looked at
# through pictures of the X window (xwd), by window_play.py beside this script. The first message
# window's pages are clicked through, then the planet under the pointing hand; the pictures must
# show drawn screens, not the loading screen, changed by each click, the save must hold the
# tutorial's phase 2 and the planet tap, and the log no problem. The pictures of a failed run are
# kept in BUILD_DIR/window-check/. Then a short window run with sound through ALSA must keep ALSA's
# own lines off the console.
# Usage: scripts/smoke/95-window.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 95-window "$@"
game="$build_dir/bin/vorpel"

# In the sanitizer tree the run is checked as everywhere else, but for leaks: a real window
# loads the X, GL and D-Bus client libraries, which keep allocations of their own to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A screen that holds the 540 × 960 window with room to spare. xvfb-run -a takes the first free
# display number and moves on to the next when another X server (the other build tree's check)
# took it at the same moment.
mkdir -p "$work/data" "$work/pictures"
status=0
timeout -k 10 120 xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 600x1000x24" \
    /usr/bin/python3 scripts/smoke/window_play.py "$game" "$work/data" "$work/pictures" 540x960 ||
    status=$?
if [ "$status" -ne 0 ]; then
    rm -rf "$build_dir/window-check"
    cp -r "$work/pictures" "$build_dir/window-check"
    echo "95-window: the window check failed (status $status); pictures and the game's log are" \
        "in $build_dir/window-check/; the log ends with:" >&2
    tail -n 20 "$work/pictures/window.log" >&2 2>/dev/null || true
    cat "$work/xvfb.log" >&2 2>/dev/null || true
    exit 1
fi

# Sound through ALSA, which finds no card on most test machines: its own lines stay off the
# console, and a game that found no device says so once and plays silently.
mkdir -p "$work/silent"
status=0
SDL_AUDIODRIVER=alsa timeout -k 10 60 xvfb-run -a -s "-screen 0 600x1000x24" \
    "$game" --screen 540x960 --data-dir "$work/silent" --seconds 3 >"$work/silent.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ] || grep -q "ALSA lib" "$work/silent.log"; then
    echo "95-window: a window with sound through ALSA ended with status $status or let ALSA's" \
        "own lines through:" >&2
    cat "$work/silent.log" >&2
    exit 1
fi
silent=$(grep -c "no sound device could be opened; the game plays silently" "$work/silent.log" ||
    true)
echo "95-window: with sound through ALSA the console shows no ALSA line;" \
    "$([ "$silent" -eq 1 ] && echo "no device, one line says the game plays silently" ||
        echo "a device opened")"
