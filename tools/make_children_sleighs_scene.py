#!/usr/bin/env python3
"""Writes content/scenes/cap1game1.json and content/templates/ChildrenWithSleighsFigure.json:
every figure and every child of the row holds every child variant, each with two faces,
which is too repetitive to keep by hand. The pictures come from tools/make_sleigh_art.py."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICS = "Games/ChildrenAndSleighs/"
FIGURE = "ChildrenWithSleighsFigure"
# The variants, in the order of the template's sequence (names as in make_sleigh_art.py).
CHILDREN = ["Ana", "Radu", "Maria", "Andrei", "Ioana", "Matei", "Elena", "Luca"]
FACES = ["Idle", "Happy"]

# A figure: the sleigh below, the child sitting on it; positions relative to the figure.
SLEIGH_AT = [0, -0.55, 0]
CHILD_AT = [0, 0.5, 0]
FIGURE_BOX = {"size": [3.0, 3.0], "offset": [0, 0.2]}
FIGURE_SCALE = 1.2

ROW_Y = -3.35
PANEL_X = 4.7
ROW_SCALE = 0.75
SLEIGH_SCALE = 0.8
CHILD_XS = [-7.15, -4.7, -2.25]
SLEIGH_XS = [2.25, 4.7, 7.15]


def sprite(name, picture, position, layer, order=0, scale=None, active=True, extra=None):
    o = {"name": name, "position": position,
         "components": [{"type": "SpriteRenderer",
                         "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}
    if scale:
        o["scale"] = [scale, scale, 1]
    if extra:
        o["components"] += extra
    if not active:
        o["active"] = False
    return o


def variants(path, layer):
    """One object per child variant, each a sequence of its two faces; all inactive."""
    out = []
    for child in CHILDREN:
        faces = [sprite(face, PICS + "child_%s_%s.svg" % (child.lower(), face.lower()), [0, 0, 0], layer,
                        active=False) for face in FACES]
        out.append({"name": child, "active": False,
                    "components": [{"type": "ObjectSequence",
                                    "fields": {"children": ["%s/%s/%s" % (path, child, face) for face in FACES]}}],
                    "children": faces})
    return out


def figure():
    kids = [sprite("Sleigh", PICS + "sleigh.svg", SLEIGH_AT, "foreground3"),
            sprite("MissingSleigh", PICS + "sleigh_missing.svg", SLEIGH_AT, "foreground3", active=False),
            sprite("MissingChild", PICS + "child_missing.svg", CHILD_AT, "foreground4", active=False)]
    for v in variants(FIGURE, "foreground4"):
        v["position"] = CHILD_AT
        kids.append(v)
    return {"name": FIGURE, "scale": [FIGURE_SCALE, FIGURE_SCALE, 1],
            "components": [{"type": "Children", "fields": {
                "children": ["%s/%s" % (FIGURE, c) for c in CHILDREN],
                "sleigh": FIGURE + "/Sleigh",
                "missingSleigh": FIGURE + "/MissingSleigh",
                "missingChild": FIGURE + "/MissingChild"}},
                {"type": "BoxCollider2D", "fields": FIGURE_BOX}],
            "children": kids}


def row_child(i, x):
    name = "Child%d" % (i + 1)
    path = "Rows/Children/" + name
    return {"name": name, "position": [x, ROW_Y, 0], "scale": [ROW_SCALE, ROW_SCALE, 1],
            "components": [{"type": "ObjectSequence", "fields": {"children": ["%s/%s" % (path, c) for c in CHILDREN]}},
                           # 1.2 local units at 0.75: a 180 px circle.
                           {"type": "CircleCollider2D", "fields": {"radius": 1.2}}],
            "children": variants(path, "foreground3")}


def row_sleigh(i, x):
    return sprite("Sleigh%d" % (i + 1), PICS + "sleigh.svg", [x, ROW_Y, 0], "foreground3", scale=SLEIGH_SCALE,
                  # 2.4 x 1.7 units at 0.8.
                  extra=[{"type": "BoxCollider2D", "fields": {"size": [3.0, 2.1]}}])


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#9CCBF2"}},
                        {"type": "OSKCam"}]},
        sprite("Background", "Capitol/bg1.svg", [0, 0, 0], "Background"),
        {"name": "Rows", "children": [
            {"name": "Children", "children": [
                sprite("Panel", PICS + "row_panel.svg", [-PANEL_X, ROW_Y, 0], "foreground1"),
                *[row_child(i, x) for i, x in enumerate(CHILD_XS)],
                sprite("Frost", PICS + "row_frost.svg", [-PANEL_X, ROW_Y, 0], "foreground5", active=False)]},
            {"name": "Sleighs", "children": [
                sprite("Panel", PICS + "row_panel.svg", [PANEL_X, ROW_Y, 0], "foreground1"),
                *[row_sleigh(i, x) for i, x in enumerate(SLEIGH_XS)],
                sprite("Frost", PICS + "row_frost.svg", [PANEL_X, ROW_Y, 0], "foreground5", active=False)]},
        ]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [{"type": "ChildrenWithSleighsGame", "fields": {
            "_goodFXClip": "Sounds/good",
            "_badFXClip": "Sounds/bad",
            "goodEffect": "GoodEffect",
            "lifeHUD": "GameHUD/Hearts",
            "_clickableChildrens": ["Rows/Children/Child%d" % (i + 1) for i in range(len(CHILD_XS))],
            "_childrenPrefab": FIGURE,
            "_sleighs": ["Rows/Sleighs/Sleigh%d" % (i + 1) for i in range(len(SLEIGH_XS))],
            "_childrenBubbleOveraly": "Rows/Children/Frost",
            "_sleighsBubbleOverlay": "Rows/Sleighs/Frost",
            "_rounds": 4,
        }}]},
    ]}


def write(path, data):
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__":
    write(ROOT / "content/templates" / (FIGURE + ".json"), figure())
    write(ROOT / "content/scenes/cap1game1.json", scene())
