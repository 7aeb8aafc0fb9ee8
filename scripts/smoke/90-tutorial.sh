#!/usr/bin/env bash
# The whole game from a fresh start, played headless by the autoplay through touches alone: a
# quarter of a minute, after which the tutorial must resume at the phase it was left in, then an
# hour of game time with a picture every 30 seconds. The tutorial must be completed (the save's
# phase above 8) and followed by ordinary play on the main screen; on the way the log must show a
# resident's arrival, a fever and the next planet grade bought, and no problem. Prints the run's
# figures: when the tutorial ended, the grade, the stars, the residents met.
# Usage: scripts/smoke/90-tutorial.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 90-tutorial "$@"
game="$build_dir/bin/vorpel"

log="$work/play.log"
fail_log="$work/first.log"
fail_pattern="^autoplay|TutorialMainScene|ShopScene"
fail_lines=30

# The player leaves a quarter of a minute in, halfway through the first steps, and comes back.
if ! timeout 120 "$game" --headless --autoplay --verbose --seconds 15 --data-dir "$work/data" \
    >"$work/first.log" 2>&1; then
    fail "vorpel did not finish the first short run from a fresh start"
fi
grep -q "LogoScene: the boot is complete; handing over to the tutorial main screen" \
    "$work/first.log" || fail "a fresh start did not go to the tutorial"
left_at=$(python3 -c 'import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute(
    "select tutorialPhase from player where id = 1").fetchone()[0])' "$work/data/vorpel.db")

fail_log=$log
if ! timeout 900 "$game" --headless --autoplay --verbose --seconds 3600 --data-dir "$work/data" \
    --shot-every 30 "$work/shots" >"$log" 2>&1; then
    fail "vorpel did not finish the hour of autoplay"
fi
grep -q "TutorialMainScene: the tutorial starts at phase $left_at" "$log" ||
    fail "the tutorial left at phase $left_at did not resume there"
grep -q "TutorialMainScene: the tutorial is complete" "$log" || fail "the tutorial was not completed"
# Ordinary play follows: the main-screen player's first turn comes after the tutorial's end.
awk '/TutorialMainScene: the tutorial is complete/ { over = 1 }
     over && /autoplay: playing the main screen/ { found = 1 }
     END { exit !found }' "$log" || fail "no ordinary play followed the tutorial"
grep -Eq "MainScene: resident [0-9]+ moves in" "$log" || fail "no resident arrived"
grep -q "MainScene: a fever starts" "$log" || fail "no fever ran"
grep -q "ShopScene: the planet grows to grade 2" "$log" || fail "no grade was bought"
problems=$(problem_lines "$log")
[ -z "$problems" ] || fail "the log shows problems: $(echo "$problems" | head -n 5)"
shots=$(find "$work/shots" -name '*.png' | wc -l)
[ "$shots" -ge 100 ] || fail "only $shots pictures were written"

python3 - "$work/data/vorpel.db" "$log" "$left_at" <<'PY' || fail "the save does not show the tutorial's end"
import re, sqlite3, sys
database = sqlite3.connect(sys.argv[1])
phase, grade, stars, total = database.execute(
    "select tutorialPhase, planetGrade, star, star_total from player where id = 1").fetchone()
met = database.execute("select count(*) from PlayerChara").fetchone()[0]
if int(phase) <= 8:
    sys.exit(f"the save's tutorial phase is {phase}")
if int(grade) < 2:
    sys.exit(f"the planet is at grade {grade}")
log = open(sys.argv[2], encoding="utf-8", errors="replace").read()
ended = re.search(r"autoplay: tutorial: .*last played at (\d+) s", log)
fevers = len(re.findall(r"MainScene: a fever starts", log))
print(f"90-tutorial: left at phase {sys.argv[3]} after 15 s, the tutorial ended "
      f"{ended.group(1) if ended else '?'} s into the second run; "
      f"after an hour: grade {grade}, {stars} stars ({total} earned), {met} resident(s) met, "
      f"{fevers} fever(s)")
PY
