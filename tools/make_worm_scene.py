#!/usr/bin/env python3
"""Writes the colour-the-worm scene (content/scenes/cap4game4.json) and its pencil template
(content/templates/WormPencil.json). The layout is worked out here, once: nine circles on
a gentle wave, the card above them, the pencil cup left and the OK button right."""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
ART = "Games/ColourTheWorm/"
COLOURS = ["red", "yellow", "green", "blue", "purple"]  # the order of every colour sequence
CIRCLES = 9


def sprite(picture, layer, order=0):
    return {"type": "SpriteRenderer", "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}


def picture(name, file, layer, order=0, position=(0, 0, 0), scale=1.0, active=True):
    o = {"name": name, "position": list(position), "components": [sprite(ART + file, layer, order)]}
    if scale != 1.0:
        o["scale"] = [scale, scale, 1]
    if not active:
        o["active"] = False
    return o


def sequence(path, names):
    return {"type": "ObjectSequence", "fields": {"children": [f"{path}/{n}" for n in names]}}


def circle_positions():
    return [(round(-6.3 + 1.45 * i, 3), round(-1.15 + 0.35 * math.sin(i * 0.95), 3)) for i in range(CIRCLES)]


def worm():
    children = [picture("Tail", "worm_tail.svg", "foreground2", 0, (-7.35, circle_positions()[0][1] - 0.05, 0))]
    for i, (x, y) in enumerate(circle_positions(), start=1):
        name = f"Circle{i}"
        path = f"Worm/{name}"
        states = ["Empty"] + [c.capitalize() for c in COLOURS]
        kids = [picture("Empty", "circle_empty.svg", "foreground2", i)]
        kids += [picture(c.capitalize(), f"circle_{c}.svg", "foreground2", i, active=False) for c in COLOURS]
        children.append({"name": name, "position": [x, y, 0],
                         "components": [sequence(path, states),
                                        {"type": "CircleCollider2D", "fields": {"radius": 0.78}}],
                         "children": kids})
    hx, hy = circle_positions()[-1]
    children.append(picture("Head", "worm_head.svg", "foreground2", CIRCLES + 1, (hx + 1.55, hy + 0.25, 0)))
    return {"name": "Worm", "children": children}


def card():
    numbers = [picture(f"N{n}", f"number_{n}.svg", "foreground3", 1, active=(n == 1)) for n in (1, 2, 3)]
    paints = [picture(c.capitalize(), f"paint_{c}.svg", "foreground3", 1, active=(i == 0)) for i, c in enumerate(COLOURS)]
    return {"name": "Card", "position": [0, 7.3, 0], "children": [
        picture("Paper", "card.svg", "foreground3", 0, (0, -0.1, 0)),
        {"name": "Number", "position": [-1.25, -0.45, 0], "scale": [0.9, 0.9, 1],
         "components": [sequence("Card/Number", [f"N{n}" for n in (1, 2, 3)])], "children": numbers},
        {"name": "Colour", "position": [1.25, -0.45, 0], "scale": [0.85, 0.85, 1],
         "components": [sequence("Card/Colour", [c.capitalize() for c in COLOURS])], "children": paints},
    ]}


def cup():
    spare = [picture(f"Spare{c.capitalize()}", f"pencil_{c}.svg", "foreground4", 0,
                     (-0.55 + 0.55 * i, 1.3 + 0.12 * (i % 2), 0), 0.75) for i, c in enumerate(["red", "green", "blue"])]
    return {"name": "PencilCup", "position": [-7.9, -4.05, 0],
            "children": spare + [picture("Cup", "pencil_cup.svg", "foreground4", 2)]}


def ok_button():
    return {"name": "OkButton", "position": [7.85, -3.95, 0],
            "components": [sprite(ART + "ok_button.svg", "foreground3", 0),
                           {"type": "CircleCollider2D", "fields": {"radius": 1.05}}]}


def game():
    return {"name": "Game", "components": [{"type": "ColorizeWorm", "fields": {
        "goodFXClip": "Sounds/good", "badFXClip": "Sounds/bad", "goodEffect": "GoodEffect",
        "lifeHUD": "GameHUD/Hearts",
        "paper": "Card", "pensulaPrefab": "WormPencil", "pensulaOriginalPosition": "PencilHolder",
        "number": "Card/Number", "color": "Card/Colour",
        "okButton": "OkButton", "okButtonRenderer": "OkButton",
        "wormCircles": [f"Worm/Circle{i}" for i in range(1, CIRCLES + 1)],
        "chanceForNumberOne": 0.25, "pensulaMoveSpeed": 0.3, "paperMoveSpeed": 0.5}}]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#8FD3FF"}},
                        {"type": "OSKCam"}]},
        {"name": "Background", "components": [sprite("Capitol/bg4.svg", "Background")]},
        picture("GardenBed", "garden_bed.svg", "Default", 0, (0, -1.55, 0)),
        worm(),
        card(),
        cup(),
        {"name": "PencilHolder", "position": [-7.9, -3.1, 0]},
        ok_button(),
        game(),
        {"template": "GameHUD", "name": "GameHUD"},
    ]}


def pencil():
    names = [c.capitalize() for c in COLOURS]
    return {"name": "WormPencil", "components": [sequence("WormPencil", names)],
            "children": [picture(n, f"pencil_{c}.svg", "foreground6", 0, (0, 1.0, 0), 0.8, active=(i == 0))
                         for i, (n, c) in enumerate(zip(names, COLOURS))]}


def dump(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    dump(ROOT / "content/scenes/cap4game4.json", scene())
    dump(ROOT / "content/templates/WormPencil.json", pencil())
