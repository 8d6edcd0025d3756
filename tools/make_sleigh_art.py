#!/usr/bin/env python3
"""Writes the pictures of the children-and-sleighs game (content/Resources/Games/ChildrenAndSleighs/).

Every child comes in two faces, calm and laughing, in the same pose: a child sitting with
its knees up, which reads as sitting on a sleigh when there is one and as waiting for one
when there is not. The children differ by hat, coat, scarf, hair and skin, never by what
the game asks, so colour carries no meaning here.
"""
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "content/Resources/Games/ChildrenAndSleighs"

CHILD_W, CHILD_H = 200, 240
SLEIGH_W, SLEIGH_H = 300, 150

# name, girl, skin, hair, hat, pompom, coat, scarf, trousers
CHILDREN = [
    ("Ana", True, "#F8D5B8", "#6B3A1E", "#E84A4A", "#FFFFFF", "#3D8BEA", "#FFD23F", "#2F4A7A"),
    ("Radu", False, "#E9B48A", "#2B1B10", "#4CBB5A", "#FFD23F", "#F28C28", "#E84A4A", "#4A3A2A"),
    ("Maria", True, "#C68642", "#1E120A", "#A05BD6", "#FFB4C8", "#FF8FB1", "#3BC4B4", "#3A3A5A"),
    ("Andrei", False, "#F8D5B8", "#E0A83A", "#3D8BEA", "#E84A4A", "#E84A4A", "#FFFFFF", "#2A3A4A"),
    ("Ioana", True, "#E9B48A", "#E0A83A", "#FFD23F", "#3D8BEA", "#4CBB5A", "#E84A4A", "#3A2E5A"),
    ("Matei", False, "#8D5524", "#1E120A", "#F28C28", "#FFFFFF", "#A05BD6", "#FFD23F", "#2F3A4A"),
    ("Elena", True, "#F8D5B8", "#A0522D", "#3BC4B4", "#FFFFFF", "#E84A4A", "#A05BD6", "#2F4A7A"),
    ("Luca", False, "#C68642", "#4A2C17", "#E84A4A", "#FFD23F", "#3BC4B4", "#F28C28", "#3A3A3A"),
]


def write(name, body, w, h):
    (OUT / name).write_text(f'<svg width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def child_body(girl, skin, hair, hat, pompom, coat, scarf, trousers):
    """Everything but the face: legs, boots, coat, mittens, head, hair, hat, scarf."""
    edge = 'stroke="#00000040" stroke-width="4" stroke-linejoin="round"'
    parts = [
        # Knees up: thighs forward, shins down to the boots.
        f'<path d="M 62 178 L 62 214 Q 62 222 70 222 L 92 222 Q 98 222 98 214 L 98 178 Z" fill="{trousers}" {edge}/>',
        f'<path d="M 102 178 L 102 214 Q 102 222 110 222 L 132 222 Q 138 222 138 214 L 138 178 Z" fill="{trousers}" {edge}/>',
        f'<rect x="56" y="214" width="46" height="22" rx="10" fill="#5A3A22" {edge}/>',
        f'<rect x="98" y="214" width="46" height="22" rx="10" fill="#5A3A22" {edge}/>',
        # The coat, with buttons.
        f'<path d="M 62 116 Q 100 104 138 116 L 152 188 Q 100 200 48 188 Z" fill="{coat}" {edge}/>',
        '<circle cx="100" cy="146" r="5" fill="#00000040"/><circle cx="100" cy="168" r="5" fill="#00000040"/>',
        # Arms and mittens.
        f'<path d="M 64 122 Q 40 140 40 168" fill="none" stroke="{coat}" stroke-width="22" stroke-linecap="round"/>',
        f'<path d="M 136 122 Q 160 140 160 168" fill="none" stroke="{coat}" stroke-width="22" stroke-linecap="round"/>',
        f'<circle cx="40" cy="172" r="14" fill="{scarf}" {edge}/>',
        f'<circle cx="160" cy="172" r="14" fill="{scarf}" {edge}/>',
    ]
    if girl:
        # Braids down both sides, behind the head.
        parts += [f'<path d="M 56 64 Q 40 100 50 128" fill="none" stroke="{hair}" stroke-width="16" stroke-linecap="round"/>',
                  f'<path d="M 144 64 Q 160 100 150 128" fill="none" stroke="{hair}" stroke-width="16" stroke-linecap="round"/>',
                  f'<circle cx="50" cy="130" r="7" fill="{pompom}"/><circle cx="150" cy="130" r="7" fill="{pompom}"/>']
    parts += [
        f'<circle cx="100" cy="74" r="44" fill="{skin}" {edge}/>',
        f'<path d="M 62 58 Q 80 70 100 60 Q 120 70 138 58 L 138 50 L 62 50 Z" fill="{hair}"/>',
        # The knitted hat: a dome, a folded brim, a pompom.
        f'<path d="M 56 52 Q 58 8 100 8 Q 142 8 144 52 Z" fill="{hat}" {edge}/>',
        f'<rect x="52" y="42" width="96" height="18" rx="9" fill="{hat}" {edge}/>',
        '<path d="M 60 51 L 140 51" stroke="#FFFFFF55" stroke-width="4" stroke-dasharray="6 6"/>',
        f'<circle cx="100" cy="10" r="13" fill="{pompom}" {edge}/>',
        # The scarf round the neck, one end hanging.
        f'<path d="M 64 112 Q 100 128 136 112 L 136 124 Q 100 140 64 124 Z" fill="{scarf}" {edge}/>',
        f'<path d="M 116 124 L 124 160 L 108 162 L 104 128 Z" fill="{scarf}" {edge}/>',
    ]
    return "".join(parts)


def idle_face():
    return ('<circle cx="82" cy="76" r="6.5" fill="#2A1E16"/><circle cx="118" cy="76" r="6.5" fill="#2A1E16"/>'
            '<circle cx="84" cy="74" r="2" fill="#FFFFFF"/><circle cx="120" cy="74" r="2" fill="#FFFFFF"/>'
            '<circle cx="70" cy="92" r="7" fill="#FF7F7F" opacity="0.35"/><circle cx="130" cy="92" r="7" fill="#FF7F7F" opacity="0.35"/>'
            '<path d="M 90 97 Q 100 101 110 97" fill="none" stroke="#7A3A30" stroke-width="4" stroke-linecap="round"/>')


def happy_face():
    return ('<path d="M 73 78 Q 82 66 91 78" fill="none" stroke="#2A1E16" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M 109 78 Q 118 66 127 78" fill="none" stroke="#2A1E16" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="68" cy="92" r="9" fill="#FF6F7F" opacity="0.6"/><circle cx="132" cy="92" r="9" fill="#FF6F7F" opacity="0.6"/>'
            '<path d="M 80 89 Q 100 91 120 89 Q 118 114 100 114 Q 82 114 80 89 Z" fill="#8A2A30" stroke="#5A1A20" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M 88 106 Q 100 100 112 106 Q 108 113 100 113 Q 92 113 88 106 Z" fill="#FF8F9A"/>'
            '<path d="M 84 91 L 116 91 L 114 96 L 86 96 Z" fill="#FFFFFF"/>')


def children():
    for name, girl, skin, hair, hat, pompom, coat, scarf, trousers in CHILDREN:
        body = child_body(girl, skin, hair, hat, pompom, coat, scarf, trousers)
        write(f"child_{name.lower()}_idle.svg", body + idle_face(), CHILD_W, CHILD_H)
        write(f"child_{name.lower()}_happy.svg", body + happy_face(), CHILD_W, CHILD_H)


def sleigh_shape(fill, rail, runner, extra=""):
    """A wooden sleigh seen from the side, its runners curling up at the front (right)."""
    return (f'<path d="M 22 118 L 238 118 Q 286 118 286 84 Q 286 62 266 62 Q 250 62 252 78" fill="none" '
            f'stroke="{runner}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round" {extra}/>'
            f'<path d="M 70 84 L 70 118 M 130 84 L 130 118 M 190 84 L 190 118" stroke="{runner}" stroke-width="10" '
            f'stroke-linecap="round" {extra}/>'
            f'<rect x="34" y="44" width="206" height="44" rx="14" fill="{fill}" stroke="{rail}" stroke-width="6" {extra}/>'
            f'<path d="M 40 60 L 234 60 M 40 74 L 234 74" stroke="{rail}" stroke-width="3" opacity="0.6" {extra}/>')


def sleighs():
    write("sleigh.svg",
          '<ellipse cx="150" cy="132" rx="132" ry="10" fill="#00000022"/>'
          + sleigh_shape("#D9483B", "#8E2A22", "#6B4A2B")
          + '<path d="M 276 66 Q 298 40 296 18" fill="none" stroke="#B08A5A" stroke-width="5" stroke-linecap="round"/>',
          SLEIGH_W, SLEIGH_H)
    dashed = 'stroke-dasharray="14 10"'
    write("sleigh_missing.svg",
          '<path d="M 22 118 L 238 118 Q 286 118 286 84 Q 286 62 266 62 Q 250 62 252 78" fill="none" '
          f'stroke="#6A8CB0" stroke-width="8" stroke-linecap="round" {dashed}/>'
          # No question mark: the child waiting for the sleigh sits over its middle.
          f'<rect x="34" y="44" width="206" height="44" rx="14" fill="#FFFFFF70" stroke="#6A8CB0" stroke-width="6" {dashed}/>',
          SLEIGH_W, SLEIGH_H)


def missing_child():
    dashed = 'stroke="#6A8CB0" stroke-width="6" stroke-dasharray="14 10" stroke-linejoin="round"'
    write("child_missing.svg",
          f'<circle cx="100" cy="74" r="46" fill="#FFFFFF70" {dashed}/>'
          f'<path d="M 62 122 Q 100 110 138 122 L 150 192 Q 100 204 50 192 Z" fill="#FFFFFF70" {dashed}/>'
          '<text x="100" y="96" font-family="Liberation Sans" font-weight="bold" font-size="64" text-anchor="middle" '
          'fill="#6A8CB0">?</text>',
          CHILD_W, CHILD_H)


def bubbles():
    # The two rows to pick from stand in a soft panel each; the frost covers a row whose
    # picks cannot complete the selected figure.
    w, h = 820, 290
    write("row_panel.svg",
          f'<rect x="6" y="12" width="{w - 12}" height="{h - 18}" rx="60" fill="#00000018"/>'
          f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="60" fill="#FFFFFFB0" stroke="#9CC4E4" stroke-width="8"/>',
          w, h)
    flakes = "".join(
        f'<g transform="translate({x} {y})" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round">'
        '<path d="M -22 0 L 22 0 M -11 -19 L 11 19 M -11 19 L 11 -19"/></g>'
        for x, y in [(120, 70), (300, 200), (520, 80), (700, 190), (410, 130)])
    write("row_frost.svg",
          f'<rect x="6" y="6" width="{w - 12}" height="{h - 18}" rx="60" fill="#E8F2FAD8" stroke="#C4DCEE" stroke-width="8"/>'
          + flakes, w, h)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    children()
    sleighs()
    missing_child()
    bubbles()
