#!/usr/bin/env python3
"""Writes content/scenes/cap4game2.json: every trash place holds all twenty items (paper,
plastic, glass, in that order), which is too repetitive to keep by hand."""
import json
import pathlib

# The bin names are part of the names of their items.
PAPER = [("Newspaper", "📰"), ("RolledNewspaper", "🗞️"), ("Box", "📦"), ("Page", "📄"),
         ("Envelope", "✉️"), ("Notebook", "📒"), ("Roll", "🧻")]
PLASTIC = [("Bottle", "🧴"), ("Cup", "🥤"), ("Bucket", "🪣"), ("Bag", "🛍️"),
           ("Toothbrush", "🪥"), ("BabyBottle", "🍼"), ("YoYo", "🪀"), ("Sponge", "🧽")]
GLASS = [("Bottle", "🍾"), ("Jar", "🫙"), ("MilkGlass", "🥛"), ("PouringGlass", "🫗"), ("TestTube", "🧪")]
ITEMS = [("Paper" + n, g) for n, g in PAPER] + [("Plastic" + n, g) for n, g in PLASTIC] + \
        [("Glass" + n, g) for n, g in GLASS]
assert len(ITEMS) == 20

BINS = [("Paper", "paper", "📰", -5.2), ("Plastic", "plastic", "🧴", 0.0), ("Glass", "glass", "🍾", 5.2)]
BIN_Y = 1.2
BIN_SIZE = [2.8, 3.4]
SYMBOL_Y = -0.38  # the white disc on the bin's front
PLACE_Y = -3.4
PLACE_XS = [-7.5, -4.5, -1.5, 1.5, 4.5, 7.5]
ITEM_SCALE = 1.3
PLACE_RADIUS = 1.0


def sprite(name, picture, x, y, layer, scale=1.0, order=0):
    fields = {"sprite": picture, "sortingLayerName": layer}
    if order:
        fields["sortingOrder"] = order
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer", "fields": fields}]}


def place(i, x):
    name = "Place%d" % (i + 1)
    items = [sprite(n, "emoji:" + g, 0, 0, "foreground3", ITEM_SCALE) for n, g in ITEMS]
    return {"name": name, "position": [x, PLACE_Y, 0],
            "components": [{"type": "ObjectSequence",
                            "fields": {"children": ["Trash/Places/%s/%s" % (name, n) for n, _ in ITEMS]}}],
            "children": items}


def trash_bin(name, look, symbol, x):
    return {"name": name, "position": [x, BIN_Y, 0],
            "components": [{"type": "BoxCollider2D", "fields": {"size": BIN_SIZE}},
                           {"type": "SpriteRenderer",
                            "fields": {"sprite": "Games/SortTheTrash/bin_%s.svg" % look, "sortingLayerName": "foreground1"}}],
            "children": [sprite("Symbol", "emoji:" + symbol, 0, SYMBOL_Y, "foreground2", 0.95)]}


def scene():
    places = [place(i, x) for i, x in enumerate(PLACE_XS)]
    circles = [sprite("Circle%d" % (i + 1), "Games/SortTheTrash/ring.svg", x, PLACE_Y, "foreground2")
               for i, x in enumerate(PLACE_XS)]
    for c in circles:
        c["active"] = False
    bins = [trash_bin(*b) for b in BINS]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#BFE6FF"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg4.svg", 0, 0, "Background"),
        sprite("Ground", "Games/SortTheTrash/ground.svg", 0, PLACE_Y - 0.05, "foreground"),
        {"name": "Bins", "children": bins},
        {"name": "Trash", "children": [{"name": "Circles", "children": circles},
                                       {"name": "Places", "children": places}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "CollectTrash", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "trashSequences": ["Trash/Places/" + p["name"] for p in places],
            "trashCircles": ["Trash/Circles/" + c["name"] for c in circles],
            "trashCans": ["Bins/" + b["name"] for b in bins],
            "trashMoveSpeed": 0.5,
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap4game2.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
