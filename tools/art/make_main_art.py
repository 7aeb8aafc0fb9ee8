#!/usr/bin/env python3
"""Draws the main screen's art as PNG files under assets/material/main/ (SVG built with the shared
helpers of vorpel_art.py and make_common_art.py, rendered by rsvg-convert from librsvg2-bin) and
writes its layouts: the planet view csb/main_view.csb, its fever copy
csb/main_view_fever.csb, the card row csb/alien.csb and the two tap effects
csb/particle_star_new.csb and csb/particle_star_new_fever.csb. The night sky, gold and cream
follow the loading screen. Run from the repository root:

    python3 tools/art/make_main_art.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_common_art as common  # noqa: E402
import vorpel_art as art  # noqa: E402
from make_common_art import CREAM, GOLD, GOLD_DARK, GREY, GREY_DARK, NAVY, NAVY_LIGHT  # noqa: E402

ART = os.path.join("assets", "material", "main")
CSB = os.path.join("assets", "csb")
DIGITS = "material/common/font/header_digits.fnt"

# The planet view: the whole 960 x 1704 screen, as the planet tap layout and the area maps are
# drawn; the planet's centre sits between the header and the card row.
VIEW_WIDTH = 960
VIEW_HEIGHT = 1704
VIEW_Y = 0
SCREEN_HEIGHT = 1704
PLANET_CENTRE = (480, 980)


JOBS = []


def write_art(relative, content):
    """Queues one drawing for ART/relative, named .png."""
    JOBS.append((content, os.path.join(ART, os.path.splitext(relative)[0] + ".png")))


def texture(name):
    return f"material/main/{name}.png"


def write_layout(name, document):
    with open(os.path.join(CSB, name), "w", encoding="utf-8") as out:
        out.write(art.layout_json(document) + "\n")


def sky(width, height, seed, tint):
    """A transparent sheet of small stars and dots to lay over the background gradient."""
    rng = random.Random(seed)
    body = []
    for _ in range(70):
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        body.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(1.2, 3.2):.1f}" '
                    f'fill="#ffffff" opacity="{rng.uniform(0.25, 0.8):.2f}"/>')
    for _ in range(12):
        x, y = rng.uniform(30, width - 30), rng.uniform(30, height - 30)
        body.append(common.star(x, y, rng.uniform(7, 14), tint))
    return common.svg(width, height, "".join(body))


def glow(size, inner, outer):
    r = size / 2
    defs = (f'<radialGradient id="g"><stop offset="0" stop-color="{inner}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient>')
    return common.svg(size, size, f'<circle cx="{r}" cy="{r}" r="{r}" fill="url(#g)"/>', defs)


def drawings():
    write_art("sky_stars.svg", sky(VIEW_WIDTH, VIEW_HEIGHT, 7, "#ffe27a"))
    write_art("sky_stars_fever.svg", sky(VIEW_WIDTH, VIEW_HEIGHT, 11, "#ffb3e6"))
    write_art("planet_glow.svg", glow(760, "#7fa8ff", NAVY))
    write_art("planet_glow_fever.svg", glow(820, "#ff8ad8", "#5a1a6a"))
    # Particles: a soft star for the fountain and the tap bursts, pink during a fever.
    write_art("particle_star.svg", common.svg(32, 32, common.star(16, 17, 15, "#fff3b0")))
    write_art("particle_star_fever.svg", common.svg(32, 32, common.star(16, 17, 15, "#ffb3e6")))
    write_art("tap_ring.svg", common.svg(
        120, 120, f'<circle cx="60" cy="60" r="52" fill="none" stroke="{GOLD}" '
        f'stroke-width="6" opacity="0.9"/>'))
    write_art("tap_ring_fever.svg", common.svg(
        120, 120, '<circle cx="60" cy="60" r="52" fill="none" stroke="#ff8ad8" '
        'stroke-width="6" opacity="0.9"/>'))
    # Zoom: a rounded bar with a gold fill, a cream knob, and minus and plus ends.
    bar = ('<rect x="2" y="2" width="356" height="24" rx="12" fill="{0}" stroke="{1}" '
           'stroke-width="3"/>')
    write_art("zoom_bar.svg", common.svg(360, 28, bar.format(NAVY, NAVY_LIGHT)))
    write_art("zoom_bar_fill.svg", common.svg(360, 28, bar.format(GOLD, GOLD_DARK)))
    knob = (f'<circle cx="28" cy="30" r="22" fill="#000" opacity="0.25"/>'
            f'<circle cx="28" cy="28" r="22" fill="{{0}}" stroke="{GOLD_DARK}" '
            f'stroke-width="4"/>'
            f'<circle cx="28" cy="28" r="8" fill="{GOLD}"/>')
    write_art("zoom_knob.svg", common.svg(56, 56, knob.format(CREAM)))
    write_art("zoom_knob_on.svg", common.svg(56, 56, knob.format("#ffe9a8")))
    sign = f'<rect x="8" y="19" width="24" height="6" rx="3" fill="{CREAM}"/>'
    write_art("zoom_minus.svg", common.svg(40, 44, sign))
    write_art("zoom_plus.svg", common.svg(
        40, 44, sign + f'<rect x="17" y="10" width="6" height="24" rx="3" fill="{CREAM}"/>'))
    # The reset button: a magnifier holding a dot, the planet at its normal size.
    lens = (f'<circle cx="38" cy="37" r="17" fill="none" stroke="{CREAM}" stroke-width="6"/>'
            f'<line x1="50" y1="50" x2="62" y2="62" stroke="{CREAM}" stroke-width="8" '
            f'stroke-linecap="round"/><circle cx="38" cy="37" r="6" fill="{GOLD}"/>')
    write_art("btn_zoom_100.svg", common.round_button(88, lens, "#5c8cff", "#2a3580"))
    write_art("btn_zoom_100_off.svg", common.round_button(88, lens, GREY, GREY_DARK))
    # The card row's backing strip.
    write_art("card_row_bg.svg", common.svg(
        960, 250,
        f'<rect x="0" y="8" width="960" height="242" fill="{NAVY}" opacity="0.78"/>'
        f'<rect x="0" y="4" width="960" height="6" fill="{GOLD}" opacity="0.85"/>',
    ))
    # The fever burst behind the planet.
    rays = []
    for i in range(16):
        a = math.radians(i * 360 / 16)
        b = math.radians(i * 360 / 16 + 9)
        rays.append(f'<polygon points="400,400 {400 + 400 * math.cos(a):.0f},'
                    f'{400 + 400 * math.sin(a):.0f} {400 + 400 * math.cos(b):.0f},'
                    f'{400 + 400 * math.sin(b):.0f}" fill="#ffd6f2" opacity="0.35"/>')
    write_art("fever_burst.svg", common.svg(800, 800, "".join(rays)))


def image(name, texture, position, anchor=(0.5, 0.5), **fields):
    node = {"type": "ImageView", "name": name, "texture": texture, "anchor": list(anchor),
            "position": list(position)}
    node.update(fields)
    return node


def fountain(name, texture):
    """The slow ring of stars around the planet; its radii and amount are set by the game."""
    return {
        "type": "ParticleSystem", "name": name, "texture": texture, "totalParticles": 24,
        "mode": "radius", "duration": -1, "emissionRate": 6, "life": 4.0, "lifeVar": 1.0,
        "angle": 90, "angleVar": 180, "startSize": 22, "startSizeVar": 8, "endSize": 6,
        "startColor": [255, 255, 255, 230], "endColor": [255, 255, 255, 0],
        "startRadius": 120, "startRadiusVar": 10, "endRadius": 400, "rotatePerSecond": 12,
        "position": list(PLANET_CENTRE),
    }


def planet_view(name, fever):
    suffix = "_fever" if fever else ""
    wrapper_children = [
        image("planet_glow", texture(f"planet_glow{suffix}"),
              PLANET_CENTRE),
        fountain("particle_star", texture(f"particle_star{suffix}")),
    ]
    if fever:
        wrapper_children.insert(0, {
            "type": "Node", "name": "fever", "position": [0, 0],
            "children": [image("fever_effect_02", texture("fever_burst"),
                               PLANET_CENTRE, opacity=0)],
        })
    scroll_view = {
        "type": "Layout", "name": "scrollView", "size": [VIEW_WIDTH, VIEW_HEIGHT],
        "position": [0, VIEW_Y], "touchEnabled": True, "swallowTouches": False,
        "children": [{
            "type": "Node", "name": "star_wrapper", "size": [VIEW_WIDTH, VIEW_HEIGHT],
            "position": [0, 0], "children": wrapper_children,
        }],
    }
    children = [
        image("sky", texture(f"sky_stars{suffix}"), (0, VIEW_Y), anchor=(0, 0)),
        scroll_view,
        {"type": "Node", "name": "tap", "size": [VIEW_WIDTH, SCREEN_HEIGHT]},
    ]
    if not fever:
        children += [zoom(), {"type": "Node", "name": "UFOch", "position": [96, 1320]}]
    else:
        children.append({
            "type": "Text", "name": "fever_title", "text": "FEVER!", "fontSize": 120,
            "textColor": [255, 138, 216, 255], "hAlign": "center", "vAlign": "center",
            "anchor": [0.5, 0.5], "position": [480, 1420], "areaSize": [800, 150],
            "opacity": 0,
        })
    top, bottom = ((88, 24, 110), (26, 8, 60)) if fever else ((56, 30, 92), (10, 14, 40))
    root = {
        "type": "Layout", "name": name, "size": [VIEW_WIDTH, SCREEN_HEIGHT],
        "backgroundColorType": "gradient", "backgroundColor": list(bottom),
        "backgroundEndColor": list(top), "children": children,
    }
    if fever:
        root["visible"] = False
    # The planet view's own timeline: the wrapper breathes gently while the screen is shown.
    timeline = {
        "animations": [{"name": "idle", "start": 0, "end": 120}],
        "tracks": [{"node": "planet_glow", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 200}, {"frame": 60, "value": 255}, {"frame": 120, "value": 200},
        ]}],
    }
    if fever:
        # The fever's own show: the title comes in at the start, the burst behind the planet
        # lights up as the factors come on, and both fade out in the last third of a second.
        timeline["animations"] += [{"name": "fever_start", "start": 130, "end": 345},
                                   {"name": "fever_end", "start": 350, "end": 370}]
        timeline["tracks"] += [
            {"node": "fever_title", "property": "opacity", "keyframes": [
                {"frame": 130, "value": 0}, {"frame": 150, "value": 255},
                {"frame": 350, "value": 255}, {"frame": 370, "value": 0}]},
            {"node": "fever_title", "property": "scaleX", "keyframes": [
                {"frame": 130, "value": 2.0}, {"frame": 150, "value": 0.9},
                {"frame": 160, "value": 1.0}]},
            {"node": "fever_title", "property": "scaleY", "keyframes": [
                {"frame": 130, "value": 2.0}, {"frame": 150, "value": 0.9},
                {"frame": 160, "value": 1.0}]},
            {"node": "fever_effect_02", "property": "opacity", "keyframes": [
                {"frame": 130, "value": 0}, {"frame": 330, "value": 0},
                {"frame": 340, "value": 255}, {"frame": 350, "value": 255},
                {"frame": 370, "value": 0}]},
        ]
    return {"root": root, "timeline": timeline}


def zoom():
    return {
        "type": "Node", "name": "zoom", "position": [520, 470], "size": [420, 96],
        "children": [
            {"type": "Button", "name": "zoom_100", "normal": texture("btn_zoom_100"),
             "pressed": texture("btn_zoom_100"),
             "disabled": texture("btn_zoom_100_off"), "size": [88, 88],
             "anchor": [0.5, 0.5], "position": [-20, 48]},
            image("zoom_minus", texture("zoom_minus"), (52, 48)),
            {"type": "Slider", "name": "zoom_bar", "bar": texture("zoom_bar"),
             "progressBar": texture("zoom_bar_fill"),
             "ballNormal": texture("zoom_knob"),
             "ballPressed": texture("zoom_knob_on"), "percent": 50, "maxPercent": 100,
             "size": [280, 28], "anchor": [0.5, 0.5], "position": [212, 48]},
            image("zoom_plus", texture("zoom_plus"), (376, 48)),
        ],
    }


def alien():
    return {"root": {
        "type": "Node", "name": "alien", "size": [960, 430],
        "children": [
            image("card_row_bg", texture("card_row_bg"), (0, 176), anchor=(0, 0)),
            {"type": "ListView", "name": "alien_listView", "direction": "horizontal",
             "size": [960, 224], "position": [0, 186], "bounce": False, "inertia": True,
             "itemsMargin": 10, "touchEnabled": True},
        ],
    }}


def tap_effect(fever):
    suffix = "_fever" if fever else ""
    burst = {
        "type": "ParticleSystem", "name": "particle_star_tap_new",
        "texture": texture(f"particle_star{suffix}"), "totalParticles": 6,
        "mode": "gravity", "duration": 0.12, "emissionRate": 200, "life": 0.7, "lifeVar": 0.2,
        "angle": 90, "angleVar": 180, "startSize": 30, "startSizeVar": 10, "endSize": 8,
        "startColor": [255, 255, 255, 255], "endColor": [255, 255, 255, 0],
        "speed": 260, "speedVar": 80, "gravity": [0, -420], "position": [0, 0],
    }
    text = {
        "type": "TextBMFont", "name": "getstar_degital", "fntFile": DIGITS, "text": "＋1",
        "anchor": [0.5, 0.5], "position": [0, 40],
        "color": [255, 182, 230] if fever else [255, 226, 122],
    }
    ring = image("tap_ring", texture(f"tap_ring{suffix}"), (0, 0), scale=0.3)
    timeline = {
        "animations": [{"name": "tap_particle", "start": 0, "end": 100}],
        "tracks": [
            {"node": "getstar_degital", "property": "position", "keyframes": [
                {"frame": 0, "value": [0, 40]}, {"frame": 100, "value": [0, 190]}]},
            {"node": "getstar_degital", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 255}, {"frame": 60, "value": 255},
                {"frame": 100, "value": 0}]},
            {"node": "tap_ring", "property": "scaleX", "keyframes": [
                {"frame": 0, "value": 0.3}, {"frame": 18, "value": 1.1}]},
            {"node": "tap_ring", "property": "scaleY", "keyframes": [
                {"frame": 0, "value": 0.3}, {"frame": 18, "value": 1.1}]},
            {"node": "tap_ring", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 255}, {"frame": 18, "value": 0}]},
        ],
    }
    return {"root": {"type": "Node", "name": "particle_star_new" + suffix,
                     "children": [ring, burst, text]},
            "timeline": timeline}


def layouts():
    write_layout("main_view.csb", planet_view("main_view", False))
    write_layout("main_view_fever.csb", planet_view("main_view_fever", True))
    write_layout("alien.csb", alien())
    write_layout("particle_star_new.csb", tap_effect(False))
    write_layout("particle_star_new_fever.csb", tap_effect(True))


if __name__ == "__main__":
    drawings()
    art.render_all(JOBS)
    layouts()
