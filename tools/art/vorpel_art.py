"""The game's common look as code: the palette, SVG building blocks, the resident and planet
drawings, and rendering SVG to PNG with rsvg-convert (Debian package librsvg2-bin). The content
generator (make_content.py) draws every family of images through this module; other art scripts
import it for the same colours and soft, rounded shapes:

    import sys; sys.path.insert(0, "tools/art")
    import vorpel_art as art
    art.render_png(art.svg(96, 96, art.star(48, 48, 40, art.GOLD)), "out.png")

The look follows the loading screen: a navy-to-plum night sky, a teal planet with a glow, gold
stars, pastel residents with radial-gradient bodies and darker, soft outlines.
"""
import json
import math
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

# Night sky of the loading screen, top to bottom.
SKY_TOP = "#0a0e28"
SKY_BOTTOM = "#381e5c"
NAVY = "#141a4a"
NAVY_LIGHT = "#2a3580"
PLUM = "#2a1f4a"
GOLD = "#ffd54a"
GOLD_DARK = "#e8a317"
CREAM = "#fff6d8"
MOON = "#ffe9a8"
TEAL = "#3fb7a6"
MINT = "#9ef0d8"
LEAF = "#64d08c"
PINK = "#ff7ac8"
BLUSH = "#ff8fb1"
INK = "#2b2140"
WHITE = "#ffffff"


# Colours ---------------------------------------------------------------------------------------

def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hex_colour(values):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in values)


def mix(colour, other, amount):
    """The colour moved `amount` (0 to 1) of the way towards `other`."""
    a, b = rgb(colour), rgb(other)
    return hex_colour(a[i] + (b[i] - a[i]) * amount for i in range(3))


def shades(colour):
    """Light, base, dark and outline tones of one body colour, as the residents use them."""
    return {
        "light": mix(colour, WHITE, 0.55),
        "base": colour,
        "dark": mix(colour, PLUM, 0.30),
        "line": mix(colour, PLUM, 0.62),
    }


# SVG building blocks ---------------------------------------------------------------------------

def svg(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        + (f"<defs>{defs}</defs>\n" if defs else "")
        + body
        + "\n</svg>\n"
    )


def linear_gradient(name, top, bottom, vertical=True):
    end = 'x2="0" y2="1"' if vertical else 'x2="1" y2="0"'
    return (
        f'<linearGradient id="{name}" x1="0" y1="0" {end}>'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>"
    )


def radial_gradient(name, stops, cx="38%", cy="32%", r="72%"):
    """`stops`: (offset, colour) or (offset, colour, opacity) tuples."""
    parts = []
    for stop in stops:
        opacity = f' stop-opacity="{stop[2]}"' if len(stop) > 2 else ""
        parts.append(f'<stop offset="{stop[0]}" stop-color="{stop[1]}"{opacity}/>')
    return f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}">{"".join(parts)}</radialGradient>'


def star_points(cx, cy, outer, inner, points=5, turn=-90.0):
    coords = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / points)
        coords.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return " ".join(coords)


def star(cx, cy, outer, fill, stroke="none", stroke_width=3, inner=0.45):
    return (
        f'<polygon points="{star_points(cx, cy, outer, outer * inner)}" fill="{fill}" '
        f'stroke="{stroke}" stroke-width="{stroke_width}" stroke-linejoin="round"/>'
    )


def heart(cx, cy, size, fill):
    s = size / 20.0
    return (
        f'<path transform="translate({cx} {cy}) scale({s:.3f})" fill="{fill}" '
        'd="M0 14 L-12 2 a7 7 0 0 1 12 -9 a7 7 0 0 1 12 9 z"/>'
    )


def soft_shadow(cx, cy, rx, ry, opacity=0.28):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{PLUM}" '
            f'opacity="{opacity}"/>')


# Rendering -------------------------------------------------------------------------------------

def render_png(svg_text, path, width=None, height=None):
    """Renders one SVG document to a PNG file (made with its folders)."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    command = ["rsvg-convert", "--format=png", "--output", path]
    if width:
        command += ["--width", str(width)]
    if height:
        command += ["--height", str(height)]
    subprocess.run(command, input=svg_text.encode("utf-8"), check=True)


def render_all(jobs, workers=4):
    """Renders (svg_text, path[, width, height]) jobs, a few at a time."""
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for result in pool.map(lambda job: render_png(*job), jobs):
            del result


# Residents -------------------------------------------------------------------------------------
#
# A resident is drawn in a box of 144 x 212 units (the box the game's sleep effect covers), feet
# on the ground line near the bottom, the body centred. Every pose is a set of small changes to
# one drawing: squash and stretch, a hop, the eyes, the mouth and the arms.

BOX_WIDTH = 144
BOX_HEIGHT = 212
GROUND = 204

# (width, height) of each body shape at size 1.
BODY_SHAPES = {
    "round": (100, 96),
    "egg": (90, 112),
    "bean": (106, 82),
    "drop": (94, 110),
    "square": (102, 94),
}

POSES = {
    "walk_0": {"feet": (-8, 6, 6, 0)},
    "walk_1": {"bob": 5, "squash": (0.97, 1.03), "feet": (0, 0, 0, 0)},
    "walk_2": {"feet": (-6, 0, 8, 6)},
    "walk_3": {"bob": 5, "squash": (0.97, 1.03), "feet": (0, 0, 0, 0)},
    "action_0": {"arms": "wave", "look": 5, "mouth": "open"},
    "action_1": {"arms": "wave_low", "look": 5, "mouth": "smile"},
    "action_2": {"eyes": "happy", "squash": (1.03, 0.97), "mouth": "open"},
    "sleep_0": {"eyes": "half", "squash": (1.02, 0.97), "lean": 3, "arms": "down"},
    "sleep_1": {"eyes": "closed", "squash": (1.06, 0.92), "lean": 6, "mouth": "sleep",
                "arms": "down"},
    "sleep_loop_0": {"eyes": "closed", "squash": (1.06, 0.92), "lean": 6, "mouth": "sleep",
                     "arms": "down"},
    "sleep_loop_1": {"eyes": "closed", "squash": (1.09, 0.89), "lean": 6, "mouth": "sleep",
                     "arms": "down"},
    "wakeup_0": {"eyes": "wide", "squash": (0.93, 1.08), "arms": "up", "mouth": "o"},
    "wakeup_1": {"squash": (1.03, 0.97), "mouth": "smile"},
    "joy_0": {"eyes": "happy", "squash": (1.08, 0.9), "mouth": "open"},
    "joy_1": {"eyes": "happy", "squash": (0.94, 1.07), "jump": 30, "arms": "up",
              "mouth": "open"},
    "joy_2": {"eyes": "happy", "jump": 14, "arms": "up", "mouth": "open"},
}


def _body_path(shape, w, h, cx, bottom):
    """The outline of a body shape standing on `bottom`, as an SVG path."""
    top = bottom - h
    hw = w / 2
    if shape == "egg":
        return (f"M{cx} {top} C{cx + hw * 0.9} {top} {cx + hw} {bottom - h * 0.38} "
                f"{cx + hw} {bottom - h * 0.3} C{cx + hw} {bottom - h * 0.02} {cx + hw * 0.5} "
                f"{bottom} {cx} {bottom} C{cx - hw * 0.5} {bottom} {cx - hw} {bottom - h * 0.02} "
                f"{cx - hw} {bottom - h * 0.3} C{cx - hw} {bottom - h * 0.38} {cx - hw * 0.9} "
                f"{top} {cx} {top} Z")
    if shape == "drop":
        return (f"M{cx} {top} C{cx + hw * 0.35} {top + h * 0.2} {cx + hw} {bottom - h * 0.5} "
                f"{cx + hw} {bottom - h * 0.3} C{cx + hw} {bottom - h * 0.05} {cx + hw * 0.5} "
                f"{bottom} {cx} {bottom} C{cx - hw * 0.5} {bottom} {cx - hw} {bottom - h * 0.05} "
                f"{cx - hw} {bottom - h * 0.3} C{cx - hw} {bottom - h * 0.5} {cx - hw * 0.35} "
                f"{top + h * 0.2} {cx} {top} Z")
    if shape == "square":
        r = min(w, h) * 0.34
        return (f"M{cx - hw + r} {top} H{cx + hw - r} A{r} {r} 0 0 1 {cx + hw} {top + r} "
                f"V{bottom - r} A{r} {r} 0 0 1 {cx + hw - r} {bottom} H{cx - hw + r} "
                f"A{r} {r} 0 0 1 {cx - hw} {bottom - r} V{top + r} A{r} {r} 0 0 1 "
                f"{cx - hw + r} {top} Z")
    # round and bean: an ellipse slightly flattened at the bottom.
    hh = h / 2
    cy = bottom - hh
    return (f"M{cx} {top} C{cx + hw * 0.56} {top} {cx + hw} {cy - hh * 0.45} {cx + hw} {cy + 4} "
            f"C{cx + hw} {bottom - hh * 0.2} {cx + hw * 0.55} {bottom} {cx} {bottom} "
            f"C{cx - hw * 0.55} {bottom} {cx - hw} {bottom - hh * 0.2} {cx - hw} {cy + 4} "
            f"C{cx - hw} {cy - hh * 0.45} {cx - hw * 0.56} {top} {cx} {top} Z")


def _top_piece(kind, cx, top, w, tone, accent, line, flat):
    """Ears, antennae and the like, drawn behind the body so the body's outline covers the root."""
    stroke = f'stroke="{line}" stroke-width="4" stroke-linejoin="round"'
    fill = tone if not flat else flat
    inner = accent if not flat else flat
    hw = w / 2
    if kind == "cat":
        return "".join(
            f'<path d="M{cx + s * hw * 0.62} {top + 22} L{cx + s * hw * 0.7} {top - 16} '
            f'L{cx + s * hw * 0.18} {top + 6} Z" fill="{fill}" {stroke}/>'
            f'<path d="M{cx + s * hw * 0.56} {top + 12} L{cx + s * hw * 0.62} {top - 4} '
            f'L{cx + s * hw * 0.34} {top + 8} Z" fill="{inner}"/>' for s in (-1, 1))
    if kind == "bunny":
        return "".join(
            f'<ellipse cx="{cx + s * hw * 0.36}" cy="{top - 20}" rx="12" ry="30" fill="{fill}" '
            f'{stroke} transform="rotate({s * 12} {cx + s * hw * 0.36} {top + 6})"/>'
            f'<ellipse cx="{cx + s * hw * 0.36}" cy="{top - 18}" rx="5" ry="20" fill="{inner}" '
            f'transform="rotate({s * 12} {cx + s * hw * 0.36} {top + 6})"/>' for s in (-1, 1))
    if kind == "bear":
        return "".join(
            f'<circle cx="{cx + s * hw * 0.62}" cy="{top + 10}" r="15" fill="{fill}" {stroke}/>'
            f'<circle cx="{cx + s * hw * 0.62}" cy="{top + 10}" r="7" fill="{inner}"/>'
            for s in (-1, 1))
    if kind == "antenna":
        return (f'<path d="M{cx} {top + 6} Q{cx + 4} {top - 14} {cx + 10} {top - 26}" fill="none" '
                f'stroke="{line}" stroke-width="4" stroke-linecap="round"/>'
                f'<circle cx="{cx + 11}" cy="{top - 30}" r="8" fill="{inner if flat else GOLD}" '
                f'{stroke}/>')
    if kind == "star":
        return (f'<path d="M{cx} {top + 6} Q{cx - 2} {top - 12} {cx + 4} {top - 22}" fill="none" '
                f'stroke="{line}" stroke-width="4" stroke-linecap="round"/>'
                + star(cx + 5, top - 30, 14, inner if flat else GOLD, line, 3))
    if kind == "sprout":
        return (f'<path d="M{cx} {top + 6} V{top - 10}" stroke="{line}" stroke-width="4" '
                'stroke-linecap="round"/>'
                f'<path d="M{cx} {top - 8} C{cx - 6} {top - 26} {cx - 26} {top - 26} {cx - 28} '
                f'{top - 20} C{cx - 22} {top - 6} {cx - 6} {top - 4} {cx} {top - 8} Z" '
                f'fill="{flat or LEAF}" {stroke}/>'
                f'<path d="M{cx} {top - 8} C{cx + 6} {top - 30} {cx + 28} {top - 30} {cx + 30} '
                f'{top - 22} C{cx + 24} {top - 6} {cx + 6} {top - 4} {cx} {top - 8} Z" '
                f'fill="{flat or LEAF}" {stroke}/>')
    if kind == "tuft":
        return (f'<path d="M{cx - 16} {top + 10} C{cx - 20} {top - 8} {cx - 8} {top - 16} '
                f'{cx - 4} {top - 10} C{cx - 2} {top - 26} {cx + 12} {top - 28} {cx + 10} '
                f'{top - 12} C{cx + 18} {top - 18} {cx + 26} {top - 6} {cx + 16} {top + 10} Z" '
                f'fill="{fill}" {stroke}/>')
    if kind == "flame":
        return (f'<path d="M{cx - 18} {top + 12} C{cx - 24} {top - 6} {cx - 8} {top - 10} '
                f'{cx - 6} {top - 24} C{cx + 4} {top - 14} {cx + 6} {top - 34} {cx + 14} '
                f'{top - 36} C{cx + 12} {top - 20} {cx + 28} {top - 10} {cx + 18} {top + 12} Z" '
                f'fill="{flat or "#ffb347"}" {stroke}/>'
                f'<path d="M{cx - 6} {top + 8} C{cx - 8} {top - 2} {cx + 2} {top - 8} {cx + 4} '
                f'{top - 16} C{cx + 10} {top - 6} {cx + 14} {top} {cx + 8} {top + 8} Z" '
                f'fill="{flat or MOON}"/>')
    if kind == "horns":
        return "".join(
            f'<path d="M{cx + s * hw * 0.3} {top + 10} Q{cx + s * hw * 0.5} {top - 24} '
            f'{cx + s * hw * 0.72} {top - 18} Q{cx + s * hw * 0.66} {top} {cx + s * hw * 0.62} '
            f'{top + 16} Z" fill="{flat or CREAM}" {stroke}/>' for s in (-1, 1))
    if kind == "fin":
        return (f'<path d="M{cx - 14} {top + 12} C{cx - 8} {top - 14} {cx + 10} {top - 26} '
                f'{cx + 22} {top - 24} C{cx + 14} {top - 10} {cx + 18} {top} {cx + 18} {top + 14} Z"'
                f' fill="{inner}" {stroke}/>')
    if kind == "halo":
        return (f'<ellipse cx="{cx}" cy="{top - 16}" rx="{hw * 0.52}" ry="9" fill="none" '
                f'stroke="{flat or GOLD}" stroke-width="7"/>'
                f'<ellipse cx="{cx}" cy="{top - 16}" rx="{hw * 0.52}" ry="9" fill="none" '
                f'stroke="{flat or "#fff7b0"}" stroke-width="2.5"/>')
    if kind == "cloud":
        return "".join(f'<circle cx="{cx + dx}" cy="{top + dy}" r="{r}" fill="{fill}" {stroke}/>'
                       for dx, dy, r in ((-22, 4, 13), (20, 2, 14), (0, -4, 16)))
    return ""


def _eyes(kind, cx, cy, spacing, look, line):
    left, right = cx - spacing + look, cx + spacing + look
    out = []
    for x in (left, right):
        if kind == "closed":
            out.append(f'<path d="M{x - 8} {cy} Q{x} {cy + 7} {x + 8} {cy}" fill="none" '
                       f'stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        elif kind == "happy":
            out.append(f'<path d="M{x - 8} {cy + 3} Q{x} {cy - 8} {x + 8} {cy + 3}" fill="none" '
                       f'stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')
        elif kind == "half":
            out.append(f'<path d="M{x - 7.5} {cy} A7.5 6 0 0 0 {x + 7.5} {cy} Z" fill="{INK}"/>'
                       f'<path d="M{x - 9} {cy} H{x + 9}" stroke="{line}" stroke-width="3.5" '
                       'stroke-linecap="round"/>')
        else:
            big = 1.18 if kind == "wide" else 1.0
            out.append(f'<ellipse cx="{x}" cy="{cy}" rx="{7.5 * big}" ry="{9.5 * big}" '
                       f'fill="{INK}"/><circle cx="{x + 2.5}" cy="{cy - 3.5}" r="{3.2 * big}" '
                       f'fill="#fff"/><circle cx="{x - 2.5}" cy="{cy + 3.5}" r="1.6" '
                       'fill="#fff"/>')
    return "".join(out)


def _mouth(kind, cx, cy):
    if kind == "open":
        return (f'<path d="M{cx - 8} {cy - 2} Q{cx} {cy + 12} {cx + 8} {cy - 2} Z" fill="{INK}"/>'
                f'<path d="M{cx - 4} {cy + 5} Q{cx} {cy + 2} {cx + 4} {cy + 5} Q{cx} {cy + 8} '
                f'{cx - 4} {cy + 5} Z" fill="{PINK}"/>')
    if kind == "o":
        return f'<ellipse cx="{cx}" cy="{cy + 2}" rx="4.5" ry="5.5" fill="{INK}"/>'
    if kind == "sleep":
        return (f'<path d="M{cx - 4} {cy + 2} H{cx + 4}" stroke="{INK}" stroke-width="3.5" '
                'stroke-linecap="round"/>')
    return (f'<path d="M{cx - 7} {cy} Q{cx - 3.5} {cy + 5} {cx} {cy} Q{cx + 3.5} {cy + 5} '
            f'{cx + 7} {cy}" fill="none" stroke="{INK}" stroke-width="3.5" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def _arm(side, kind, cx, cy, hw, fill, line):
    x = cx + side * (hw - 4)
    if kind in ("up", "wave") and (kind == "up" or side == 1):
        angle = -side * 140
    elif kind == "wave_low" and side == 1:
        angle = -side * 105
    elif kind == "down":
        angle = -side * 15
    else:
        angle = -side * 35
    return (f'<ellipse cx="{x}" cy="{cy + 14}" rx="9" ry="15" fill="{fill}" stroke="{line}" '
            f'stroke-width="4" transform="rotate({angle} {x} {cy})"/>')


def _extra(kind, cx, top, hw, bottom, h, line, flat):
    if flat:
        return ""
    if kind == "bow":
        x, y = cx + hw * 0.5, top + 14
        return (f'<path d="M{x} {y} l-16 -10 v20 z M{x} {y} l16 -10 v20 z" fill="{PINK}" '
                f'stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
                f'<circle cx="{x}" cy="{y}" r="5" fill="{PINK}" stroke="{line}" stroke-width="3"/>')
    if kind == "crown":
        x, y = cx, top + 2
        return (f'<path d="M{x - 18} {y} L{x - 20} {y - 20} L{x - 9} {y - 10} L{x} {y - 24} '
                f'L{x + 9} {y - 10} L{x + 20} {y - 20} L{x + 18} {y} Z" fill="{GOLD}" '
                f'stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<circle cx="{x}" cy="{y - 7}" r="3.5" fill="{PINK}"/>')
    if kind == "scarf":
        y = bottom - h * 0.42
        return (f'<path d="M{cx - hw * 0.86} {y} Q{cx} {y + 14} {cx + hw * 0.86} {y} l0 11 '
                f'Q{cx} {y + 25} {cx - hw * 0.86} {y + 11} Z" fill="#ff6f7d" stroke="{line}" '
                f'stroke-width="3"/><path d="M{cx + hw * 0.4} {y + 12} l8 22 l12 -6 l-8 -18 z" '
                f'fill="#ff6f7d" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>')
    if kind == "heart":
        return heart(cx + hw * 0.55, top + 16, 20, PINK)
    if kind == "snow":
        x, y = cx + hw * 0.5, top + 16
        return "".join(f'<path d="M{x} {y} l{9 * math.cos(a):.1f} {9 * math.sin(a):.1f}" '
                       'stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>'
                       for a in (i * math.pi / 3 for i in range(6)))
    return ""


def _pattern(kind, cx, cy, hw, hh, tone):
    if kind == "spots":
        return "".join(f'<circle cx="{cx + dx * hw}" cy="{cy + dy * hh}" r="{r}" fill="{tone}" '
                       'opacity="0.55"/>'
                       for dx, dy, r in ((-0.62, -0.1, 7), (0.6, -0.3, 5), (0.55, 0.2, 6)))
    if kind == "stars":
        return "".join(star(cx + dx * hw, cy + dy * hh, r, "#fff7b0")
                       for dx, dy, r in ((-0.6, -0.2, 7), (0.62, -0.35, 5), (0.5, 0.25, 6)))
    if kind == "stripe":
        return (f'<path d="M{cx - hw} {cy - hh * 0.62} Q{cx} {cy - hh * 0.9} {cx + hw} '
                f'{cy - hh * 0.62}" fill="none" stroke="{tone}" stroke-width="9" opacity="0.6"/>')
    return ""


def resident_drawing(desc, pose_name, flat=None, gradient_id="body"):
    """The SVG elements (and their defs) of one resident pose in its 144 x 212 box.

    `desc` is the resident's description (shape, colour, accent, top, extra, pattern, size);
    `flat` draws the same outline in one colour, for the silhouette of a resident not met yet.
    """
    pose = POSES[pose_name]
    size = float(desc.get("size", 1.0))
    shape = desc.get("shape", "round")
    base_w, base_h = BODY_SHAPES.get(shape, BODY_SHAPES["round"])
    w, h = base_w * size, base_h * size
    sx, sy = pose.get("squash", (1.0, 1.0))
    w, h = w * sx, h * sy
    tone = shades(desc["colour"])
    accent = desc.get("accent", tone["light"])
    line = flat or tone["line"]
    cx = BOX_WIDTH / 2
    jump = pose.get("jump", 0)
    bottom = GROUND - 10 - pose.get("bob", 0) - jump
    top = bottom - h
    hw = w / 2
    lean = pose.get("lean", 0)
    feet = pose.get("feet", (0, 0, 0, 0))

    defs = ""
    if not flat:
        defs = radial_gradient(gradient_id, [(0, tone["light"]), (0.55, tone["base"]),
                                             (1, tone["dark"])])
        if "colour2" in desc:
            defs = radial_gradient(gradient_id, [(0, tone["light"]), (0.5, tone["base"]),
                                                 (1, desc["colour2"])])
    body_fill = flat or f"url(#{gradient_id})"
    foot_fill = flat or tone["dark"]
    arm_fill = flat or tone["base"]

    out = [f'<g transform="rotate({lean} {cx} {GROUND})">']
    ground_y = GROUND - 6 - jump
    for side, (dx, lift) in ((-1, feet[0:2]), (1, feet[2:4])):
        out.append(f'<ellipse cx="{cx + side * hw * 0.42 + dx}" cy="{ground_y - lift}" rx="15" '
                   f'ry="9" fill="{foot_fill}" stroke="{line}" stroke-width="4"/>')
    out.append(_top_piece(desc.get("top", "none"), cx, top, w, tone["base"], accent, line, flat))
    arms = pose.get("arms", "side")
    arm_y = bottom - h * 0.42
    out.append(_arm(-1, arms, cx, arm_y, hw, arm_fill, line))
    out.append(_arm(1, arms, cx, arm_y, hw, arm_fill, line))
    outline = _body_path(shape, w, h, cx, bottom)
    out.append(f'<path d="{outline}" fill="{body_fill}" '
               f'stroke="{line}" stroke-width="4.5" stroke-linejoin="round"/>')
    if not flat:
        # Belly, pattern and light stay inside the body's outline.
        defs += f'<clipPath id="{gradient_id}_clip"><path d="{outline}"/></clipPath>'
        out.append(f'<g clip-path="url(#{gradient_id}_clip)">')
        belly_h = h * 0.36
        out.append(f'<ellipse cx="{cx}" cy="{bottom - belly_h * 0.62}" rx="{hw * 0.58}" '
                   f'ry="{belly_h * 0.5}" fill="{accent}" opacity="0.9"/>')
        out.append(_pattern(desc.get("pattern", "none"), cx, bottom - h * 0.5, hw, h / 2,
                            tone["dark"]))
        out.append(f'<ellipse cx="{cx - hw * 0.42}" cy="{top + h * 0.2}" rx="{hw * 0.26}" '
                   f'ry="{h * 0.09}" fill="#fff" opacity="0.45" '
                   f'transform="rotate(-28 {cx - hw * 0.42} {top + h * 0.2})"/>')
        out.append("</g>")
        out.append(f'<path d="{outline}" fill="none" stroke="{line}" stroke-width="4.5" '
                   'stroke-linejoin="round"/>')
        eye_y = bottom - h * 0.58
        look = pose.get("look", 0)
        out.append(_eyes(pose.get("eyes", desc.get("eyes", "open")), cx, eye_y,
                         min(hw * 0.36, 20), look, tone["line"]))
        for side in (-1, 1):
            out.append(f'<ellipse cx="{cx + side * hw * 0.58 + look}" cy="{eye_y + 13}" rx="8" '
                       f'ry="5" fill="{BLUSH}" opacity="0.6"/>')
        out.append(_mouth(pose.get("mouth", "smile"), cx + look, eye_y + 15))
    out.append(_extra(desc.get("extra", "none"), cx, top, hw, bottom, h, tone["line"], flat))
    out.append("</g>")
    return "".join(out), defs


def resident_svg(desc, pose_name, flat=None):
    body, defs = resident_drawing(desc, pose_name, flat)
    return svg(BOX_WIDTH, BOX_HEIGHT, body, defs)


# Planets ---------------------------------------------------------------------------------------
#
# A planet image is square: the disc takes PLANET_DISC of its side, the rest is the soft glow
# the loading screen's planet has.

PLANET_DISC = 0.86


def _blob(cx, cy, r, seed, wobble=0.22, points=9):
    """A soft, irregular closed shape around (cx, cy), the same for the same seed."""
    coords = []
    for i in range(points):
        angle = 2 * math.pi * i / points
        k = 1 + wobble * math.sin(seed * 12.9898 + i * 78.233) * math.cos(seed * 3.1 + i * 1.7)
        coords.append((cx + r * k * math.cos(angle), cy + r * k * math.sin(angle)))
    path = f"M{(coords[0][0] + coords[-1][0]) / 2:.1f} {(coords[0][1] + coords[-1][1]) / 2:.1f}"
    for i, (x, y) in enumerate(coords):
        nx, ny = coords[(i + 1) % points]
        path += f" Q{x:.1f} {y:.1f} {(x + nx) / 2:.1f} {(y + ny) / 2:.1f}"
    return path + " Z"


def _planet_feature(kind, c, r, desc):
    land = desc.get("land", LEAF)
    out = []
    if kind == "craters":
        for dx, dy, k in ((-0.35, -0.2, 0.16), (0.3, 0.25, 0.12), (0.15, -0.45, 0.08),
                          (-0.1, 0.45, 0.1), (0.5, -0.1, 0.07)):
            out.append(f'<circle cx="{c + dx * r}" cy="{c + dy * r}" r="{k * r}" '
                       f'fill="{desc["body"][2]}" opacity="0.45"/>'
                       f'<circle cx="{c + dx * r + k * r * 0.2}" cy="{c + dy * r + k * r * 0.2}" '
                       f'r="{k * r * 0.7}" fill="{desc["body"][1]}" opacity="0.6"/>')
    elif kind == "grass":
        for i, (dx, dy, k) in enumerate(((-0.3, -0.25, 0.42), (0.35, 0.3, 0.36),
                                         (0.3, -0.45, 0.2), (-0.4, 0.45, 0.22))):
            out.append(f'<path d="{_blob(c + dx * r, c + dy * r, k * r, i + 1)}" fill="{land}" '
                       'opacity="0.85"/>')
    elif kind == "lake":
        out.append(f'<path d="{_blob(c + 0.1 * r, c + 0.05 * r, 0.34 * r, 7, 0.15)}" '
                   f'fill="#5ab8f0" stroke="#bff3ff" stroke-width="{r * 0.03:.1f}" '
                   'opacity="0.95"/>')
        out.append(f'<ellipse cx="{c}" cy="{c - 0.02 * r}" rx="{0.16 * r}" ry="{0.04 * r}" '
                   'fill="#ffffff" opacity="0.5"/>')
    elif kind == "trees":
        for dx, dy in ((-0.5, -0.05), (-0.38, 0.12), (0.42, -0.3), (0.55, -0.12), (-0.2, -0.5),
                       (0.1, 0.55), (0.28, 0.5), (-0.55, 0.3)):
            x, y, s = c + dx * r, c + dy * r, r * 0.09
            out.append(f'<rect x="{x - s * 0.2}" y="{y}" width="{s * 0.4}" height="{s * 0.9}" '
                       f'fill="#8a5a3c"/><circle cx="{x}" cy="{y - s * 0.2}" r="{s}" '
                       f'fill="#3e9e63"/><circle cx="{x - s * 0.3}" cy="{y - s * 0.5}" '
                       f'r="{s * 0.4}" fill="#7fe0a0"/>')
    elif kind == "lanterns":
        for dx, dy in ((-0.45, 0.2), (-0.15, 0.4), (0.2, 0.35), (0.48, 0.1), (0.1, -0.35),
                       (-0.35, -0.4), (0.42, -0.35)):
            x, y, s = c + dx * r, c + dy * r, r * 0.075
            out.append(f'<circle cx="{x}" cy="{y}" r="{s * 2.2}" fill="{MOON}" opacity="0.3"/>'
                       f'<rect x="{x - s * 0.6}" y="{y - s}" width="{s * 1.2}" height="{s * 1.8}" '
                       f'rx="{s * 0.4}" fill="#ffb347" stroke="#fff2c2" '
                       f'stroke-width="{s * 0.25:.1f}"/>')
    elif kind == "clouds":
        for dx, dy, k in ((-0.45, -0.3, 0.2), (0.35, 0.1, 0.24), (-0.2, 0.45, 0.18)):
            x, y, s = c + dx * r, c + dy * r, k * r
            out.append(f'<g fill="#ffffff" opacity="0.88"><circle cx="{x - s * 0.6}" cy="{y}" '
                       f'r="{s * 0.5}"/><circle cx="{x}" cy="{y - s * 0.25}" r="{s * 0.65}"/>'
                       f'<circle cx="{x + s * 0.65}" cy="{y}" r="{s * 0.45}"/>'
                       f'<rect x="{x - s * 0.6}" y="{y - s * 0.1}" width="{s * 1.25}" '
                       f'height="{s * 0.6}" rx="{s * 0.3}"/></g>')
    elif kind == "crystals":
        for dx, dy, k in ((-0.4, 0.1, 1.0), (-0.3, 0.12, 0.7), (0.35, -0.25, 0.9),
                          (0.45, -0.22, 0.6), (0.05, 0.45, 0.8), (-0.1, -0.45, 0.6)):
            x, y, s = c + dx * r, c + dy * r, r * 0.26 * k
            out.append(f'<path d="M{x} {y - s * 1.6} L{x + s * 0.6} {y - s * 0.4} L{x} {y + s * 0.6}'
                       f' L{x - s * 0.6} {y - s * 0.4} Z" fill="#d9b8ff" stroke="#ffffff" '
                       f'stroke-width="{r * 0.008:.1f}" opacity="0.95"/>')
    elif kind == "aurora":
        for i, colour in enumerate(("#7dffb0", "#c08bff")):
            y = c - r * (0.55 - i * 0.14)
            out.append(f'<path d="M{c - r * 0.7} {y} Q{c - r * 0.3} {y - r * 0.16} {c} {y} '
                       f'T{c + r * 0.7} {y}" fill="none" stroke="{colour}" '
                       f'stroke-width="{r * 0.09:.1f}" stroke-linecap="round" opacity="0.7"/>')
    elif kind == "stars":
        for dx, dy, k in ((-0.4, -0.1, 0.09), (0.3, 0.3, 0.07), (0.1, -0.4, 0.06),
                          (-0.25, 0.4, 0.07), (0.5, -0.15, 0.05), (-0.05, 0.1, 0.05)):
            out.append(star(c + dx * r, c + dy * r, k * r, "#fff7b0"))
    return "".join(out)


def planet_svg(desc, side=1000):
    """A planet in a square image of `side` pixels: glow, body, features, light and ring."""
    c = side / 2
    r = side * PLANET_DISC / 2
    light, mid, dark = desc["body"]
    defs = (radial_gradient("body", [(0, light), (0.55, mid), (1, dark)])
            + radial_gradient("glow", [(PLANET_DISC - 0.04, desc.get("glow", "#8fe8ff"), 0.4),
                                       (1, desc.get("glow", "#8fe8ff"), 0)], "50%", "50%", "50%")
            + radial_gradient("shade", [(0.6, PLUM, 0), (1, PLUM, 0.45)], "40%", "35%", "70%")
            + f'<clipPath id="disc"><circle cx="{c}" cy="{c}" r="{r}"/></clipPath>')
    features = desc.get("features", [])
    body = [f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#glow)"/>']
    ring = "ring" in features
    if ring:
        body.append(f'<path d="M{c - r * 1.06} {c + r * 0.04} A{r * 1.06} {r * 0.26} -12 0 1 '
                    f'{c + r * 1.06} {c - r * 0.04}" fill="none" stroke="#e9d8ff" '
                    f'stroke-width="{r * 0.08:.1f}" opacity="0.8" '
                    f'transform="rotate(-12 {c} {c})"/>')
    body.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#body)"/>')
    body.append('<g clip-path="url(#disc)">')
    for feature in features:
        body.append(_planet_feature(feature, c, r, desc))
    body.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#shade)"/></g>')
    body.append(f'<ellipse cx="{c - r * 0.4}" cy="{c - r * 0.48}" rx="{r * 0.26}" '
                f'ry="{r * 0.13}" fill="#ffffff" opacity="0.25" '
                f'transform="rotate(-30 {c - r * 0.4} {c - r * 0.48})"/>')
    if ring:
        body.append(f'<path d="M{c + r * 1.06} {c - r * 0.04} A{r * 1.06} {r * 0.26} -12 0 1 '
                    f'{c - r * 1.06} {c + r * 0.04}" fill="none" stroke="#e9d8ff" '
                    f'stroke-width="{r * 0.08:.1f}" opacity="0.95" '
                    f'transform="rotate(-12 {c} {c})"/>')
    return svg(side, side, "".join(body), defs)


# Layout files ----------------------------------------------------------------------------------

def layout_json(value, indent=0):
    """A layout document as text the way the hand-written layouts read: one line for a short
    object or a list of numbers, nested lines for the rest."""
    flat = json.dumps(value, ensure_ascii=False)
    if not isinstance(value, (dict, list)) or (len(flat) + indent <= 96 and not (
            isinstance(value, dict) and any(isinstance(v, (dict, list)) and v and
                                            isinstance(v, list) and isinstance(v[0], dict)
                                            for v in value.values()))):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + layout_json(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [f"{pad}{json.dumps(key)}: {layout_json(item, indent + 2)}"
             for key, item in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
