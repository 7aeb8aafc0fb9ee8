#!/usr/bin/env python3
"""Draws the art of the main screen's events as PNG files under assets/material/events/ (SVG built
with vorpel_art.py, rendered by rsvg-convert from librsvg2-bin) and writes their layouts: the UFO
channel csb/UFOch.csb and its pop-up csb/UFOch_popup.csb, the resident pop-up csb/chara_popup.csb,
the arrival pop-up csb/chara_popup_NEW.csb, the farewell pop-up csb/chara_popup_guest_exit.csb,
the grade-up layer csb/main_gradeup.csb and the comeback UFO csb/main_comeback.csb. Navy panels
with cream edges, gold ribbons and stars follow the loading screen and the share pop-up. Run
from the repository root:

    python3 tools/art/make_events_art.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vorpel_art as art  # noqa: E402

ART = os.path.join("assets", "material", "events")
CSB = os.path.join("assets", "csb")
DIGITS = "material/common/font/header_digits.fnt"
STAR_ICON = "material/common/header/icon_star.png"
INK = [20, 26, 74, 255]
CREAM = [255, 246, 216, 255]
PINK_TEXT = [255, 122, 200, 255]

JOBS = []


def draw(name, content):
    JOBS.append((content, os.path.join(ART, name + ".png")))


def texture(name):
    return f"material/events/{name}.png"


def write_layout(name, document):
    with open(os.path.join(CSB, name), "w", encoding="utf-8") as out:
        out.write(art.layout_json(document) + "\n")


# Drawings --------------------------------------------------------------------------------------

def panel(width, height, top, bottom, edge=art.CREAM, radius=48):
    return art.svg(
        width, height,
        f'<rect x="8" y="16" width="{width - 16}" height="{height - 22}" rx="{radius}" '
        f'fill="#000" opacity="0.3"/>'
        f'<rect x="8" y="8" width="{width - 16}" height="{height - 22}" rx="{radius}" '
        f'fill="url(#g)" stroke="{edge}" stroke-width="8"/>',
        art.linear_gradient("g", top, bottom))


def pill(width, height, top, bottom, edge=art.CREAM, body=""):
    r = (height - 14) / 2
    return art.svg(
        width, height,
        f'<rect x="4" y="10" width="{width - 8}" height="{height - 14}" rx="{r}" fill="#000" '
        f'opacity="0.25"/>'
        f'<rect x="4" y="4" width="{width - 8}" height="{height - 14}" rx="{r}" '
        f'fill="url(#g)" stroke="{edge}" stroke-width="4"/>' + body,
        art.linear_gradient("g", top, bottom))


def round_button(size, icon, top, bottom):
    r = size / 2
    return art.svg(
        size, size,
        f'<circle cx="{r}" cy="{r + 3}" r="{r - 4}" fill="#000" opacity="0.25"/>'
        f'<circle cx="{r}" cy="{r}" r="{r - 4}" fill="url(#g)" stroke="{art.CREAM}" '
        f'stroke-width="4"/>' + icon,
        art.linear_gradient("g", top, bottom))


def ufo(width, height, lights):
    """The UFO of the channel, the arrival and the comeback: a glass dome on a silver saucer."""
    cx = width / 2
    dome = (f'<ellipse cx="{cx}" cy="{height * 0.42}" rx="{width * 0.22}" ry="{height * 0.3}" '
            f'fill="url(#dome)" stroke="#ffffff" stroke-width="3"/>')
    saucer = (f'<ellipse cx="{cx}" cy="{height * 0.66}" rx="{width * 0.47}" '
              f'ry="{height * 0.18}" fill="url(#g)" stroke="{art.CREAM}" stroke-width="4"/>')
    rim = (f'<ellipse cx="{cx}" cy="{height * 0.72}" rx="{width * 0.34}" ry="{height * 0.07}" '
           f'fill="#4a4f86" opacity="0.6"/>')
    dots = "".join(
        f'<circle cx="{cx + width * 0.36 * math.cos(math.pi * (i + 0.5) / lights - math.pi):.1f}" '
        f'cy="{height * 0.66 - height * 0.1 * math.sin(math.pi * (i + 0.5) / lights):.1f}" '
        f'r="{width * 0.035:.1f}" fill="{art.GOLD}"/>' for i in range(lights))
    defs = (art.linear_gradient("g", "#e6eaff", "#7c84c4")
            + art.radial_gradient("dome", [(0, "#e9fbff", 1), (1, "#6fd8f0", 0.85)]))
    return art.svg(width, height, dome + saucer + rim + dots, defs)


def beam(width, height):
    """The UFO's light, fading from the saucer down."""
    defs = ('<linearGradient id="b" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff3b0" stop-opacity="0.75"/>'
            '<stop offset="1" stop-color="#fff3b0" stop-opacity="0.05"/></linearGradient>')
    return art.svg(
        width, height,
        f'<polygon points="{width * 0.3},0 {width * 0.7},0 {width},{height} 0,{height}" '
        f'fill="url(#b)"/>', defs)


def arrow(direction):
    tip, back = (18, 62) if direction < 0 else (62, 18)
    return round_button(
        80, f'<path d="M{back} 18 L{tip} 40 L{back} 62" fill="none" stroke="{art.CREAM}" '
        f'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
        "#5c8cff", "#2a3580")


def rays(size, colour, count=18, opacity=0.4):
    c = size / 2
    body = []
    for i in range(count):
        a = math.radians(i * 360 / count)
        b = math.radians(i * 360 / count + 360 / count / 2)
        body.append(f'<polygon points="{c},{c} {c + c * math.cos(a):.0f},{c + c * math.sin(a):.0f} '
                    f'{c + c * math.cos(b):.0f},{c + c * math.sin(b):.0f}" fill="{colour}" '
                    f'opacity="{opacity}"/>')
    return art.svg(size, size, "".join(body))


def drawings():
    draw("ufo_icon", ufo(132, 96, 3))
    draw("ufo_big", ufo(360, 240, 5))
    draw("ufo_beam", beam(240, 420))
    draw("ufo_off_badge", pill(150, 62, art.NAVY_LIGHT, art.NAVY))
    balloon = ('<path d="M22 6 h196 a16 16 0 0 1 16 16 v38 a16 16 0 0 1 -16 16 h-150 l-30 20 '
               'v-20 h-16 a16 16 0 0 1 -16 -16 v-38 a16 16 0 0 1 16 -16 z" fill="#fff" '
               f'stroke="{art.PINK}" stroke-width="5"/>')
    draw("ufo_baloon", art.svg(240, 100, balloon))
    draw("popup_frame", panel(760, 1080, art.NAVY_LIGHT, art.NAVY))
    draw("popup_frame_small", panel(720, 760, art.NAVY_LIGHT, art.NAVY))
    draw("name_ribbon", pill(460, 86, "#ffe680", art.GOLD_DARK,
                             body=art.star(44, 40, 15, "#fff7b0") + art.star(416, 40, 15,
                                                                               "#fff7b0")))
    draw("chara_window", art.svg(
        340, 300,
        '<rect x="4" y="4" width="332" height="292" rx="36" fill="url(#w)" stroke="#fff7b0" '
        'stroke-width="4"/>',
        art.radial_gradient("w", [(0, "#5a66c0", 1), (1, "#1d2460", 1)], cx="50%", cy="60%")))
    draw("chara_window_little", art.svg(
        180, 180,
        '<circle cx="90" cy="90" r="86" fill="url(#w)" stroke="#fff7b0" stroke-width="4"/>',
        art.radial_gradient("w", [(0, "#3b4596", 1), (1, "#141a4a", 1)], cx="50%", cy="55%")))
    draw("badge_slot", art.svg(
        112, 112, '<circle cx="56" cy="56" r="50" fill="#0e1238" stroke="#ffd54a" '
        'stroke-width="4" opacity="0.9"/>'))
    draw("popup_line", art.svg(600, 8, f'<rect x="0" y="2" width="600" height="4" rx="2" '
                                       f'fill="{art.GOLD}" opacity="0.7"/>'))
    draw("btn_levelup", pill(320, 112, "#ffe680", art.GOLD_DARK))
    draw("btn_ok", pill(300, 100, "#5fd38d", "#22995a"))
    draw("btn_close_bar", pill(300, 100, "#ff7a8a", "#d6384f"))
    cross = ('<path d="M30 30 l32 32 M62 30 l-32 32" stroke="#fff" stroke-width="10" '
             'stroke-linecap="round"/>')
    draw("btn_close_round", round_button(92, cross, "#ff7a8a", "#d6384f"))
    camera = ('<rect x="22" y="34" width="52" height="36" rx="8" fill="#fff"/>'
              '<rect x="36" y="26" width="22" height="12" rx="4" fill="#fff"/>'
              '<circle cx="48" cy="52" r="11" fill="#2a3580"/>')
    draw("btn_share", round_button(96, camera, "#ff9ad6", "#d8459a"))
    draw("arrow_left", arrow(-1))
    draw("arrow_right", arrow(1))
    draw("guest_tag", pill(150, 56, "#ff9ad6", "#d8459a"))
    draw("levelup_flash", rays(520, "#fff3b0"))
    draw("gradeup_rays", rays(1100, "#ffe27a", 24, opacity=0.16))
    draw("comeback_plate", pill(420, 96, art.NAVY_LIGHT, art.NAVY, edge=art.GOLD,
                                body=art.star(52, 44, 24, art.GOLD)))


# Layout pieces ---------------------------------------------------------------------------------

def image(name, tex, position, anchor=(0.5, 0.5), **fields):
    node = {"type": "ImageView", "name": name, "texture": tex, "anchor": list(anchor),
            "position": list(position)}
    node.update(fields)
    return node


def text(name, value, size, position, colour=INK, area=None, h="center", v="center",
         anchor=(0.5, 0.5), **fields):
    node = {"type": "Text", "name": name, "text": value, "fontSize": size,
            "textColor": list(colour), "hAlign": h, "vAlign": v, "anchor": list(anchor),
            "position": list(position)}
    if area:
        node["areaSize"] = list(area)
    node.update(fields)
    return node


def button(name, tex, size, position, children=(), **fields):
    node = {"type": "Button", "name": name, "normal": tex, "pressed": tex, "size": list(size),
            "anchor": [0.5, 0.5], "position": list(position), "pressedAction": True}
    if children:
        node["children"] = list(children)
    node.update(fields)
    return node


def label_button(name, tex, size, position, label):
    return button(name, tex, size, position,
                  [text(name + "_label", label, 34, (size[0] / 2, size[1] / 2 + 4), CREAM,
                        area=(size[0] - 20, size[1] - 20))])


def dimmer(name="chara_popup_mask", opacity=170):
    return {"type": "Layout", "name": name, "size": [960, 1704], "touchEnabled": True,
            "backgroundColorType": "solid", "backgroundColor": [6, 8, 28],
            "backgroundOpacity": opacity}


def placeholder(name, position):
    return {"type": "Node", "name": name, "position": list(position)}


def pop_in_out(node, first, prefix="chara_popup"):
    """Scale-and-fade in over 12 frames from `first`, and out 12 frames later. The panel is whole
    again on the frame after the out animation, so animations placed later in the timeline (which
    the tracks also reach) show it as it is."""
    start, end = first, first + 12
    out_start, out_end = first + 20, first + 32
    animations = [{"name": f"{prefix}_in", "start": start, "end": end},
                  {"name": f"{prefix}_out", "start": out_start, "end": out_end}]
    tracks = []
    for prop in ("scaleX", "scaleY"):
        tracks.append({"node": node, "property": prop, "keyframes": [
            {"frame": start, "value": 0.8}, {"frame": start + 8, "value": 1.04},
            {"frame": end, "value": 1.0}, {"frame": out_start, "value": 1.0},
            {"frame": out_end, "value": 0.8, "tween": False},
            {"frame": out_end + 1, "value": 1.0}]})
    tracks.append({"node": node, "property": "opacity", "keyframes": [
        {"frame": start, "value": 0}, {"frame": start + 6, "value": 255},
        {"frame": out_start, "value": 255}, {"frame": out_end, "value": 0, "tween": False},
        {"frame": out_end + 1, "value": 255}]})
    return animations, tracks


# Layouts ---------------------------------------------------------------------------------------

def ufo_channel():
    off = {"type": "Node", "name": "UFOch_off", "position": [0, -70], "children": [
        image("ufoch_off_badge", texture("ufo_off_badge"), (0, 0)),
        text("ufoch_countdown", "60", 30, (-24, 4), CREAM, area=(70, 40), h="right"),
        text("ufoch_unit", "min", 22, (42, 2), [255, 213, 74, 255], area=(46, 36), h="left"),
    ]}
    balloon = image("ufoch_baloon", texture("ufo_baloon"), (150, 60), visible=False, children=[
        text("ufoch_baloon_text", "Watch a video\nfor a FEVER!", 22, (126, 60), INK,
             area=(200, 64))])
    icon = button("ufoch_icon", texture("ufo_icon"), (132, 96), (0, 0))
    root = {"type": "Node", "name": "UFOch_content", "children": [off, icon, balloon]}
    timeline = {"animations": [{"name": "UFOch_on", "start": 0, "end": 119}], "tracks": [
        {"node": "ufoch_icon", "property": "position", "keyframes": [
            {"frame": 0, "value": [0, 0]}, {"frame": 60, "value": [0, 14]},
            {"frame": 119, "value": [0, 0]}]},
        {"node": "ufoch_icon", "property": "rotation", "keyframes": [
            {"frame": 0, "value": -4}, {"frame": 60, "value": 4}, {"frame": 119, "value": -4}]},
        {"node": "ufoch_baloon", "property": "scaleX", "keyframes": [
            {"frame": 0, "value": 1.0}, {"frame": 30, "value": 1.06},
            {"frame": 60, "value": 1.0}]},
        {"node": "ufoch_baloon", "property": "scaleY", "keyframes": [
            {"frame": 0, "value": 1.0}, {"frame": 30, "value": 1.06},
            {"frame": 60, "value": 1.0}]},
    ]}
    return {"root": root, "timeline": timeline}


def ufo_popup():
    body = {"type": "Node", "name": "UFOch_popup_panel", "size": [720, 760],
            "anchor": [0.5, 0.5], "position": [480, 960], "children": [
                image("UFOch_popup_frame", texture("popup_frame_small"), (360, 380)),
                image("UFOch_popup_title", texture("name_ribbon"), (360, 716), children=[
                    text("UFOch_popup_title_text", "UFO Channel", 34, (230, 46),
                         [74, 42, 20, 255], area=(320, 56))]),
                image("UFOch_popup_beam", texture("ufo_beam"), (360, 330), scale=0.8,
                      opacity=160),
                image("UFOch_popup_ufo", texture("ufo_big"), (360, 500)),
                text("UFOch_popup_text", "Watch a short video and your\nresidents start a "
                     "FEVER:\nstars pour in much faster!", 30, (360, 290), CREAM,
                     area=(600, 150)),
                label_button("UFOch_popup_btn_ok", texture("btn_ok"), (300, 100), (200, 110),
                             "Watch"),
                label_button("UFOch_popup_btn_close", texture("btn_close_bar"), (300, 100),
                             (520, 110), "Later"),
            ]}
    root = {"type": "Node", "name": "UFOch_popup_root", "size": [960, 1704],
            "children": [dimmer("UFOch_popup_mask"), body]}
    animations, tracks = pop_in_out("UFOch_popup_panel", 0, "UFOch_popup")
    tracks.append({"node": "UFOch_popup_ufo", "property": "position", "keyframes": [
        {"frame": 0, "value": [360, 560]}, {"frame": 12, "value": [360, 500]}]})
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def badge_slots(y):
    slots = []
    for i in range(4):
        slots.append({"type": "Node", "name": f"item_sample_{i + 1:02d}", "size": [112, 112],
                      "anchor": [0.5, 0.5], "position": [170 + i * 140, y], "children": [
                          image("badge_slot", texture("badge_slot"), (56, 56)),
                          image("badge_sample", "material/badge/badge_001_01.png", (56, 60),
                                scale=0.8),
                          {"type": "TextBMFont", "name": "text_digital", "fntFile": DIGITS,
                           "text": "×2", "anchor": [0.5, 0.5], "position": [56, 22],
                           "scale": 0.7},
                      ]})
    return slots


def chara_card(name, little=False):
    """The pop-up panel shared by the resident, arrival and farewell pop-ups."""
    children = [
        image("chara_popup_frame", texture("popup_frame"), (380, 540)),
        image("chara_name_ribbon", texture("name_ribbon"), (380, 1020), children=[
            text("chara_name", "", 36, (230, 46), [74, 42, 20, 255], area=(330, 56))]),
        text("chara_gender", "", 26, (380, 950), [120, 190, 255, 255], area=(300, 36)),
        image("chara_window", texture("chara_window"), (380, 770)),
        {"type": "Layout", "name": "chara_mask", "size": [332, 292], "clipping": True,
         "anchor": [0.5, 0.5], "position": [380, 770], "touchEnabled": True,
         "children": [placeholder("chara_sample", (94, 40))]},
        text("chara_level", "Lv.1", 30, (380, 560), [255, 213, 74, 255], area=(300, 40)),
        image("icon_star_0", STAR_ICON, (250, 515), scale=0.8),
        text("chara_getstar", "", 28, (380, 515), CREAM, area=(360, 40)),
        text("chara_description", "", 26, (380, 410), CREAM, area=(620, 120), v="top"),
        image("popup_line_0", texture("popup_line"), (380, 370), visible=False),
        text("chara_description_guest", "", 24, (380, 320), [255, 182, 230, 255],
             area=(620, 80), visible=False),
    ]
    if little:
        children += [
            image("chara_window_little", texture("chara_window_little"), (380, 770)),
            {"type": "Layout", "name": "chara_mask_little", "size": [172, 172],
             "clipping": True, "anchor": [0.5, 0.5], "position": [380, 770],
             "children": [{"type": "Node", "name": "chara_sample_little",
                           "position": [57, 10], "scale": 0.4}]},
        ]
    return {"type": "Node", "name": name, "size": [760, 1080], "anchor": [0.5, 0.5],
            "position": [480, 930], "children": children}


def guest_tags(card):
    card["children"] += [
        image("icon_guest", texture("guest_tag"), (140, 950), visible=False, children=[
            text("icon_guest_text", "GUEST", 24, (75, 32), CREAM, area=(130, 36))]),
    ]


def chara_popup():
    card = chara_card("chara_popup")
    guest_tags(card)
    price_box = {"type": "Node", "name": "star_price_box", "size": [210, 56],
                 "anchor": [0.5, 0.5], "position": [160, 40], "children": [
                     image("star_price_icon", STAR_ICON, (75, 28), scale=0.7),
                     {"type": "TextBMFont", "name": "star_price", "fntFile": DIGITS,
                      "text": "0", "anchor": [0, 0.5], "position": [111, 28], "scale": 0.8}]}
    card["children"] += [
        text("chara_usually", "Lives on your planet", 22, (380, 600),
             [160, 170, 230, 255], area=(400, 30)),
        text("emergence_condition", "", 22, (380, 600), [160, 170, 230, 255],
             area=(600, 30), visible=False),
    ] + badge_slots(250) + [
        button("popup_btn_Levelup", texture("btn_levelup"), (320, 112), (380, 110), [
            text("popup_btn_Levelup_label", "Level up", 30, (160, 80), [74, 42, 20, 255],
                 area=(280, 40)),
            price_box]),
        button("popup_btn_close", texture("btn_close_round"), (92, 92), (716, 1030)),
        label_button("popup_btn_close_0", texture("btn_close_bar"), (300, 100), (380, 110),
                     "Close"),
        button("btn_share", texture("btn_share"), (96, 96), (640, 110)),
        button("scroll_left", texture("arrow_left"), (80, 80), (90, 770)),
        button("scroll_right", texture("arrow_right"), (80, 80), (670, 770)),
        image("levelup_flash", texture("levelup_flash"), (380, 770), opacity=0, scale=0.4),
        text("levelup_text", "LEVEL UP!", 56, (380, 900), [255, 213, 74, 255],
             area=(500, 70), opacity=0),
    ]
    root = {"type": "Node", "name": "chara_popup_root", "size": [960, 1704],
            "children": [dimmer(), card]}
    animations, tracks = pop_in_out("chara_popup", 0)
    animations.append({"name": "levelup", "start": 40, "end": 90})
    tracks += [
        {"node": "levelup_flash", "property": "opacity", "keyframes": [
            {"frame": 40, "value": 0}, {"frame": 46, "value": 255}, {"frame": 90, "value": 0}]},
        {"node": "levelup_flash", "property": "scaleX", "keyframes": [
            {"frame": 40, "value": 0.4}, {"frame": 90, "value": 1.2}]},
        {"node": "levelup_flash", "property": "scaleY", "keyframes": [
            {"frame": 40, "value": 0.4}, {"frame": 90, "value": 1.2}]},
        {"node": "levelup_flash", "property": "rotation", "keyframes": [
            {"frame": 40, "value": 0}, {"frame": 90, "value": 40}]},
        {"node": "levelup_text", "property": "opacity", "keyframes": [
            {"frame": 40, "value": 0}, {"frame": 46, "value": 255}, {"frame": 80, "value": 255},
            {"frame": 90, "value": 0}]},
        {"node": "levelup_text", "property": "position", "keyframes": [
            {"frame": 40, "value": [380, 860]}, {"frame": 90, "value": [380, 920]}]},
    ]
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def new_chara_popup():
    card = chara_card("chara_popup_new_card", little=True)
    guest_tags(card)
    card["children"] += [
        image("chara_guest", texture("guest_tag"), (140, 950), visible=False, children=[
            text("chara_guest_text", "GUEST", 24, (75, 32), CREAM, area=(130, 36))]),
        text("emergence_condition", "", 28, (380, 600), [255, 213, 74, 255], area=(600, 40)),
        label_button("popup_btn_close_0", texture("btn_close_bar"), (300, 100), (300, 120),
                     "Welcome!"),
        button("btn_share", texture("btn_share"), (96, 96), (560, 120)),
        # At 0.7 its words stay 21 units tall, readable on the smallest phones.
        image("share_baloon", "material/common/share/share_baloon.png", (590, 234),
              scale=0.7, children=[
                  text("share_baloon_text", "Share the news!", 30, (160, 66), INK,
                       area=(280, 50))]),
    ]
    ufo_group = {"type": "Node", "name": "chara_new_ufo", "position": [480, 1900], "children": [
        image("chara_new_beam", texture("ufo_beam"), (0, -260), opacity=0),
        image("chara_new_ufo_body", texture("ufo_big"), (0, 0))]}
    popup = {"type": "Node", "name": "chara_popup_new", "size": [960, 1704],
             "anchor": [0.5, 0.5], "position": [480, 852],
             "children": [ufo_group, card]}
    root = {"type": "Node", "name": "chara_popup_NEW_root", "size": [960, 1704],
            "children": [dimmer(), popup]}
    # The card's parts other than the small window wait for the wake-up: only the small frame
    # shows first, under the UFO's beam.
    hidden_first = ["chara_popup_frame", "chara_name_ribbon", "chara_gender", "chara_window",
                    "chara_mask", "chara_level", "icon_star_0", "chara_getstar",
                    "chara_description", "emergence_condition", "popup_btn_close_0",
                    "btn_share", "share_baloon"]
    tracks = [
        {"node": "chara_new_ufo", "property": "position", "keyframes": [
            {"frame": 0, "value": [480, 1900]}, {"frame": 90, "value": [480, 1240]},
            {"frame": 200, "value": [480, 1260]}, {"frame": 240, "value": [480, 1240]},
            {"frame": 260, "value": [480, 1250]}, {"frame": 300, "value": [480, 2000]}]},
        {"node": "chara_new_beam", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 100, "value": 0}, {"frame": 130, "value": 220},
            {"frame": 250, "value": 220}, {"frame": 270, "value": 0}]},
        {"node": "chara_window_little", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 130, "value": 0}, {"frame": 170, "value": 255},
            {"frame": 250, "value": 255}, {"frame": 280, "value": 0}]},
        {"node": "chara_mask_little", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 130, "value": 0}, {"frame": 170, "value": 255},
            {"frame": 250, "value": 255}, {"frame": 280, "value": 0}]},
    ]
    for part in hidden_first:
        tracks.append({"node": part, "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 250, "value": 0}, {"frame": 280, "value": 255},
            {"frame": 310, "value": 255}, {"frame": 330, "value": 0}]})
    tracks += [
        {"node": "chara_popup_new_card", "property": "scaleX", "keyframes": [
            {"frame": 250, "value": 0.8}, {"frame": 272, "value": 1.04},
            {"frame": 280, "value": 1.0}, {"frame": 310, "value": 1.0},
            {"frame": 330, "value": 0.8}]},
        {"node": "chara_popup_new_card", "property": "scaleY", "keyframes": [
            {"frame": 250, "value": 0.8}, {"frame": 272, "value": 1.04},
            {"frame": 280, "value": 1.0}, {"frame": 310, "value": 1.0},
            {"frame": 330, "value": 0.8}]},
        {"node": "chara_popup_new_card", "property": "opacity", "keyframes": [
            {"frame": 250, "value": 255}, {"frame": 310, "value": 255},
            {"frame": 330, "value": 0}]},
        {"node": "share_baloon", "property": "position", "keyframes": [
            {"frame": 281, "value": [590, 230]}, {"frame": 295, "value": [590, 244]},
            {"frame": 309, "value": [590, 230]}]},
    ]
    animations = [{"name": "chara_new_start", "start": 0, "end": 249},
                  {"name": "chara_new_popup", "start": 250, "end": 280},
                  {"name": "chara_new_loop", "start": 281, "end": 309},
                  {"name": "chara_new_out", "start": 310, "end": 330}]
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def guest_exit_popup():
    card = chara_card("chara_popup")
    card["children"] += [
        text("chara_farewell_title", "See you again!", 34, (380, 640), [255, 213, 74, 255],
             area=(600, 44)),
        label_button("popup_btn_close_0", texture("btn_close_bar"), (300, 100), (300, 120),
                     "Goodbye"),
        button("btn_share", texture("btn_share"), (96, 96), (560, 120)),
    ]
    for hidden in ("chara_level", "icon_star_0", "chara_getstar"):
        for child in card["children"]:
            if child["name"] == hidden:
                child["visible"] = False
    root = {"type": "Node", "name": "chara_popup_guest_exit_root", "size": [960, 1704],
            "children": [dimmer(), card]}
    animations, tracks = pop_in_out("chara_popup", 0)
    animations.append({"name": "popup_loop", "start": 40, "end": 100})
    tracks.append({"node": "chara_farewell_title", "property": "position", "keyframes": [
        {"frame": 40, "value": [380, 640]}, {"frame": 70, "value": [380, 652]},
        {"frame": 100, "value": [380, 640]}]})
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def gradeup():
    children = [
        # A light veil: the new planet is what the player looks at.
        dimmer("gradeup_mask", 70),
        image("gradeup_rays", texture("gradeup_rays"), (480, 980), opacity=0),
        image("gradeup_ribbon", texture("name_ribbon"), (480, 1140), scale=1.4, children=[
            text("gradeup_title", "Your planet grew!", 34, (230, 46), [74, 42, 20, 255],
                 area=(360, 56))]),
        text("planet_description", "", 30, (480, 620), CREAM, area=(800, 120)),
        label_button("btn_ok", texture("btn_ok"), (300, 100), (330, 420), "OK"),
        button("btn_share", texture("btn_share"), (96, 96), (640, 420)),
        # Drawn at 0.7 so its words stay 21 units tall, readable on the smallest phones.
        image("share_baloon", "material/common/share/share_baloon.png", (690, 510),
              scale=0.7, children=[
                  text("share_baloon_text", "Share for a FEVER!", 30, (160, 66), INK,
                       area=(290, 50))]),
    ]
    root = {"type": "Node", "name": "main_gradeup", "size": [960, 1704], "children": children}
    parts = ["gradeup_mask", "gradeup_ribbon", "planet_description", "btn_ok", "btn_share",
             "share_baloon"]
    tracks = [
        {"node": "gradeup_rays", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 125, "value": 0}, {"frame": 140, "value": 255},
            {"frame": 250, "value": 255}, {"frame": 270, "value": 0}]},
        {"node": "gradeup_rays", "property": "rotation", "keyframes": [
            {"frame": 125, "value": 0}, {"frame": 199, "value": 12},
            {"frame": 200, "value": 0}, {"frame": 249, "value": 12}]},
        {"node": "gradeup_ribbon", "property": "position", "keyframes": [
            {"frame": 0, "value": [480, 1900]}, {"frame": 30, "value": [480, 1140]}]},
    ]
    for part in parts:
        tracks.append({"node": part, "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 20, "value": 255}, {"frame": 250, "value": 255},
            {"frame": 270, "value": 0}]})
    animations = [{"name": "gradeup", "start": 0, "end": 199},
                  {"name": "gradeup_loop", "start": 200, "end": 249},
                  {"name": "gradeuo_out", "start": 250, "end": 270}]
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def comeback():
    # The plate's size is the frame the amount keeps to.
    plate = image("comeback_plate", texture("comeback_plate"), (0, -200), size=[420, 96],
                  children=[{"type": "TextBMFont", "name": "star_degital", "fntFile": DIGITS,
                             "text": "0", "anchor": [0, 0.5], "position": [100, 50]}])
    ufo_group = {"type": "Node", "name": "comeback_ufo", "position": [480, 2000], "children": [
        image("comeback_beam", texture("ufo_beam"), (0, -240), opacity=0),
        image("comeback_ufo_body", texture("ufo_big"), (0, 0)),
        text("comeback_text", "While you were away", 30, (0, -120), CREAM, area=(500, 40)),
        plate]}
    root = {"type": "Node", "name": "comeback_animation", "size": [960, 1704],
            "children": [ufo_group]}
    tracks = [
        {"node": "comeback_ufo", "property": "position", "keyframes": [
            {"frame": 0, "value": [480, 2000]}, {"frame": 20, "value": [480, 1240]},
            {"frame": 45, "value": [480, 1270]}, {"frame": 70, "value": [480, 1250]},
            {"frame": 71, "value": [480, 1250]}, {"frame": 110, "value": [480, 2100]}]},
        {"node": "comeback_beam", "property": "opacity", "keyframes": [
            {"frame": 0, "value": 0}, {"frame": 20, "value": 0}, {"frame": 35, "value": 200},
            {"frame": 71, "value": 200}, {"frame": 85, "value": 0}]},
    ]
    animations = [{"name": "comeback_in", "start": 0, "end": 70},
                  {"name": "comeback_out", "start": 71, "end": 110}]
    return {"root": root, "timeline": {"animations": animations, "tracks": tracks}}


def layouts():
    write_layout("UFOch.csb", ufo_channel())
    write_layout("UFOch_popup.csb", ufo_popup())
    write_layout("chara_popup.csb", chara_popup())
    write_layout("chara_popup_NEW.csb", new_chara_popup())
    write_layout("chara_popup_guest_exit.csb", guest_exit_popup())
    write_layout("main_gradeup.csb", gradeup())
    write_layout("main_comeback.csb", comeback())


if __name__ == "__main__":
    drawings()
    art.render_all(JOBS)
    layouts()
