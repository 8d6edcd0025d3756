#!/usr/bin/env python3
"""Writes content/scenes/NumberGame.json: the exercise board, the typed result's two
places with their carets, and the on-screen keyboard, whose keys are laid out on a grid."""
import json
import pathlib

PICS = "Games/NumberGame/"
VOICES = "Voices/NumberGame/"
INK = "#1E3446"
# World units: 100 px each, the screen is 19.2 x 10.8 around 0, 0.
BOARD = (0.0, 2.0)
BOARD_SCALE = 0.93          # the 1500 x 280 px picture: 1395 x 260 px
EXERCISE = (-2.3, 2.0)      # right-aligned, so that "=" stands next to the result
EXERCISE_RECT = (8.4, 2.4)
EXERCISE_SIZE = 20          # 2 world units: 200 px figures
ANSWER = (3.5, 2.0)
DIGIT_DX = 0.62             # the two places sit either side of the answer's centre
CARET_DY = -0.82
LISTEN = (6.0, 2.0)
LISTEN_RADIUS = 0.9         # 180 px
# Two rows of six 180 px keys, 210 px apart: 1-5 and delete, 6-9, 0 and OK.
KEY_SIZE = 1.8
KEY_STEP = 2.1
ROWS_Y = (-0.85, -3.15)
ROWS = (["1", "2", "3", "4", "5", "Delete"], ["6", "7", "8", "9", "0", "OK"])
KEY_LABEL_SIZE = 14


def sprite(name, picture, x=0.0, y=0.0, layer="Default", scale=1.0, order=0):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": picture, "sortingLayerName": layer, "sortingOrder": order}}]}


def text(name, words, size, rect, x=0.0, y=0.0, alignment="Center", order=1):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "TextRenderer", "fields": {
                "text": words, "fontSize": size, "color": INK, "alignment": alignment, "wrap": False,
                "rectSize": list(rect), "sortingLayerName": "foreground", "sortingOrder": order}}]}


def key(name, x, y):
    if name == "Delete":
        picture, label = PICS + "key_delete.svg", sprite("Label", "emoji:⬅️", layer="foreground", scale=0.85, order=1)
    elif name == "OK":
        picture, label = PICS + "key_ok.svg", sprite("Label", "emoji:✅", layer="foreground", scale=0.85, order=1)
    else:
        picture, label = PICS + "key.svg", text("Label", name, KEY_LABEL_SIZE, (KEY_SIZE, KEY_SIZE))
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "BoxCollider2D", "fields": {"size": [KEY_SIZE, KEY_SIZE]}}],
            "children": [sprite("Picture", picture), label]}


def keyboard():
    keys = []
    for row, y in zip(ROWS, ROWS_Y):
        first = -KEY_STEP * (len(row) - 1) / 2
        keys += [key(name, round(first + i * KEY_STEP, 3), y) for i, name in enumerate(row)]
    return {"name": "Keyboard", "children": keys,
            "components": [{"type": "MathKeyboard", "fields": {
                "numberKeys": ["Keyboard/%d" % d for d in range(10)],
                "DeleteKey": "Keyboard/Delete", "EqualKey": "Keyboard/OK"}}]}


def digit_place(index, x):
    # Children 0-9 show the digit, child 10 the empty place.
    path = "Answer/Digit%d" % index
    shown = [text(str(d), str(d), EXERCISE_SIZE, (1.2, 2.2)) for d in range(10)] + [{"name": "Empty"}]
    return {"name": "Digit%d" % index, "position": [x, 0, 0], "children": shown,
            "components": [{"type": "ObjectSequence", "fields": {
                "children": [path + "/" + c["name"] for c in shown], "currentChild": 10}}]}


def caret(index, x):
    c = sprite("Caret%d" % index, PICS + "caret.svg", x, CARET_DY, "foreground", 1.0, 2)
    c["components"].append({"type": "Blinker", "fields": {
        "fullColor": "#2F6FD0FF", "blinkColor": "#2F6FD022", "blinkDuration": 0.4, "hideAfterDisplay": True}})
    return c


def answer():
    xs = (-DIGIT_DX, DIGIT_DX)
    return {"name": "Answer", "position": [ANSWER[0], ANSWER[1], 0],
            "children": [sprite("Place", PICS + "place.svg", order=1)] +
                        [digit_place(i, x) for i, x in enumerate(xs)] + [caret(i, x) for i, x in enumerate(xs)],
            "components": [{"type": "MathNumberTyper", "fields": {
                "keyboard": "Keyboard", "digits": ["Answer/Digit0", "Answer/Digit1"],
                "useBlinkers": True, "carretBlinkers": ["Answer/Caret0", "Answer/Caret1"]}}]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#CFE6FA"}},
                        {"type": "OSKCam"}]},
        sprite("Board", PICS + "board.svg", BOARD[0], BOARD[1], scale=BOARD_SCALE),
        text("Exercise", "", EXERCISE_SIZE, EXERCISE_RECT, EXERCISE[0], EXERCISE[1], "Right"),
        answer(),
        {"name": "Listen", "position": [LISTEN[0], LISTEN[1], 0],
         "components": [{"type": "CircleCollider2D", "fields": {"radius": LISTEN_RADIUS}}],
         "children": [sprite("Picture", "Interface/round.svg", order=1),
                      sprite("Figure", "emoji:🔊", layer="foreground", order=1)]},
        keyboard(),
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Game", "components": [
            {"type": "SimpleCalcGenerator", "fields": {
                "useAddition": True, "useSubstraction": True, "canHaveTrecere": False,
                "firstTermRange": {"nrMin": 1, "nrMax": 10}, "secondTermRange": {"nrMin": 1, "nrMax": 9},
                "resultRange": {"nrMin": 0, "nrMax": 10}}},
            {"type": "NumberGame", "fields": {
                "goodFXClip": "Sounds/good",
                "badFXClip": "Sounds/bad",
                "goodEffect": "GoodEffect",
                "lifeHUD": "GameHUD/Hearts",
                "generator": "Game",
                "keyboard": "Keyboard",
                "typer": "Answer",
                "exerciseText": "Exercise",
                "answer": "Answer",
                "listenButton": "Listen",
                "numberClips": [VOICES + str(n) for n in range(11)],
                "plusClip": VOICES + "plus",
                "minusClip": VOICES + "minus",
                "questionClip": VOICES + "catfac",
                "toAsk": 5,
                "triesPerExercise": 2}}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/NumberGame.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
