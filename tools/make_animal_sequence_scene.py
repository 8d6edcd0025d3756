#!/usr/bin/env python3
"""Writes content/scenes/cap2game3.json and content/templates/WarmAreaAnimal.json: the row's
animal and every answer card hold every animal kind, in the same order, which is too
repetitive to keep by hand."""
import json
import pathlib

PICS = "Games/AnimalSequence/"
# An even number: each question uses two new kinds, so eight kinds give four questions.
KINDS = [("Lion", "🦁"), ("Giraffe", "🦒"), ("Elephant", "🐘"), ("Zebra", "🦓"),
         ("Monkey", "🐒"), ("Camel", "🐪"), ("Hippo", "🦛"), ("Crocodile", "🐊")]
ANIMAL_SCALE = 1.8      # about 230 px
ROW_Y = 0.6
PLACE_XS = [-7.2, -3.6, 0.0, 3.6, 7.2]
SHADOW_Y = -1.1         # under the animal's feet
CARD_XS = [-4.4, 0.0, 4.4]
CARD_Y = -3.25
CARD_SIZE = 3.0         # the plate, 300 px; the whole plate takes the tap
CARD_ANIMAL_SCALE = 1.6
QUESTION_SIGN_SCALE = 1.3
TEMPLATE = "WarmAreaAnimal"


def sprite(name, picture, x, y, layer, scale=1.0, active=True):
    o = {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": picture, "sortingLayerName": layer}}]}
    if not active:
        o["active"] = False
    return o


def kinds(scale, layer):
    return [sprite(kind, "emoji:" + glyph, 0, 0, layer, scale, active=False) for kind, glyph in KINDS]


def template():
    return {"name": TEMPLATE,
            "components": [{"type": "ObjectSequence",
                            "fields": {"children": [TEMPLATE + "/" + k for k, _ in KINDS]}}],
            "children": kinds(ANIMAL_SCALE, "foreground3") +
                        [sprite("Shadow", PICS + "shadow.svg", 0, SHADOW_Y, "foreground1")]}


def card(i, x):
    name = "Card%d" % (i + 1)
    path = "Cards/" + name
    return {"name": name, "position": [x, CARD_Y, 0], "active": False,
            "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": PICS + "card.svg", "sortingLayerName": "foreground4"}},
                {"type": "BoxCollider2D", "fields": {"size": [CARD_SIZE, CARD_SIZE]}},
                {"type": "WarmArea_ClickableShape", "fields": {
                    "children": [path + "/" + k for k, _ in KINDS],
                    "_grayScaleMaterial": "Sprites/OSKGrayScale",
                    "_defaultMaterial": "Sprites/Default"}}],
            "children": kinds(CARD_ANIMAL_SCALE, "foreground5")}


def scene():
    places = [{"name": "Place%d" % (i + 1), "position": [x, ROW_Y, 0]} for i, x in enumerate(PLACE_XS)]
    cards = [card(i, x) for i, x in enumerate(CARD_XS)]
    question = {"name": "QuestionMark", "position": [PLACE_XS[-1], ROW_Y, 0], "active": False,
                "children": [sprite("Plate", PICS + "question.svg", 0, 0, "foreground2"),
                             sprite("Sign", "emoji:❓", 0, 0, "foreground3", QUESTION_SIGN_SCALE)]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#FFE3A3"}},
                        {"type": "OSKCam"}]},
        sprite("Background", PICS + "savanna.svg", 0, 0, "Background"),
        {"name": "Row", "children": places},
        question,
        {"name": "Cards", "children": cards},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "WarmAreaAnimalsGame", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_spawnPositions": ["Row/" + p["name"] for p in places],
            "_questionMark": "QuestionMark",
            "_animalSequencePrefab": TEMPLATE,
            "_answerShapes": ["Cards/" + c["name"] for c in cards],
        }}]},
    ]}


def write(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    content = pathlib.Path(__file__).resolve().parent.parent / "content"
    write(content / "scenes/cap2game3.json", scene())
    write(content / "templates" / (TEMPLATE + ".json"), template())
