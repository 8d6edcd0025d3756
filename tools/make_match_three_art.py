#!/usr/bin/env python3
"""Writes the pictures of the sweets-and-eggs game (content/Resources/Games/MatchThree/).

Each sweet has its own outline as well as its own colour (a round lollipop, a star, a
wrapped sweet, a heart, a ring doughnut), so that a child who cannot tell the colours
apart still sees which sweets are alike. Sizes are in pixels, 100 to a world unit.
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content/Resources/Games/MatchThree"

SHADOW = '<ellipse cx="65" cy="122" rx="38" ry="6" fill="#00000022"/>'


def write(name, body, w, h):
    (OUT / name).write_text(f'<svg width="{w}" height="{h}" '
                            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def lollipop():
    # A red disc with a white swirl on a stick.
    spiral = "M 65 52"
    x, left = 65, False
    for r in (5, 10, 15, 20, 25, 30, 35):
        nx = x - 2 * r if left else x + 2 * r
        spiral += f" A {r} {r} 0 0 1 {nx} 52"
        x, left = nx, not left
    return (SHADOW +
            '<rect x="60" y="88" width="10" height="38" rx="4" fill="#FFF3E0" stroke="#B08D6A" stroke-width="3"/>'
            '<circle cx="65" cy="52" r="46" fill="#E53935" stroke="#9E1B1B" stroke-width="5"/>'
            f'<clipPath id="disc"><circle cx="65" cy="52" r="43"/></clipPath>'
            f'<path d="{spiral}" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" clip-path="url(#disc)"/>'
            '<ellipse cx="46" cy="32" rx="11" ry="7" fill="#FFFFFF99" transform="rotate(-30 46 32)"/>')


def star():
    return (SHADOW +
            f'<polygon points="{star_points(65, 66, 62, 29)}" fill="#FFC61A" stroke="#C98A00" stroke-width="6" '
            'stroke-linejoin="round"/>'
            f'<polygon points="{star_points(65, 66, 34, 16)}" fill="#FFE27A"/>'
            '<ellipse cx="52" cy="46" rx="8" ry="5" fill="#FFFFFFAA" transform="rotate(-35 52 46)"/>')


def wrapped():
    # A green sweet in a twisted wrapper, with pale stripes.
    ends = ('<path d="M 36 65 L 6 38 Q 2 65 6 92 Z" fill="#7CD67F" stroke="#2E7D32" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M 94 65 L 124 38 Q 128 65 124 92 Z" fill="#7CD67F" stroke="#2E7D32" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M 14 48 L 30 62 M 14 82 L 30 68 M 116 48 L 100 62 M 116 82 L 100 68" stroke="#2E7D32" '
            'stroke-width="3" stroke-linecap="round"/>')
    body = '<ellipse cx="65" cy="65" rx="38" ry="31" fill="#43A047" stroke="#2E7D32" stroke-width="5"/>'
    stripes = ('<clipPath id="body"><ellipse cx="65" cy="65" rx="35" ry="28"/></clipPath>'
               '<g clip-path="url(#body)" stroke="#C8F2C9" stroke-width="7">'
               '<path d="M 35 100 L 65 30 M 55 104 L 85 34 M 75 106 L 105 36"/></g>'
               '<ellipse cx="52" cy="50" rx="9" ry="5" fill="#FFFFFFAA" transform="rotate(-25 52 50)"/>')
    return SHADOW + ends + body + stripes


def heart():
    d = ("M 65 116 C 22 88 6 64 10 42 C 14 18 44 10 65 34 C 86 10 116 18 120 42 C 124 64 108 88 65 116 Z")
    return (SHADOW +
            f'<path d="{d}" fill="#9C4DCC" stroke="#5E2B85" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M 65 98 C 36 78 26 62 28 48 C 30 36 46 32 58 46" fill="none" stroke="#C995E8" stroke-width="7" '
            'stroke-linecap="round"/>'
            '<ellipse cx="36" cy="36" rx="9" ry="6" fill="#FFFFFFAA" transform="rotate(-35 36 36)"/>')


def donut():
    # A ring: pale dough, blue icing with sprinkles, a hole in the middle.
    ring = lambda r_out, r_in, cx=65, cy=64: (
        f"M {cx - r_out} {cy} A {r_out} {r_out} 0 1 0 {cx + r_out} {cy} A {r_out} {r_out} 0 1 0 {cx - r_out} {cy} Z "
        f"M {cx - r_in} {cy} A {r_in} {r_in} 0 1 1 {cx + r_in} {cy} A {r_in} {r_in} 0 1 1 {cx - r_in} {cy} Z")
    icing = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 49 if i % 2 == 0 else 44
        icing.append(f"{65 + r * math.cos(a):.1f},{64 + r * math.sin(a):.1f}")
    sprinkles = ""
    colours = ["#FFFFFF", "#FFD54F", "#FF8A80", "#FFFFFF", "#B9F6CA", "#FFD54F", "#FF8A80", "#FFFFFF"]
    for i, c in enumerate(colours):
        a = math.radians(20 + i * 45)
        r = 33 if i % 2 else 38
        x, y = 65 + r * math.cos(a), 64 + r * math.sin(a)
        sprinkles += (f'<rect x="{x - 6:.1f}" y="{y - 2:.1f}" width="12" height="4" rx="2" fill="{c}" '
                      f'transform="rotate({i * 53 % 180} {x:.1f} {y:.1f})"/>')
    return (SHADOW +
            f'<path d="{ring(58, 16)}" fill="#E2B47A" stroke="#A8743A" stroke-width="5" fill-rule="evenodd"/>'
            f'<clipPath id="hole"><path d="{ring(60, 19)}" clip-rule="evenodd"/></clipPath>'
            f'<polygon points="{" ".join(icing)}" fill="#2F8BEA" stroke="#1A5FA8" stroke-width="4" '
            'stroke-linejoin="round" clip-path="url(#hole)"/>'
            '<circle cx="65" cy="64" r="19" fill="none" stroke="#1A5FA8" stroke-width="4"/>' + sprinkles +
            '<ellipse cx="42" cy="40" rx="9" ry="5" fill="#FFFFFF99" transform="rotate(-35 42 40)"/>')


def egg():
    d = "M 55 8 C 86 8 104 58 104 88 C 104 118 82 136 55 136 C 28 136 6 118 6 88 C 6 58 24 8 55 8 Z"
    zig = "M 8 80 " + " ".join(f"L {8 + i * 8} {80 + (8 if i % 2 else 0)}" for i in range(1, 13))
    return ('<ellipse cx="55" cy="136" rx="34" ry="5" fill="#00000022"/>'
            f'<path d="{d}" fill="#FFF7E6" stroke="#B98A4E" stroke-width="5"/>'
            f'<clipPath id="shell"><path d="{d}"/></clipPath>'
            f'<g clip-path="url(#shell)"><path d="{zig} L 104 100 L 6 100 Z" fill="#FF8FB1"/>'
            f'<path d="{zig}" fill="none" stroke="#E0567F" stroke-width="4" stroke-linejoin="round"/></g>'
            '<circle cx="38" cy="50" r="6" fill="#7EC8F2"/><circle cx="70" cy="40" r="5" fill="#7EC8F2"/>'
            '<circle cx="58" cy="62" r="5" fill="#FFD54F"/><circle cx="40" cy="116" r="5" fill="#7EC8F2"/>'
            '<circle cx="72" cy="118" r="6" fill="#FFD54F"/>'
            '<ellipse cx="34" cy="32" rx="8" ry="12" fill="#FFFFFFCC" transform="rotate(25 34 32)"/>')


def selection():
    return ('<defs><radialGradient id="g" cx="50%" cy="50%" r="50%">'
            '<stop offset="0%" stop-color="#FFF59D" stop-opacity="1"/>'
            '<stop offset="70%" stop-color="#FFEB3B" stop-opacity="0.8"/>'
            '<stop offset="100%" stop-color="#FFC107" stop-opacity="0"/></radialGradient></defs>'
            '<rect x="2" y="2" width="146" height="146" rx="30" fill="url(#g)"/>'
            '<rect x="8" y="8" width="134" height="134" rx="26" fill="none" stroke="#FF9800" stroke-width="6"/>')


def burst(i):
    # Five frames: a ring and sparkles that grow and fade; the last is nearly gone.
    t = i / 4
    ring_r = 22 + 52 * t
    alpha = 1 - 0.85 * t
    body = (f'<circle cx="80" cy="80" r="{ring_r:.1f}" fill="#FFFFFF" fill-opacity="{0.5 * (1 - t):.2f}" '
            f'stroke="#FFD54F" stroke-opacity="{alpha:.2f}" stroke-width="{10 - 7 * t:.1f}"/>')
    for k in range(8):
        a = math.radians(k * 45 + 22.5 * (i % 2))
        r = 20 + 55 * t
        size = 16 - 8 * t
        cx, cy = 80 + r * math.cos(a), 80 + r * math.sin(a)
        colour = ["#FFD54F", "#FF8A80", "#80D8FF", "#B9F6CA"][k % 4]
        body += (f'<polygon points="{star_points(cx, cy, size, size * 0.42, 4, -90)}" fill="{colour}" '
                 f'fill-opacity="{alpha:.2f}"/>')
    return body


def cell(fill):
    return f'<rect x="5" y="5" width="140" height="140" rx="22" fill="{fill}" stroke="#FFFFFF" stroke-width="4"/>'


def board():
    return ('<rect x="6" y="6" width="1078" height="928" rx="44" fill="#FFFFFF" fill-opacity="0.55" '
            'stroke="#6FA8D6" stroke-width="8"/>')


def snow_band():
    # Snow along the top edge, with a scalloped lower rim; new sweets come in from behind it.
    w, scallops = 1920, 24
    step = w / scallops
    edge = f"M 0 0 L {w} 0 L {w} 118"
    for i in range(scallops, 0, -1):
        edge += f" Q {(i - 0.5) * step:.0f} 142 {(i - 1) * step:.0f} 118"
    edge += " Z"
    flakes = "".join(f'<circle cx="{60 + i * 157 % w}" cy="{24 + (i * 37) % 60}" r="{4 + i % 3}" fill="#FFFFFF"/>'
                     for i in range(14))
    return ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0%" stop-color="#BFE0F7"/><stop offset="100%" stop-color="#FFFFFF"/></linearGradient></defs>'
            f'<path d="{edge}" fill="url(#s)" stroke="#A9CFEA" stroke-width="5"/>' + flakes)


def nest_back():
    # The inside of the nest, with a dashed egg outline on each of the four places.
    body = ('<path d="M 10 120 Q 232 20 455 120 L 455 170 L 10 170 Z" fill="#8D5A2B"/>'
            '<path d="M 20 118 Q 232 40 445 118" fill="none" stroke="#6B3F17" stroke-width="6"/>')
    for x in (60, 175, 290, 405):
        body += (f'<ellipse cx="{x}" cy="90" rx="46" ry="60" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" '
                 'stroke-width="6" stroke-dasharray="14 10"/>')
    return body


def nest_front():
    straws = "".join(f'<path d="M {12 + i * 23} {150 + (i % 3) * 6} q 18 -22 40 -6" fill="none" stroke="#E0A860" '
                     'stroke-width="5" stroke-linecap="round"/>' for i in range(19))
    return ('<path d="M 0 80 Q 232 140 465 80 L 450 160 Q 232 200 15 160 Z" fill="#B5793E" stroke="#7A4A1C" '
            'stroke-width="6" stroke-linejoin="round"/>' + straws)


def tube():
    return '<rect x="5" y="5" width="100" height="710" rx="50" fill="#FFFFFF" fill-opacity="0.7"/>'


def tube_frame():
    return ('<rect x="5" y="5" width="100" height="710" rx="50" fill="none" stroke="#5B8DB8" stroke-width="10"/>'
            '<rect x="22" y="40" width="14" height="620" rx="7" fill="#FFFFFF" fill-opacity="0.6"/>')


def bar_fill():
    w, h = 80, 680
    stripes = "".join(f'<path d="M 0 {y} L {w} {y - 40} L {w} {y - 20} L 0 {y + 20} Z" fill="#FFFFFF" '
                      'fill-opacity="0.5"/>' for y in range(0, h + 60, 60))
    return (f'<clipPath id="c"><rect x="0" y="0" width="{w}" height="{h}" rx="40"/></clipPath>'
            f'<g clip-path="url(#c)"><rect x="0" y="0" width="{w}" height="{h}" fill="#FF5C8A"/>{stripes}</g>')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, body in [("lollipop", lollipop()), ("star", star()), ("wrapped", wrapped()), ("heart", heart()),
                       ("donut", donut())]:
        write(f"{name}.svg", body, 130, 130)
    write("egg.svg", egg(), 110, 142)
    write("selected.svg", selection(), 150, 150)
    for i in range(5):
        write(f"burst{i + 1}.svg", burst(i), 160, 160)
    write("cell_light.svg", cell("#EAF6FF"), 150, 150)
    write("cell_dark.svg", cell("#D2EAFA"), 150, 150)
    write("board.svg", board(), 1090, 940)
    write("snow_band.svg", snow_band(), 1920, 150)
    write("nest_back.svg", nest_back(), 465, 170)
    write("nest_front.svg", nest_front(), 465, 200)
    write("tube.svg", tube(), 110, 720)
    write("tube_frame.svg", tube_frame(), 110, 720)
    write("bar_fill.svg", bar_fill(), 80, 680)
    print("wrote", OUT)


if __name__ == "__main__":
    main()
