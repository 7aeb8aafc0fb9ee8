#!/usr/bin/env bash
# Checks that the screens stay apart: no file of Classes/Scene, Classes/UI or Classes/Module
# includes a screen's header (Classes/Scene/*Scene.h) unless it is one of that screen's own files
# (its name begins with the screen's), builds a screen on it (derives from it), or is the one
# place that fills the scene factory (Classes/Scene/MainScreenBoot.cpp). Every other move from
# screen to screen goes through SceneFactory, so no screen is compiled into another.
# Usage: scripts/check-includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."

exec python3 - <<'PY'
import pathlib, re, sys

factory = pathlib.Path("Classes/Scene/MainScreenBoot.cpp")
screens = {path.stem for path in pathlib.Path("Classes/Scene").glob("*Scene.h")}
include = re.compile(r'^\s*#\s*include\s+"(?:Classes/Scene/)?(\w+Scene)\.h"', re.MULTILINE)
found = []
for folder in ("Classes/Scene", "Classes/UI", "Classes/Module"):
    for path in sorted(pathlib.Path(folder).glob("*.[ch]*")):
        if path == factory:
            continue
        text = path.read_text(encoding="utf-8")
        for screen in include.findall(text):
            if screen not in screens or path.stem.startswith(screen):
                continue
            if re.search(r":\s*public\s+" + screen + r"\b", text):
                continue
            found.append(f"{path}: includes the screen {screen}")
if found:
    print("\n".join(found), file=sys.stderr)
    print("check-includes: a screen is reached through SceneFactory, not by its header",
          file=sys.stderr)
    sys.exit(1)
print(f"check-includes: no screen includes another ({len(screens)} screens)")
PY
