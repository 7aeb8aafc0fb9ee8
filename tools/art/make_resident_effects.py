#!/usr/bin/env python3
"""Writes the resident's effects and card: the art under assets/material/resident/ (PNG, drawn as
SVG with the palette and helpers of vorpel_art.py and rendered by rsvg-convert, Debian package
librsvg2-bin) and the four layouts that use it:

    csb/chara_tap.csb           the planet layout around a resident: tap squash, sleep effect
    csb/chara_sleep_effect.csb  the "Zzz" rising over a sleeping resident
    csb/particle_wakeup.csb     the star burst and "+N" bonus of a resident woken up
    csb/alien_contents.csb      the resident's card, open face and closed (hint) face

Labels are engine Text and bitmap-font labels, never SVG text. Run from the repository root:

    python3 tools/art/make_resident_effects.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402
from vorpel_art import CREAM, GOLD, GOLD_DARK, NAVY, NAVY_LIGHT, star, svg  # noqa: E402

ART = os.path.join("assets", "material", "resident")
CSB = os.path.join("assets", "csb")
ART_PATH = "material/resident/"
DIGITS_FONT = "material/common/font/header_digits.fnt"

GREY_DARK = art.mix(NAVY_LIGHT, "#8a8fa8", 0.6)
SKY = "#72cce2"
SKY_LIGHT = "#d6f3fb"
INK = [20, 26, 74, 255]
STAR_TEXT = [173, 151, 96, 255]

# The card, as the card row shows it.
CARD_W, CARD_H = 200, 220
# The residents' comment balloon on the card, its centre near the card's top.
BALLOON_W, BALLOON_H, BALLOON_Y = 196, 84, 176
# The box a resident's layout fills at scale 1 (its origin at the bottom left).
RESIDENT_W, RESIDENT_H = 144, 212


def gradient(name, top, bottom):
    return art.linear_gradient(name, top, bottom)


def write_art(name, content):
    art.render_png(content, os.path.join(ART, name))


def write_layout(name, document):
    with open(os.path.join(CSB, name), "w", encoding="utf-8") as out:
        out.write(art.layout_json(document) + "\n")


def rounded(width, height, inset, radius, fill, stroke="none", stroke_width=0, opacity=1.0):
    return (
        f'<rect x="{inset}" y="{inset}" width="{width - 2 * inset}" height="{height - 2 * inset}" '
        f'rx="{radius}" fill="{fill}" stroke="{stroke}" stroke-width="{stroke_width}" '
        f'opacity="{opacity}"/>'
    )


def z_letter(x, y, size, fill, outline):
    """A "Z" as a closed path, for the sleep signs."""
    s = size
    t = s * 0.24
    corners = [(0, 0), (s, 0), (s, t), (1.4 * t, s - t), (s, s - t), (s, s), (0, s), (0, s - t),
               (s - 1.4 * t, t), (0, t)]
    points = " ".join(f"{x + cx:.1f},{y + cy:.1f}" for cx, cy in corners)
    return (
        f'<polygon points="{points}" fill="{fill}" stroke="{outline}" '
        f'stroke-width="{max(2, s / 10):.1f}" stroke-linejoin="round"/>'
    )


def crescent(cx, cy, r, fill):
    return (
        f'<path d="M{cx + r * 0.3:.1f} {cy - r:.1f} a{r} {r} 0 1 0 {r * 0.7:.1f} {r * 1.7:.1f} '
        f'a{r * 0.8:.1f} {r * 0.8:.1f} 0 1 1 {-r * 0.7:.1f} {-r * 1.7:.1f} z" fill="{fill}"/>'
    )


def draw_art():
    card_stars = "".join(
        star(x, y, r, CREAM) for x, y, r in [(24, 30, 5), (176, 44, 4), (160, 190, 5), (36, 180, 3)])
    write_art("card_base.png", svg(
        CARD_W, CARD_H,
        rounded(CARD_W, CARD_H, 2, 22, "url(#g)", GOLD_DARK, 3) + card_stars,
        gradient("g", NAVY_LIGHT, NAVY)))
    write_art("card_bg.png", svg(
        CARD_W, CARD_H,
        rounded(CARD_W, CARD_H, 6, 18, "url(#g)", GOLD, 4)
        + f'<ellipse cx="100" cy="92" rx="74" ry="14" fill="{GOLD}" opacity="0.35"/>',
        gradient("g", "#fffaf0", CREAM)))
    write_art("card_lock.png", svg(
        CARD_W, CARD_H,
        rounded(CARD_W, CARD_H, 6, 18, NAVY, opacity=0.55)
        # A plate that keeps the dark name and level readable on the night card.
        + f'<rect x="22" y="146" width="156" height="50" rx="12" fill="{CREAM}" opacity="0.9"/>'
        + crescent(160, 30, 12, SKY_LIGHT)
        + z_letter(22, 96, 18, SKY_LIGHT, NAVY) + z_letter(44, 74, 12, SKY_LIGHT, NAVY)))
    write_art("card_non_base.png", svg(
        CARD_W, CARD_H,
        rounded(CARD_W, CARD_H, 2, 22, "url(#g)", GREY_DARK, 3)
        + rounded(CARD_W, CARD_H, 12, 14, "none", CREAM, 2, 0.35),
        gradient("g", "#3a4490", NAVY)))
    # Room for a phrase of three short lines at a readable size.
    write_art("comment_balloon.png", svg(
        BALLOON_W, BALLOON_H, balloon_path("#ffffff", GOLD)))
    write_art("comment_sleep.png", svg(
        BALLOON_W, BALLOON_H, balloon_path(SKY_LIGHT, SKY)
        + z_letter(68, 28, 16, SKY, NAVY) + z_letter(90, 24, 20, SKY, NAVY)
        + z_letter(116, 30, 13, SKY, NAVY)))
    write_art("icon_guest.png", svg(
        44, 44,
        f'<circle cx="22" cy="22" r="19" fill="url(#g)" stroke="{CREAM}" stroke-width="3"/>'
        f'<ellipse cx="22" cy="23" rx="15" ry="5" fill="none" stroke="{NAVY}" stroke-width="3" '
        'transform="rotate(-18 22 23)"/>'
        f'<circle cx="22" cy="22" r="7" fill="{NAVY}"/>',
        gradient("g", "#ff9bd2", "#e0559e")))
    write_art("icon_star.png", svg(26, 26, star(13, 14, 12, GOLD, GOLD_DARK)))
    write_art("icon_hint.png", svg(
        40, 40,
        f'<circle cx="20" cy="20" r="17" fill="{GOLD}" stroke="{CREAM}" stroke-width="3"/>'
        f'<path d="M14 15 a6 6 0 1 1 9 5 c-2 1 -3 2 -3 5" fill="none" stroke="{NAVY}" '
        'stroke-width="4" stroke-linecap="round"/>'
        f'<circle cx="20" cy="30" r="2.6" fill="{NAVY}"/>'))
    write_art("tap_ring.png", svg(
        120, 120,
        f'<circle cx="60" cy="60" r="50" fill="none" stroke="{GOLD}" stroke-width="8"/>'
        + "".join(star(60 + 50 * math.cos(math.radians(a)), 60 + 50 * math.sin(math.radians(a)),
                       9, CREAM) for a in range(0, 360, 60))))
    write_art("sleep_z.png", svg(44, 44, z_letter(6, 6, 32, SKY, "#ffffff")))
    write_art("wakeup_glow.png", svg(
        180, 180,
        '<circle cx="90" cy="90" r="86" fill="url(#r)"/>',
        '<radialGradient id="r"><stop offset="0" stop-color="#fff6d8" stop-opacity="0.95"/>'
        f'<stop offset="0.5" stop-color="{GOLD}" stop-opacity="0.55"/>'
        f'<stop offset="1" stop-color="{GOLD_DARK}" stop-opacity="0"/></radialGradient>'))
    write_art("wakeup_star.png", svg(32, 32, star(16, 17, 15, "#ffffff")))


def image(name, texture, position, anchor=(0.5, 0.5), **fields):
    node = {"type": "ImageView", "name": name, "texture": ART_PATH + texture,
            "anchor": list(anchor), "position": list(position)}
    node.update(fields)
    return node


def text(name, value, position, size, color, anchor=(0.5, 0.5), **fields):
    node = {"type": "Text", "name": name, "text": value, "fontSize": size, "textColor": color,
            "anchor": list(anchor), "position": list(position)}
    node.update(fields)
    return node


def balloon_path(fill, stroke):
    """A rounded speech balloon filling BALLOON_W x BALLOON_H, its tail pointing down at the
    middle."""
    side = BALLOON_W - 28
    rise = BALLOON_H - 34
    half_bottom = BALLOON_W / 2 - 22
    return (f'<path d="M14 4 h{side} a10 10 0 0 1 10 10 v{rise} a10 10 0 0 1 -10 10 '
            f'h-{half_bottom} l-8 7 l-8 -7 h-{half_bottom} a10 10 0 0 1 -10 -10 v-{rise} '
            f'a10 10 0 0 1 10 -10 z" fill="{fill}" stroke="{stroke}" stroke-width="3"/>')


def track(node, prop, keyframes):
    return {"node": node, "property": prop,
            "keyframes": [{"frame": f, "value": v} for f, v in keyframes]}


def sleep_effect_layout():
    signs = [("sleep_z_0", (88, 146), 1.1), ("sleep_z_1", (110, 174), 1.4),
             ("sleep_z_2", (128, 200), 0.9)]
    children = [image(name, "sleep_z.png", pos, scale=scale, opacity=0) for name, pos, scale in signs]
    tracks = []
    for index, (name, (x, y), _) in enumerate(signs):
        start = index * 20
        tracks.append(track(name, "position", [(start, [x - 14, y - 40]), (start + 60, [x + 6, y])]))
        tracks.append(track(name, "opacity", [(start, 0), (start + 12, 255), (start + 44, 255),
                                              (start + 60, 0)]))
    return {
        "root": {"type": "Node", "name": "chara_sleep_effect", "size": [RESIDENT_W, RESIDENT_H],
                 "children": children},
        "timeline": {"duration": 100, "animations": [
            {"name": "chara_sleep_effect", "start": 0, "end": 100}], "tracks": tracks},
    }


def chara_tap_layout():
    return {
        "root": {
            "type": "Node", "name": "chara_tap_root", "size": [RESIDENT_W, RESIDENT_H],
            "children": [{
                "type": "Node", "name": "chara_tap", "size": [RESIDENT_W, RESIDENT_H],
                "anchor": [0.5, 0.0], "position": [RESIDENT_W / 2, 0],
                "children": [
                    image("tap_ring", "tap_ring.png", (RESIDENT_W / 2, 70), opacity=0),
                    {"type": "Node", "name": "chara", "size": [RESIDENT_W, RESIDENT_H]},
                    {"type": "NestedLayout", "name": "sleep_effect",
                     "file": "csb/chara_sleep_effect.csb", "visible": False},
                ],
            }],
        },
        # The tap reaction: a squash of the resident and a ring of stars.
        "timeline": {"duration": 16, "animations": [{"name": "tap", "start": 0, "end": 16}],
                     "tracks": [
                         track("chara_tap", "scaleX", [(0, 1.0), (4, 1.14), (10, 0.95), (16, 1.0)]),
                         track("chara_tap", "scaleY", [(0, 1.0), (4, 0.86), (10, 1.05), (16, 1.0)]),
                         track("tap_ring", "opacity", [(0, 255), (16, 0)]),
                         track("tap_ring", "scaleX", [(0, 0.5), (16, 1.4)]),
                         track("tap_ring", "scaleY", [(0, 0.5), (16, 1.4)]),
                     ]},
    }


def particle_wakeup_layout():
    return {
        "root": {
            "type": "Node", "name": "particle_wakeup",
            "children": [
                image("wakeup_glow", "wakeup_glow.png", (0, 0), opacity=0),
                {"type": "ParticleSystem", "name": "wakeup_particle",
                 "texture": ART_PATH + "wakeup_star.png", "totalParticles": 28, "mode": "gravity",
                 "duration": 0.25, "emissionRate": 120, "life": 0.9, "lifeVar": 0.2, "angle": 90,
                 "angleVar": 75, "speed": 260, "speedVar": 60, "gravity": [0, -420],
                 "startSize": 30, "startSizeVar": 8, "endSize": 10,
                 "startColor": [255, 213, 74, 255], "endColor": [255, 246, 216, 0],
                 "posVar": [20, 10]},
                {"type": "TextBMFont", "name": "getstar_degital", "fntFile": DIGITS_FONT,
                 "text": "＋0", "anchor": [0.5, 0.5], "position": [0, 30],
                 "color": [255, 213, 74], "opacity": 0},
            ],
        },
        "timeline": {"duration": 60, "animations": [{"name": "tap_particle", "start": 0, "end": 60}],
                     "tracks": [
                         track("wakeup_glow", "opacity", [(0, 255), (24, 0)]),
                         track("wakeup_glow", "scaleX", [(0, 0.4), (24, 1.6)]),
                         track("wakeup_glow", "scaleY", [(0, 0.4), (24, 1.6)]),
                         track("getstar_degital", "position", [(0, [0, 30]), (40, [0, 120])]),
                         track("getstar_degital", "opacity", [(0, 0), (6, 255), (44, 255), (60, 0)]),
                         track("getstar_degital", "scaleX", [(0, 0.6), (8, 1.15), (14, 1.0)]),
                         track("getstar_degital", "scaleY", [(0, 0.6), (8, 1.15), (14, 1.0)]),
                     ]},
    }


def alien_contents_layout():
    centre = (CARD_W / 2, CARD_H / 2)
    # The hint's title and icon sit 36 units above their place: filling the hint moves them down
    # to just above the hint's five lines.
    hint_y = 120 + 36
    open_face = {
        "type": "Node", "name": "chara_open", "size": [CARD_W, CARD_H], "children": [
            image("alien_card_base", "card_base.png", centre),
            image("alien_contents_bg", "card_bg.png", centre),
            {"type": "Layout", "name": "chara_mask", "size": [CARD_W * 2, 200], "clipping": True,
             "scale": 0.5, "position": [0, 70],
             "children": [{"type": "Node", "name": "chara_sample",
                           "position": [CARD_W - RESIDENT_W / 2, 0]}]},
            image("chara_lock", "card_lock.png", centre, visible=False),
            image("alien_coment", "comment_balloon.png", (CARD_W / 2, BALLOON_Y), children=[
                text("alien_coment_text", "", (BALLOON_W / 2, BALLOON_H - 39), 20, INK,
                     hAlign="center", vAlign="center", areaSize=[BALLOON_W - 12, 66])]),
            image("alien_coment_sleep", "comment_sleep.png", (CARD_W / 2, BALLOON_Y),
                  visible=False),
            text("alien_name", "", (CARD_W / 2, 58), 22, INK, hAlign="center"),
            text("alien_lv", "", (CARD_W / 2, 36), 20, [85, 90, 112, 255], hAlign="center"),
            text("alien_getstar", "", (166, 15), 20, STAR_TEXT, anchor=(1.0, 0.5),
                 hAlign="right"),
            {"type": "Node", "name": "icon_guest", "children": [
                image("guest_mark", "icon_guest.png", (176, 142)),
                image("icon_star", "icon_star.png", (40, 15)),
            ]},
        ]}
    closed_face = {
        "type": "Node", "name": "chara_non", "size": [CARD_W, CARD_H], "children": [
            image("chara_non_base", "card_non_base.png", centre),
            # The silhouette stands above the hint's title, small enough to leave the hint its
            # lines.
            {"type": "Layout", "name": "chara_non_mask", "size": [CARD_W, 84], "clipping": True,
             "position": [0, 134],
             "children": [{"type": "ImageView", "name": "chara_sample_02",
                           "anchor": [0.5, 0.0], "position": [CARD_W / 2, 0], "scale": 0.4,
                           "color": [20, 26, 74]}]},
            image("icon_hint", "icon_hint.png", (30, hint_y)),
            text("hint", "HINT", (CARD_W / 2 + 10, hint_y), 20, [255, 213, 74, 255],
                 hAlign="center"),
            text("hint_text_01", "", (CARD_W / 2, 40), 15, [255, 246, 216, 255], visible=False),
            text("hint_text_02", "", (CARD_W / 2, 56), 20, [255, 246, 216, 255], hAlign="center",
                 vAlign="center", areaSize=[192, 104]),
        ]}
    return {"root": {"type": "Layout", "name": "alien_contents", "size": [CARD_W, CARD_H],
                     "children": [open_face, closed_face]}}


if __name__ == "__main__":
    draw_art()
    write_layout("chara_sleep_effect.csb", sleep_effect_layout())
    write_layout("chara_tap.csb", chara_tap_layout())
    write_layout("particle_wakeup.csb", particle_wakeup_layout())
    write_layout("alien_contents.csb", alien_contents_layout())
