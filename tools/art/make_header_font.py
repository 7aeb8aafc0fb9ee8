#!/usr/bin/env python3
"""Renders the header's bitmap font (star counts, yields, prices) into
assets/material/common/font/header_digits.png with its text .fnt description beside it: white
glyphs with a dark outline, so the labels can be tinted. Needs Pillow (Debian: python3-pil) and
the DejaVu and VL Gothic fonts (fonts-dejavu-core, fonts-vlgothic); the game reads only the
written files. Run from the repository root:

    /usr/bin/python3 tools/art/make_header_font.py
"""
import os

from PIL import Image, ImageDraw, ImageFont

OUT_DIR = os.path.join("assets", "material", "common", "font")
NAME = "header_digits"
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK_FONT = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"
SIZE = 40
OUTLINE = 3
PAGE_WIDTH = 512
# Printable ASCII and the few other characters the counters and prices use.
CHARACTERS = [chr(c) for c in range(32, 127)] + ["秒", "×", "〜", "＋"]


def font_for(character):
    path = CJK_FONT if ord(character) > 127 else LATIN_FONT
    return ImageFont.truetype(path, SIZE)


def main():
    latin = ImageFont.truetype(LATIN_FONT, SIZE)
    ascent, descent = latin.getmetrics()
    cell_height = ascent + descent + OUTLINE * 2
    placed = []
    x, y = 0, 0
    for character in CHARACTERS:
        font = font_for(character)
        advance = int(round(font.getlength(character)))
        width = max(advance, 1) + OUTLINE * 2
        if x + width > PAGE_WIDTH:
            x, y = 0, y + cell_height + 2
        placed.append((character, font, x, y, width, advance))
        x += width + 2
    page = Image.new("RGBA", (PAGE_WIDTH, y + cell_height + 2), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    lines = [
        f'info face="{NAME}" size={SIZE} bold=1',
        f"common lineHeight={cell_height} base={ascent + OUTLINE} scaleW={page.width} "
        f"scaleH={page.height} pages=1",
        f'page id=0 file="{NAME}.png"',
        f"chars count={len(placed)}",
    ]
    for character, font, cx, cy, width, advance in placed:
        draw.text((cx + OUTLINE, cy + OUTLINE), character, font=font, fill=(255, 255, 255, 255),
                  stroke_width=OUTLINE, stroke_fill=(20, 26, 74, 255))
        lines.append(
            f"char id={ord(character)} x={cx} y={cy} width={width} height={cell_height} "
            f"xoffset={-OUTLINE} yoffset=0 xadvance={advance + 1} page=0 chnl=15")
    os.makedirs(OUT_DIR, exist_ok=True)
    page.save(os.path.join(OUT_DIR, NAME + ".png"), optimize=True)
    with open(os.path.join(OUT_DIR, NAME + ".fnt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
