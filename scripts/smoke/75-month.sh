#!/usr/bin/env bash
# A month of play in a few minutes: the simulator's player carries one save through 30 days, in
# chunks ending 30 days before now up to now; after each chunk the game opens a copy of the save
# headless with the autoplay (the last one long enough for the shop, the history and the
# settings). The logs must show no problem, no farewell of a guest who has not arrived yet and no
# guest saying goodbye twice in a run, every newcomer shown on the planet after its arrival, the planet
# in view at every grade looked at, and the header never below the stars of the save it opened.
# Prints the month's figures: days played, grades reached, residents met, guests seen arriving
# and leaving.
# Usage: scripts/smoke/75-month.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 75-month "$@"
sim="$build_dir/bin/vorpel-sim"
game="$build_dir/bin/vorpel"

# The days each chunk of the month plays; the game looks at the save after each one.
chunks=(1 1 2 3 3 4 6 10)
days=0
for chunk in "${chunks[@]}"; do
    days=$((days + chunk))
done
start=$(($(date +%s) - days * 86400))

played=0
runs=()
for index in "${!chunks[@]}"; do
    chunk=${chunks[$index]}
    if ! TZ=UTC timeout 300 "$sim" --assets assets --days "$chunk" --seed 1 \
        --start $((start + played * 86400)) --data-dir "$work/month" \
        --events-csv "$work/events-$index.csv" >"$work/sim-$index.out" 2>&1; then
        tail -n 20 "$work/sim-$index.out" >&2
        fail "vorpel-sim did not play days $((played + 1))-$((played + chunk))"
    fi
    played=$((played + chunk))
    run="$work/day-$played"
    mkdir -p "$run"
    cp "$work/month/vorpel.db" "$run/vorpel.db"
    cp "$run/vorpel.db" "$run/before.db"
    # The last run visits every screen and shares: its pictures, drawn off screen, answer the
    # screenshots the shares ask for.
    seconds=(--seconds 120)
    [ "$index" -lt $((${#chunks[@]} - 1)) ] || seconds=(--seconds 330 --shot-every 600 "$run/shots")
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 600 "$game" --headless --autoplay \
        --verbose "${seconds[@]}" --data-dir "$run" >"$run/play.log" 2>&1; then
        tail -n 20 "$run/play.log" >&2
        fail "the game did not play the save of day $played"
    fi
    runs+=("$run")
done
tail -n 1 "$work/sim-$((${#chunks[@]} - 1)).out"

python3 - "$work" "$played" "${runs[@]}" <<'PY' || fail "the month does not hold up"
import csv, glob, os, re, sqlite3, sys

work, days, runs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
faults = []

# Problems the player would see or the code reports, and the ordinary lines among them, as lib.sh
# exports them for every check.
PROBLEM = re.compile(os.environ["SMOKE_PROBLEM_LINES"], re.I)
ORDINARY = re.compile(os.environ["SMOKE_ORDINARY_LINES"])

grades, arrived, left = set(), set(), set()


def play_chunk(index):
    """The simulator's events of a chunk: grades reached, guests arriving and leaving."""
    with open(os.path.join(work, f"events-{index}.csv"), encoding="utf-8") as table:
        for row in csv.DictReader(table):
            if row["event"] == "grade":
                grades.add(int(row["detail"].split()[-1]))
            elif row["event"] == "guest":
                arrived.add(int(row["resident"]))
            elif row["event"] == "departure":
                left.add(int(row["resident"]))


# A run lasts this long in the game's seconds; a newcomer that moves in during its last moments
# has its arrival in the next run.
RUN_SECONDS = [120] * (len(runs) - 1) + [330]
ARRIVAL_SECONDS = 20
MOVE_TIME = re.compile(r"^autoplay: (?!tutorial:).* at (\d+) s")


def moved_as_the_run_ended(lines, resident, index):
    """Whether the resident moved in too close to the run's end for its arrival to show."""
    moved_at = 0
    for line in lines:
        if line == f"MainScene: resident {resident} moves in":
            return moved_at + ARRIVAL_SECONDS >= RUN_SECONDS[index]
        found = MOVE_TIME.match(line)
        if found:
            moved_at = int(found.group(1))
    return False


SHORT_UNITS = {"": 0, "K": 3, "M": 6, "B": 9, "T": 12, "Qa": 15, "Qi": 18}


def header_holds(shown, star):
    """Whether the header's count, grouped ("12,345") or short ("5.26Qa", three digits never
    rounded up), is not below the stars the save held."""
    from decimal import ROUND_FLOOR, Decimal
    found = re.fullmatch(r"([\d,]+(?:\.\d+)?)(K|M|B|T|Qa|Qi)?", shown)
    if found is None:
        return False
    digits = Decimal(found.group(1).replace(",", ""))
    unit = Decimal(10) ** SHORT_UNITS[found.group(2) or ""]
    places = Decimal(1).scaleb(digits.as_tuple().exponent)
    held = (Decimal(str(star)) / unit).quantize(places, rounding=ROUND_FLOOR)
    return digits >= held


judged, shown_arrivals, farewells = set(), 0, 0
for index, run in enumerate(runs):
    play_chunk(index)
    name = os.path.basename(run)
    log = open(os.path.join(run, "play.log"), encoding="utf-8", errors="replace").read()
    lines = log.splitlines()
    problems = [line for line in lines if PROBLEM.search(line) and not ORDINARY.search(line)]
    if problems:
        faults.append(f"{name}: the log shows problems: {problems[:3]}")
    before = sqlite3.connect(os.path.join(run, "before.db"))
    star, total = before.execute("select star, star_total from player where id = 1").fetchone()
    # Each newcomer moves in, then is put on the planet once its arrival is seen.
    moved = [int(found) for found in re.findall(r"MainScene: resident (\d+) moves in", log)]
    placed = {int(found) for found in re.findall(r"MainScene: resident (\d+) is on the planet", log)}
    for resident in moved:
        if resident not in placed and not moved_as_the_run_ended(lines, resident, index):
            faults.append(f"{name}: resident {resident} moved in but was never shown on the planet")
    shown_arrivals += len(moved)
    arrived.update(moved)
    goodbyes = [int(found)
                for found in re.findall(r"MainScene: the farewell of guest (\d+) shows", log)]
    for guest in set(goodbyes):
        if guest not in arrived:
            faults.append(f"{name}: guest {guest} said goodbye without having arrived")
        if goodbyes.count(guest) > 1:
            faults.append(f"{name}: guest {guest} said goodbye {goodbyes.count(guest)} times")
    left.update(goodbyes)
    farewells += len(goodbyes)
    for grade, verdict in re.findall(r"autoplay: the planet of grade (\d+) is (not )?in view", log):
        judged.add(int(grade))
        if verdict:
            faults.append(f"{name}: the planet of grade {grade} is not in view")
    header = re.search(r"autoplay: playing the main screen; the header shows (\S+) stars", log)
    if header is None:
        faults.append(f"{name}: the autoplay never played the main screen")
    elif not header_holds(header.group(1), star):
        faults.append(f"{name}: the header shows {header.group(1)} stars, the save held {star}")
    after = sqlite3.connect(os.path.join(run, "vorpel.db"))
    total_after = after.execute("select star_total from player where id = 1").fetchone()[0]
    if int(float(total_after)) < int(float(total)):
        faults.append(f"{name}: the star total fell from {total} to {total_after}")

last = runs[-1]
log = open(os.path.join(last, "play.log"), encoding="utf-8", errors="replace").read()
for visit in ("in the shop", "in the history", "in the settings"):
    if f"autoplay: {visit}" not in log:
        faults.append(f"{os.path.basename(last)}: the autoplay was never {visit}")
if not judged:
    faults.append("the planet was never looked at")
met = sqlite3.connect(os.path.join(last, "before.db")).execute(
    "select count(*) from PlayerChara").fetchone()[0]

print(f"75-month: {days} days played; grades reached {sorted(grades | {1})}; {met} residents met; "
      f"guests seen arriving {sorted(arrived)} and leaving {sorted(left)}; in the game: "
      f"{shown_arrivals} arrivals shown, {farewells} farewells, the planet in view at "
      f"grades {sorted(judged)}")
if faults:
    print("\n".join(faults), file=sys.stderr)
    sys.exit(1)
PY
echo "75-month: the month holds up"
