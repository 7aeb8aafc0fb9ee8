#!/usr/bin/env bash
# The README's pictures of each screen, from headless runs of the game that write them with its
# own picture flags: a fresh start gives the tutorial's first message; an hour of autoplay on
# another fresh save, the tutorial skipped, gives the main screen at its end, the first resident
# pop-up and a fever under way; five more minutes on that save give the autoplay's visits to the
# shop, the history and the settings, and its share's confirmation. Each picture is taken once
# its screen's layout has been shown for a moment, past its opening animation, and is scaled to
# 480 pixels wide into docs/images/.
# Usage: scripts/screenshots.sh [BUILD_DIR]; the build dir defaults to build/run and is built
# first when it holds no game.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/run}
out=docs/images
game="$build_dir/bin/vorpel"
if [ ! -x "$game" ]; then
    scripts/build.sh "$build_dir" --target game
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
    local name=$1
    shift
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless "$@" \
        >"$work/$name.log" 2>&1; then
        echo "screenshots: the $name run failed, see its log:" >&2
        tail -n 20 "$work/$name.log" >&2
        exit 1
    fi
}

play tutorial --seconds 5 --data-dir "$work/tutorial" \
    --shot-when tutorial_popup 1.5 "$work/tutorial.png"
# Pop-ups dim the screen below them, the autoplay opens them whenever it likes, and the fever
# and the end of the run are meant without one: those pictures are taken at several moments and
# the one whose header is not dimmed is kept (the last of the main screen's, the first fever's).
fever_shots=()
for seconds in 3 6 9 12 15 18 21 24 27; do
    fever_shots+=(--shot-when icon_fever_01 "$seconds" "$work/fever-$(printf %02d "$seconds").png")
done
play main --skip-tutorial --autoplay --seconds 3600 --data-dir "$work/data" \
    --shot-every 300 "$work/main" --shot "$work/main/shot_9999_end.png" \
    --shot-when chara_popup_root 2 "$work/popup.png" "${fever_shots[@]}"
play screens --autoplay --seconds 330 --data-dir "$work/data" \
    --shot-when shop_view 2 "$work/shop.png" \
    --shot-when history_view 2 "$work/history.png" \
    --shot-when setting_view 2 "$work/settings.png" \
    --shot-when common_share_alert 1 "$work/share.png"

/usr/bin/python3 - "$work" "$out" <<'PY'
import glob, os, sys
from PIL import Image

work, out = sys.argv[1], sys.argv[2]


def undimmed(path):
    """Whether the header shows its full brightness: no pop-up dims the screen."""
    picture = Image.open(path).convert("L")
    header = picture.crop((0, 0, picture.width, picture.height * 11 // 100))
    levels = sorted(header.getdata())
    return levels[len(levels) * 99 // 100] > 200


main_series = sorted(glob.glob(os.path.join(work, "main", "shot_*.png")))
# The picture of each name: the first of its candidates that qualifies.
choices = {
    "tutorial": ([os.path.join(work, "tutorial.png")], lambda path: True),
    "main": ([path for path in reversed(main_series[-4:])], undimmed),
    "fever": (sorted(glob.glob(os.path.join(work, "fever-*.png"))), undimmed),
    "popup": ([os.path.join(work, "popup.png")], lambda path: True),
    "shop": ([os.path.join(work, "shop.png")], undimmed),
    "history": ([os.path.join(work, "history.png")], undimmed),
    "settings": ([os.path.join(work, "settings.png")], undimmed),
    "share": ([os.path.join(work, "share.png")], lambda path: True),
}
failed = False
for name, (candidates, qualifies) in choices.items():
    chosen = next((path for path in candidates if os.path.exists(path) and qualifies(path)), None)
    if chosen is None:
        print(f"screenshots: no picture for {name} (see the runs' logs)", file=sys.stderr)
        failed = True
        continue
    picture = Image.open(chosen).convert("RGB")
    width = 480
    picture = picture.resize((width, round(picture.height * width / picture.width)), Image.LANCZOS)
    picture.save(os.path.join(out, name + ".png"), optimize=True)
    print(f"screenshots: wrote {out}/{name}.png from {os.path.basename(chosen)}")
sys.exit(1 if failed else 0)
PY
