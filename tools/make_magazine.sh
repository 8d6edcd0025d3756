#!/usr/bin/env bash
# Makes the volume's magazine: a cover and ten double pages (1920 x 1080, two pages side
# by side with their numbers), the detail pictures of their clickable areas and one
# metadata file per double page, under content/Resources/revista/ (the magazine scene's
# name in lower case is where the area pictures are looked up). Emoji figures are taken
# from the colour emoji font and drawn into SVG, which rsvg-convert turns into PNG. The
# output is committed; run this only to rebuild it. Installs what it needs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
/usr/bin/python3 -c "import fontTools" 2>/dev/null || need+=(python3-fonttools)
[ -f /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf ] || need+=(fonts-noto-color-emoji)
. tools/install_packages.sh
install_packages make_magazine ${need[@]+"${need[@]}"}

out=content/Resources/revista
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out/pages" "$out/metadata"

/usr/bin/python3 - "$out" "$work" <<'EOF'
import base64, json, subprocess, sys
from fontTools.ttLib import TTFont

out, work = sys.argv[1], sys.argv[2]
font = TTFont('/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf')
cmap = font.getBestCmap()
strike = font['CBDT'].strikeData[0]

def emoji(ch, x, y, size):
    """An <image> of the glyph's colour picture, its top-left corner at (x, y)."""
    glyph = strike[cmap[ord(ch)]]
    glyph.decompile()
    data = base64.b64encode(glyph.imageData).decode()
    return f'<image x="{x}" y="{y}" width="{size}" height="{size}" href="data:image/png;base64,{data}"/>'

def text(x, y, s, size, colour="#1A3A6A", bold=True):
    weight = ' font-weight="bold"' if bold else ''
    return (f'<text x="{x}" y="{y}" font-family="Liberation Sans"{weight} font-size="{size}" '
            f'text-anchor="middle" fill="{colour}">{s}</text>')

# Chapter colours: sky and ground of each theme.
THEMES = {
    0: ("#FFF3C4", "#FFD27F"),  # welcome and goodbye
    1: ("#DDF1FF", "#FFFFFF"),  # winter
    2: ("#FFE9A8", "#B8D86B"),  # animals
    3: ("#A8E4FF", "#3A8FD0"),  # water
    4: ("#CFF3FF", "#8FD16B"),  # town and garden
}

# Double pages: chapter, then for the left and right page a title, a line and figures
# (emoji, name said on the detail). Every figure is a clickable area with a detail.
SPREADS = [
    (0, ("Bun venit!", "Hai să citim împreună.", [("👋", "Salut!")]),
        ("Cuprins", "Iarna · Animalele · Apa · Orașul", [("📖", "Revista mea")])),
    (1, ("Iarna", "Afară ninge.", [("⛄", "Omul de zăpadă")]),
        ("Pinguinul", "Pinguinul alunecă pe gheață.", [("🐧", "Pinguinul"), ("🧣", "Fularul")])),
    (1, ("Sania", "Copiii se dau cu sania.", [("🛷", "Sania")]),
        ("Ursul", "Ursul doarme toată iarna.", [("🐻", "Ursul")])),
    (2, ("Animalele", "Leul este regele junglei.", [("🦁", "Leul")]),
        ("Elefantul", "Elefantul are o trompă lungă.", [("🐘", "Elefantul"), ("🦒", "Girafa")])),
    (2, ("Păsările", "Pasărea cântă în copac.", [("🐦", "Pasărea")]),
        ("Frunzele", "Frunzele cad toamna.", [("🍂", "Frunzele"), ("🐒", "Maimuța")])),
    (3, ("Apa", "Peștii înoată în mare.", [("🐟", "Peștele"), ("🐠", "Peștele colorat")]),
        ("Țestoasa", "Țestoasa înoată încet.", [("🐢", "Țestoasa")])),
    (3, ("Caracatița", "Caracatița are opt brațe.", [("🐙", "Caracatița")]),
        ("Balena", "Balena este foarte mare.", [("🐳", "Balena"), ("🦀", "Crabul")])),
    (4, ("Orașul", "Aceasta este casa mea.", [("🏠", "Casa")]),
        ("Bicicleta", "Mergem cu bicicleta în parc.", [("🚲", "Bicicleta")])),
    (4, ("Grădina", "Floarea-soarelui crește mare.", [("🌻", "Floarea-soarelui"), ("🌷", "Laleaua")]),
        ("Copacul", "În copac stă o omidă.", [("🌳", "Copacul"), ("🐛", "Omida")])),
    (0, ("Bravo!", "Ai citit toată revista.", [("🎉", "Bravo!")]),
        ("La revedere!", "Ne vedem în revista următoare.", [("🌈", "Curcubeul")])),
]

FIG = 300  # figure size in pixels

def figure_slots(count):
    """Top-left corners of the figures on a 960-wide page."""
    if count == 1:
        return [(330, 330)]
    return [(130, 360), (530, 360)]

def page(left_x, number, chapter, title, line, figures, areas):
    sky, ground = THEMES[chapter]
    parts = [f'<rect x="{left_x}" y="0" width="960" height="1080" fill="url(#bg{chapter})"/>',
             text(left_x + 480, 150, title, 84),
             text(left_x + 480, 870, line, 50, "#333333", bold=False)]
    for i, ((ch, name), (fx, fy)) in enumerate(zip(figures, figure_slots(len(figures))), start=1):
        x, y = left_x + fx, fy
        parts.append(emoji(ch, x, y, FIG))
        areas.append((f"{number}_{i}", x, y, ch, name))
    # The page number in a circle at the outer bottom corner.
    cx = left_x + (80 if left_x == 0 else 880)
    parts.append(f'<circle cx="{cx}" cy="1000" r="44" fill="#FFFFFF" stroke="#1A3A6A" stroke-width="5"/>')
    parts.append(text(cx, 1017, str(number), 46))
    return "".join(parts)

def defs():
    g = "".join(f'<linearGradient id="bg{c}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{s}"/>'
                f'<stop offset="1" stop-color="{e}"/></linearGradient>' for c, (s, e) in THEMES.items())
    return f"<defs>{g}</defs>"

def render(svg, target, width, height):
    src = f"{work}/pic.svg"
    with open(src, "w") as f:
        f.write(f'<svg width="{width}" height="{height}">{svg}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", target, src], check=True)

def detail(name, ch, label, chapter):
    sky, ground = THEMES[chapter]
    svg = (defs() + f'<rect x="6" y="6" width="888" height="688" rx="40" fill="url(#bg{chapter})" '
           f'stroke="#1A3A6A" stroke-width="12"/>' + emoji(ch, 250, 60, 400) + text(450, 600, label, 72))
    render(svg, f"{out}/{name}.png", 900, 700)

# The cover: one page, number 1.
cover = (defs() + '<rect width="1920" height="1080" fill="url(#bg0)"/>' + emoji("📰", 810, 140, 300) +
         text(960, 560, "Revista mea", 120) + text(960, 660, "Iarna · Animalele · Apa · Orașul și grădina", 52, "#333333", False) +
         "".join(emoji(ch, 460 + i * 280, 740, 200) for i, ch in enumerate("⛄🦁🐟🌻")))
render(cover, f"{out}/pages/1.png", 1920, 1080)
# The cover has no areas; an empty list says so (no file would be reported as missing).
with open(f"{out}/metadata/Page0.json", "w") as f:
    f.write('{"Areas": []}\n')

for index, (chapter, left, right) in enumerate(SPREADS):
    first = 2 + index * 2
    areas = []
    svg = defs() + page(0, first, chapter, *left, areas) + page(960, first + 1, chapter, *right, areas)
    svg += '<rect x="955" y="0" width="10" height="1080" fill="#00000022"/>'  # the fold
    render(svg, f"{out}/pages/{first}-{first + 1}.png", 1920, 1080)
    entries = []
    for name, x, y, ch, label in areas:
        detail(name, ch, label, chapter)
        # World units: 100 pixels each, the double page centred on (0, 0), y up.
        wx, wy = (x - 960) / 100, (540 - (y + FIG)) / 100
        entries.append({"Rect": {"x": wx, "y": wy, "width": FIG / 100, "height": FIG / 100,
                                 "position": {"x": wx + FIG / 200, "y": wy + FIG / 200, "z": 0}},
                        "Metadata": name})
    with open(f"{out}/metadata/Page{first}.json", "w") as f:
        json.dump({"Areas": entries}, f, indent=1, ensure_ascii=False)
        f.write("\n")
print(f"make_magazine: {len(SPREADS)} double pages and the cover in {out}")
EOF
