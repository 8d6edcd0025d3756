#!/usr/bin/env python3
"""Writes content/scenes/cap4game3.json: every vase holds every flower (hidden) and every
circle every flower, which is too repetitive to keep by hand."""
import json
import pathlib

FLOWERS = [("Tulip", "🌷"), ("Rose", "🌹"), ("Sunflower", "🌻"), ("Daisy", "🌼"),
           ("Hibiscus", "🌺"), ("Blossom", "🌸")]
# Looks 0 and 1 go to the vases in even places, 2 and 3 to the others.
LOOKS = ["vase_round", "vase_tall", "vase_pot", "vase_jug"]
VASE_XS = [-6.3, -2.1, 2.1, 6.3]
VASE_Y = -0.35
VASE_SCALE = 1.3
# Where each flower waits, hidden, above its vase; the game moves a shown flower to its
# place in the bouquet.
FLOWER_SLOTS = [(-0.5, 1.25), (0.0, 1.75), (0.5, 1.25), (-0.28, 1.55), (0.28, 1.55), (0.0, 1.2)]
# The first, second and third flower of a vase: left, right, then high in the middle, far
# enough apart that none covers more than a quarter of another.
BOUQUET_PLACES = [(-0.62, 1.25), (0.62, 1.25), (0.0, 1.85)]
FLOWER_SCALE = 0.85
# The smiling sticker of a full vase, on its lower right edge, clear of every look's pattern.
SMILE_AT = (0.62, -0.62)
CIRCLE_Y = -3.75
CIRCLE_XS = [-6.25, -3.75, -1.25, 1.25, 3.75, 6.25]
CIRCLE_RADIUS = 0.9
CIRCLE_FLOWER_SCALE = 1.2
ART = "Games/FlowerVases/"


def sprite(name, picture, x, y, layer, scale=1.0, order=0, active=True):
    obj = {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
           "components": [{"type": "SpriteRenderer",
                           "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if not active:
        obj["active"] = False
    return obj


def vase(i, x):
    path = "Vases/Vase%d" % (i + 1)
    looks = [sprite("Look%d" % (k + 1), ART + look + ".svg", 0, 0, "foreground2") for k, look in enumerate(LOOKS)]
    flowers = [sprite(name, "emoji:" + glyph, fx, fy, "foreground1", FLOWER_SCALE, order=k, active=False)
               for k, ((name, glyph), (fx, fy)) in enumerate(zip(FLOWERS, FLOWER_SLOTS))]
    obj = {"name": "Vase%d" % (i + 1), "position": [x, VASE_Y, 0], "scale": [VASE_SCALE, VASE_SCALE, 1],
           "components": [{"type": "ObjectSequence",
                           "fields": {"children": [path + "/Look%d" % (k + 1) for k in range(len(LOOKS))]}}],
           "children": looks + [{"name": "Flowers", "children": flowers},
                                sprite("Smile", ART + "happy_face.svg", *SMILE_AT, "foreground3", active=False)]}
    row = {"elements": [path + "/Flowers/" + name for name, _ in FLOWERS]}
    return obj, row


def circle(i, x):
    path = "Circles/Circle%d" % (i + 1)
    kinds = [sprite(name, "emoji:" + glyph, 0, 0.05, "foreground4", CIRCLE_FLOWER_SCALE) for name, glyph in FLOWERS]
    return {"name": "Circle%d" % (i + 1), "position": [x, CIRCLE_Y, 0],
            "components": [{"type": "CircleCollider2D", "fields": {"radius": CIRCLE_RADIUS}},
                           {"type": "ObjectSequence", "fields": {"children": [path + "/" + n for n, _ in FLOWERS]}}],
            "children": [sprite("Disc", ART + "circle.svg", 0, 0, "foreground3")] + kinds}


def scene():
    vases = [vase(i, x) for i, x in enumerate(VASE_XS)]
    circles = [circle(i, x) for i, x in enumerate(CIRCLE_XS)]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#BFE6C8"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg4.svg", 0, 0, "Background"),
        sprite("Shelf", ART + "shelf.svg", 0, VASE_Y - 1.45, "foreground"),
        {"name": "Vases", "children": [v for v, _ in vases]},
        {"name": "Circles", "children": circles},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "FlowersDisplay", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "vases": ["Vases/" + v["name"] for v, _ in vases],
            "flowerCircles": ["Circles/" + c["name"] for c in circles],
            "flowersInVases": [row for _, row in vases],
            "bouquetPlaces": [[x, y, 0] for x, y in BOUQUET_PLACES],
            "finishedMarks": ["Vases/" + v["name"] + "/Smile" for v, _ in vases],
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap4game3.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
