#!/usr/bin/env python3
"""Writes content/scenes/cap3game1.json: every slot of the sea holds all seven kinds of
animal, which is too repetitive to keep by hand."""
import json
import pathlib

PICS = "Games/MarineAnimals/"
VOICES = "Voices/MarineAnimals/"
# In the game's kind order: 0-3 swim near the surface, 4-6 live on the bottom. The voice
# names are the lines of tools/voices/MarineAnimals.txt.
KINDS = [
    ("Dolphin", "emoji:🐬", "dolphin"),
    ("Whale", "emoji:🐳", "whale"),
    ("Shark", "emoji:🦈", "shark"),
    ("Jellyfish", "emoji:🪼", "jellyfish"),
    ("Crab", "emoji:🦀", "crab"),
    ("Octopus", "emoji:🐙", "octopus"),
    ("Starfish", PICS + "starfish.svg", "starfish"),
]
EMOJI_SCALE = 1.6      # a 136 x 128 px glyph at 1.6: about 218 x 205 px
STARFISH_SCALE = 1.1   # the picture is 200 x 200 px: 220 px
SLOT_RADIUS = 1.0      # 200 px to tap
# Slot centres in world units (100 px each, the screen is 19.2 x 10.8 around 0, 0).
TOP = [(-7.0, 1.0), (-3.5, 2.3), (0.0, 1.0), (3.5, 2.3), (7.0, 1.0)]
BOTTOM = [(-7.0, -3.4), (-3.5, -2.5), (0.0, -3.4), (3.5, -2.5), (7.0, -3.4)]
LISTEN = (0.0, 4.15)
LISTEN_RADIUS = 1.0


def sprite(name, picture, x, y, layer, scale=1.0, order=0):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}


def slot(name, x, y):
    path = "Sea/" + name
    kinds = [sprite(kind, picture, 0, 0, "foreground3", STARFISH_SCALE if picture.endswith(".svg") else EMOJI_SCALE)
             for kind, picture, _ in KINDS]
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "CircleCollider2D", "fields": {"radius": SLOT_RADIUS}},
                           {"type": "ObjectSequence",
                            "fields": {"children": [path + "/" + kind for kind, _, _ in KINDS]}}],
            "children": kinds}


def scene():
    tops = ["Top%d" % (i + 1) for i in range(len(TOP))]
    bottoms = ["Bottom%d" % (i + 1) for i in range(len(BOTTOM))]
    # Surface and bottom slots alternate, so that both other kinds come up and down.
    order = [n for pair in zip(tops, bottoms) for n in pair]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#2A8FC8"}},
                        {"type": "OSKCam"}]},
        sprite("Background", PICS + "sea.svg", 0, 0, "Background"),
        {"name": "Sea", "children": [slot(n, x, y) for n, (x, y) in zip(tops, TOP)] +
                                    [slot(n, x, y) for n, (x, y) in zip(bottoms, BOTTOM)]},
        {"name": "Relisten", "position": [LISTEN[0], LISTEN[1], 0],
         "components": [{"type": "CircleCollider2D", "fields": {"radius": LISTEN_RADIUS}}],
         "children": [sprite("Picture", PICS + "listen.svg", 0, 0, "foreground6"),
                      sprite("Figure", "emoji:🔊", 0, 0, "foreground6", 1.0, 1)]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "MarineAnimalsGame", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_clips": [VOICES + voice for _, _, voice in KINDS],
            "relistenButton": "Relisten",
            "allFish": ["Sea/" + n for n in order],
            "topFish": ["Sea/" + n for n in tops],
            "bottomFish": ["Sea/" + n for n in bottoms],
            "toAsk": 3,
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap3game1.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
