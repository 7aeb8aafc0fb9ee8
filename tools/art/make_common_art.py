#!/usr/bin/env python3
"""Draws the shared screen art (loading screen, header, footer, share pop-up) as PNG files under
assets/material/. The drawings are SVG built here with the helpers of vorpel_art.py (the loading
screen's are the SVG files in tools/art/loading/), rendered by rsvg-convert (Debian package
librsvg2-bin). Labels are not drawn: they are engine text over the art. Run from the repository
root:

    python3 tools/art/make_common_art.py
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

ROOT = os.path.join("assets", "material", "common")
LOADING_SOURCES = os.path.join("tools", "art", "loading")
LOADING_OUT = os.path.join("assets", "material", "loading")

NAVY = "#141a4a"
NAVY_LIGHT = "#2a3580"
GOLD = "#ffd54a"
GOLD_DARK = "#e8a317"
CREAM = "#fff6d8"
GREY = "#8a8fa8"
GREY_DARK = "#555a70"


svg = art.svg
gradient = art.linear_gradient
star = art.star


def write(relative, content):
    """Renders one drawing to ROOT/relative, named .png."""
    art.render_png(content, os.path.join(ROOT, os.path.splitext(relative)[0] + ".png"))


def round_button(size, icon, top, bottom):
    r = size / 2
    return svg(
        size,
        size,
        f'<circle cx="{r}" cy="{r + 3}" r="{r - 4}" fill="#000" opacity="0.25"/>'
        f'<circle cx="{r}" cy="{r}" r="{r - 4}" fill="url(#g)" stroke="{CREAM}" stroke-width="4"/>'
        + icon,
        gradient("g", top, bottom),
    )


def panel_button(width, height, icon, top, bottom, radius=28):
    return svg(
        width,
        height,
        f'<rect x="6" y="10" width="{width - 12}" height="{height - 14}" rx="{radius}" '
        f'fill="#000" opacity="0.25"/>'
        f'<rect x="6" y="4" width="{width - 12}" height="{height - 14}" rx="{radius}" '
        f'fill="url(#g)" stroke="{CREAM}" stroke-width="4"/>' + icon,
        gradient("g", top, bottom),
    )


def header():
    sky = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="{o}"/>'
        for x, y, r, o in [(40, 30, 2, 0.8), (180, 60, 1.5, 0.6), (330, 20, 2, 0.7),
                           (620, 70, 1.5, 0.6), (700, 25, 2.5, 0.8), (940, 40, 2, 0.7),
                           (480, 110, 1.5, 0.5), (820, 120, 2, 0.6)]
    )
    write("header/header_bg.svg", svg(
        960, 220,
        f'<rect width="960" height="220" fill="url(#g)"/>{sky}'
        f'<rect y="212" width="960" height="8" fill="{GOLD}" opacity="0.7"/>',
        gradient("g", "#0b1033", NAVY_LIGHT)))
    write("header/planet_icon.svg", svg(
        96, 96,
        '<circle cx="48" cy="48" r="34" fill="url(#g)"/>'
        '<ellipse cx="48" cy="52" rx="46" ry="12" fill="none" stroke="#ffe9a8" stroke-width="5" '
        'transform="rotate(-18 48 52)"/>'
        '<circle cx="38" cy="38" r="8" fill="#fff" opacity="0.35"/>',
        gradient("g", "#8fe3ff", "#3b6fd8")))
    write("header/icon_star.svg", svg(48, 48, star(24, 25, 22, GOLD, GOLD_DARK)))
    write("header/planet_bar_frame.svg", svg(
        560, 44,
        f'<rect x="2" y="2" width="556" height="40" rx="20" fill="#0a0e2c" stroke="{CREAM}" '
        'stroke-width="4"/>'))
    write("header/planet_bar_fill.svg", svg(
        544, 28,
        '<rect width="544" height="28" rx="14" fill="url(#g)"/>'
        '<rect x="10" y="4" width="524" height="7" rx="3.5" fill="#fff" opacity="0.45"/>',
        gradient("g", "#ffe680", "#f29b13")))
    write("header/planet_bar_glow.svg", svg(
        560, 44,
        '<rect x="2" y="2" width="556" height="40" rx="20" fill="none" stroke="#fff7b0" '
        'stroke-width="6"/>' + star(540, 22, 18, "#fff7b0")))
    write("header/icon_sleep.svg", svg(
        56, 56,
        '<circle cx="28" cy="28" r="26" fill="#3c3f8f" stroke="#fff" stroke-width="3"/>'
        '<path d="M34 12 a16 16 0 1 0 10 28 a13 13 0 1 1 -10 -28 z" fill="#ffe9a8"/>'
        '<path d="M14 16 h10 l-10 12 h10" fill="none" stroke="#fff" stroke-width="3" '
        'stroke-linejoin="round"/>'))
    write("header/icon_fever.svg", svg(
        64, 40,
        '<rect x="2" y="2" width="60" height="36" rx="18" fill="url(#g)" stroke="#fff" '
        'stroke-width="3"/>' + star(20, 20, 12, "#fff") + star(44, 20, 12, "#fff"),
        gradient("g", "#ff7ac8", "#d12f8f")))
    write("header/yield_frame.svg", svg(
        180, 44,
        '<rect x="2" y="2" width="176" height="40" rx="20" fill="#0a0e2c" opacity="0.8" '
        f'stroke="{GOLD}" stroke-width="3"/>'))

    camera = ('<rect x="22" y="32" width="44" height="30" rx="6" fill="#fff"/>'
              '<rect x="34" y="26" width="20" height="8" rx="3" fill="#fff"/>'
              '<circle cx="44" cy="47" r="10" fill="#2a3580"/>'
              '<circle cx="44" cy="47" r="5" fill="#8fe3ff"/>')
    gear = ('<circle cx="44" cy="44" r="18" fill="none" stroke="#fff" stroke-width="9" '
            'stroke-dasharray="7 6"/><circle cx="44" cy="44" r="13" fill="#fff"/>'
            '<circle cx="44" cy="44" r="6" fill="#2a3580"/>')
    heart = '<path d="M44 64 L24 44 a11 11 0 0 1 20 -14 a11 11 0 0 1 20 14 z" fill="#fff"/>'
    for name, icon in (("btn_camera", camera), ("btn_setting", gear), ("btn_review", heart)):
        write(f"header/{name}.svg", round_button(88, icon, "#5c8cff", "#2a3580"))
        write(f"header/{name}_off.svg", round_button(88, icon, GREY, GREY_DARK))


def footer():
    write("footer/footer_bg.svg", svg(
        960, 180,
        f'<rect width="960" height="180" fill="url(#g)"/>'
        f'<rect width="960" height="8" fill="{GOLD}" opacity="0.7"/>',
        gradient("g", NAVY_LIGHT, "#0b1033")))
    planet = ('<circle cx="100" cy="66" r="30" fill="#8fe3ff"/>'
              '<ellipse cx="100" cy="70" rx="46" ry="11" fill="none" stroke="#fff" '
              'stroke-width="5" transform="rotate(-15 100 70)"/>')
    shop = ('<path d="M66 50 h68 l-8 46 h-52 z" fill="#fff"/>'
            '<path d="M82 50 a18 18 0 0 1 36 0" fill="none" stroke="#fff" stroke-width="6"/>'
            + star(100, 74, 12, GOLD))
    history = ('<rect x="68" y="38" width="30" height="54" rx="4" fill="#fff"/>'
               '<rect x="102" y="38" width="30" height="54" rx="4" fill="#fff"/>'
               '<path d="M76 52 h14 M76 62 h14 M110 52 h14 M110 62 h14" stroke="#2a3580" '
               'stroke-width="4"/>')
    wall = ('<rect x="66" y="40" width="68" height="50" rx="10" fill="#fff"/>'
            '<path d="M92 52 l20 13 l-20 13 z" fill="#d12f8f"/>')
    for name, icon in (("btn_planet", planet), ("btn_shop", shop), ("btn_history", history),
                       ("btn_wall", wall)):
        write(f"footer/{name}.svg", panel_button(200, 140, icon, "#5c8cff", "#2a3580"))
        write(f"footer/{name}_off.svg", panel_button(200, 140, icon, GREY, GREY_DARK))
    write("footer/icon_noti_sleep_mark.svg", svg(
        52, 52,
        '<circle cx="26" cy="26" r="23" fill="#6a5acd" stroke="#fff" stroke-width="3"/>'
        '<path d="M16 16 h14 l-14 18 h14" fill="none" stroke="#fff" stroke-width="4" '
        'stroke-linejoin="round"/>'))
    write("footer/icon_noti_new.svg", svg(
        52, 52,
        '<circle cx="26" cy="26" r="23" fill="#ff4f6d" stroke="#fff" stroke-width="3"/>'
        '<rect x="23" y="12" width="6" height="19" rx="3" fill="#fff"/>'
        '<circle cx="26" cy="38" r="3.5" fill="#fff"/>'))
    write("footer/icon_noti_count.svg", svg(
        48, 48, '<circle cx="24" cy="24" r="21" fill="#ff4f6d" stroke="#fff" stroke-width="3"/>'))


def share():
    """The share pop-up: frame, title ribbon, photo frame, the default photo (the planet with
    residents, until the screenshot replaces it), buttons with room for their labels on the
    right of the icon, the fever balloon and the UFO."""
    write("share/share_frame.svg", svg(
        720, 900,
        '<rect x="8" y="16" width="704" height="878" rx="48" fill="#000" opacity="0.3"/>'
        f'<rect x="8" y="8" width="704" height="878" rx="48" fill="url(#g)" stroke="{CREAM}" '
        'stroke-width="8"/>',
        gradient("g", NAVY_LIGHT, NAVY)))
    write("share/share_title.svg", svg(
        400, 72,
        '<rect x="4" y="8" width="392" height="60" rx="30" fill="#000" opacity="0.25"/>'
        f'<rect x="4" y="4" width="392" height="60" rx="30" fill="url(#g)" stroke="{CREAM}" '
        'stroke-width="4"/>' + star(40, 34, 14, "#fff7b0") + star(360, 34, 14, "#fff7b0"),
        gradient("g", "#ffe680", GOLD_DARK)))
    # A ring over the clipped photo: its inner edge is rounded, and it covers the photo's
    # square corners.
    write("share/capture_frame.svg", svg(
        404, 500,
        '<path fill-rule="evenodd" fill="url(#g)" stroke="#fff7b0" stroke-width="2" '
        'd="M22 2 H382 A20 20 0 0 1 402 22 V478 A20 20 0 0 1 382 498 H22 A20 20 0 0 1 2 478 '
        'V22 A20 20 0 0 1 22 2 Z M24 12 A14 14 0 0 0 10 26 V474 A14 14 0 0 0 24 488 H380 '
        'A14 14 0 0 0 394 474 V26 A14 14 0 0 0 380 12 Z"/>',
        gradient("g", "#ffe680", GOLD_DARK)))
    write("share/capture_sample.svg", capture_sample())
    bubble = ('<path d="M30 28 h40 a12 12 0 0 1 12 12 v14 a12 12 0 0 1 -12 12 h-22 l-12 10 '
              'v-10 h-6 a12 12 0 0 1 -12 -12 v-14 a12 12 0 0 1 12 -12 z" fill="#fff"/>')
    people = ('<circle cx="40" cy="36" r="9" fill="#fff"/><circle cx="62" cy="36" r="9" '
              'fill="#fff"/><path d="M24 70 a16 14 0 0 1 32 0 z M46 70 a16 14 0 0 1 32 0 z" '
              'fill="#fff"/>')
    save = ('<path d="M50 22 v30 M38 42 l12 12 l12 -12" fill="none" stroke="#fff" '
            'stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M30 56 v10 h40 v-10" fill="none" stroke="#fff" stroke-width="7" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    write("share/btn_twitter.svg", panel_button(200, 96, small(bubble), "#5ec4ff", "#1d8fe0", 24))
    write("share/btn_facebook.svg", panel_button(200, 96, small(people), "#6f8be8", "#3853b0", 24))
    write("share/btn_save.svg", panel_button(200, 96, small(save), "#5fd38d", "#22995a", 24))
    cross = ('<path d="M36 28 l24 24 M60 28 l-24 24" stroke="#fff" stroke-width="8" '
             'stroke-linecap="round"/>')
    write("share/btn_close.svg", panel_button(280, 88, cross, "#ff7a8a", "#d6384f", 22))
    write("share/share_baloon.svg", svg(
        320, 110,
        '<path d="M26 8 h268 a18 18 0 0 1 18 18 v42 a18 18 0 0 1 -18 18 h-196 l-34 20 v-20 '
        'h-38 a18 18 0 0 1 -18 -18 v-42 a18 18 0 0 1 18 -18 z" fill="#fff" stroke="#ff7ac8" '
        'stroke-width="5"/>'))
    write("share/ufo.svg", svg(
        120, 80,
        '<ellipse cx="60" cy="30" rx="24" ry="20" fill="#bff3ff" opacity="0.9"/>'
        '<ellipse cx="60" cy="46" rx="56" ry="16" fill="url(#g)" stroke="#fff" stroke-width="3"/>'
        '<circle cx="30" cy="48" r="4" fill="#ffe680"/><circle cx="60" cy="52" r="4" '
        'fill="#ffe680"/><circle cx="90" cy="48" r="4" fill="#ffe680"/>',
        gradient("g", "#c0c6e8", "#6d74a8")))


def small(icon):
    """A share button's icon, shrunk into the button's left part beside its label."""
    return f'<g transform="translate(6 8) scale(0.78)">{icon}</g>'


def capture_sample():
    """A 540 x 960 picture of the main screen's planet with a few residents, shown in the photo
    frame before the first screenshot is taken."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_content  # noqa: E402  (the resident descriptions and the planet drawing)
    import json
    with open(make_content.DESCRIPTIONS, encoding="utf-8") as source:
        descriptions = json.load(source)
    planet = art.planet_svg(descriptions["planets"]["3"], 440)
    planet_body = planet[planet.index(">", planet.index("<svg")) + 1:planet.rindex("</svg>")]
    defs = gradient("sky", art.SKY_TOP, art.SKY_BOTTOM)
    parts = ['<rect width="540" height="960" fill="url(#sky)"/>']
    for x, y, r in ((60, 120, 10), (470, 200, 8), (90, 760, 9), (430, 820, 12), (300, 90, 6)):
        parts.append(star(x, y, r, GOLD))
    parts.append(f'<g transform="translate(50 260)">{planet_body}</g>')
    for index, (rid, x, y) in enumerate(((1, 170, 500), (5, 300, 470), (12, 240, 590),
                                         (33, 360, 560))):
        body, resident_defs = art.resident_drawing(descriptions["residents"][str(rid)], "walk_0",
                                                   gradient_id=f"r{index}")
        defs += resident_defs
        parts.append(f'<g transform="translate({x - 29} {y - 85}) scale(0.4)">{body}</g>')
    return svg(540, 960, "".join(parts), defs)


def loading():
    """The loading screen's drawings, kept as SVG sources in tools/art/loading/."""
    for source in sorted(glob.glob(os.path.join(LOADING_SOURCES, "*.svg"))):
        with open(source, encoding="utf-8") as drawing:
            name = os.path.splitext(os.path.basename(source))[0]
            art.render_png(drawing.read(), os.path.join(LOADING_OUT, name + ".png"))


if __name__ == "__main__":
    loading()
    header()
    footer()
    share()
