#!/usr/bin/env python3
"""Draws the art of the shop, the history, the settings and the share confirmation as PNG files
under assets/material/screens/ and writes their layout files under assets/csb/. The drawings are
SVG built with the helpers of vorpel_art.py (the night sky, gold and cream of the loading screen),
rendered by rsvg-convert (Debian package librsvg2-bin). Labels are engine text over the art. Run
from the repository root:

    python3 tools/art/make_shop_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

MATERIAL = os.path.join("assets", "material", "screens")
CSB = os.path.join("assets", "csb")
IMG = "material/screens/"

NAVY = art.NAVY
NAVY_LIGHT = art.NAVY_LIGHT
GOLD = art.GOLD
GOLD_DARK = art.GOLD_DARK
CREAM = art.CREAM
INK = art.INK
GREY = "#8a8fa8"
GREY_DARK = "#555a70"
TEXT_CREAM = [255, 246, 216, 255]
TEXT_GOLD = [255, 213, 74, 255]
TEXT_INK = [43, 33, 64, 255]
TEXT_SOFT = [190, 198, 240, 255]

svg = art.svg
gradient = art.linear_gradient
star = art.star


def write(name, content):
    art.render_png(content, os.path.join(MATERIAL, name + ".png"))


def panel(width, height, top, bottom, radius=36, stroke=CREAM, stroke_width=6):
    return svg(
        width, height,
        f'<rect x="6" y="12" width="{width - 12}" height="{height - 16}" rx="{radius}" '
        f'fill="#000" opacity="0.28"/>'
        f'<rect x="6" y="6" width="{width - 12}" height="{height - 16}" rx="{radius}" '
        f'fill="url(#g)" stroke="{stroke}" stroke-width="{stroke_width}"/>',
        gradient("g", top, bottom))


def button(width, height, top, bottom, icon="", radius=28):
    return svg(
        width, height,
        f'<rect x="6" y="10" width="{width - 12}" height="{height - 14}" rx="{radius}" '
        f'fill="#000" opacity="0.25"/>'
        f'<rect x="6" y="4" width="{width - 12}" height="{height - 14}" rx="{radius}" '
        f'fill="url(#g)" stroke="{CREAM}" stroke-width="4"/>' + icon,
        gradient("g", top, bottom))


def sky_background():
    stars = "".join(
        star(x, y, r, GOLD, inner=0.45) if r > 5 else
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.7"/>'
        for x, y, r in [(60, 300, 3), (210, 520, 2), (880, 380, 8), (120, 900, 7), (760, 760, 3),
                        (430, 1180, 2), (900, 1300, 6), (300, 1500, 3), (640, 1620, 2),
                        (40, 1420, 2), (520, 240, 2), (820, 1040, 2), (350, 820, 2)])
    write("sky_bg", svg(960, 1704, f'<rect width="960" height="1704" fill="url(#g)"/>{stars}',
                        gradient("g", art.SKY_TOP, art.SKY_BOTTOM)))


def ribbon():
    write("title_ribbon", svg(
        640, 84,
        '<rect x="4" y="10" width="632" height="70" rx="35" fill="#000" opacity="0.25"/>'
        f'<rect x="4" y="4" width="632" height="70" rx="35" fill="url(#g)" stroke="{CREAM}" '
        'stroke-width="4"/>' + star(44, 39, 16, "#fff7b0") + star(596, 39, 16, "#fff7b0"),
        gradient("g", "#ffe680", GOLD_DARK)))


def shop_art():
    write("shop_planet_panel", panel(880, 300, NAVY_LIGHT, NAVY))
    write("shop_slot", panel(176, 196, "#3b4aa0", "#1c2466", radius=28, stroke_width=4))
    write("shop_thumb_slot", panel(176, 196, "#6a5acd", "#2a1f4a", radius=28, stroke_width=4))
    write("lock", svg(
        64, 72,
        '<path d="M18 32 v-10 a14 14 0 0 1 28 0 v10" fill="none" stroke="#fff6d8" '
        'stroke-width="7"/>'
        '<rect x="8" y="30" width="48" height="38" rx="9" fill="#c9cde6" stroke="#555a70" '
        'stroke-width="3"/><circle cx="32" cy="47" r="5" fill="#555a70"/>'))
    write("check", svg(
        56, 56,
        '<circle cx="28" cy="28" r="25" fill="#5fd38d" stroke="#fff" stroke-width="3"/>'
        '<path d="M16 29 l8 8 l16 -18" fill="none" stroke="#fff" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("icon_star", svg(56, 56, star(28, 29, 25, GOLD, "#fff7b0", 2)))
    write("popup_frame", panel(800, 980, NAVY_LIGHT, NAVY, radius=48, stroke_width=8))
    write("popup_window", panel(560, 300, "#0f1640", "#241a4a", radius=30, stroke_width=3))
    write("btn_purchase", button(420, 110, "#ffe680", GOLD_DARK,
                                 star(60, 50, 22, "#fff7b0") + star(360, 50, 22, "#fff7b0")))
    cross = ('<path d="M30 28 l28 28 M58 28 l-28 28" stroke="#fff" stroke-width="9" '
             'stroke-linecap="round"/>')
    write("btn_close_round", svg(
        88, 88,
        '<circle cx="44" cy="48" r="38" fill="#000" opacity="0.25"/>'
        f'<circle cx="44" cy="44" r="38" fill="#ff7a8a" stroke="{CREAM}" stroke-width="4"/>'
        + cross))
    write("btn_close_bar", button(300, 96, "#ff7a8a", "#d6384f"))
    write("noti", svg(
        52, 52,
        '<circle cx="26" cy="26" r="23" fill="#ff4f6d" stroke="#fff" stroke-width="3"/>'
        '<rect x="23" y="12" width="6" height="19" rx="3" fill="#fff"/>'
        '<circle cx="26" cy="38" r="3.5" fill="#fff"/>'))


def history_art():
    write("record_panel", panel(880, 400, NAVY_LIGHT, NAVY))
    write("gallery_panel", panel(880, 220, "#3b4aa0", "#1c2466", radius=32, stroke_width=4))
    write("guest_panel", panel(920, 420, "#2f2a6a", "#1a1440", radius=36, stroke_width=4))
    arrow = '<path d="M{a} 20 L{b} 50 L{a} 80" fill="none" stroke="#fff" stroke-width="10" ' \
            'stroke-linecap="round" stroke-linejoin="round"/>'
    write("arrow_left", button(100, 110, "#5c8cff", "#2a3580", arrow.format(a=62, b=36)))
    write("arrow_right", button(100, 110, "#5c8cff", "#2a3580", arrow.format(a=38, b=64)))
    write("btn_share", button(300, 96, "#5ec4ff", "#1d8fe0"))


def setting_art():
    write("setting_row", panel(880, 200, NAVY_LIGHT, NAVY, radius=32, stroke_width=4))
    write("switch_on", button(200, 90, "#ffe680", GOLD_DARK))
    write("switch_off", button(200, 90, "#5c8cff", "#2a3580"))
    write("switch_chosen", button(200, 90, "#9ef0d8", "#3fb7a6"))
    write("btn_link", button(420, 100, "#5c8cff", "#2a3580"))
    write("credit_open", panel(280, 110, "#6a5acd", "#2a1f4a", radius=24, stroke_width=3))
    write("credit_lock", panel(280, 110, GREY, GREY_DARK, radius=24, stroke_width=3))
    write("footer_bar", svg(
        960, 180,
        f'<rect width="960" height="180" fill="url(#g)"/>'
        f'<rect width="960" height="8" fill="{GOLD}" opacity="0.7"/>',
        gradient("g", NAVY_LIGHT, "#0b1033")))
    write("logo", svg(
        240, 80,
        star(40, 40, 30, GOLD, "#fff7b0", 2) + star(200, 40, 18, GOLD) +
        '<circle cx="120" cy="40" r="24" fill="#3fb7a6" stroke="#9ef0d8" stroke-width="4"/>'))


def share_alert_art():
    write("alert_panel", panel(820, 1120, NAVY_LIGHT, NAVY, radius=48, stroke_width=8))
    write("alert_field", svg(
        720, 240,
        '<rect x="2" y="2" width="716" height="236" rx="20" fill="#fff" opacity="0.12" '
        'stroke="#fff6d8" stroke-width="3" stroke-dasharray="14 10"/>'))
    write("btn_send", button(320, 100, "#5fd38d", "#22995a"))
    write("btn_cancel", button(320, 100, GREY, GREY_DARK))


# Layout helpers --------------------------------------------------------------------------------

def node(kind, name, **fields):
    result = {"type": kind, "name": name}
    for key, value in fields.items():
        if key == "kids":
            if value is not None:
                result["children"] = value
        elif value is not None:
            result[key] = value
    return result


def image(name, texture, size, position, anchor=(0.5, 0.5), **fields):
    return node("ImageView", name, texture=IMG + texture if "/" not in texture else texture,
                size=list(size), anchor=list(anchor), position=list(position), **fields)


def text(name, value, size, position, font=30, colour=TEXT_CREAM, align="center",
         anchor=(0.5, 0.5), **fields):
    return node("Text", name, text=value, fontSize=font, textColor=colour, hAlign=align,
                vAlign="center", anchor=list(anchor), position=list(position),
                areaSize=list(size) if size else None, **fields)


def btn(name, texture, size, position, label=None, font=32, colour=TEXT_CREAM, **fields):
    kids = [text(name + "_label", label, (size[0] - 40, size[1] - 20),
                 (size[0] / 2, size[1] / 2 + 3), font, colour)] if label else None
    return node("Button", name, normal=IMG + texture, pressed=IMG + texture,
                size=list(size), anchor=[0.5, 0.5], position=list(position), pressedAction=True,
                kids=kids, **fields)


def save_layout(name, root, timeline=None):
    document = {"root": root}
    if timeline:
        document["timeline"] = timeline
    with open(os.path.join(CSB, name), "w", encoding="utf-8") as out:
        out.write(art.layout_json(document) + "\n")


def track(name, prop, keyframes):
    return {"node": name, "property": prop,
            "keyframes": [{"frame": f, "value": v, "tween": False} for f, v in keyframes]}


def state_timeline(prefix, lock_node, owned_node, dim_node):
    """Three held states, each two frames long: on (buyable or open), lock, off (owned or
    nothing left to buy)."""
    return {
        "duration": 5,
        "animations": [{"name": prefix + "_on", "start": 0, "end": 1},
                       {"name": prefix + "_lock", "start": 2, "end": 3},
                       {"name": prefix + "_off", "start": 4, "end": 5}],
        "tracks": [
            track(lock_node, "visible", [(0, False), (2, True), (4, False)]),
            track(owned_node, "visible", [(0, False), (2, False), (4, True)]),
            track(dim_node, "color", [(0, [255, 255, 255]), (2, [150, 150, 175]),
                                      (4, [170, 170, 190])]),
        ],
    }


def popup_timeline(panel_name):
    return {
        "duration": 24,
        "animations": [{"name": "shop_popup_in", "start": 0, "end": 10},
                       {"name": "shop_popup_out", "start": 12, "end": 20}],
        "tracks": [
            {"node": panel_name, "property": "scaleX", "keyframes": [
                {"frame": 0, "value": 0.7}, {"frame": 7, "value": 1.05},
                {"frame": 10, "value": 1.0}, {"frame": 12, "value": 1.0},
                {"frame": 20, "value": 0.7}]},
            {"node": panel_name, "property": "scaleY", "keyframes": [
                {"frame": 0, "value": 0.7}, {"frame": 7, "value": 1.05},
                {"frame": 10, "value": 1.0}, {"frame": 12, "value": 1.0},
                {"frame": 20, "value": 0.7}]},
            {"node": panel_name, "property": "opacity", "keyframes": [
                {"frame": 0, "value": 0}, {"frame": 6, "value": 255},
                {"frame": 12, "value": 255}, {"frame": 20, "value": 0}]},
        ],
    }


def dimmed_root(name, kids):
    return node("Layout", name, size=[960, 1704], touchEnabled=True,
                backgroundColorType="solid", backgroundColor=[6, 8, 28], backgroundOpacity=170,
                kids=kids)


# Shop layouts ----------------------------------------------------------------------------------

def shop_layouts():
    save_layout("shop_view.csb", node("Node", "shop_view", size=[960, 1704], kids=[
        image("shop_bg", "sky_bg.png", (960, 1704), (0, 0), anchor=(0, 0)),
        node("ListView", "scroll_area", size=[960, 1264], position=[0, 190],
             direction="vertical", bounce=True, itemsMargin=10),
    ]))
    save_layout("shop_title.csb", node("Node", "shop_title", size=[960, 96], kids=[
        image("shop_title_alien", "title_ribbon.png", (640, 84), (480, 48), kids=[
            text("shop_title_alien_text", "Badges for the residents", (540, 60), (320, 42), 32,
                 TEXT_INK)]),
        image("shop_title_planet", "title_ribbon.png", (640, 84), (480, 48), kids=[
            text("shop_title_planet_text", "The next planet", (540, 60), (320, 42), 32,
                 TEXT_INK)]),
    ]))
    save_layout("shop_btn_planet.csb", node("Node", "shop_btn_planet_item", size=[960, 310],
                                            kids=[
        node("ImageView", "shop_btn_planet", texture=IMG + "shop_planet_panel.png",
             size=[880, 300], anchor=[0.5, 0.5], position=[480, 155], kids=[
                 image("shop_planet_sample", "material/planet/shop_btn/planet_btn_02.png",
                       (200, 200), (170, 150)),
                 text("shop_btn_planet_caption", "Grade up your planet", (560, 56), (580, 220),
                      30, TEXT_SOFT),
                 text("text_degital", "1/Tap", (560, 90), (580, 140), 56, TEXT_GOLD),
                 text("shop_btn_planet_hint", "Tap to see the price", (560, 50), (580, 70), 26,
                      TEXT_SOFT),
                 image("shop_btn_planet_lock", "lock.png", (64, 72), (250, 80), visible=False),
                 text("shop_btn_planet_max", "The finest planet of all", (560, 50), (580, 70),
                      26, TEXT_GOLD, visible=False),
             ]),
        image("icon_noti", "noti.png", (52, 52), (900, 280), visible=False),
    ]), {
        "duration": 5,
        "animations": [{"name": "shop_btn_planet_on", "start": 0, "end": 1},
                       {"name": "shop_btn_planet_lock", "start": 2, "end": 3},
                       {"name": "shop_btn_planet_off", "start": 4, "end": 5}],
        "tracks": [
            track("shop_btn_planet_lock", "visible", [(0, False), (2, True), (4, False)]),
            track("shop_btn_planet_hint", "visible", [(0, True), (2, True), (4, False)]),
            track("shop_btn_planet_max", "visible", [(0, False), (2, False), (4, True)]),
            track("shop_btn_planet", "color", [(0, [255, 255, 255]), (2, [160, 160, 185]),
                                               (4, [255, 255, 255])]),
        ],
    })
    save_layout("shop_line_allien_scroll_area.csb", node(
        "Node", "shop_line_allien", size=[960, 200], kids=[
            node("ListView", "line_allien_scroll_area", size=[960, 200], position=[0, 0],
                 direction="horizontal", bounce=False, itemsMargin=5)]))
    save_layout("shop_tmb_allien.csb", node("Node", "shop_tmb_allien", size=[187, 200], kids=[
        image("shop_tmb_frame", "shop_thumb_slot.png", (176, 196), (93, 100)),
        image("shop_tmb_sample", "material/thumbnail/thumb_001.png", (128, 128), (93, 118)),
        text("tmb_name", "", (170, 40), (93, 34), 24, TEXT_CREAM),
    ]))
    save_layout("shop_btn_alien.csb", node("Node", "shop_btn_alien_item", size=[187, 200], kids=[
        node("ImageView", "shop_btn_alien", texture=IMG + "shop_slot.png", size=[176, 196],
             anchor=[0.5, 0.5], position=[93, 100], kids=[
                 image("badge_sample", "material/badge/badge_001_01.png", (110, 110), (88, 116)),
                 text("text_digital", "×2", (160, 44), (88, 34), 30, TEXT_GOLD),
                 image("shop_btn_alien_lock", "lock.png", (64, 72), (88, 116), visible=False),
                 image("shop_btn_alien_owned", "check.png", (56, 56), (142, 160), visible=False),
                 image("icon_noti", "noti.png", (52, 52), (150, 166), visible=False),
             ]),
    ]), state_timeline("shop_btn_alien", "shop_btn_alien_lock", "shop_btn_alien_owned",
                       "badge_sample"))

    buttons = [
        btn("popup_btn_purchase", "btn_purchase.png", (420, 110), (400, 170), "Buy", 40,
            TEXT_INK),
        btn("popup_btn_close", "btn_close_round.png", (88, 88), (748, 928)),
        btn("popup_btn_close_0", "btn_close_bar.png", (300, 96), (400, 60), "Close", 30),
    ]
    save_layout("shop_popup_planet.csb", dimmed_root("shop_popup_planet", [
        node("Node", "shop_popup", size=[800, 980], anchor=[0.5, 0.5], position=[480, 900],
             kids=[
                 image("shop_popup_frame", "popup_frame.png", (800, 980), (400, 490)),
                 text("item_name", "Planet", (680, 70), (400, 880), 40, TEXT_GOLD),
                 image("shop_planet_window", "popup_window.png", (560, 300), (400, 680)),
                 image("shop_planet_sample", "material/planet/shop_btn/planet_btn_02.png",
                       (240, 240), (400, 690)),
                 node("Node", "planet_view", size=[560, 80], anchor=[0.5, 0.5],
                      position=[400, 490], kids=[
                          text("text_degital", "1/Tap", (560, 80), (280, 40), 52, TEXT_GOLD)]),
                 node("Node", "star_total_row", size=[680, 60], anchor=[0.5, 0.5],
                      position=[400, 410], kids=[
                          text("star_total_caption", "Your stars", (300, 50), (150, 30), 28,
                               TEXT_SOFT, "left"),
                          text("star_total", "0", (380, 50), (490, 30), 32, TEXT_CREAM,
                               "right")]),
                 node("Node", "lock", size=[680, 110], anchor=[0.5, 0.5], position=[400, 310],
                      kids=[
                          image("lock_icon", "lock.png", (64, 72), (50, 55)),
                          text("lock_caption", "Opens once your stars gathered reach",
                               (580, 44), (360, 80), 26, TEXT_SOFT),
                          text("star_required", "0", (580, 56), (360, 30), 36, TEXT_GOLD)]),
                 node("Node", "open", size=[680, 110], anchor=[0.5, 0.5], position=[400, 310],
                      visible=False, kids=[
                          text("open_caption", "Price", (580, 44), (340, 84), 26, TEXT_SOFT),
                          node("Node", "star_price_group", size=[300, 56], anchor=[0.5, 0.5],
                               position=[340, 32], kids=[
                                   image("star_price_icon", "icon_star.png", (48, 48), (24, 28)),
                                   text("star_price", "0", None, (56, 28), 40, TEXT_CREAM,
                                        "left", anchor=(0, 0.5))])]),
             ] + buttons),
    ]), popup_timeline("shop_popup"))

    save_layout("shop_popup_alien.csb", dimmed_root("shop_popup_alien", [
        node("Node", "shop_popup", size=[800, 980], anchor=[0.5, 0.5], position=[480, 900],
             kids=[
                 image("shop_popup_frame", "popup_frame.png", (800, 980), (400, 490)),
                 text("item_name", "Badge", (680, 70), (400, 880), 38, TEXT_GOLD),
                 node("Node", "allien_item_view", size=[560, 300], anchor=[0.5, 0.5],
                      position=[400, 680], kids=[
                          image("allien_item_window", "popup_window.png", (560, 300),
                                (280, 150)),
                          image("badge_sample", "material/badge/badge_001_01.png", (180, 180),
                                (280, 170)),
                          text("text_digital", "×2", (300, 60), (280, 40), 40, TEXT_GOLD)]),
                 text("item_description", "", (680, 110), (400, 450), 28, TEXT_CREAM),
                 node("Node", "open", size=[680, 110], anchor=[0.5, 0.5], position=[400, 320],
                      kids=[
                          text("open_caption", "Price", (580, 44), (340, 84), 26, TEXT_SOFT),
                          node("Node", "star_consumption", size=[210, 56], anchor=[0.5, 0.5],
                               position=[340, 32], kids=[
                                   # The frame is widened by the price's width past
                                   # 48; icon and price sit centred in it.
                                   image("star_price_icon", "icon_star.png", (48, 48), (77, 28)),
                                   text("star_price", "0", None, (109, 28), 40, TEXT_CREAM,
                                        "left", anchor=(0, 0.5))])]),
                 node("Node", "lock", size=[680, 140], anchor=[0.5, 0.5], position=[400, 310],
                      visible=False, kids=[
                          image("lock_icon", "lock.png", (64, 72), (340, 110)),
                          text("lock_description", "", (660, 80), (340, 36), 28, TEXT_GOLD)]),
             ] + buttons),
    ]), popup_timeline("shop_popup"))


# History layouts -------------------------------------------------------------------------------

def history_layouts():
    labels = "Stars gathered\nTaps\nWake-ups\nFirst played\nCollection"
    save_layout("history_view.csb", node("Node", "history_view", size=[960, 1704], kids=[
        image("history_bg", "sky_bg.png", (960, 1704), (0, 0), anchor=(0, 0)),
        node("ScrollView", "scroll_all", size=[960, 1264], position=[0, 190],
             direction="vertical", innerSize=[960, 1264], bounce=True, kids=[
                 node("Node", "record", size=[960, 500], position=[0, 764], kids=[
                     image("record_title", "title_ribbon.png", (640, 84), (480, 450), kids=[
                         text("record_title_text", "Your record", (540, 60), (320, 42), 32,
                              TEXT_INK)]),
                     image("record_panel", "record_panel.png", (880, 400), (480, 200), kids=[
                         text("history_text_01", labels, (420, 330), (250, 205), 30, TEXT_SOFT,
                              "left"),
                         text("history_text_02", "0", (380, 330), (640, 205), 32, TEXT_CREAM,
                              "right")])]),
                 node("Node", "planet", size=[960, 100], position=[0, 664], kids=[
                     image("planet_title", "title_ribbon.png", (640, 84), (480, 50), kids=[
                         text("planet_title_text", "Planets you have grown", (540, 60),
                              (320, 42), 32, TEXT_INK)])]),
                 node("ListView", "scroll_area_02", size=[960, 200], position=[0, 464],
                      direction="vertical", bounce=False, itemsMargin=15),
             ]),
    ]))
    save_layout("history_btn_planet.csb", node("Node", "history_btn_planet_item",
                                               size=[960, 220], kids=[
        node("ImageView", "history_btn_planet", texture=IMG + "gallery_panel.png",
             size=[880, 220], anchor=[0.5, 0.5], position=[480, 110], touchEnabled=False,
             kids=[
                 image("history_planet_sample", "material/planet/shop_btn/planet_btn_01.png",
                       (180, 180), (150, 110)),
                 text("planet_grade", "", (580, 70), (560, 110), 34, TEXT_CREAM, "left"),
             ]),
    ]))
    save_layout("history_guest.csb", node("Node", "history_guest", size=[960, 450], kids=[
        image("guest_title", "title_ribbon.png", (640, 84), (480, 400), kids=[
            text("guest_title_text", "Guests who came by", (540, 60), (320, 42), 32, TEXT_INK)]),
        image("guest_panel", "guest_panel.png", (920, 340), (480, 180)),
        node("ListView", "scroll_area", size=[900, 300], position=[30, 30],
             direction="horizontal", bounce=True, itemsMargin=10),
        text("guest_empty", "No guest has come yet. Guests visit now and then.", (820, 80),
             (480, 180), 30, TEXT_SOFT, visible=False),
    ]))
    save_layout("history_popup_planet.csb", dimmed_root("history_popup_planet", [
        node("Layout", "shop_popup_mask", size=[960, 1704], touchEnabled=True),
        node("Node", "shop_popup", size=[800, 980], anchor=[0.5, 0.5], position=[480, 900],
             kids=[
                 image("shop_popup_frame", "popup_frame.png", (800, 980), (400, 490)),
                 text("item_name", "Planet", (680, 70), (400, 880), 40, TEXT_GOLD),
                 image("shop_planet_window", "popup_window.png", (560, 300), (400, 680)),
                 image("shop_planet_sample", "material/planet/shop_btn/planet_btn_01.png",
                       (240, 240), (400, 690)),
                 text("text_degital", "1/Tap", (560, 80), (400, 480), 52, TEXT_GOLD),
                 text("item_description", "", (680, 170), (400, 330), 28, TEXT_CREAM),
                 btn("scroll_left", "arrow_left.png", (100, 110), (70, 680)),
                 btn("scroll_right", "arrow_right.png", (100, 110), (730, 680)),
                 btn("btn_share", "btn_share.png", (300, 96), (230, 120), "Share", 30),
                 btn("popup_btn_close_0", "btn_close_bar.png", (300, 96), (570, 120), "Close",
                     30),
             ]),
    ]), {
        "duration": 24,
        "animations": [{"name": "shop_popup_in", "start": 0, "end": 10},
                       {"name": "shop_popup_out", "start": 12, "end": 20}],
        "tracks": popup_timeline("shop_popup")["tracks"],
    })


# Settings layouts ------------------------------------------------------------------------------

def setting_layouts():
    save_layout("setting_view.csb", node("Node", "setting_view", size=[960, 1704], kids=[
        image("setting_bg", "sky_bg.png", (960, 1704), (0, 0), anchor=(0, 0)),
        image("setting_title", "title_ribbon.png", (640, 84), (480, 1630), kids=[
            text("setting_title_text", "Settings", (540, 60), (320, 42), 34, TEXT_INK)]),
        node("ScrollView", "scroll_area", size=[960, 1390], position=[0, 190],
             direction="vertical", innerSize=[960, 1390], bounce=True),
        node("ImageView", "footer_bg", texture=IMG + "footer_bar.png", size=[960, 180],
             anchor=[0, 0], position=[0, 0], kids=[
                 btn("btn_close", "btn_close_bar.png", (300, 96), (480, 90), "Back", 32)]),
        image("footer_logo", "logo.png", (240, 80), (840, 90)),
    ]))

    def switch(name, label, x, y, width):
        return node("Button", name, normal=IMG + "switch_off.png", pressed=IMG + "switch_on.png",
                    disabled=IMG + "switch_chosen.png", size=[width, 90], anchor=[0.5, 0.5],
                    position=[x, y], kids=[
                        text(name + "_label", label, (width - 20, 60), (width / 2, 48), 28,
                             TEXT_CREAM)])

    def row(name, title, y, switches):
        xs, width = {2: ((520, 740), 200), 3: ((400, 580, 760), 170)}[len(switches)]
        kids = [text(name + "_title", title, (260, 60), (180, 100), 32, TEXT_CREAM, "left")]
        kids += [switch(sname, slabel, x, 90, width)
                 for (sname, slabel), x in zip(switches, xs)]
        return image(name, "setting_row.png", (880, 200), (480, y), kids=kids)

    rows = [
        row("setting_bgm", "Music", 1620, [("bgm_btn_off", "Off"), ("bgm_btn_on", "On")]),
        row("setting_se", "Sounds", 1410, [("se_btn_off", "Off"), ("se_btn_on", "On")]),
        row("setting_sleep", "Sleep news", 1200, [("sleep_btn_off", "Off"),
                                                   ("sleep_btn_on_all", "All"),
                                                   ("sleep_btn_on_one", "Each")]),
        row("setting_star", "Star news", 990, [("star_btn_off", "Off"), ("star_btn_on", "On")]),
        row("setting_ufo", "UFO news", 780, [("ufo_btn_off", "Off"), ("ufo_btn_on", "On")]),
        btn("btn_review", "btn_link.png", (420, 100), (250, 610), "Write a review", 30),
        btn("btn_license", "btn_link.png", (420, 100), (710, 610), "Licences", 30),
        image("credit_title", "title_ribbon.png", (640, 84), (480, 480), kids=[
            text("credit_title_text", "Credits", (540, 60), (320, 42), 32, TEXT_INK)]),
    ]
    credits = ["Pip's song", "Momo's dance", "Tuft's poem", "Nib's sketch", "Guest's tale",
               "Star choir"]
    for index, label in enumerate(credits):
        slot = index + 1
        x = 170 + (index % 3) * 310
        y = 340 - (index // 3) * 140
        rows.append(image(f"setting_credit_{slot:02d}_1", "credit_open.png", (280, 110), (x, y),
                          kids=[text(f"setting_credit_{slot:02d}_1_text", label, (250, 70),
                                     (140, 58), 26, TEXT_CREAM)]))
        rows.append(image(f"setting_credit_{slot:02d}_2", "credit_lock.png", (280, 110), (x, y),
                          kids=[image(f"setting_credit_{slot:02d}_2_lock", "lock.png", (48, 54),
                                      (140, 58))]))
    save_layout("setting_contents.csb", node("Node", "setting_contents", size=[960, 1740],
                                             kids=rows))


# Share confirmation ----------------------------------------------------------------------------

def share_alert_layout():
    """The confirmation is placed by its centre: the root is a point, the dimmed backdrop and
    the panel are laid out around it, so the text field's place can be told from the panel's."""
    save_layout("common_share_alert.csb", node("Node", "common_share_alert", size=[0, 0], kids=[
        node("Layout", "alert_dim", size=[2400, 4800], anchor=[0.5, 0.5], position=[0, 0],
             touchEnabled=True, backgroundColorType="solid", backgroundColor=[6, 8, 28],
             backgroundOpacity=170),
        node("Node", "alert_panel", size=[0, 0], position=[0, 0], kids=[
            image("alert_frame", "alert_panel.png", (820, 1120), (0, 0)),
            text("alert_title", "Twitter", (600, 70), (0, 480), 42, TEXT_GOLD),
            node("Layout", "alert_screenshot_window", size=[300, 533], clipping=True,
                 anchor=[0.5, 0.5], position=[0, 140], kids=[
                     node("ImageView", "alert_screenshot",
                          texture="material/common/share/capture_sample.png",
                          size=[300, 533], anchor=[0.5, 0.5], position=[150, 266])]),
            # The marker of the host's text field, which is placed over it, on the drawn field.
            image("alert_field", "alert_field.png", (720, 240), (0, -282)),
            node("Layout", "alert_text", size=[700, 220], anchor=[0.5, 0.5],
                 position=[0, -282]),
            btn("alert_button_send", "btn_send.png", (320, 100), (190, -490), "Send", 32),
            btn("alert_button_cancel", "btn_cancel.png", (320, 100), (-190, -490), "Cancel",
                32),
        ]),
    ]), {
        "duration": 24,
        "animations": [{"name": "alert_show", "start": 0, "end": 10},
                       {"name": "alert_hide", "start": 12, "end": 20}],
        "tracks": [
            {"node": "alert_panel", "property": "opacity", "keyframes": [
                {"frame": 0, "value": 0}, {"frame": 8, "value": 255},
                {"frame": 12, "value": 255}, {"frame": 20, "value": 0}]},
            {"node": "alert_panel", "property": "scaleX", "keyframes": [
                {"frame": 0, "value": 0.8}, {"frame": 10, "value": 1.0},
                {"frame": 12, "value": 1.0}, {"frame": 20, "value": 0.85}]},
            {"node": "alert_panel", "property": "scaleY", "keyframes": [
                {"frame": 0, "value": 0.8}, {"frame": 10, "value": 1.0},
                {"frame": 12, "value": 1.0}, {"frame": 20, "value": 0.85}]},
        ],
    })


if __name__ == "__main__":
    os.makedirs(MATERIAL, exist_ok=True)
    sky_background()
    ribbon()
    shop_art()
    history_art()
    setting_art()
    share_alert_art()
    shop_layouts()
    history_layouts()
    setting_layouts()
    share_alert_layout()
