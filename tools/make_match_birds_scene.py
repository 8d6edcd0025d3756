#!/usr/bin/env python3
"""Writes content/scenes/cap2game2.json: every bird of the game holds every bird kind
(in the same order) with its selection marker, which is too repetitive to keep by hand."""
import json
import pathlib

KINDS = [("Parrot", "🦜"), ("Owl", "🦉"), ("Duck", "🦆"), ("Flamingo", "🦩"),
         ("Peacock", "🦚"), ("Rooster", "🐓"), ("Bird", "🐦")]
BIRD_SCALE = 1.8
BIRD_RADIUS = 1.15
TOP_Y = 2.6
LEFT_SLOTS = [-6.1, -3.4]
RIGHT_SLOTS = [3.4, 6.1]
DOWN_Y = -2.6
DOWN_XS = [-6.6, -3.3, 0.0, 3.3, 6.6]
MARKER_SCALE = 1.15  # of the bird's picture


def bird(path, name, x, y):
    full = path + "/" + name
    kinds = []
    for kind, glyph in KINDS:
        kinds.append({
            "name": kind,
            "scale": [BIRD_SCALE, BIRD_SCALE, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": "emoji:" + glyph, "sortingLayerName": "foreground3"}}],
            "children": [{
                "name": "Marker",
                "active": False,
                "scale": [MARKER_SCALE, MARKER_SCALE, 1],
                "components": [{"type": "SpriteRenderer",
                                "fields": {"sprite": "Games/MatchBirds/marker.svg",
                                           "sortingLayerName": "foreground2"}}],
            }],
        })
    return {
        "name": name,
        "position": [x, y, 0],
        "components": [
            {"type": "CircleCollider2D", "fields": {"radius": BIRD_RADIUS}},
            {"type": "ObjectSequence", "fields": {"children": [full + "/" + k for k, _ in KINDS]}},
        ],
        "children": kinds,
    }


def sprite(name, picture, x, y, layer, scale=1.0):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": picture, "sortingLayerName": layer}}]}


def scene():
    left = [bird("Birds/Branch", "Left%d" % (i + 1), x, TOP_Y) for i, x in enumerate(LEFT_SLOTS)]
    right = [bird("Birds/Branch", "Right%d" % (i + 1), x, TOP_Y) for i, x in enumerate(RIGHT_SLOTS)]
    down = [bird("Birds/Ground", "Down%d" % (i + 1), x, DOWN_Y) for i, x in enumerate(DOWN_XS)]
    shadows = [sprite("Shadow%d" % (i + 1), "Games/MatchBirds/shadow.svg", x, DOWN_Y - 1.05, "foreground1")
               for i, x in enumerate(DOWN_XS)]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#FFE3A3"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg2.svg", 0, 0, "Background"),
        sprite("Branch", "Games/MatchBirds/branch.svg", 0, TOP_Y - 1.12, "foreground1"),
        {"name": "Shadows", "children": shadows},
        {"name": "Birds", "children": [{"name": "Branch", "children": left + right},
                                       {"name": "Ground", "children": down}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "MatchBirds", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "leftUpBirds": ["Birds/Branch/" + b["name"] for b in left],
            "rightUpBirds": ["Birds/Branch/" + b["name"] for b in right],
            "downBirds": ["Birds/Ground/" + b["name"] for b in down],
            "birdMoveTime": 1,
            "toAsk": 3,
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap2game2.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
