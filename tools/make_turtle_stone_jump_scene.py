#!/usr/bin/env python3
"""Writes content/scenes/cap3game3.json: every stone holds every stone look and every sign
every sign (the star first), which is too repetitive to keep by hand."""
import json
import pathlib

PICS = "Games/TurtleStoneJump/"
STONE_LOOKS = [("Grey", "stone_grey.svg"), ("Brown", "stone_brown.svg"), ("Mossy", "stone_mossy.svg")]
# The star is the right sign; it must stay first.
SIGNS = [("Star", "⭐"), ("Lightning", "⚡"), ("Moon", "🌙"), ("Fire", "🔥"), ("Swirl", "🌀")]
STONE_XS = [-5.2, -2.6, 0.0, 2.6, 5.2]
STONE_Y = -2.05
SIGN_Y = -1.4      # where the turtle's feet land on a stone
SIGN_LIFT = 0.7    # the sign stands on the stone, above the turtle's landing point
SIGN_SCALE = 1.15
SIGN_RADIUS = 0.9
BANK_Y = -2.3
START = [-7.9, -0.75, 0]
END = [7.9, -0.75, 0]
TURTLE_SCALE = 1.5


def sprite(name, picture, x, y, layer, scale=(1.0, 1.0), order=0, children=None, active=True):
    o = {"name": name, "position": [x, y, 0], "scale": [scale[0], scale[1], 1],
         "components": [{"type": "SpriteRenderer",
                         "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def stone(i, x):
    name = "Stone%d" % (i + 1)
    return {"name": name, "position": [x, STONE_Y, 0],
            "components": [{"type": "ObjectSequence",
                            "fields": {"children": ["River/Stones/%s/%s" % (name, look) for look, _ in STONE_LOOKS]}}],
            "children": [sprite(look, PICS + pic, 0, 0, "foreground2", (1.1, 1.1)) for look, pic in STONE_LOOKS]}


def sign(i, x):
    name = "Sign%d" % (i + 1)
    return {"name": name, "position": [x, SIGN_Y, 0],
            "components": [{"type": "CircleCollider2D", "fields": {"radius": SIGN_RADIUS, "offset": [0, SIGN_LIFT]}},
                           {"type": "ObjectSequence",
                            "fields": {"children": ["River/Signs/%s/%s" % (name, kind) for kind, _ in SIGNS]}}],
            "children": [sprite(kind, "emoji:" + glyph, 0, SIGN_LIFT, "foreground4", (SIGN_SCALE, SIGN_SCALE))
                         for kind, glyph in SIGNS]}


def face(name, badge):
    # The turtle's feet are at its position; it looks towards the far bank.
    body = sprite("Body", "emoji:🐢", 0, 0.55, "foreground5", (-TURTLE_SCALE, TURTLE_SCALE))
    kids = [body]
    if badge:
        kids.append(sprite("Face", "emoji:" + badge, 0.55, 1.55, "foreground6", (0.7, 0.7)))
    return {"name": name, "children": kids}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#5CC8E8"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg3.svg", 0, 0, "Background"),
        {"name": "River", "children": [
            sprite("Water", PICS + "water.svg", 0, -2.2, "foreground1"),
            sprite("LeftBank", PICS + "bank_left.svg", -7.8, BANK_Y, "foreground1", order=1),
            sprite("RightBank", PICS + "bank_right.svg", 7.8, BANK_Y, "foreground1", order=1),
            {"name": "Stones", "children": [stone(i, x) for i, x in enumerate(STONE_XS)]},
            {"name": "Signs", "children": [sign(i, x) for i, x in enumerate(STONE_XS)]},
            {"name": "EndPoint", "position": END,
             "children": [sprite("Flag", PICS + "flag.svg", 0.9, 0.9, "foreground3")]},
        ]},
        {"name": "Turtle", "position": START,
         "components": [{"type": "ObjectSequence",
                         "fields": {"children": ["Turtle/Normal", "Turtle/Happy", "Turtle/Sad"]}}],
         "children": [face("Normal", None), face("Happy", "😊"), face("Sad", "😢")]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "TurtleStoneJump", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "turtle": "Turtle",
            "stones": ["River/Stones/Stone%d" % (i + 1) for i in range(len(STONE_XS))],
            "signs": ["River/Signs/Sign%d" % (i + 1) for i in range(len(STONE_XS))],
            "endPoint": "River/EndPoint",
            "chanceForGoodSign": 0.4,
            "jumpPower": 1,
            "turtleJumpSpeed": 0.3,
            "toAsk": 3,
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap3game3.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
