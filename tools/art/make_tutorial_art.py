#!/usr/bin/env python3
"""Draws the art of the first-minutes guide as PNG files under assets/material/tutorial/ (SVG built
with vorpel_art.py, rendered by rsvg-convert from librsvg2-bin) and writes its two layouts: the
message window csb/tutorial_popup.csb, with the little UFO pilot who speaks peeking over its edge,
and the pointing hand csb/tutorial_tap.csb. The window is the navy panel with a cream edge of the
resident pop-ups; the hand is a cream glove with a gold outline. Run from the repository root:

    python3 tools/art/make_tutorial_art.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

ART = os.path.join("assets", "material", "tutorial")
CSB = os.path.join("assets", "csb")
CREAM = [255, 246, 216, 255]
RIBBON_INK = [74, 42, 20, 255]

# The message window, in its own coordinates (origin bottom-left). Its centre sits at
# WINDOW_CENTRE of the 960 x 1704 screen, so the code's next-page hand at (830, 700) lands in its
# bottom-right corner, below the text.
WINDOW_SIZE = (880, 400)
WINDOW_CENTRE = (480, 830)
# The panel image leaves room for its shadow: its visible top edge is this far below the image top.
PANEL_TOP_MARGIN = 8
PANEL_TOP = WINDOW_SIZE[1] - PANEL_TOP_MARGIN
TEXT_TOP_LEFT = (60, 330)
TEXT_AREA = (760, 270)

# The guide peeks over the panel's top-left edge: the lower part of its picture is behind the
# panel, which is drawn after it.
GUIDE_SIZE = (170, 164)
GUIDE_X = 150
GUIDE_HIDDEN_BELOW_EDGE = 12
GUIDE_UP = PANEL_TOP - GUIDE_HIDDEN_BELOW_EDGE
GUIDE_DOWN = GUIDE_UP - 130
GUIDE_TONE = art.shades("#7fe0b8")

# The hand is drawn pointing up with the fingertip at (0, 0), then turned to point down and a
# little to the left; HAND_LIFT is how far it rests from the tip it taps with.
HAND_TURN = -150
HAND_LIFT = 14
RING_SIZE = 100

JOBS = []


def draw(name, content):
    JOBS.append((content, os.path.join(ART, name + ".png")))


def texture(name):
    return f"material/tutorial/{name}.png"


def write_layout(name, document):
    with open(os.path.join(CSB, name), "w", encoding="utf-8") as out:
        out.write(art.layout_json(document) + "\n")


# Drawings --------------------------------------------------------------------------------------

def window_panel():
    """The navy message panel with the cream edge of the resident pop-ups, a faint gold inner line
    and a few small stars in its top-right corner."""
    width, height = WINDOW_SIZE
    inner = (f'<rect x="26" y="{PANEL_TOP_MARGIN + 18}" width="{width - 52}" '
             f'height="{height - 58}" rx="32" fill="none" stroke="{art.GOLD}" stroke-width="2" '
             'opacity="0.35"/>')
    stars = "".join(art.star(x, y, r, "#fff7b0") for x, y, r in (
        (width - 58, 46, 9), (width - 84, 62, 5), (width - 40, 70, 4)))
    return art.svg(
        width, height,
        f'<rect x="8" y="16" width="{width - 16}" height="{height - 22}" rx="48" fill="#000" '
        f'opacity="0.3"/>'
        f'<rect x="8" y="{PANEL_TOP_MARGIN}" width="{width - 16}" height="{height - 22}" rx="48" '
        f'fill="url(#g)" stroke="{art.CREAM}" stroke-width="8"/>' + inner + stars,
        art.linear_gradient("g", art.NAVY_LIGHT, art.NAVY))


def title_ribbon(width=300, height=72):
    r = (height - 14) / 2
    return art.svg(
        width, height,
        f'<rect x="4" y="10" width="{width - 8}" height="{height - 14}" rx="{r}" fill="#000" '
        f'opacity="0.25"/>'
        f'<rect x="4" y="4" width="{width - 8}" height="{height - 14}" rx="{r}" fill="url(#g)" '
        f'stroke="{art.CREAM}" stroke-width="4"/>'
        + art.star(36, 33, 12, "#fff7b0") + art.star(width - 36, 33, 12, "#fff7b0"),
        art.linear_gradient("g", "#ffe680", art.GOLD_DARK))


def guide():
    """The UFO pilot: a round mint alien with two antennae and flying goggles pushed up on its
    forehead, drawn from the top of its antennae down to below the chin (the panel hides the
    rest)."""
    width, height = GUIDE_SIZE
    cx, cy = width / 2, 112
    line = GUIDE_TONE["line"]
    stroke = f'stroke="{line}" stroke-width="4.5" stroke-linejoin="round"'
    body = []
    for side in (-1, 1):
        tip_x = cx + side * 40
        body.append(f'<path d="M{cx + side * 18} {cy - 46} Q{cx + side * 26} {cy - 76} '
                    f'{tip_x} {cy - 86}" fill="none" stroke="{line}" stroke-width="4.5" '
                    'stroke-linecap="round"/>'
                    f'<circle cx="{tip_x}" cy="{cy - 90}" r="10" fill="url(#gold)" '
                    f'stroke="{art.GOLD_DARK}" stroke-width="3"/>'
                    f'<circle cx="{tip_x - 3}" cy="{cy - 93}" r="3" fill="#fff" opacity="0.8"/>')
    body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="64" ry="58" fill="url(#head)" {stroke}/>')
    body.append(f'<ellipse cx="{cx - 30}" cy="{cy - 34}" rx="16" ry="8" fill="#fff" '
                f'opacity="0.45" transform="rotate(-28 {cx - 30} {cy - 34})"/>')
    # Goggle strap round the forehead, then the two lenses on it.
    body.append(f'<path d="M{cx - 66} {cy - 12} Q{cx} {cy - 42} {cx + 66} {cy - 12}" fill="none" '
                f'stroke="#5a3d7a" stroke-width="9" clip-path="url(#skull)"/>')
    for side in (-1, 1):
        x, y = cx + side * 21, cy - 30
        body.append(f'<circle cx="{x}" cy="{y}" r="16" fill="url(#glass)" stroke="{art.GOLD}" '
                    f'stroke-width="5"/><ellipse cx="{x - 5}" cy="{y - 5}" rx="5" ry="3.5" '
                    'fill="#fff" opacity="0.85"/>')
    eye_y = cy + 4
    for side in (-1, 1):
        x = cx + side * 23
        body.append(f'<ellipse cx="{x}" cy="{eye_y}" rx="10" ry="13" fill="{art.INK}"/>'
                    f'<circle cx="{x + 3.5}" cy="{eye_y - 5}" r="4.5" fill="#fff"/>'
                    f'<circle cx="{x - 3}" cy="{eye_y + 5}" r="2" fill="#fff"/>'
                    f'<ellipse cx="{cx + side * 44}" cy="{eye_y + 18}" rx="10" ry="6" '
                    f'fill="{art.BLUSH}" opacity="0.65"/>')
    body.append(f'<path d="M{cx - 10} {eye_y + 18} Q{cx} {eye_y + 30} {cx + 10} {eye_y + 18}" '
                f'fill="none" stroke="{art.INK}" stroke-width="4" stroke-linecap="round"/>')
    defs = (art.radial_gradient("head", [(0, GUIDE_TONE["light"]), (0.55, GUIDE_TONE["base"]),
                                         (1, GUIDE_TONE["dark"])])
            + art.radial_gradient("gold", [(0, "#fff7b0"), (1, art.GOLD)])
            + art.radial_gradient("glass", [(0, "#e9fbff"), (1, "#6fd8f0")])
            + f'<clipPath id="skull"><ellipse cx="{cx}" cy="{cy}" rx="62" ry="56"/></clipPath>')
    return art.svg(width, height, "".join(body), defs)


def guide_paws(width=156, height=36):
    """The guide's two small hands, holding on to the panel's edge in front of it."""
    line = GUIDE_TONE["line"]
    body = []
    for x in (24, width - 24):
        body.append(f'<ellipse cx="{x}" cy="18" rx="18" ry="12" fill="{GUIDE_TONE["base"]}" '
                    f'stroke="{line}" stroke-width="4"/>')
        for dx in (-6, 6):
            body.append(f'<path d="M{x + dx} 23 V28" stroke="{line}" stroke-width="3" '
                        'stroke-linecap="round"/>')
    return art.svg(width, height, "".join(body))


# The glove pointing up, fingertip at (0, 0), as plain shapes so that both its drawing and its
# bounds come from one list: ("ellipse", cx, cy, rx, ry, turn) and ("rect", x, y, w, h, radius).
# Thumb, then the curled fingers and palm, then the pointing finger on top, then the cuff.
GLOVE = [
    ("ellipse", -16, 66, 12, 20, -30, "glove"),
    ("rect", -14, 40, 62, 58, 22, "glove"),
    ("rect", -11, 2, 22, 62, 11, "glove"),
    ("rect", -19, 92, 72, 26, 9, "cuff"),
]
GLOVE_LINE = 5


def glove_outline(fill=None):
    """The glove's shapes as SVG, filled with their gradients and outlined in gold, or all in one
    colour `fill` (for its shadow)."""
    stroke = (f'stroke="{fill or art.GOLD_DARK}" stroke-width="{GLOVE_LINE}" '
              'stroke-linejoin="round"')
    out = []
    for shape in GLOVE:
        paint = fill or f"url(#{shape[-1]})"
        if shape[0] == "ellipse":
            _, cx, cy, rx, ry, turn, _ = shape
            out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{paint}" '
                       f'{stroke} transform="rotate({turn} {cx} {cy})"/>')
        else:
            _, x, y, w, h, radius, _ = shape
            out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" '
                       f'fill="{paint}" {stroke}/>')
    return "".join(out)


def glove_details():
    """Knuckle creases of the curled fingers, a soft light on the finger and the cuff's stripe."""
    line = art.GOLD_DARK
    return (f'<path d="M14 56 Q20 50 28 56 M28 60 Q34 54 42 60" fill="none" stroke="{line}" '
            'stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
            '<rect x="-6" y="10" width="6" height="30" rx="3" fill="#ffffff" opacity="0.8"/>'
            f'<path d="M-14 106 H48" stroke="{art.GOLD}" stroke-width="5" '
            'stroke-linecap="round"/>')


def glove_points(steps=48):
    """Points round the glove's shapes, outline included, for its bounds once turned."""
    points = []
    pad = GLOVE_LINE / 2
    for shape in GLOVE:
        for i in range(steps):
            a = 2 * math.pi * i / steps
            if shape[0] == "ellipse":
                _, cx, cy, rx, ry, turn, _ = shape
                x, y = (rx + pad) * math.cos(a), (ry + pad) * math.sin(a)
                t = math.radians(turn)
                points.append((cx + x * math.cos(t) - y * math.sin(t),
                               cy + x * math.sin(t) + y * math.cos(t)))
            else:
                _, x, y, w, h, radius, _ = shape
                r = radius + pad
                corner_x = x + radius + (w - 2 * radius) * (math.cos(a) > 0)
                corner_y = y + radius + (h - 2 * radius) * (math.sin(a) > 0)
                points.append((corner_x + r * math.cos(a), corner_y + r * math.sin(a)))
    return points


def hand_frame():
    """Size of the turned hand's picture and where its fingertip lies in it, with room for the
    shadow below and right of the glove."""
    turn = math.radians(HAND_TURN)
    turned = [(x * math.cos(turn) - y * math.sin(turn), x * math.sin(turn) + y * math.cos(turn))
              for x, y in glove_points()]
    margin, shadow = 2, 5
    left = min(x for x, _ in turned) - margin
    top = min(y for _, y in turned) - margin
    width = math.ceil(max(x for x, _ in turned) + margin + shadow - left)
    height = math.ceil(max(y for _, y in turned) + margin + shadow - top)
    return width, height, -left, -top


def hand():
    width, height, tip_x, tip_y = hand_frame()
    defs = (art.linear_gradient("glove", "#ffffff", "#fff1c8")
            + art.linear_gradient("cuff", "#fff6d8", "#ffe1a0"))
    shadow = (f'<g transform="translate({tip_x + 3:.1f} {tip_y + 4:.1f}) rotate({HAND_TURN})" '
              f'opacity="0.25">{glove_outline(art.PLUM)}</g>')
    body = (f'<g transform="translate({tip_x:.1f} {tip_y:.1f}) rotate({HAND_TURN})">'
            + glove_outline() + glove_details() + "</g>")
    return art.svg(width, height, shadow + body, defs)


def ring():
    c = RING_SIZE / 2
    return art.svg(
        RING_SIZE, RING_SIZE,
        f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="#fff3b0" stroke-width="12" '
        f'opacity="0.35"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="none" stroke="{art.GOLD}" '
        f'stroke-width="6"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 12}" fill="url(#glow)"/>',
        art.radial_gradient("glow", [(0, "#fff3b0", 0), (0.7, "#fff3b0", 0),
                                     (1, "#fff3b0", 0.45)], "50%", "50%", "50%"))


def drawings():
    draw("tutorial_window", window_panel())
    draw("tutorial_title", title_ribbon())
    draw("tutorial_guide", guide())
    draw("tutorial_guide_paws", guide_paws())
    draw("tutorial_hand", hand())
    draw("tutorial_ring", ring())


# Layouts ---------------------------------------------------------------------------------------

def image(name, tex, position, anchor=(0.5, 0.5), **fields):
    node = {"type": "ImageView", "name": name, "texture": tex, "anchor": list(anchor),
            "position": list(position)}
    node.update(fields)
    return node


def track(node, prop, keyframes):
    """A track from (frame, value) or (frame, value, tween) tuples."""
    frames = []
    for keyframe in keyframes:
        entry = {"frame": keyframe[0], "value": keyframe[1]}
        if len(keyframe) > 2:
            entry["tween"] = keyframe[2]
        frames.append(entry)
    return {"node": node, "property": prop, "keyframes": frames}


# Frame ranges of the message window: in, page turn and out, with idle frames between them that
# never play, so each range starts from the state the one before it ends in.
IN = (0, 20)
PAGE = (30, 40)
OUT = (50, 66)


def popup():
    width, height = WINDOW_SIZE
    text_node = {
        "type": "Text", "name": "tutorial_text", "text": "", "fontSize": 34,
        "textColor": CREAM, "hAlign": "left", "vAlign": "top", "anchor": [0, 1],
        "position": list(TEXT_TOP_LEFT), "areaSize": list(TEXT_AREA)}
    window = {"type": "Node", "name": "tutorial_window", "size": [width, height],
              "anchor": [0.5, 0.5], "position": list(WINDOW_CENTRE), "children": [
                  image("tutorial_guide", texture("tutorial_guide"), (GUIDE_X, GUIDE_UP),
                        anchor=(0.5, 0)),
                  image("tutorial_window_frame", texture("tutorial_window"),
                        (width / 2, height / 2)),
                  image("tutorial_guide_paws", texture("tutorial_guide_paws"),
                        (GUIDE_X, PANEL_TOP - 2)),
                  image("tutorial_title", texture("tutorial_title"), (width / 2 + 20, PANEL_TOP),
                        children=[{"type": "Text", "name": "tutorial_title_text",
                                   "text": "Guide", "fontSize": 32, "textColor": RIBBON_INK,
                                   "hAlign": "center", "vAlign": "center", "anchor": [0.5, 0.5],
                                   "position": [150, 40], "areaSize": [200, 44]}]),
                  text_node,
              ]}
    root = {"type": "Node", "name": "tutorial_popup", "size": [960, 1704], "children": [window]}

    in_start, in_end = IN
    page_start, page_end = PAGE
    out_start, out_end = OUT
    tracks = []
    # The window pops in with a small overshoot, bounces slightly on a page turn and shrinks away.
    for prop in ("scaleX", "scaleY"):
        tracks.append(track("tutorial_window", prop, [
            (in_start, 0.6), (in_start + 12, 1.06), (in_end, 1.0),
            (page_start, 1.0), (page_start + 3, 1.015), (page_end - 2, 1.0),
            (out_start, 1.0), (out_start + 4, 1.04), (out_end, 0.7)]))
    tracks.append(track("tutorial_window", "opacity", [
        (in_start, 0), (in_start + 8, 255), (out_start + 4, 255), (out_end, 0)]))
    # The guide rises from behind the panel once the panel is solid, hops on a page turn and
    # ducks back on the way out.
    tracks.append(track("tutorial_guide", "position", [
        (in_start, [GUIDE_X, GUIDE_DOWN]), (in_start + 8, [GUIDE_X, GUIDE_DOWN]),
        (in_start + 16, [GUIDE_X, GUIDE_UP + 10]), (in_end, [GUIDE_X, GUIDE_UP]),
        (page_start, [GUIDE_X, GUIDE_UP]), (page_start + 4, [GUIDE_X, GUIDE_UP + 14]),
        (page_start + 8, [GUIDE_X, GUIDE_UP]),
        (out_start, [GUIDE_X, GUIDE_UP]), (out_start + 6, [GUIDE_X, GUIDE_DOWN])]))
    tracks.append(track("tutorial_guide", "opacity", [
        (in_start, 0), (in_start + 8, 0), (in_start + 10, 255)]))
    tracks.append(track("tutorial_guide_paws", "opacity", [
        (in_start, 0), (in_start + 14, 0), (in_start + 18, 255),
        (out_start, 255), (out_start + 3, 0)]))
    # The new page's text fades in while rising into place; outside the page turn it is whole.
    text_x, text_y = TEXT_TOP_LEFT
    tracks.append(track("tutorial_text", "opacity", [
        (in_start, 255), (page_start - 1, 255, False), (page_start, 0), (page_start + 6, 255)]))
    tracks.append(track("tutorial_text", "position", [
        (in_start, [text_x, text_y]), (page_start - 1, [text_x, text_y], False),
        (page_start, [text_x, text_y - 14]), (page_start + 6, [text_x, text_y])]))
    animations = [{"name": "comeback_in", "start": in_start, "end": in_end},
                  {"name": "nextpage", "start": page_start, "end": page_end},
                  {"name": "comeback_out", "start": out_start, "end": out_end}]
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


# One press of the hint: the hand comes down onto the tip, holds, and lifts; the ring starts at
# the press and spreads out while it fades. The loop restarts lifted with no ring showing.
TAP_PRESS = 10
TAP_RELEASE = 16
TAP_LIFTED = 28
TAP_RING_GONE = 40
TAP_END = 47


def tap():
    width, height, tip_x, tip_y = hand_frame()
    turn = math.radians(HAND_TURN)
    # The finger's direction on screen (y up), and the resting place a little back along it.
    direction = (math.sin(turn), math.cos(turn))
    lifted = [round(-direction[0] * HAND_LIFT, 1), round(-direction[1] * HAND_LIFT, 1)]
    anchor = [round(tip_x / width, 4), round(1 - tip_y / height, 4)]
    root = {"type": "Node", "name": "tutorial_tap", "children": [
        image("tutorial_ring", texture("tutorial_ring"), (0, 0), opacity=0),
        image("tutorial_hand", texture("tutorial_hand"), (0, 0), anchor=anchor),
    ]}
    tracks = [
        track("tutorial_hand", "position", [
            (0, lifted), (TAP_PRESS, [0, 0]), (TAP_RELEASE, [0, 0]), (TAP_LIFTED, lifted),
            (TAP_END, lifted)]),
    ]
    for prop in ("scaleX", "scaleY"):
        tracks.append(track("tutorial_hand", prop, [
            (0, 1.0), (TAP_PRESS, 0.94), (TAP_RELEASE, 0.94), (TAP_LIFTED, 1.0)]))
        tracks.append(track("tutorial_ring", prop, [
            (0, 0.3), (TAP_PRESS, 0.3), (TAP_RING_GONE, 1.25), (TAP_END, 1.25)]))
    tracks.append(track("tutorial_ring", "opacity", [
        (0, 0), (TAP_PRESS - 1, 0, False), (TAP_PRESS, 255), (TAP_RING_GONE, 0), (TAP_END, 0)]))
    animations = [{"name": "tap", "start": 0, "end": TAP_END}]
    return {"root": root, "timeline": {"duration": TAP_END, "animations": animations,
                                       "tracks": tracks}}


def layouts():
    write_layout("tutorial_popup.csb", popup())
    write_layout("tutorial_tap.csb", tap())


if __name__ == "__main__":
    drawings()
    art.render_all(JOBS)
    layouts()
