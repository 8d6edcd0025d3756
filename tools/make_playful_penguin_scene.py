#!/usr/bin/env python3
"""Writes content/scenes/cap1game3.json: the penguin and each igloo hold every item of the
game (in item order), which is too repetitive to keep by hand."""
import json
import pathlib

# In item order: items 2k and 2k + 1 belong together. Each item's voice is
# Voices/PlayfulPenguin/<voice> (tools/voices/PlayfulPenguin.txt).
ITEMS = [("Gloves", "🧤", "manusi"), ("Hand", "✋", "mana"),
         ("Snowman", "⛄", "om_de_zapada"), ("Carrot", "🥕", "morcov"),
         ("Socks", "🧦", "sosete"), ("Foot", "🦶", "picior"),
         ("Bear", "🐻", "urs"), ("Honey", "🍯", "miere")]
ART = "Games/PlayfulPenguin/"

PENGUIN_Y = 3.0
PENGUIN_FIGURE = (-1.5, 0.0, 1.8)       # x, y, scale in the penguin
BUBBLE = (1.35, 0.05)                   # the item's plate beside the penguin
PENGUIN_ITEM_SCALE = 1.3
IGLOO_Y = -3.0
IGLOO_XS = [-6.0, 0.0, 6.0]
IGLOO_ITEM = (0.0, -0.45, 1.3)          # in the doorway
IGLOO_COLLIDER = [4.1, 2.9]
LISTEN_RADIUS = 1.1                     # of the 220 px button, before its 0.73 scale
LISTEN_PENGUIN = (4.0, PENGUIN_Y)
LISTEN_BESIDE_IGLOO = (1.75, 1.6)       # from the igloo's place, over its right shoulder


def sprite(name, picture, x, y, layer, scale=1.0, order=0):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}


def items(x, y, scale):
    return {"name": "Items", "position": [x, y, 0], "children": [
        sprite(name, "emoji:" + glyph, 0, 0, "foreground3", scale) for name, glyph, _ in ITEMS]}


def sequence_of_items(path):
    return {"type": "ObjectSequence", "fields": {"children": [path + "/Items/" + name for name, _, _ in ITEMS]}}


def penguin():
    fx, fy, fs = PENGUIN_FIGURE
    bx, by = BUBBLE
    return {"name": "Penguin", "position": [0, PENGUIN_Y, 0],
            "components": [sequence_of_items("Penguin")],
            "children": [sprite("Figure", "emoji:🐧", fx, fy, "foreground2", fs),
                         sprite("Bubble", ART + "bubble.svg", bx, by, "foreground1"),
                         items(bx, by, PENGUIN_ITEM_SCALE)]}


def igloo(index, x):
    name = "Igloo%d" % index
    ix, iy, scale = IGLOO_ITEM
    return {"name": name, "position": [x, IGLOO_Y, 0],
            "components": [{"type": "BoxCollider2D", "fields": {"size": IGLOO_COLLIDER}},
                           sequence_of_items("Igloos/" + name)],
            "children": [sprite("House", ART + "igloo.svg", 0, 0, "foreground1"), items(ix, iy, scale)]}


def listen_button(name, x, y):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": ART + "listen.svg", "sortingLayerName": "foreground5"}},
                           {"type": "CircleCollider2D", "fields": {"radius": LISTEN_RADIUS}}]}


def scene():
    dx, dy = LISTEN_BESIDE_IGLOO
    listens = [listen_button("ForPenguin", *LISTEN_PENGUIN)]
    listens += [listen_button("ForIgloo%d" % (i + 1), x + dx, IGLOO_Y + dy) for i, x in enumerate(IGLOO_XS)]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#A8D8F8"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg1.svg", 0, 0, "Background"),
        penguin(),
        {"name": "Igloos", "children": [igloo(i + 1, x) for i, x in enumerate(IGLOO_XS)]},
        {"name": "Listen", "children": listens},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "ThePlayfulPinguin", "fields": {
            "_goodFXClip": "Sounds/good",
            "_badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_audioClips": ["Voices/PlayfulPenguin/" + voice for _, _, voice in ITEMS],
            "_grayScaleMaterial": "Sprites/OSKGrayScale",
            "_defaultMaterial": "Sprites/Default",
            "_pinguinIgloo": ["Penguin"] + ["Igloos/Igloo%d" % (i + 1) for i in range(len(IGLOO_XS))],
            "_listenButtons": ["Listen/" + b["name"] for b in listens],
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap1game3.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
