#!/usr/bin/env bash
# Makes the spoken names that the interface says when the pointer rests on an element,
# content/Resources/Voices/<element>.wav, in Romanian (espeak-ng, voice "ro", slow and
# clear). Each file is named after the scene object that says it. The output is
# committed; run this only to rebuild it. Installs espeak-ng and sox when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v espeak-ng >/dev/null || need+=(espeak-ng)
command -v sox >/dev/null || need+=(sox libsox-fmt-base)
. tools/install_packages.sh
install_packages make_voices ${need[@]+"${need[@]}"}

out=content/Resources/Voices
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# element name | what is said
manifest=(
  "cap1|Iarna"
  "cap2|Animalele"
  "cap3|Apa"
  "cap4|Orașul și grădina"
  "Play|Cântă"
  "Pause|Pauză"
  "Stop|Oprește"
  "Back|Înapoi"
)

for entry in "${manifest[@]}"; do
  name=${entry%%|*}
  text=${entry#*|}
  espeak-ng -v ro -s 125 -p 55 -w "$work/$name.wav" "$text"
  # Silence trimmed at both ends, a short pause kept before and after, an even loudness.
  sox -R "$work/$name.wav" -r 22050 -c 1 -b 16 "$out/$name.wav" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.05 0.1 gain -n -3
  printf '%s "%s" %ss\n' "$out/$name.wav" "$text" "$(soxi -D "$out/$name.wav")"
done
