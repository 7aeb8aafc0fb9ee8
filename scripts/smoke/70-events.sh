#!/usr/bin/env bash
# Plays the main screen's events headless: fifty minutes of autoplay on a fresh start, then five
# hours away and a return. The log must show a fever from a watched video, an arrival whose
# pop-up was closed, a level-up from the resident pop-up and the comeback after the return.
# Usage: scripts/smoke/70-events.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 70-events "$@"
game="$build_dir/bin/vorpel"

log="$work/play.log"
fail_log=$log
fail_pattern="autoplay|MainScene"

if ! timeout 120 "$game" --headless --skip-tutorial --autoplay --verbose --seconds 3000 --away-hours 5 \
    --data-dir "$work/data" >"$log" 2>&1; then
    fail "vorpel did not finish an autoplayed headless run"
fi
grep -q "autoplay: accepted the UFO channel's video" "$log" ||
    fail "the UFO's video was never asked for"
grep -q "Movie playing is done" "$log" || fail "no video was watched to its end"
grep -q "MainScene: fever factors on" "$log" || fail "no fever followed the video"
grep -q "MainScene: the fever ends" "$log" || fail "the fever never ended"
grep -q "autoplay: closed the arrival pop-up" "$log" || fail "no arrival pop-up was closed"
grep -Eq "MainScene: resident [0-9]+ levels up to [0-9]+" "$log" ||
    fail "no resident was levelled up from its pop-up"
grep -Eq "MainScene: welcome back: [0-9]+ stars were earned while away" "$log" ||
    fail "the return showed no comeback"
levels=$(grep -Ec "MainScene: resident [0-9]+ levels up" "$log" || true)
echo "70-events: a fever from a video, arrivals, $levels level-ups and the comeback"
