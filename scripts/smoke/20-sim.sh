#!/usr/bin/env bash
# Plays the game model for one simulated day on the bundled content with the scripted player and
# fails when the run does not finish, when the hourly CSV misses hours, when the closing line
# disagrees with the CSV's last row, when the event log names no newcomer, or when the player
# never gets past the first planet grade (the bundled content lets one day of play buy grade 2).
# Usage: scripts/smoke/20-sim.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 20-sim "$@"
sim="$build_dir/bin/vorpel-sim"

report="$work/report.txt"
csv="$work/hours.csv"
events="$work/events.csv"

if ! TZ=UTC timeout 300 "$sim" --assets assets --days 1 --seed 1 --csv "$csv" \
    --events-csv "$events" >"$report"; then
    fail_log=$report
    fail "vorpel-sim did not finish one simulated day"
fi
tail -n 4 "$report"

summary=$(grep '^finished:' "$report" || true)
if [ -z "$summary" ]; then
    fail "vorpel-sim printed no summary"
fi

# The header line, then hours 0 to 24.
header=$(head -n 1 "$csv")
if [ "$header" != "hour,time,stars,star_total,grade,residents,met,asleep,stars_per_second,away" ]; then
    fail "unexpected CSV header: $header"
fi
last_hour=$(tail -n 1 "$csv" | cut -d, -f1)
rows=$(($(wc -l <"$csv") - 1))
if [ "$rows" -ne 25 ] || [ "$last_hour" != 24 ]; then
    fail "vorpel-sim reported $rows hourly rows up to hour $last_hour, expected hours 0 to 24"
fi

last_total=$(tail -n 1 "$csv" | cut -d, -f4)
closing_total=$(sed -n 's/.*star total \([0-9,]*\),.*/\1/p' <<<"$summary" | tr -d ,)
if [ "$last_total" != "$closing_total" ]; then
    fail "the closing line's star total $closing_total is not the last row's $last_total"
fi

if ! grep -q ',newcomer,' "$events"; then
    fail "the event log names no newcomer in a simulated day"
fi

highest=$(sed -n 's/.*highest grade \([0-9]*\).*/\1/p' <<<"$summary")
if [ -z "$highest" ] || [ "$highest" -le 1 ]; then
    fail "no grade above 1 after a simulated day: $summary"
fi
echo "vorpel-sim: highest grade $highest after one simulated day"
