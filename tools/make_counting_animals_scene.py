#!/usr/bin/env python3
"""Writes content/scenes/cap2game1.json and the animal template content/templates/CountingAnimal.json
from one layout: three places in a row for the animals, and a column of number cards that
come in from the right edge."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
ART = "Games/CountingAnimals/"

# The order of the animal sequence; a game shows each kind at most once.
KINDS = [("Elephant", "🐘"), ("Giraffe", "🦒"), ("Zebra", "🦓"), ("Monkey", "🐒"),
         ("Hippo", "🦛"), ("Camel", "🐪"), ("Crocodile", "🐊"), ("Turtle", "🐢")]
ANIMAL_SCALE = 2.8           # of the 109 px glyph: about 305 px
SHADOW_Y = -1.45             # below the animal's centre, where its feet are
# One animal stands in the middle, a second joins it on the left, a third on the right;
# 4 units apart, so that they never touch.
PLACES = [(-1.5, -1.6), (-5.5, -1.6), (2.5, -1.6)]

CARD_NUMBERS = [1, 2, 3]
CARD_YS = [1.6, -1.0, -3.6]  # below the close button, 2.6 apart
CARD_HIDDEN_X = 12           # where the game keeps a card between questions
FACE_X = -0.9                # the face's centre from the card's own x: at x = 9 its right edge is 9.5
CARD_SIZE = (2.8, 2.4)
# The tap area runs on past the face's right edge, so that a card that slides out under
# the pointer stays under it.
COLLIDER_SIZE = (3.3, 2.4)
COLLIDER_OFFSET = (-0.65, 0)


def sprite(name, picture, layer, position=(0, 0), scale=1.0, order=0, active=True):
    node = {"name": name, "position": [position[0], position[1], 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if not active:
        node["active"] = False
    return node


def animal_template():
    kinds = [sprite(name, "emoji:" + glyph, "foreground1", scale=ANIMAL_SCALE, active=False) for name, glyph in KINDS]
    return {"name": "CountingAnimal",
            "components": [{"type": "ObjectSequence",
                            "fields": {"children": ["CountingAnimal/" + name for name, _ in KINDS]}}],
            "children": kinds + [sprite("Shadow", ART + "shadow.svg", "foreground", (0, SHADOW_Y))]}


def card(number, y):
    return {"name": str(number), "position": [CARD_HIDDEN_X, y, 0],
            "components": [{"type": "BoxCollider2D",
                            "fields": {"size": list(COLLIDER_SIZE), "offset": list(COLLIDER_OFFSET)}}],
            "children": [sprite("Face", ART + "card_%d.svg" % number, "foreground3", (FACE_X, 0))]}


def scene():
    places = [{"name": "Place%d" % (i + 1), "position": [x, y, 0]} for i, (x, y) in enumerate(PLACES)]
    cards = [card(n, y) for n, y in zip(CARD_NUMBERS, CARD_YS)]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#FFE3A3"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg2.svg", "Background"),
        {"name": "Places", "children": places},
        {"name": "Cards", "children": cards},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "CountSameTypeAnimal", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_spawnPositions": ["Places/" + p["name"] for p in places],
            "_answerShapes": ["Cards/" + c["name"] for c in cards],
            "_animalPrefab": "CountingAnimal",
            "_grayScaleMaterial": "Sprites/OSKGrayScale",
            "_defaultMaterial": "Sprites/Default",
            "toAsk": 6,
        }}]},
    ]}


def write(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    write(ROOT / "content/scenes/cap2game1.json", scene())
    write(ROOT / "content/templates/CountingAnimal.json", animal_template())
