#!/usr/bin/env python3
"""Draws docs/images/resident_walk.png: three generated residents playing "walk" in the engine,
at frames 0, 10, 20 and 30, one image-swapping frame each. It runs the layout viewer off screen
on a small stage layout, so the picture shows what the game draws. Also draws
docs/images/residents.png, every resident's thumbnail on one sheet. Needs a build (the viewer)
and Pillow (Debian package python3-pil):

    python3 tools/art/make_walk_picture.py [build/run]
"""
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

RESIDENTS = [(1, 170), (12, 480), (33, 790)]
FRAMES = [0, 10, 20, 30]
FONT = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"


def stage_layout():
    return {"root": {
        "type": "Layout", "name": "stage", "size": [960, 520],
        "backgroundColorType": "gradient", "backgroundColor": [10, 14, 40],
        "backgroundEndColor": [56, 30, 92],
        "children": [{"type": "NestedLayout", "name": f"resident_{rid}",
                      "file": f"csb/chara/chara_{rid:03d}.csb", "animation": "walk",
                      "loop": True, "position": [x - 144, 40], "scale": 2.0}
                     for rid, x in RESIDENTS]}}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "run")
    viewer = os.path.join(build, "bin", "vorpel-view")
    font = ImageFont.truetype(FONT, 18)
    with tempfile.TemporaryDirectory() as scratch:
        stage = os.path.join(scratch, "stage.csb")
        with open(stage, "w", encoding="utf-8") as out:
            json.dump(stage_layout(), out)
        frames = []
        for frame in FRAMES:
            picture = os.path.join(scratch, f"frame_{frame}.png")
            subprocess.run([viewer, stage, "--search-path", "assets", "--frames", str(frame),
                            "--design", "960x520", "--out", picture], check=True,
                           env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
            image = Image.open(picture).convert("RGB")
            ImageDraw.Draw(image).text((12, 10), f"walk, frame {frame}: walk_{len(frames)}.png",
                                       font=font, fill=(255, 246, 216))
            frames.append(image)
    width, height = frames[0].size
    sheet = Image.new("RGB", (width * 2 + 6, height * 2 + 6), (20, 16, 40))
    for index, image in enumerate(frames):
        sheet.paste(image, ((index % 2) * (width + 6), (index // 2) * (height + 6)))
    sheet.save(os.path.join("docs", "images", "resident_walk.png"))
    thumbnails_sheet()


def thumbnails_sheet(columns=12):
    folder = os.path.join("assets", "material", "thumbnail")
    names = sorted(os.listdir(folder))
    rows = (len(names) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * 132 + 4, rows * 132 + 4), (20, 16, 40))
    for index, name in enumerate(names):
        thumbnail = Image.open(os.path.join(folder, name)).convert("RGBA")
        sheet.paste(thumbnail, (4 + (index % columns) * 132, 4 + (index // columns) * 132),
                    thumbnail)
    sheet.save(os.path.join("docs", "images", "residents.png"))


if __name__ == "__main__":
    main()
