#!/usr/bin/env python3
"""Writes content/scenes/cap1game4.json and the templates of its pieces
(content/templates/Crush*.json): 42 cells, their spawn cells and six templates are too
repetitive to keep by hand."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICS = "Games/MatchThree/"

ROWS, COLS = 6, 7
CELL = 1.5                 # 150 px: every tap target of the board
BOARD_X, BOARD_Y = -0.9, -0.45
SPAWN_LIFT = 9.3           # the spawn board sits this far above, behind the snow band
# Sweets: template name, picture, type. Four of the five are drawn for each game.
SWEETS = [("CrushLollipop", "lollipop.svg", 0), ("CrushStar", "star.svg", 1), ("CrushWrapped", "wrapped.svg", 2),
          ("CrushHeart", "heart.svg", 3), ("CrushDonut", "donut.svg", 4)]
EGG = ("CrushEgg", "egg.svg", 5)
KINDS_PER_GAME = 4
# The 39th piece of the first board is an egg (it lands in the top row, middle column);
# then one egg every 12 new pieces, four in all.
FIRST_EGG_AFTER = 10
EGG_EVERY = 12
EGGS = 4
# The nest beside the board; its four places fill from the far end.
NEST_X, NEST_Y = 7.175, -3.85
SLOT_XS = [8.9, 7.75, 6.6, 5.45]
SLOT_Y = -3.9
BAR_X = -7.9


def col_x(c):
    return round(BOARD_X + (c - (COLS - 1) / 2) * CELL, 3)


def row_y(r):
    return round(BOARD_Y + ((ROWS - 1) / 2 - r) * CELL, 3)


def sprite(name, picture, x, y, layer, order=0, scale=1.0, active=True):
    o = {"name": name, "position": [x, y, 0],
         "components": [{"type": "SpriteRenderer",
                         "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if scale != 1.0:
        o["scale"] = [scale, scale, 1]
    if not active:
        o["active"] = False
    return o


def piece(name, picture, kind, matchable):
    burst = [PICS + "burst%d.svg" % (i + 1) for i in range(5)]
    explosion = {"name": "Explosion", "active": False, "scale": [1.25, 1.25, 1], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": burst[0], "sortingLayerName": "foreground5"}},
        {"type": "SpriteAnimation", "enabled": False,
         "fields": {"frames": burst, "frameRate": 15, "loop": False, "playOnStart": True,
                    "events": [{"frame": len(burst) - 1, "function": "dispatchAnimDoneEvent"}]}},
        {"type": "ExplosionEvent"}]}
    glow = sprite("Selection", PICS + "selected.svg", 0, 0, "foreground3", order=-1, active=False)
    layer = "foreground4" if kind >= 5 else "foreground3"
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": PICS + picture, "sortingLayerName": layer}},
        {"type": "TarvikCrushElement", "fields": {
            "type": kind, "matchable": matchable, "movable": True,
            "explosionObject": name + "/Explosion", "explosionAnimation": name + "/Explosion",
            "explosionEvent": name + "/Explosion", "selectionObject": name + "/Selection"}}],
        "children": [glow, explosion]}


def board():
    rows = []
    for r in range(ROWS):
        cells = []
        for c in range(COLS):
            tile = "cell_light.svg" if (r + c) % 2 == 0 else "cell_dark.svg"
            cells.append({"name": "cell_%d_%d" % (r, c), "position": [col_x(c), 0, 0], "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": PICS + tile, "sortingLayerName": "foreground2"}},
                {"type": "BoxCollider2D", "fields": {"size": [CELL, CELL]}}]})
        rows.append({"name": "row%d" % r, "position": [0, row_y(r), 0], "children": cells})
    return {"name": "Board", "components": [{"type": "GridRep"}], "children": rows}


def spawn_board():
    rows = [{"name": "row%d" % r, "position": [0, row_y(r), 0],
             "children": [{"name": "spawn_%d_%d" % (r, c), "position": [col_x(c), 0, 0]} for c in range(COLS)]}
            for r in range(ROWS)]
    return {"name": "SpawnBoard", "position": [0, SPAWN_LIFT, 0], "components": [{"type": "GridRep"}], "children": rows}


def progress():
    fill = {"name": "Fill", "position": [BAR_X, -4.3, 0], "scale": [1, 1, 1],
            "components": [{"type": "ScalingBar", "fields": {"precentage": 0, "scaleType": "Y"}}],
            "children": [sprite("Stripes", PICS + "bar_fill.svg", 0, 3.4, "foreground2")]}
    return {"name": "Progress", "children": [
        sprite("Tube", PICS + "tube.svg", BAR_X, -0.9, "foreground1"),
        fill,
        sprite("Frame", PICS + "tube_frame.svg", BAR_X, -0.9, "foreground3"),
        sprite("Goal", "emoji:⭐", BAR_X, 3.45, "foreground3", scale=0.9)]}


def nest():
    slots = [{"name": "Slot%d" % (i + 1), "position": [x, SLOT_Y, 0]} for i, x in enumerate(SLOT_XS)]
    return {"name": "Nest", "children": [
        sprite("Back", PICS + "nest_back.svg", NEST_X, NEST_Y, "foreground2"),
        *slots,
        sprite("Front", PICS + "nest_front.svg", NEST_X, NEST_Y - 0.5, "foreground5")]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#BFE3F8"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg1.svg", 0, 0, "Background"),
        sprite("BoardPanel", PICS + "board.svg", BOARD_X, BOARD_Y, "foreground1"),
        board(),
        spawn_board(),
        sprite("SnowBand", PICS + "snow_band.svg", 0, 4.65, "foreground6"),
        progress(),
        nest(),
        {"name": "Generator", "components": [{"type": "TarvikCandyGenerator", "fields": {
            "allCandyPrefabs": [name for name, _, _ in SWEETS],
            "numberOfDifferentCandies": KINDS_PER_GAME,
            "specialPrefab": EGG[0],
            "firstSpecialAfter": FIRST_EGG_AFTER,
            "specialEvery": EGG_EVERY,
            "maxSpecials": EGGS}}]},
        {"name": "EggAnimator", "components": [{"type": "EggAnimator", "fields": {
            "tCalc": {"distance": 1, "time": 0.5}}}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "Crush", "fields": {
            "goodFX": "Sounds/good",
            "badFX": "Sounds/bad",
            "popFX": "Sounds/pop",
            "clickFX": "Sounds/click",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "grid": "Board",
            "invisibleGrid": "SpawnBoard",
            "timeCalc": {"distance": 6.02, "time": 1},
            "generator": "Generator",
            "toBottomOutSpecialBeforeEnd": EGGS,
            "specialTargetPositions": ["Nest/Slot%d" % (i + 1) for i in range(len(SLOT_XS))],
            "specialAnimator": "EggAnimator",
            "scoreToWin": 100,
            "progressBar": "Progress/Fill"}}]},
    ]}


def dump(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    for name, picture, kind in SWEETS:
        dump(ROOT / "content/templates" / (name + ".json"), piece(name, picture, kind, True))
    dump(ROOT / "content/templates" / (EGG[0] + ".json"), piece(EGG[0], EGG[1], EGG[2], False))
    dump(ROOT / "content/scenes/cap1game4.json", scene())
