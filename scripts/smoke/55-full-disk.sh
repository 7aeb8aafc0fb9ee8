#!/usr/bin/env bash
# The save on a full disk, on small file systems of its own (a user namespace's tmpfs): a first
# start on a disk without room names the full disk, blames no network and leaves no empty save;
# a disk that is full before play keeps the game playing from memory with one line naming the save
# and the full disk, and leaves the save on the disk whole. Skipped, with a line saying so, where
# the machine does not let a user mount a file system.
# Usage: scripts/smoke/55-full-disk.sh BUILD_DIR
set -euo pipefail

# Inside the namespace: the game and the outer check's work directory, which is removed with it.
if [ "${1:-}" = "--inside" ]; then
    game=$2
    logs="$3/logs"
    small="$3/small"
    mkdir -p "$logs" "$small"
    fail() {
        echo "full disk: $1" >&2
        cat "$logs"/*.log >&2
        exit 1
    }
    # The save's lines on the console: exactly one names the failure, with the save's path.
    one_storage_line() {
        local count
        count=$(grep -c "storage: the save $small/vorpel.db cannot be written: the disk is full" \
            "$1" || true)
        [ "$count" -eq 1 ] || fail "$count lines name the full disk in $1, not one"
    }

    for room in none 64k; do
        mount -t tmpfs -o size=64k tmpfs "$small"
        if [ "$room" = none ]; then
            dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
        fi
        status=0
        "$game" --headless --data-dir "$small" --seconds 5 >"$logs/first-$room.log" 2>&1 ||
            status=$?
        # With no room at all, even the first tables live in memory and the game plays from there;
        # with a little, the tables are on the disk and the documents find no room, so no game.
        case "$status" in
        0) one_storage_line "$logs/first-$room.log"
           outcome="plays from memory" ;;
        3) grep -q "The save $small/vorpel.db cannot be written: the disk is full" \
               "$logs/first-$room.log" || fail "the first start with $room free did not say why"
           outcome="exits 3" ;;
        *) fail "a first start with $room free exited $status" ;;
        esac
        if grep -q "Could not reach the server" "$logs/first-$room.log"; then
            fail "the first start with $room free blamed the network"
        fi
        if [ -e "$small/vorpel.db" ] && [ ! -s "$small/vorpel.db" ]; then
            fail "the first start with $room free left an empty save"
        fi
        echo "full disk: a first start with $room free $outcome, naming the full disk;" \
            "save left: $(stat -c %s "$small/vorpel.db" 2>/dev/null || echo none) bytes"
        umount "$small"
    done

    mount -t tmpfs -o size=400k tmpfs "$small"
    "$game" --headless --skip-tutorial --data-dir "$small" --seconds 5 >"$logs/setup.log" 2>&1 ||
        fail "the game could not start on a disk with room"
    dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
    before=$(stat -c %s "$small/vorpel.db")
    "$game" --headless --autoplay --skip-tutorial --data-dir "$small" --seconds 1800 \
        >"$logs/play.log" 2>&1 || fail "thirty minutes of play on a full disk did not end well"
    one_storage_line "$logs/play.log"
    python3 - "$small/vorpel.db" <<'PY' || fail "the save on the full disk is not whole"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
assert db.execute("SELECT count(*) FROM player").fetchone()[0] == 1
PY
    echo "full disk: thirty minutes of play on a full disk: $(wc -l <"$logs/play.log") console" \
        "lines, one naming the disk; the save stays whole ($before bytes before," \
        "$(stat -c %s "$small/vorpel.db") after)"
    rm "$small/filler"
    "$game" --headless --skip-tutorial --data-dir "$small" --seconds 5 >"$logs/room.log" 2>&1 ||
        fail "the game did not start again once the disk had room"
    if grep -q "cannot be written" "$logs/room.log"; then
        fail "the save still failed once the disk had room"
    fi
    echo "full disk: with room again the game starts and saves normally"
    umount "$small"
    exit 0
fi

source "$(dirname "$0")/lib.sh"
smoke_begin 55-full-disk "$@"
game=$(realpath "$build_dir/bin/vorpel")
if ! unshare -rm true 2>/dev/null; then
    echo "full disk: skipped, this machine does not let a user mount a small file system"
    exit 0
fi
unshare -rm bash scripts/smoke/55-full-disk.sh --inside "$game" "$work"
