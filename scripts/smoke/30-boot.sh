#!/usr/bin/env bash
# Boots the game headless on fresh data directories: with the bundled master documents the boot
# reaches its hand-over, the documents are stored in vorpel.db and the game exits 0; with a master
# URL that refuses connections it shows the HTTP-error message, stays on the loading screen and
# exits 3; on a save that is not a database it says so, leaves the file as it was and exits 4.
# Usage: scripts/smoke/30-boot.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 30-boot "$@"
game="$build_dir/bin/vorpel"
hand_over="LogoScene: the boot is complete"

# The bundled documents.
log="$work/bundled.log"
fail_log=$log
if ! timeout 120 "$game" --headless --data-dir "$work/bundled" --seconds 3 >"$log" 2>&1; then
    fail "vorpel did not finish a headless run on the bundled content"
fi
grep -q "$hand_over" "$log" || fail "the boot did not reach its hand-over"
python3 - "$work/bundled/vorpel.db" <<'PY' || fail "the master documents were not stored"
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
for table in ("base", "submaster", "planet", "chara", "word_message", "application"):
    rows = database.execute(f'select count(*) from "{table}"').fetchone()[0]
    if rows == 0:
        sys.exit(f"table {table} is empty")
    print(f"30-boot: {table}: {rows} rows")
PY

# A master server that refuses connections: a port that was free a moment ago and has no listener.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log="$work/refused.log"
fail_log=$log
status=0
timeout 120 "$game" --headless --data-dir "$work/refused" \
    --master-url "http://127.0.0.1:$port/" --seconds 3 >"$log" 2>&1 || status=$?
if [ "$status" -ne 3 ]; then
    fail "vorpel exited $status against a refusing server, not 3 (a boot without a game)"
fi
http_error=$(python3 - <<'PY'
import plistlib
with open("assets/plist/info.plist", "rb") as plist:
    print(plistlib.load(plist)["jp"]["word"]["http_error"])
PY
)
grep -qF "message box \"$http_error\"" "$log" || fail "no HTTP-error message was shown"
if grep -q "$hand_over" "$log"; then
    fail "the boot went on although no master document arrived"
fi

# A save that is not a database.
mkdir "$work/broken"
head -c 8192 /dev/urandom >"$work/broken/vorpel.db"
cp "$work/broken/vorpel.db" "$work/broken.copy"
log="$work/broken.log"
fail_log=$log
status=0
timeout 120 "$game" --headless --data-dir "$work/broken" --seconds 3 >"$log" 2>&1 || status=$?
if [ "$status" -ne 4 ]; then
    fail "vorpel exited $status on a save that is not a database, not 4"
fi
grep -qF "The save $work/broken/vorpel.db cannot be used" "$log" ||
    fail "no message says what is wrong with the save and where it is"
cmp -s "$work/broken/vorpel.db" "$work/broken.copy" || fail "the broken save was changed"
echo "30-boot: the bundled boot reached its hand-over; a refusing server shows the HTTP error;" \
    "a broken save is named and left alone"
