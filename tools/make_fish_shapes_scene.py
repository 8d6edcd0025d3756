#!/usr/bin/env python3
"""Writes content/scenes/cap3game2.json and content/templates/FishShapesFish.json: every
fish kind of the template carries every shape, which is too repetitive to keep by hand."""
import json
import pathlib

from make_fish_shapes_art import FISH_H, FISH_W, SHAPE_CENTRES

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICS = "Games/FishShapes/"
TEMPLATE = "FishShapesFish"

# The order here is the order of the kinds and of the shapes in the game.
KINDS = [("Classic", "classic"), ("Long", "long"), ("Angel", "angel"), ("Puffer", "puffer"), ("Goldfish", "goldfish")]
# object name, picture, voice clip (tools/voices/FishShapes.txt)
SHAPES = [("Circle", "circle", "cerc"), ("Square", "square", "patrat"), ("Triangle", "triangle", "triunghi"),
          ("Star", "star", "stea"), ("Heart", "heart", "inima")]
FISH_TAP_BOX = [3.2, 2.2]
# Six places for five fish, so the picture changes from question to question.
PLACES = [(-6.2, 1.7), (0.0, 2.0), (6.2, 1.7), (-6.2, -1.6), (0.0, -1.3), (6.2, -1.6)]
# The listen-again button stands on the sand, between the fish and the bottom edge.
LISTEN_AT = (0.0, -4.15)
LISTEN_RADIUS = 1.1


def sprite(picture, layer, order=0):
    return {"type": "SpriteRenderer", "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}


def shape_offset(pic):
    # 100 px a unit; the picture's y runs down.
    cx, cy = SHAPE_CENTRES[pic]
    return [round((cx - FISH_W / 2) / 100, 3), round((FISH_H / 2 - cy) / 100, 3), 0]


def kind(name, pic, first):
    root = "Fish/%s/fish/Shapes/" % name
    shapes = {"name": "Shapes", "position": shape_offset(pic),
              "components": [{"type": "ObjectSequence", "fields": {"children": [root + s for s, _, _ in SHAPES]}}],
              "children": [{"name": s, "active": i == 0, "components": [sprite(PICS + "shape_%s.svg" % p, "foreground2", 2)]}
                           for i, (s, p, _) in enumerate(SHAPES)]}
    fish = {"name": "fish",
            "components": [sprite(PICS + "fish_%s.svg" % pic, "foreground2", 0),
                           {"type": "BoxCollider2D", "fields": {"size": FISH_TAP_BOX}}],
            "children": [shapes]}
    o = {"name": name, "children": [fish]}
    if not first:
        o["active"] = False
    return o


def template():
    return {"name": "Fish",
            "components": [{"type": "Fish", "fields": {"children": ["Fish/%s" % n for n, _ in KINDS]}}],
            "children": [kind(n, p, i == 0) for i, (n, p) in enumerate(KINDS)]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#5CC8E8"}},
                        {"type": "OSKCam"}]},
        {"name": "Background", "components": [sprite("Capitol/bg3.svg", "Background")]},
        {"name": "Places", "children": [{"name": "Place%d" % (i + 1), "position": [x, y, 0]}
                                        for i, (x, y) in enumerate(PLACES)]},
        {"name": "Listen", "position": [LISTEN_AT[0], LISTEN_AT[1], 0],
         "components": [{"type": "CircleCollider2D", "fields": {"radius": LISTEN_RADIUS}}],
         "children": [{"name": "Plate", "components": [sprite(PICS + "listen.svg", "foreground6", 0)]},
                      {"name": "Loudspeaker", "scale": [1.15, 1.15, 1],
                       "components": [sprite("emoji:🔊", "foreground6", 1)]}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "FishGeometricShapeGame", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_clips": ["Voices/FishShapes/%s" % v for _, _, v in SHAPES],
            "relistenButton": "Listen",
            "_fishColoredSprites": [PICS + "fish_%s_coloured.svg" % p for _, p in KINDS],
            "_fishSpawnPositions": ["Places/Place%d" % (i + 1) for i in range(len(PLACES))],
            "_fishPrefab": TEMPLATE,
            "_fishCount": 5,
        }}]},
    ]}


def write(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    write(ROOT / "content/scenes/cap3game2.json", scene())
    write(ROOT / ("content/templates/%s.json" % TEMPLATE), template())
