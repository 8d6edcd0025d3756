#!/usr/bin/env python3
"""Writes the pictures of the counting-animals game (content/Resources/Games/CountingAnimals/):
the number cards 1 to 3 (a big digit and as many dots, for a child who counts rather than
reads) and the soft shadow an animal stands on.

The cards are sunny yellow with red dots, so that the grey of a wrong card is plain to see.
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content/Resources/Games/CountingAnimals"
CARD_W, CARD_H = 280, 240
DOT_X, DOT_R = 214, 21
DOTS_Y = {1: [120], 2: [84, 156], 3: [52, 120, 188]}


def write(name, body, w, h):
    (OUT / name).write_text(f'<svg width="{w}" height="{h}" '
                            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def card(n):
    dots = "".join(f'<circle cx="{DOT_X}" cy="{y}" r="{DOT_R}" fill="#E8553D" stroke="#FFFFFF" stroke-width="5"/>'
                   for y in DOTS_Y[n])
    return ('<rect x="8" y="10" width="266" height="226" rx="34" fill="#00000026"/>'
            '<rect x="5" y="5" width="266" height="226" rx="34" fill="#FFD54A" stroke="#C9801C" stroke-width="8"/>'
            '<rect x="22" y="22" width="150" height="192" rx="22" fill="#FFF3C4"/>'
            f'<text x="97" y="186" font-family="Liberation Sans" font-weight="bold" font-size="190" '
            f'text-anchor="middle" fill="#2E3A6E">{n}</text>' + dots)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for n in DOTS_Y:
        write(f"card_{n}.svg", card(n), CARD_W, CARD_H)
    write("shadow.svg", '<ellipse cx="130" cy="28" rx="124" ry="24" fill="#5A3A1A" fill-opacity="0.28"/>', 260, 56)
    print("wrote", OUT)


if __name__ == "__main__":
    main()
