#!/usr/bin/env python3
"""Writes the pictures of the fish shapes game (content/Resources/Games/FishShapes/).

Every fish kind comes twice from one drawing: pale (white, like a page of a colouring
book, the way it waits with its shape) and coloured (the way it swims off once found).
The fish face left; the game mirrors them to face right. The shapes are one dark colour,
so that only the outline tells them apart.
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content/Resources/Games/FishShapes"

FISH_W, FISH_H = 340, 240
SHAPE_SIZE = 130
SHAPE_FILL = "#2A3590"
SHAPE_EDGE = "#FFFFFF"
EDGE = "#3E5266"
PALE = {"body": "#FFFFFF", "fin": "#E3EBF2", "mark": None}

# name, the body's colour, the fins' colour, the marks' colour
KINDS = [
    ("classic", "#FF8A1F", "#FFB347", "#FFFFFF"),
    ("long", "#3D8BEA", "#FFD23F", "#9FD0FF"),
    ("angel", "#FFD23F", "#3FBFAD", "#FF9F1C"),
    ("puffer", "#5BC45E", "#2E8B57", "#B8F0A0"),
    ("goldfish", "#F0507A", "#FF9EB8", "#FFD0DC"),
]

# Where the shape sits on each kind, in the picture's pixels.
SHAPE_CENTRES = {"classic": (165, 122), "long": (165, 120), "angel": (150, 120), "puffer": (165, 122), "goldfish": (145, 122)}


def fish_parts(kind):
    """The kind's drawing: (role, svg element without fill) from back to front."""
    if kind == "classic":
        return [
            ("fin", '<path d="M 252 120 L 326 52 Q 340 120 326 188 Z"/>'),
            ("fin", '<path d="M 105 44 Q 165 2 228 50 Z"/>'),
            ("fin", '<path d="M 140 198 Q 172 236 206 194 Z"/>'),
            ("body", '<ellipse cx="150" cy="120" rx="118" ry="86"/>'),
            ("mark", '<path d="M 92 42 Q 70 120 92 198 L 112 204 Q 90 120 112 36 Z"/>'),
            ("mark", '<path d="M 236 62 Q 220 120 236 178 L 250 160 Q 240 120 250 80 Z"/>'),
        ]
    if kind == "long":
        return [
            ("fin", '<path d="M 268 120 L 334 62 L 312 120 L 334 178 Z"/>'),
            ("fin", '<path d="M 95 56 L 150 18 L 215 52 Z"/>'),
            ("fin", '<path d="M 150 186 L 185 222 L 215 184 Z"/>'),
            ("body", '<ellipse cx="150" cy="120" rx="136" ry="72"/>'),
            ("mark", '<path d="M 40 150 Q 150 200 276 134 Q 150 176 40 150 Z"/>'),
        ]
    if kind == "angel":
        return [
            ("fin", '<path d="M 232 120 L 306 70 L 296 120 L 306 170 Z"/>'),
            ("fin", '<path d="M 96 56 L 216 4 Q 236 40 226 70 Z"/>'),
            ("fin", '<path d="M 96 184 L 216 236 Q 236 200 226 170 Z"/>'),
            ("body", '<path d="M 22 120 Q 70 42 150 40 Q 240 52 248 120 Q 240 188 150 200 Q 70 198 22 120 Z"/>'),
            ("mark", '<path d="M 112 44 Q 96 120 112 198 L 128 199 Q 112 120 128 42 Z"/>'),
            ("mark", '<path d="M 206 56 Q 192 120 206 186 L 220 176 Q 208 120 220 66 Z"/>'),
        ]
    if kind == "puffer":
        return [
            ("fin", '<path d="M 258 122 L 318 80 Q 330 122 318 164 Z"/>'),
            ("fin", '<path d="M 150 24 Q 180 -2 214 28 Z"/>'),
            ("body", '<circle cx="162" cy="122" r="100"/>'),
            ("mark", '<path d="M 80 182 Q 162 238 244 182 Q 162 214 80 182 Z"/>'),
        ]
    if kind == "goldfish":
        return [
            ("fin", '<path d="M 226 120 C 272 30 338 36 330 92 C 324 112 318 120 330 148 C 338 204 272 210 226 120 Z"/>'),
            ("fin", '<path d="M 96 44 Q 140 0 198 40 Z"/>'),
            ("fin", '<path d="M 120 196 Q 146 232 176 200 Z"/>'),
            ("body", '<ellipse cx="140" cy="120" rx="108" ry="84"/>'),
            ("mark", '<path d="M 66 60 Q 140 26 214 64 Q 140 46 66 60 Z"/>'),
        ]
    raise ValueError(kind)


EYES = {"classic": (66, 98), "long": (52, 104), "angel": (62, 104), "puffer": (96, 92), "goldfish": (62, 100)}
MOUTHS = {"classic": (34, 132), "long": (22, 128), "angel": (30, 130), "puffer": (66, 132), "goldfish": (36, 134)}


def fish_svg(kind, palette):
    out = []
    for role, element in fish_parts(kind):
        fill = palette[role]
        if fill is None:
            continue
        edge = f'stroke="{EDGE}" stroke-width="6" stroke-linejoin="round"' if role != "mark" else 'stroke="none"'
        out.append(element.replace("<path ", f'<path fill="{fill}" {edge} ')
                   .replace("<ellipse ", f'<ellipse fill="{fill}" {edge} ')
                   .replace("<circle ", f'<circle fill="{fill}" {edge} '))
    ex, ey = EYES[kind]
    out.append(f'<circle cx="{ex}" cy="{ey}" r="17" fill="#FFFFFF" stroke="{EDGE}" stroke-width="5"/>')
    out.append(f'<circle cx="{ex - 3}" cy="{ey + 1}" r="9" fill="#1B2733"/>')
    out.append(f'<circle cx="{ex - 6}" cy="{ey - 3}" r="3" fill="#FFFFFF"/>')
    mx, my = MOUTHS[kind]
    out.append(f'<path d="M {mx} {my} Q {mx + 12} {my + 10} {mx + 24} {my + 2}" fill="none" stroke="{EDGE}" '
               'stroke-width="5" stroke-linecap="round"/>')
    return "\n".join(out)


def shape_svg(kind):
    c = SHAPE_SIZE / 2
    s = f'fill="{SHAPE_FILL}" stroke="{SHAPE_EDGE}" stroke-width="6" stroke-linejoin="round"'
    if kind == "circle":
        return f'<circle {s} cx="{c}" cy="{c}" r="{c - 8}"/>'
    if kind == "square":
        a = SHAPE_SIZE - 22
        return f'<rect {s} x="11" y="11" width="{a}" height="{a}" rx="6"/>'
    if kind == "triangle":
        return f'<polygon {s} points="{c},8 {SHAPE_SIZE - 6},{SHAPE_SIZE - 14} 6,{SHAPE_SIZE - 14}"/>'
    if kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = (c - 2) if i % 2 == 0 else (c - 2) * 0.5
            pts.append(f"{c + r * math.cos(a):.1f},{c + 7 + r * math.sin(a):.1f}")
        return f'<polygon {s} points="{" ".join(pts)}"/>'
    if kind == "heart":
        return (f'<path {s} d="M {c} {SHAPE_SIZE - 8} C {c - 90} {c - 4} {c - 58} -8 {c} {c - 28} '
                f'C {c + 58} -8 {c + 90} {c - 4} {c} {SHAPE_SIZE - 8} Z"/>')
    raise ValueError(kind)


SHAPES = ["circle", "square", "triangle", "star", "heart"]


def write(name, body, w, h):
    (OUT / name).write_text(f'<svg width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for kind, body, fin, mark in KINDS:
        write(f"fish_{kind}.svg", fish_svg(kind, PALE), FISH_W, FISH_H)
        write(f"fish_{kind}_coloured.svg", fish_svg(kind, {"body": body, "fin": fin, "mark": mark}), FISH_W, FISH_H)
    for shape in SHAPES:
        write(f"shape_{shape}.svg", shape_svg(shape), SHAPE_SIZE, SHAPE_SIZE)
    # The listen-again button: a round plate under the loudspeaker.
    write("listen.svg",
          '<circle cx="110" cy="116" r="100" fill="#00000026"/>'
          '<circle cx="110" cy="110" r="100" fill="#FFF6E0" stroke="#FFB347" stroke-width="12"/>', 220, 220)
    print("wrote", OUT)


if __name__ == "__main__":
    main()
