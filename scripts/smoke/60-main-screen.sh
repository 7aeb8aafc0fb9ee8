#!/usr/bin/env bash
# Plays the main screen headless: a fresh start with the tutorial skipped and the autoplay
# tapping for two minutes of game time. The stars in the save must have grown, residents must have
# moved in and been woken by taps, and the picture of the last frame must have been written.
# Usage: scripts/smoke/60-main-screen.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 60-main-screen "$@"
game="$build_dir/bin/vorpel"

log="$work/play.log"
fail_log=$log
fail_pattern="autoplay|MainScene|LogoScene: boot"
if ! timeout 600 "$game" --headless --skip-tutorial --autoplay --verbose --seconds 180 \
    --data-dir "$work/data" --shot "$work/main.png" >"$log" 2>&1; then
    fail "vorpel did not finish an autoplayed headless run"
fi
grep -q "LogoScene: the boot is complete; handing over" "$log" ||
    fail "the boot did not hand over to the main screen"
grep -q "autoplay: playing the main screen" "$log" || fail "the autoplay never saw the main screen"
woken=$(grep -c "autoplay: a resident woke up after its taps" "$log" || true)
[ "$woken" -ge 1 ] || fail "no sleeping resident was woken by taps"
[ -s "$work/main.png" ] || fail "no picture of the last frame was written"

python3 - "$work/data/vorpel.db" <<'PY' || fail "the save does not show the play"
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
star, total, taps, phase = database.execute(
    "select star, star_total, tap_total, tutorialPhase from player where id = 1").fetchone()
residents = database.execute("select count(*) from PlayerChara where stay = 1").fetchone()[0]
print(f"60-main-screen: stars {star}, star total {total}, {taps} taps, {residents} residents, "
      f"tutorial phase {phase}")
if int(phase) < 9:
    sys.exit("the tutorial was not marked finished")
if int(float(total)) <= 0 or int(taps) <= 0:
    sys.exit("no stars were earned by tapping")
if residents < 1:
    sys.exit("nobody moved in")
PY
echo "60-main-screen: stars grew, residents woken by taps: $woken, the picture was written"
