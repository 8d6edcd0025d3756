#!/usr/bin/env python3
"""Writes content/scenes/cap2game4.json: the leaf path, its special leaves with their
arrows, the die's six faces and the two bugs, laid out from the constants below."""
import json
import pathlib

PICS = "Games/LeafRace/"
ROW_A_Y = -3.3      # the first row, walked left to right
ROW_B_Y = 0.7       # the second row, walked right to left
STEP = 2.4
ROW_A = [(-6.0 + STEP * i, ROW_A_Y) for i in range(6)]
CORNER = [(8.1, -1.3)]
ROW_B = [(6.0 - STEP * i, ROW_B_Y) for i in range(5)]
PATH = ROW_A + CORNER + ROW_B          # twelve leaves, index 0 to 11
START = (-8.4, ROW_A_Y)                 # the child's bug waits here
ENEMY_START = (-8.4, -1.2)              # and the computer's here
FLOWER = (-6.3, ROW_B_Y)
LEAF_RADIUS = 0.85                      # 170 px to tap
BADGE = 0.8                             # the symbol of a special leaf
BUG_SCALE = 1.2
ENEMY_SCALE = 1.05                      # the bee's glyph fills more of its square
DIE_AT = (4.6, 4.0)
DIE_SCALE = 1.6
TURN_AT = (2.7, 4.0)

# index: (kind, positionChange, changeDirection, arrow centre, arrow scale)
SPECIALS = {
    2: ("trambulina", 2, False, (1.2, ROW_A_Y + 1.7), (1.1, 1.0)),
    8: ("trambulina", 2, False, (1.2, ROW_B_Y + 1.7), (-1.1, 1.0)),
    9: ("inapoi", -2, True, (3.6, ROW_B_Y - 1.6), (1.1, -1.0)),
}
# A slight tilt per leaf, so the path looks grown rather than printed.
TILTS = [6, -4, 3, -6, 4, -3, 10, -5, 4, -4, 6, -3]


def sprite(name, picture, x, y, layer, scale=(1.0, 1.0), order=0, active=True, rotation=None):
    o = {"name": name, "position": [x, y, 0], "scale": [scale[0], scale[1], 1],
         "components": [{"type": "SpriteRenderer",
                         "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if rotation:
        o["rotation"] = rotation
    if not active:
        o["active"] = False
    return o


def leaf_name(i):
    special = SPECIALS.get(i)
    return "Leaf%02d" % (i + 1) + ("_" + special[0] if special else "")


def leaf(i):
    x, y = PATH[i]
    # The second row's leaves point the way the bugs walk there.
    flip = -1 if i >= len(ROW_A) + len(CORNER) else 1
    kids = []
    comps = [{"type": "CircleCollider2D", "fields": {"radius": LEAF_RADIUS}}]
    special = SPECIALS.get(i)
    if special and special[0] == "trambulina":
        kids.append(sprite("Trampoline", PICS + "trampoline.svg", 0, -0.05, "foreground3", (0.9, 0.9), active=False))
    kids.append(sprite("Picture", PICS + "leaf.svg", 0, 0, "foreground2"))
    if special:
        kind, change, turn = special[0], special[1], special[2]
        if kind == "trambulina":
            kids.append(sprite("Badge", PICS + "spring_badge.svg", 0.6, -0.3, "foreground3", (BADGE, BADGE), order=1))
        else:
            kids.append(sprite("Badge", PICS + "back_badge.svg", 0.6, -0.3, "foreground3", (BADGE, BADGE), order=1))
        comps.append({"type": "LeafController", "fields": {
            "arrow": "Path/Arrows/Arrow%02d" % (i + 1), "positionChange": change, "changeDirection": turn}})
    return {"name": leaf_name(i), "position": [x, y, 0], "scale": [flip, 1, 1],
            "rotation": [0, 0, TILTS[i]], "components": comps, "children": kids}


def arrow(i):
    kind, _, _, (x, y), scale = SPECIALS[i]
    picture = "arrow_forward.svg" if kind == "trambulina" else "arrow_back.svg"
    return sprite("Arrow%02d" % (i + 1), PICS + picture, x, y, "foreground4", scale, active=False)


# The die is a cube of six faces; a turn of the die shows one of them to the camera.
# (90, 0, 0) brings the bottom face to the front, (0, 0, 0) the front face.
DIE_FACES = [
    ("Front", (0, 0, -0.5), (0, 0, 0), 2),
    ("Back", (0, 0, 0.5), (0, 180, 0), 1),
    ("Bottom", (0, -0.5, 0), (270, 0, 0), 1),
    ("Top", (0, 0.5, 0), (90, 0, 0), 2),
    ("Left", (-0.5, 0, 0), (0, 90, 0), 1),
    ("Right", (0.5, 0, 0), (0, 270, 0), 2),
]


def die():
    faces = []
    for name, pos, rot, dots in DIE_FACES:
        f = sprite(name, PICS + "die_%d.svg" % dots, pos[0], pos[1], "foreground4")
        f["position"] = list(pos)
        f["rotation"] = list(rot)
        faces.append(f)
    return {"name": "Die", "position": [DIE_AT[0], DIE_AT[1], 0], "scale": [DIE_SCALE, DIE_SCALE, DIE_SCALE],
            "children": faces}


def bug(name, glyph, at, order, native_left, size, badge=None):
    # At scale 1 a bug looks left; both start looking along the first row.
    kids = [sprite("Body", "emoji:" + glyph, 0, 0.5, "foreground5", (size if native_left else -size, size), order=order)]
    if badge:
        # Straight above the bug, so it stays clear of the child's bug on a shared leaf.
        kids.append(sprite("Badge", "emoji:" + badge, 0, 1.45, "foreground6", (0.5, 0.5), order=order))
    return {"name": name, "position": [at[0], at[1], 0], "scale": [-1, 1, 1], "children": kids}


def scene(child_glyph="🐞", child_left=True, enemy_glyph="🐝", enemy_left=True):
    trail = [START] + PATH + [FLOWER]
    line = {"width": 0.55, "color": "#FFF6DC99", "sortingLayerName": "foreground1"}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#F7C77E"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg2.svg", 0, 0, "Background"),
        {"name": "Path", "children": [
            {"name": "Trail", "components": [{"type": "LineRenderer", "fields": dict(
                line, points=[[x, y] for x, y in trail])}]},
            {"name": "EnemyTrail", "components": [{"type": "LineRenderer", "fields": dict(
                line, points=[list(ENEMY_START), list(PATH[0])])}]},
            sprite("Start", PICS + "start.svg", START[0], START[1], "foreground2"),
            sprite("EnemyStart", PICS + "start.svg", ENEMY_START[0], ENEMY_START[1], "foreground2"),
            {"name": "Leaves", "children": [leaf(i) for i in range(len(PATH))]},
            {"name": "Arrows", "children": [arrow(i) for i in sorted(SPECIALS)]},
            {"name": "Flower", "position": [FLOWER[0], FLOWER[1], 0],
             "children": [sprite("Picture", "emoji:🌼", 0, 0.15, "foreground2", (2.0, 2.0))]},
        ]},
        die(),
        {"name": "Turn", "position": [TURN_AT[0], TURN_AT[1], 0],
         "components": [{"type": "ObjectSequence", "fields": {"children": ["Turn/Child", "Turn/Computer"]}}],
         "children": [sprite("Child", "emoji:" + child_glyph, 0, 0, "foreground4", (0.9, 0.9)),
                      sprite("Computer", "emoji:" + enemy_glyph, 0, 0, "foreground4", (0.9, 0.9))]},
        bug("EnemyBug", enemy_glyph, ENEMY_START, 1, enemy_left, ENEMY_SCALE, badge="🤖"),
        bug("PlayerBug", child_glyph, START, 2, child_left, BUG_SCALE),
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "DontBeAngryBug", "fields": {
            "goodFXClip": "Sounds/good",
            "badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "cube": "Die",
            "leaves": ["Path/Leaves/" + leaf_name(i) for i in range(len(PATH))],
            "specialLeaves": ["Path/Leaves/" + leaf_name(i) for i in sorted(SPECIALS)],
            "playerBug": "PlayerBug",
            "enemyBug": "EnemyBug",
            "endFlower": "Path/Flower",
            "turnSign": "Turn",
            "cubeRotateTimes": 10,
            "cubeRotateSpeed": 0.1,
            "jumpPower": 1,
            "bugMoveSpeed": 0.5,
        }}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/cap2game4.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
