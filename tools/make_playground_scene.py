#!/usr/bin/env python3
"""Writes content/scenes/Playground.json: the movable characters side by side with their
on-screen arrows, a reset button and a figure that turns after the pointer. The lanes,
bounds and buttons follow from a few numbers here."""
import json
import pathlib

BUTTON_SCALE = 1.5        # an emoji picture is 1.2 units, so a button is 180 px at 1920 x 1080
BUTTON_BOX = [1.2, 1.2]
ROW_Y = -4.3              # the row of buttons under the lanes
FLOOR_Y = -1.0            # top of the two floors
LABEL_Y = 3.3

# The arrow-key lane: the box its figure's position may not leave.
MOVER_BOX = (-8.4, -4.4, -0.3, 2.0)   # minX, maxX, minY, maxY
MOVER_X = (MOVER_BOX[0] + MOVER_BOX[1]) / 2
MOVER_FRAME_MARGIN = 0.8
# The rocket lane, centred; the bird's lane on the right.
ROCKET_BOUNDS = (-2.3, 2.3)
ROCKET_RADIUS = 0.5
BIRD_START = (4.2, 1.0)
BIRD_LANE = (3.4, 9.4)
STAR = (1.6, 1.4)


def text(name, words, x, y, width, size=4.0, align="Center"):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "TextRenderer", "fields": {
                "text": words, "fontSize": size, "color": "#1E3446", "alignment": align,
                "rectSize": [width, 0.8], "sortingLayerName": "foreground4"}}]}


def figure(name, glyph, x, y, scale=1.0, components=()):
    return {"name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": "emoji:" + glyph, "sortingLayerName": "foreground2"}},
                           *components]}


def button(name, glyph, x, y):
    return {"name": name, "position": [x, y, -0.5], "scale": [BUTTON_SCALE, BUTTON_SCALE, 1],
            "components": [{"type": "SpriteRenderer",
                            "fields": {"sprite": "emoji:" + glyph, "sortingLayerName": "foreground3"}},
                           {"type": "BoxCollider2D", "fields": {"size": BUTTON_BOX}}]}


def line(name, points, loop=False, width=0.08, color="#4A6B82"):
    return {"name": name, "components": [{"type": "LineRenderer", "fields": {
        "points": points, "loop": loop, "width": width, "color": color, "sortingLayerName": "foreground1"}}]}


def floor(name, x0, x1):
    width = x1 - x0
    return {"name": name, "position": [(x0 + x1) / 2, FLOOR_Y - 0.15, 0],
            "components": [{"type": "BoxCollider2D", "fields": {"size": [width, 0.3]}},
                           {"type": "LineRenderer", "fields": {
                               "points": [[-width / 2, 0.1], [width / 2, 0.1]], "width": 0.12,
                               "color": "#6B4F2A", "useWorldSpace": False, "sortingLayerName": "foreground1"}}]}


def mover_lane():
    x0, x1, y0, y1 = MOVER_BOX
    m = MOVER_FRAME_MARGIN
    spacing = BUTTON_SCALE * BUTTON_BOX[0] + 0.2
    return {"name": "Mover", "children": [
        line("Frame", [[x0 - m, y0 - m], [x1 + m, y0 - m], [x1 + m, y1 + m], [x0 - m, y1 + m]], loop=True),
        figure("Turtle", "🐢", MOVER_X, (y0 + y1) / 2, 1.2, [
            {"type": "ObjectResetter"},
            {"type": "ArrowKeyMover", "fields": {
                "canMoveUp": True, "canMoveDown": True, "canMoveLeft": True, "canMoveRight": True,
                "horizontalSpeed": 3, "verticalSpeed": 3,
                "minX": x0, "maxX": x1, "minY": y0, "maxY": y1,
                "upArrow": "Mover/Up", "downArrow": "Mover/Down",
                "leftArrow": "Mover/Left", "rightArrow": "Mover/Right"}}]),
        button("Up", "⬆️", MOVER_X, ROW_Y + spacing),
        button("Left", "⬅️", MOVER_X - spacing, ROW_Y),
        button("Down", "⬇️", MOVER_X, ROW_Y),
        button("Right", "➡️", MOVER_X + spacing, ROW_Y),
        text("Label", "ArrowKeyMover: arrows, WASD", MOVER_X, LABEL_Y, 6),
    ]}


def rocket_lane():
    lo, hi = ROCKET_BOUNDS
    return {"name": "Rocket", "children": [
        floor("Floor", lo - 0.6, hi + 0.6),
        figure("Ship", "🚀", 0, FLOOR_Y + ROCKET_RADIUS + 0.05, 1.0, [
            {"type": "Rigidbody2D", "fields": {"freezeRotation": True}},
            {"type": "CircleCollider2D", "fields": {"radius": ROCKET_RADIUS}},
            {"type": "ObjectResetter"},
            {"type": "RocketChar", "fields": {
                "minX": lo, "maxX": hi, "horizontalSpeed": 3, "jumpMaxForce": 300,
                "leftArrow": "Rocket/Left", "rightArrow": "Rocket/Right"}}]),
        figure("Star", "⭐", STAR[0], STAR[1], 0.8,
               [{"type": "CircleCollider2D", "fields": {"radius": 0.4, "isTrigger": True}}]),
        button("Left", "⬅️", -2.0, ROW_Y),
        button("Jump", "⏫", 0, ROW_Y),
        button("Right", "➡️", 2.0, ROW_Y),
        text("News", "", 0, -2.4, 5.6, 3.6),
        text("Label", "RocketChar: arrows, Space", 0, LABEL_Y, 5.6),
    ]}


def bird_lane():
    x0, x1 = BIRD_LANE
    middle = (x0 + x1) / 2
    return {"name": "Bird", "children": [
        floor("Floor", x0, x1),
        figure("Flappy", "🐦", BIRD_START[0], BIRD_START[1], 1.0, [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0.6}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.45}},
            {"type": "ObjectResetter"},
            {"type": "FlappyChar", "fields": {
                "forceToAdd": 200, "speed": 1.2,
                "hitExceptionScriptNames": ["GameCloseButton", "MouseEventSystem"]}}]),
        button("Fly", "▶️", middle, ROW_Y),
        text("Hint", "then click anywhere", middle, -2.4, 5.6, 3.6),
        text("Label", "FlappyChar: Return", middle, LABEL_Y, 5.6),
    ]}


def menu_button():
    return {"name": "Menu", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}],
            "children": [{"name": "DebugMenu", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                     "sizeDelta": [300, 150], "anchoredPosition": [20, -20]}},
                {"type": "Image", "fields": {"color": "#2B7BB9"}},
                {"type": "Button", "fields": {"colors": {"highlightedColor": "#E8E8E8", "pressedColor": "#B0B0B0"}}},
                {"type": "DebugSceneButton"}],
                "children": [{"name": "Label", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -24]}},
                    {"type": "Text", "fields": {"fontSize": 44, "alignment": "Center", "color": "#FFFFFF", "wrap": False,
                                                "bestFit": True, "fontSizeMin": 28, "fontSizeMax": 44,
                                                "raycastTarget": False}}]}]}]}


def scene():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": "#DDEFF7"}},
                        {"type": "OSKCam"}]},
        figure("Pointer", "👆", 0, 4.3, 1.2, [{"type": "ObjectResetter"}, {"type": "LookAtMouse"}]),
        text("PointerLabel", "LookAtMouse", 2.5, 4.3, 3.2, align="Left"),
        mover_lane(),
        rocket_lane(),
        bird_lane(),
        button("Reset", "🔄", 8.5, 4.3),
        text("ResetLabel", "reset: R", 6.3, 4.3, 2.4, align="Right"),
        menu_button(),
        {"name": "Playground", "components": [{"type": "MoversPlayground", "fields": {
            "resetButton": "Reset", "flyButton": "Bird/Fly", "jumpButton": "Rocket/Jump",
            "resetters": ["Mover/Turtle", "Rocket/Ship", "Bird/Flappy", "Pointer"],
            "flappy": "Bird/Flappy", "rocket": "Rocket/Ship", "rocketNews": "Rocket/News",
            "flappyLaneEnd": BIRD_LANE[1] - 0.5}}]},
    ]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/Playground.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("wrote", out)
