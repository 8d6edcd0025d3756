#!/usr/bin/env python3
"""Writes the pictures of the colour-the-worm game (content/Resources/Games/ColourTheWorm/).

Every colour also carries a symbol, so that a child who cannot tell the colours apart
still matches the card, the pencil and the circle. The colour order here is the order of
the card's, the pencil's and the circles' picture sequences.
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content/Resources/Games/ColourTheWorm"

# name, fill, darker edge, symbol
COLOURS = [
    ("red", "#E84A4A", "#A82626", "heart"),
    ("yellow", "#FFD23F", "#C99A00", "star"),
    ("green", "#4CBB5A", "#247A32", "triangle"),
    ("blue", "#3D8BEA", "#1D569E", "square"),
    ("purple", "#A05BD6", "#6A2F99", "diamond"),
]


def symbol(kind, cx, cy, r, fill="#FFFFFF", edge="#00000055"):
    """A symbol of radius about r centred on (cx, cy)."""
    s = f'fill="{fill}" stroke="{edge}" stroke-width="{r * 0.12:.1f}" stroke-linejoin="round"'
    if kind == "heart":
        return (f'<path {s} d="M {cx} {cy + r * 0.9} C {cx - r * 1.5} {cy - r * 0.1} {cx - r * 0.8} {cy - r * 1.25} '
                f'{cx} {cy - r * 0.45} C {cx + r * 0.8} {cy - r * 1.25} {cx + r * 1.5} {cy - r * 0.1} {cx} {cy + r * 0.9} Z"/>')
    if kind == "star":
        import math
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
        return f'<polygon {s} points="{" ".join(pts)}"/>'
    if kind == "triangle":
        return f'<polygon {s} points="{cx},{cy - r} {cx + r * 0.95},{cy + r * 0.7} {cx - r * 0.95},{cy + r * 0.7}"/>'
    if kind == "square":
        a = r * 0.78
        return f'<rect {s} x="{cx - a}" y="{cy - a}" width="{2 * a}" height="{2 * a}" rx="{r * 0.15:.1f}"/>'
    if kind == "diamond":
        return f'<polygon {s} points="{cx},{cy - r} {cx + r * 0.75},{cy} {cx},{cy + r} {cx - r * 0.75},{cy}"/>'
    raise ValueError(kind)


def write(name, body, w, h):
    (OUT / name).write_text(f'<svg width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def circles():
    # 160 px body segments: an empty one to colour, and one per colour.
    write("circle_empty.svg",
          '<circle cx="80" cy="84" r="72" fill="#00000018"/>'
          '<circle cx="80" cy="80" r="72" fill="#FFFDF6" stroke="#9C8B75" stroke-width="7" stroke-dasharray="16 10"/>'
          '<circle cx="58" cy="56" r="14" fill="#FFFFFF"/>', 160, 160)
    for name, fill, edge, kind in COLOURS:
        write(f"circle_{name}.svg",
              '<circle cx="80" cy="84" r="72" fill="#00000022"/>'
              f'<circle cx="80" cy="80" r="72" fill="{fill}" stroke="{edge}" stroke-width="7"/>'
              '<circle cx="56" cy="52" r="13" fill="#FFFFFF88"/>'
              + symbol(kind, 80, 82, 34), 160, 160)


def head():
    write("worm_head.svg",
          '<line x1="70" y1="40" x2="50" y2="6" stroke="#7A5230" stroke-width="7" stroke-linecap="round"/>'
          '<line x1="130" y1="40" x2="150" y2="6" stroke="#7A5230" stroke-width="7" stroke-linecap="round"/>'
          '<circle cx="50" cy="8" r="10" fill="#FF8FB1"/><circle cx="150" cy="8" r="10" fill="#FF8FB1"/>'
          '<circle cx="100" cy="112" r="86" fill="#00000018"/>'
          '<circle cx="100" cy="108" r="86" fill="#FFB4C8" stroke="#D9738F" stroke-width="7"/>'
          '<circle cx="70" cy="92" r="20" fill="#FFFFFF"/><circle cx="130" cy="92" r="20" fill="#FFFFFF"/>'
          '<circle cx="74" cy="96" r="10" fill="#3A2A20"/><circle cx="134" cy="96" r="10" fill="#3A2A20"/>'
          '<circle cx="78" cy="91" r="3.5" fill="#FFFFFF"/><circle cx="138" cy="91" r="3.5" fill="#FFFFFF"/>'
          '<circle cx="50" cy="128" r="12" fill="#FF7FA0" opacity="0.6"/><circle cx="150" cy="128" r="12" fill="#FF7FA0" opacity="0.6"/>'
          '<path d="M 72 138 Q 100 164 128 138" fill="none" stroke="#8A3A50" stroke-width="7" stroke-linecap="round"/>',
          200, 200)
    write("worm_tail.svg",
          '<ellipse cx="60" cy="64" rx="56" ry="44" fill="#00000018"/>'
          '<ellipse cx="60" cy="60" rx="56" ry="44" fill="#FFB4C8" stroke="#D9738F" stroke-width="7"/>', 120, 120)


def pencils():
    # Upright, tip at the bottom centre; the template lifts the picture so that the tip
    # touches the circle it colours.
    for name, fill, edge, kind in COLOURS:
        write(f"pencil_{name}.svg",
              f'<rect x="22" y="8" width="56" height="22" rx="6" fill="#F2A7B5" stroke="#B46A7A" stroke-width="4"/>'
              f'<rect x="20" y="28" width="60" height="14" fill="#C9CED6" stroke="#8D939C" stroke-width="4"/>'
              f'<rect x="20" y="42" width="60" height="150" fill="{fill}" stroke="{edge}" stroke-width="5"/>'
              f'<polygon points="20,192 80,192 50,246" fill="#F4D3A1" stroke="#B88B4E" stroke-width="5" stroke-linejoin="round"/>'
              f'<polygon points="41,228 59,228 50,246" fill="{fill}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>'
              + symbol(kind, 50, 112, 21), 100, 250)


def holder():
    write("pencil_cup.svg",
          '<ellipse cx="110" cy="226" rx="96" ry="14" fill="#00000022"/>'
          '<path d="M 22 40 L 198 40 L 182 220 Q 110 236 38 220 Z" fill="#5AB1D8" stroke="#2F7DA3" stroke-width="8" stroke-linejoin="round"/>'
          '<ellipse cx="110" cy="40" rx="88" ry="16" fill="#2F7DA3"/>'
          '<path d="M 40 100 Q 110 116 180 100" fill="none" stroke="#FFFFFF88" stroke-width="10" stroke-linecap="round"/>'
          '<path d="M 44 160 Q 110 176 176 160" fill="none" stroke="#FFFFFF88" stroke-width="10" stroke-linecap="round"/>',
          220, 240)


def card():
    write("card.svg",
          '<line x1="120" y1="0" x2="150" y2="40" stroke="#8A6A48" stroke-width="6"/>'
          '<line x1="400" y1="0" x2="370" y2="40" stroke="#8A6A48" stroke-width="6"/>'
          '<rect x="14" y="40" width="500" height="196" rx="30" fill="#00000022"/>'
          '<rect x="10" y="32" width="500" height="196" rx="30" fill="#FFFBEF" stroke="#E0A84A" stroke-width="8"/>'
          '<circle cx="150" cy="40" r="9" fill="#C0392B"/><circle cx="370" cy="40" r="9" fill="#C0392B"/>',
          520, 240)
    # The number: the digit and as many dots, for children who count rather than read.
    for n in (1, 2, 3):
        dots = "".join(f'<circle cx="{100 + (i - (n - 1) / 2) * 44:.0f}" cy="170" r="15" fill="#3A4A7A"/>' for i in range(n))
        write(f"number_{n}.svg",
              f'<text x="100" y="118" font-family="Liberation Sans" font-weight="bold" font-size="130" '
              f'text-anchor="middle" fill="#3A4A7A">{n}</text>' + dots, 200, 200)
    for name, fill, edge, kind in COLOURS:
        write(f"paint_{name}.svg",
              f'<path d="M 100 18 C 150 14 186 52 182 98 C 188 150 146 186 100 182 C 52 188 14 150 18 100 '
              f'C 12 52 50 22 100 18 Z" fill="{fill}" stroke="{edge}" stroke-width="7"/>'
              + symbol(kind, 100, 102, 46), 200, 200)


def garden():
    # The bed the worm lies on: soil with a grass rim, in front of the street.
    write("garden_bed.svg",
          '<ellipse cx="850" cy="200" rx="840" ry="180" fill="#5FA847"/>'
          '<ellipse cx="850" cy="214" rx="800" ry="150" fill="#9C6B43"/>'
          '<ellipse cx="850" cy="206" rx="780" ry="136" fill="#B07D52"/>'
          + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#8A5C37"/>' for x, y, r in
                    [(300, 160, 10), (520, 270, 8), (760, 120, 9), (1010, 290, 11), (1240, 150, 8), (1420, 250, 10)]),
          1700, 400)


def okButton():
    write("ok_button.svg",
          '<circle cx="110" cy="116" r="100" fill="#00000026"/>'
          '<circle cx="110" cy="110" r="100" fill="#5CC46A" stroke="#2E8A3C" stroke-width="10"/>'
          '<circle cx="80" cy="72" r="20" fill="#FFFFFF55"/>'
          '<path d="M 62 114 L 96 148 L 160 78" fill="none" stroke="#FFFFFF" stroke-width="24" '
          'stroke-linecap="round" stroke-linejoin="round"/>', 220, 220)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    circles()
    head()
    pencils()
    holder()
    card()
    okButton()
    garden()
