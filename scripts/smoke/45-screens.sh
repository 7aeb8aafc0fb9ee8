#!/usr/bin/env bash
# Lays out every screen and pop-up on the five phone shapes with the layout check: on the bundled
# content it must print nothing, exit 0 and write one picture sheet per shape; on a copy of the
# content whose grade prices are all 10^17 it must still find no text outside its frame.
# Usage: scripts/smoke/45-screens.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
smoke_begin 45-screens "$@"
game="$build_dir/bin/vorpel"

# Runs the check with the given options; fails with what it printed unless it printed nothing and
# exited 0.
check_screens() {
    local what=$1
    shift
    local status=0
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 1200 "$game" --check-screens "$@" \
        >"$work/check.out" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/check.out" ]; then
        echo "45-screens: the layout check of $what exited $status and printed:" >&2
        head -n 60 "$work/check.out" >&2
        lines=$(wc -l <"$work/check.out")
        [ "$lines" -le 60 ] || echo "... and $((lines - 60)) more lines" >&2
        exit 1
    fi
}

check_screens "the bundled content" --pictures "$work/pictures"
for shape in 640x960 750x1334 960x1704 1080x1920 1125x2436; do
    [ -s "$work/pictures/screens-$shape.png" ] || fail "no picture sheet for $shape"
done

mkdir -p "$work/content"
cp -r assets/json "$work/content/json"
python3 - "$work/content/json/setting.json" <<'PY'
import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as document:
    content = json.load(document)
planets = content["gameMaster"]["planet"]
price = next(key for key, name in planets[0].items() if name == "gradeup_price")
for planet in planets[2:]:
    if planet[price]:
        planet[price] = 10**17
with open(path, "w", encoding="utf-8") as document:
    json.dump(content, document, ensure_ascii=False)
PY
check_screens "grade prices of 10^17" --master-url "file://$work/content/"
echo "45-screens: every screen fits on five shapes, also with grade prices of 10^17"
