#!/usr/bin/env python3
"""Generates the game's content families from the master data and the art descriptions in
tools/art/content_art.json:

- every resident of the "chara" table: its animation frames (material/chara/<layout>/*.png), its
  animated layout (csb/ + column 10) with "body", "collision" and the animations "walk", "action",
  "sleep", "sleep_loop", "wakeup" and "joy", its thumbnail (column 11), its silhouette (column 12)
  and one badge image per badge it has (column 13 + "_NN.png");
- every planet grade of the "planet" table: its planet image (column 18), its shop button image
  (column 19), its area map (column 26, a Tiled map with the object group "areas");
- the planet tap layout csb/main_planettap.csb with one "planet_tap_N" animation per grade.

Run from the repository root after editing the master data or the descriptions:

    python3 tools/art/make_content.py [--redraw-maps]

An area map that exists already is kept, since designers may have moved its areas in Tiled;
`--redraw-maps` draws every map afresh (after changing a planet's size). Needs rsvg-convert
(Debian package librsvg2-bin). Files of these families that no row names any more are removed,
so the folders hold exactly what the data asks for.
"""
import json
import math
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

ASSETS = "assets"
DESCRIPTIONS = os.path.join("tools", "art", "content_art.json")

# The planet view: the "star_wrapper" space of the main screen, 960 x 1704 design units, y up.
# The planet's centre sits at PLANET_CENTRE; an area map's y = 0 lies AREA_OFFSET_Y above the
# view's bottom, since the game moves every area up by that much.
VIEW_WIDTH = 960
VIEW_HEIGHT = 1704
PLANET_CENTRE = (480, 980)
AREA_OFFSET_Y = 684
# Disc diameter of the grade-1 planet; higher grades grow as their default zoom shrinks, so every
# planet looks about this big on screen while residents keep their size.
FIRST_DISC = 520
MAP_TILE = 12
MAP_SIZE = (80, 85)
AREA_SIZE = (92, 52)
TAP_GLOW_SIDE = 512

# Frames of each animation: (pose, frames it is held), at 60 frames per second.
ANIMATIONS = [
    ("walk", [("walk_0", 10), ("walk_1", 10), ("walk_2", 10), ("walk_3", 10)]),
    ("action", [("action_0", 14), ("action_1", 14), ("action_0", 14), ("action_2", 18)]),
    ("sleep", [("sleep_0", 20), ("sleep_1", 20)]),
    ("sleep_loop", [("sleep_loop_0", 36), ("sleep_loop_1", 36)]),
    ("wakeup", [("wakeup_0", 20), ("wakeup_1", 14), ("walk_0", 6)]),
    ("joy", [("joy_0", 8), ("joy_1", 12), ("joy_2", 10), ("joy_0", 10)]),
]
ANIMATION_GAP = 10
# Shadow scale under a hop: the shadow shrinks while the resident is in the air.
SHADOW_BY_POSE = {"joy_1": 0.7, "joy_2": 0.85}
BADGE_TIERS = [
    ("#f3c08e", "#c07a45", "#8a4f2a"),
    ("#f4f6fb", "#b9c2d6", "#6f7893"),
    ("#fff2a0", "#ffd54a", "#c7861a"),
    ("#ffd1f0", "#c08bff", "#6a4fc0"),
]


def read_table(document, table):
    """Rows of a master table as lists of values in column order."""
    with open(os.path.join(ASSETS, "json", document), encoding="utf-8") as source:
        elements = json.load(source)["gameMaster"][table]
    count = elements[0]["num"]
    return [[row.get(f"key_{i}") for i in range(count)] for row in elements[2:]]


def derived_description(resident_id):
    """A description for a resident the art file does not list, the same for the same id."""
    pick = lambda options, salt: options[zlib.crc32(f"{resident_id}:{salt}".encode()) % len(options)]
    hue = (resident_id * 47) % 360
    r, g, b = (round(255 * (0.72 + 0.25 * math.cos(math.radians(hue - k)))) for k in (0, 120, 240))
    return {
        "shape": pick(list(art.BODY_SHAPES), "shape"),
        "colour": art.hex_colour((r, g, b)),
        "top": pick(["none", "cat", "bunny", "bear", "antenna", "sprout", "tuft", "horns"], "top"),
        "extra": pick(["none", "none", "bow", "scarf"], "extra"),
        "pattern": pick(["none", "spots", "stripe"], "pattern"),
        "size": 0.95,
    }


class Output:
    """Collects what is written, so stale files of the generated families can be removed."""

    def __init__(self):
        self.written = set()
        self.renders = []

    def image(self, svg_text, relative, width=None, height=None):
        path = os.path.join(ASSETS, relative)
        self.written.add(os.path.normpath(path))
        self.renders.append((svg_text, path, width, height))

    def keep(self, relative):
        self.written.add(os.path.normpath(os.path.join(ASSETS, relative)))

    def text(self, relative, content):
        path = os.path.join(ASSETS, relative)
        self.written.add(os.path.normpath(path))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(content)

    def json(self, relative, document):
        self.text(relative, art.layout_json(document) + "\n")

    def finish(self, families):
        art.render_all(self.renders)
        removed = 0
        for family in families:
            for folder, _, files in os.walk(os.path.join(ASSETS, family)):
                for name in files:
                    path = os.path.normpath(os.path.join(folder, name))
                    if path not in self.written:
                        os.remove(path)
                        removed += 1
        return removed


# Residents -------------------------------------------------------------------------------------

def resident_layout(name, frames_dir, desc):
    size = float(desc.get("size", 1.0))
    body_w, body_h = art.BODY_SHAPES.get(desc.get("shape", "round"), art.BODY_SHAPES["round"])
    touch_w, touch_h = round(body_w * size + 24), round(body_h * size + 40)
    frame = lambda pose: f"material/chara/{frames_dir}/{pose}.png"
    body_keys, shadow_keys, animations = [], [], []
    start = 0
    for animation, poses in ANIMATIONS:
        frame_at = start
        for pose, held in poses:
            body_keys.append({"frame": frame_at, "value": frame(pose)})
            shadow_keys.append({"frame": frame_at, "value": SHADOW_BY_POSE.get(pose, 1.0)})
            frame_at += held
        end = frame_at - 1
        shadow_keys.append({"frame": end, "value": SHADOW_BY_POSE.get(poses[-1][0], 1.0)})
        animations.append({"name": animation, "start": start, "end": end})
        start = end + 1 + ANIMATION_GAP
    return {
        "root": {
            "type": "Node",
            "name": name,
            "size": [art.BOX_WIDTH, art.BOX_HEIGHT],
            "children": [
                {"type": "ImageView", "name": "shadow", "texture": "material/chara/shadow.png",
                 "anchor": [0.5, 0.5], "position": [art.BOX_WIDTH // 2, art.BOX_HEIGHT - art.GROUND + 4]},
                {"type": "ImageView", "name": "body", "texture": frame("walk_0"),
                 "anchor": [0.5, 0], "position": [art.BOX_WIDTH // 2, 0],
                 "children": [
                     {"type": "Layout", "name": "collision", "touchEnabled": True,
                      "size": [touch_w, touch_h],
                      "position": [round(art.BOX_WIDTH / 2 - touch_w / 2), 6]}]},
            ],
        },
        "timeline": {
            "duration": start - ANIMATION_GAP - 1,
            "speed": 1.0,
            "animations": animations,
            "tracks": [
                {"node": "body", "property": "texture", "keyframes": body_keys},
                {"node": "shadow", "property": "scaleX", "keyframes": shadow_keys},
                {"node": "shadow", "property": "scaleY", "keyframes": shadow_keys},
            ],
        },
    }


def framed_resident(desc, side, scale, pose="walk_0", flat=None, gradient_id="body", middle=140):
    """A resident drawing scaled into a square of `side` pixels, the box's height `middle` (the
    body's middle, or a little higher to leave room for ears) at the square's centre."""
    body, defs = art.resident_drawing(desc, pose, flat, gradient_id)
    dx = side / 2 - art.BOX_WIDTH / 2 * scale
    dy = side / 2 - middle * scale
    return f'<g transform="translate({dx:.1f} {dy:.1f}) scale({scale})">{body}</g>', defs


def thumbnail_svg(desc):
    side = 128
    creature, defs = framed_resident(desc, side, 0.66, middle=132)
    backdrop = (f'<circle cx="64" cy="66" r="60" fill="{art.PLUM}" opacity="0.35"/>'
                '<circle cx="64" cy="64" r="60" fill="url(#sky)"/>')
    ring = f'<circle cx="64" cy="64" r="60" fill="none" stroke="{art.CREAM}" stroke-width="4"/>'
    defs += (art.radial_gradient("sky", [(0, "#4a3c8c"), (1, art.NAVY)], "50%", "40%", "65%")
             + '<clipPath id="tile"><circle cx="64" cy="64" r="60"/></clipPath>')
    return art.svg(side, side,
                   backdrop + f'<g clip-path="url(#tile)">{creature}</g>' + ring, defs)


def badge_svg(desc, tier):
    light, base, dark = BADGE_TIERS[min(tier, len(BADGE_TIERS)) - 1]
    side = 120
    ribbons = "".join(
        f'<path d="M{60 + s * 10} 84 L{60 + s * 30} 116 L{60 + s * 18} 112 L{60 + s * 12} 120 '
        f'L{60 + s * 2} 90 Z" fill="{c}" stroke="{art.mix(c, art.PLUM, 0.4)}" stroke-width="2.5" '
        'stroke-linejoin="round"/>' for s, c in ((-1, art.PINK), (1, "#7cc8ff")))
    defs = (art.radial_gradient("medal", [(0, light), (0.6, base), (1, dark)])
            + art.radial_gradient("inner", [(0, "#4a3c8c"), (1, art.NAVY)], "50%", "40%", "65%")
            + '<clipPath id="window"><circle cx="60" cy="54" r="34"/></clipPath>')
    creature, creature_defs = framed_resident(desc, 68, 0.42, "action_2")
    stars = "".join(art.star(60 + (i - (tier - 1) / 2) * 16, 100, 7, "#fff7b0", dark, 2)
                    for i in range(tier))
    body = (ribbons
            + f'<circle cx="60" cy="56" r="50" fill="{art.PLUM}" opacity="0.3"/>'
            + f'<circle cx="60" cy="54" r="48" fill="url(#medal)" stroke="{dark}" '
              'stroke-width="3"/>'
            + f'<circle cx="60" cy="54" r="36" fill="url(#inner)" stroke="{light}" '
              'stroke-width="3"/>'
            + f'<g clip-path="url(#window)"><g transform="translate(26 22)">{creature}</g></g>'
            + stars)
    return art.svg(side, side, body, defs + creature_defs)


def make_residents(out, charas, descriptions):
    for row in charas:
        resident_id = int(row[0])
        desc = descriptions.get(str(resident_id)) or derived_description(resident_id)
        layout_file = row[10]
        frames_dir = os.path.splitext(os.path.basename(layout_file))[0]
        for pose in art.POSES:
            out.image(art.resident_svg(desc, pose), f"material/chara/{frames_dir}/{pose}.png")
        out.json(os.path.join("csb", layout_file),
                 resident_layout(frames_dir, frames_dir, desc))
        out.image(thumbnail_svg(desc), os.path.join("material", "thumbnail", row[11]))
        out.image(art.resident_svg(desc, "walk_1", flat="#3d3170"),
                  os.path.join("material", "main_chara_lock", row[12]))
        for badge in range(1, 5):
            if int(row[33 + (badge - 1) * 3]) != -1:
                out.image(badge_svg(desc, badge),
                          os.path.join("material", "badge", f"{row[13]}_{badge:02d}.png"))
    out.image(art.svg(96, 28, '<ellipse cx="48" cy="14" rx="44" ry="11" fill="#1a1238" '
                              'opacity="0.35"/><ellipse cx="48" cy="14" rx="30" ry="7" '
                              'fill="#1a1238" opacity="0.25"/>'),
              "material/chara/shadow.png")


# Planets and area maps -------------------------------------------------------------------------

def planet_side(scale_default):
    return round(FIRST_DISC / art.PLANET_DISC / scale_default)


def area_rects(disc_radius):
    """Walkable rectangles (x, y, width, height in the planet view, y up) on the planet's face:
    rows of areas from just above the map's bottom up to where a resident's head would leave
    the disc, each rectangle wholly inside the disc with a margin."""
    cx, cy = PLANET_CENTRE
    w, h = AREA_SIZE
    inner = disc_radius - 36
    rows = []
    y = AREA_OFFSET_Y + 16
    while y + h <= cy + disc_radius - 95 and y + h <= VIEW_HEIGHT:
        dy = max(abs(y - cy), abs(y + h - cy))
        if dy < inner:
            half_chord = math.sqrt(inner * inner - dy * dy)
            shift = 56 if len(rows) % 2 else 0
            row = []
            for k in range(-8, 9):
                x_mid = cx + k * 112 + shift
                if x_mid - w / 2 >= cx - half_chord and x_mid + w / 2 <= cx + half_chord:
                    row.append((x_mid - w / 2, y, w, h))
            if row:
                rows.append(row)
        y += 64
    # Lower rows stand in front: the game draws a resident at its area's z-order + 2000.
    return [(rect, len(rows) - index) for index, row in enumerate(rows) for rect in row]


def area_map(grade, disc_radius, image_side, planet_image):
    map_h = MAP_SIZE[1] * MAP_TILE
    areas = area_rects(disc_radius)
    objects = []
    for number, ((x, y, w, h), z_order) in enumerate(areas, start=1):
        tiled_y = map_h - (y - AREA_OFFSET_Y) - h
        objects.append(
            f'  <object id="{number}" name="{number}" x="{x:g}" y="{tiled_y:g}" width="{w}" '
            f'height="{h}">\n   <properties>\n'
            f'    <property name="zOrder" type="int" value="{z_order}"/>\n'
            '   </properties>\n  </object>\n')
    image_x = PLANET_CENTRE[0] - image_side / 2
    image_y = map_h - (PLANET_CENTRE[1] + image_side / 2 - AREA_OFFSET_Y)
    text = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" '
        f'renderorder="right-down" width="{MAP_SIZE[0]}" height="{MAP_SIZE[1]}" '
        f'tilewidth="{MAP_TILE}" tileheight="{MAP_TILE}" infinite="0" nextlayerid="3" '
        f'nextobjectid="{len(areas) + 1}">\n'
        ' <properties>\n'
        f'  <property name="grade" type="int" value="{grade}"/>\n'
        ' </properties>\n'
        f' <imagelayer id="1" name="planet" locked="1" opacity="0.6" offsetx="{image_x:g}" '
        f'offsety="{image_y:g}">\n'
        f'  <image source="../material/planet/main/{planet_image}" width="{image_side}" '
        f'height="{image_side}"/>\n'
        ' </imagelayer>\n'
        ' <objectgroup id="2" name="areas">\n'
        + "".join(objects)
        + ' </objectgroup>\n</map>\n')
    return text, len(areas)


def planet_tap_layout(planets):
    glow_keys_x, glow_opacity, star_x, star_y, animations = [], [], [], [], []
    for index, row in enumerate(planets):
        grade = int(row[0])
        start = index * 20
        glow = planet_side(float(row[15])) / TAP_GLOW_SIDE * 1.05
        animations.append({"name": f"planet_tap_{grade}", "start": start, "end": start + 16})
        glow_keys_x += [{"frame": start, "value": round(glow, 3)},
                        {"frame": start + 16, "value": round(glow * 1.1, 3)}]
        glow_opacity += [{"frame": start, "value": 0}, {"frame": start + 3, "value": 170},
                         {"frame": start + 16, "value": 0}]
        star_x += [{"frame": start, "value": 1.0}, {"frame": start + 4, "value": 1.05},
                   {"frame": start + 9, "value": 0.98}, {"frame": start + 16, "value": 1.0}]
        star_y += [{"frame": start, "value": 1.0}, {"frame": start + 4, "value": 0.95},
                   {"frame": start + 9, "value": 1.02}, {"frame": start + 16, "value": 1.0}]
    first_image = "material/planet/main/" + planets[0][18]
    return {
        "root": {
            "type": "Node",
            "name": "main_planettap",
            "size": [VIEW_WIDTH, VIEW_HEIGHT],
            "children": [
                {"type": "ImageView", "name": "star_glow",
                 "texture": "material/planet/planet_tap_glow.png", "anchor": [0.5, 0.5],
                 "position": list(PLANET_CENTRE), "opacity": 0},
                {"type": "Sprite", "name": "star", "texture": first_image, "anchor": [0.5, 0.5],
                 "position": list(PLANET_CENTRE)},
            ],
        },
        "timeline": {
            "duration": len(planets) * 20,
            "speed": 1.0,
            "animations": animations,
            "tracks": [
                {"node": "star", "property": "scaleX", "keyframes": star_x},
                {"node": "star", "property": "scaleY", "keyframes": star_y},
                {"node": "star_glow", "property": "scaleX", "keyframes": glow_keys_x},
                {"node": "star_glow", "property": "scaleY", "keyframes": glow_keys_x},
                {"node": "star_glow", "property": "opacity", "keyframes": glow_opacity},
            ],
        },
    }


def make_planets(out, planets, charas, descriptions, redraw_maps):
    for row in planets:
        grade = int(row[0])
        desc = descriptions.get(str(grade)) or descriptions[str((grade - 1) % 10 + 1)]
        side = planet_side(float(row[15]))
        drawing = art.planet_svg(desc, side)
        out.image(drawing, os.path.join("material", "planet", "main", row[18]))
        out.image(drawing, os.path.join("material", "planet", "shop_btn", row[19]), 180, 180)
        text, count = area_map(grade, side * art.PLANET_DISC / 2, side, row[18])
        living = sum(1 for chara in charas if int(chara[20]) <= grade)
        if count < living:
            sys.exit(f"grade {grade}: the planet has room for {count} areas but {living} "
                     "residents can live there; make the planet bigger (FIRST_DISC) or the "
                     "areas smaller (AREA_SIZE)")
        map_file = os.path.join("tmx", row[26])
        if redraw_maps or not os.path.exists(os.path.join(ASSETS, map_file)):
            out.text(map_file, text)
        else:
            out.keep(map_file)
    out.image(art.svg(TAP_GLOW_SIDE, TAP_GLOW_SIDE,
                      f'<circle cx="{TAP_GLOW_SIDE / 2:g}" cy="{TAP_GLOW_SIDE / 2:g}" '
                      f'r="{TAP_GLOW_SIDE / 2:g}" fill="url(#g)"/>',
                      art.radial_gradient("g", [(0.72, "#fff7b0", 0), (0.84, "#fff7b0", 0.9),
                                                (1, "#fff7b0", 0)], "50%", "50%", "50%")),
              "material/planet/planet_tap_glow.png")
    out.json(os.path.join("csb", "main_planettap.csb"), planet_tap_layout(planets))


def main():
    with open(DESCRIPTIONS, encoding="utf-8") as source:
        descriptions = json.load(source)
    charas = read_table("setting.json", "chara")
    planets = read_table("setting.json", "planet")
    out = Output()
    make_residents(out, charas, descriptions["residents"])
    make_planets(out, planets, charas, descriptions["planets"], "--redraw-maps" in sys.argv[1:])
    removed = out.finish(["material/chara", "material/thumbnail", "material/main_chara_lock",
                          "material/badge", "material/planet", "tmx", "csb/chara"])
    print(f"{len(out.written)} files written for {len(charas)} residents and {len(planets)} "
          f"grades; {removed} stale files removed")


if __name__ == "__main__":
    main()
