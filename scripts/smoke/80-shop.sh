#!/usr/bin/env bash
# Plays the secondary screens headless with the autoplay. A first short run boots a fresh data
# directory and taps until residents have moved in; their levels are then raised to where their first
# badge is on offer and the stars to more than a grade and a badge cost (level-ups bought from the
# resident pop-ups would otherwise spend them first), and a second run of seven and a
# half minutes of game time visits the history and the settings, shares the planet and shops.
# The log, the save and the outbox must show a grade bought through the shop, a badge bought
# through the shop and a share written to the outbox with its screenshot, though the run asks for
# no picture.
# Usage: scripts/smoke/80-shop.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 80-shop "$@"
game="$build_dir/bin/vorpel"

fail_log="$work/play.log"
fail_pattern="^autoplay|ShopScene|SettingScene|PopupShareAlert|DesktopHost: share"
fail_lines=30

if ! timeout 120 "$game" --headless --skip-tutorial --autoplay --verbose --seconds 40 \
    --data-dir "$work/data" >"$work/boot.log" 2>&1; then
    fail "vorpel did not finish the first run"
fi
python3 - "$work/data/vorpel.db" <<'PY' || fail "the first run left no residents to raise"
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
raised = database.execute("update PlayerChara set lv = 5 where stay = 1").rowcount
# Stars enough for the grade and a badge whatever the resident pop-ups spend first.
database.execute("update player set star = 1000000000 where id = 1")
database.commit()
if raised < 1:
    sys.exit("nobody moved in")
PY

log="$work/play.log"
# No picture is asked for: the screenshots the shares ask for are drawn off screen all the same.
if ! timeout 400 "$game" --headless --autoplay --verbose --seconds 450 --data-dir "$work/data" \
    >"$log" 2>&1; then
    fail "vorpel did not finish an autoplayed headless run"
fi
grep -q "autoplay: in the history" "$log" || fail "the autoplay never reached the history"
grep -q "autoplay: in the settings" "$log" || fail "the autoplay never reached the settings"
grep -q "ShopScene: the planet grows to grade 2" "$log" || fail "no grade was bought in the shop"
grep -q "ShopScene: badge 1 of resident" "$log" || fail "no badge was bought in the shop"
shares=$(find "$work/data/outbox" -name 'twitter-*.txt' -o -name 'facebook-*.txt' 2>/dev/null |
    wc -l)
[ "$shares" -ge 1 ] || fail "no share reached the outbox"
pictures=$(find "$work/data/outbox" -name '*.jpg' | wc -l)
[ "$pictures" -ge 1 ] || fail "the share's picture is missing from the outbox"

python3 - "$work/data/vorpel.db" <<'PY' || fail "the save does not show the purchases"
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
grade = database.execute("select planetGrade from player where id = 1").fetchone()[0]
badges = [row[0] for row in database.execute("select badge from PlayerChara") if row[0]]
print(f"80-shop: planet grade {grade}, badges owned: {badges}")
if int(grade) < 2:
    sys.exit("the grade is not stored")
if not badges:
    sys.exit("no badge is stored")
PY
echo "80-shop: a grade and a badge bought in the shop, $shares share(s) in the outbox"
