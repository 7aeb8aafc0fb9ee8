"""Puts screenshots of several phone screens side by side in one picture, each scaled to the same
height with its screen size written below, on the game's night-sky colour:

    python3 tools/art/compose_shapes.py docs/images/screens.png 640x960=/tmp/a.png 750x1334=/tmp/b.png

The pictures are embedded in one SVG document and rendered with rsvg-convert, as the game's other
art is.
"""
import base64
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

PICTURE_HEIGHT = 640
GAP = 24
LABEL_HEIGHT = 56
FONT = "DejaVu Sans, sans-serif"


def png_size(path):
    """The width and height of a PNG file, read from its header."""
    with open(path, "rb") as png:
        header = png.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


def compose(pictures):
    """The SVG document of (label, path) pictures in a row."""
    body = []
    x = GAP
    for label, path in pictures:
        width, height = png_size(path)
        shown_width = round(width * PICTURE_HEIGHT / height)
        with open(path, "rb") as png:
            data = base64.b64encode(png.read()).decode("ascii")
        body.append(f'<image x="{x}" y="{GAP}" width="{shown_width}" height="{PICTURE_HEIGHT}" '
                    f'href="data:image/png;base64,{data}"/>')
        body.append(f'<text x="{x + shown_width / 2}" y="{GAP + PICTURE_HEIGHT + 38}" '
                    f'font-family="{FONT}" font-size="26" fill="{art.CREAM}" '
                    f'text-anchor="middle">{label}</text>')
        x += shown_width + GAP
    total_height = GAP + PICTURE_HEIGHT + LABEL_HEIGHT
    background = f'<rect width="{x}" height="{total_height}" fill="{art.SKY_TOP}"/>'
    return art.svg(x, total_height, background + "".join(body))


def main(arguments):
    if len(arguments) < 2 or any("=" not in item for item in arguments[1:]):
        sys.exit("usage: compose_shapes.py OUT.png LABEL=PICTURE.png...")
    pictures = [tuple(item.split("=", 1)) for item in arguments[1:]]
    try:
        document = compose(pictures)
    except (OSError, ValueError) as error:
        sys.exit(f"compose_shapes.py: {error}")
    art.render_png(document, arguments[0])


if __name__ == "__main__":
    main(sys.argv[1:])
