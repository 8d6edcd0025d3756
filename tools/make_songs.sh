#!/usr/bin/env bash
# Makes the chapter songs that the song screen plays, content/Resources/Songs/cap1.ogg to
# cap4.ogg: short, soft tunes of a plucked melody over a quiet bass, one per chapter
# (winter, animals, water, town and garden). The output is committed; run this only to
# rebuild it. Installs sox when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/install_packages.sh
command -v sox >/dev/null || install_packages make_songs sox libsox-fmt-base

out=content/Resources/Songs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# One voice of a tune: "NOTE:BEATS" words (NOTE "-" is a rest) played with `kind` at `beat`
# seconds a beat, each note ending softly; written to `file`.
voice() {
  local file=$1 kind=$2 beat=$3 level=$4 notes=$5
  local parts=() i=0 note beats dur
  for word in $notes; do
    note=${word%%:*}
    beats=${word##*:}
    dur=$(awk -v b="$beats" -v s="$beat" 'BEGIN { printf "%.3f", b * s }')
    part="$work/$(basename "$file" .wav)-$i.wav"
    if [ "$note" = "-" ]; then
      sox -R -n -r 44100 -c 1 -b 16 "$part" trim 0 "$dur"
    else
      sox -R -n -r 44100 -c 1 -b 16 "$part" synth "$dur" "$kind" "$note" fade q 0.01 "$dur" "$(awk -v d="$dur" 'BEGIN { printf "%.3f", d * 0.6 }')" gain "$level"
    fi
    parts+=("$part")
    i=$((i + 1))
  done
  sox -R "${parts[@]}" "$file"
}

# song NAME BEAT "melody" "bass"
song() {
  local name=$1 beat=$2
  voice "$work/$name-melody.wav" pluck "$beat" -6 "$3"
  voice "$work/$name-bass.wav" sine "$beat" -16 "$4"
  sox -R -m "$work/$name-melody.wav" "$work/$name-bass.wav" "$work/$name.wav" reverb 25 50 60 gain -n -9
  sox -R "$work/$name.wav" "$out/$name.ogg" fade q 0.05 "$(soxi -D "$work/$name.wav")" 0.4
}

# Winter: slow and high, like falling snow.
song cap1 0.26 \
  "E5:1 G5:1 A5:1 G5:1 E5:1 D5:1 C5:2 D5:1 E5:1 G5:1 E5:1 D5:4 E5:1 G5:1 A5:1 C6:1 A5:1 G5:1 E5:2 D5:1 E5:1 D5:1 B4:1 C5:4" \
  "C3:4 C3:4 G2:4 G2:4 F2:4 C3:4 G2:4 C3:4"

# Animals: bouncy, a little hop on every bar.
song cap2 0.22 \
  "C5:1 E5:1 G5:1 E5:1 F5:1 A5:1 G5:2 E5:1 G5:1 F5:1 D5:1 E5:1 C5:1 D5:2 C5:1 E5:1 G5:1 C6:1 A5:1 F5:1 G5:2 F5:1 E5:1 D5:1 G4:1 C5:4" \
  "C3:2 G2:2 F2:2 C3:2 C3:2 G2:2 G2:2 G2:2 C3:2 E3:2 F2:2 C3:2 G2:2 G2:2 C3:4"

# Water: a gentle rocking tune in three.
song cap3 0.28 \
  "G4:1 C5:1 E5:1 D5:1 C5:1 A4:1 G4:1 A4:1 C5:1 D5:3 E5:1 D5:1 C5:1 A4:1 G4:1 E4:1 G4:1 A4:1 D5:1 C5:3" \
  "C3:3 F2:3 C3:3 G2:3 C3:3 F2:3 G2:3 C3:3"

# Town and garden: a small walking march.
song cap4 0.24 \
  "C5:2 G4:2 C5:1 E5:1 G5:2 F5:1 E5:1 D5:1 C5:1 D5:2 G4:2 C5:1 E5:1 D5:1 F5:1 E5:1 G5:1 C6:2 B5:1 A5:1 G5:1 F5:1 E5:1 D5:1 C5:2" \
  "C3:2 G2:2 C3:2 C3:2 F2:2 F2:2 G2:2 G2:2 C3:2 G2:2 C3:2 C3:2 G2:2 G2:2 C3:4"

for f in "$out"/*.ogg; do
  printf '%s %ss\n' "$f" "$(soxi -D "$f")"
done
