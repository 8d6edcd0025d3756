#!/usr/bin/env bash
# Makes the effect sounds that the games and the home screen play, in
# content/Resources/Sounds/: good (a bright rising chime), bad (a soft falling "oh-oh", not
# a buzzer), pop, click, hover and star (the sparkle of an outro star). Short, soft, never harsh. The output is committed; run
# this only to rebuild it. Installs sox when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/install_packages.sh
command -v sox >/dev/null || install_packages make_sounds sox libsox-fmt-base

out=content/Resources/Sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# note FILE KIND NOTE SECONDS: one soft note that ends in a gentle fade.
note() {
  local file=$1 kind=$2 pitch=$3 dur=$4
  sox -R -n -r 44100 -c 1 -b 16 "$file" synth "$dur" "$kind" "$pitch" fade q 0.005 "$dur" "$(awk -v d="$dur" 'BEGIN { printf "%.3f", d * 0.7 }')"
}

# finish NAME PEAK_DB FILES...: joins the parts, evens the level, writes NAME.ogg.
finish() {
  local name=$1 peak=$2
  shift 2
  sox -R "$@" "$work/$name-even.wav" gain -n "$peak"
  sox -R "$work/$name-even.wav" "$out/$name.ogg"
}

# Good: C6 E6 G6 rising, with a touch of reverb so that it rings.
note "$work/g1.wav" pluck C6 0.09
note "$work/g2.wav" pluck E6 0.09
note "$work/g3.wav" pluck G6 0.32
sox -R "$work/g1.wav" "$work/g2.wav" "$work/g3.wav" "$work/good-dry.wav" reverb 30 50 40
finish good -8 "$work/good-dry.wav"

# Bad: two low, round sine notes falling a third, slow to start, no edges.
sox -R -n -r 44100 -c 1 -b 16 "$work/b1.wav" synth 0.20 sine E4 fade h 0.03 0.20 0.08
sox -R -n -r 44100 -c 1 -b 16 "$work/b2.wav" synth 0.34 sine C4 fade h 0.03 0.34 0.22
finish bad -12 "$work/b1.wav" "$work/b2.wav"

# Pop: a quick upward sweep, like a bubble.
sox -R -n -r 44100 -c 1 -b 16 "$work/pop.wav" synth 0.07 sine 300-1100 fade q 0.003 0.07 0.05
finish pop -10 "$work/pop.wav"

# Click: a tiny plucked tick.
note "$work/click.wav" pluck A5 0.045
finish click -12 "$work/click.wav"

# Hover: a faint, high glint, quieter than everything else.
sox -R -n -r 44100 -c 1 -b 16 "$work/hover.wav" synth 0.09 sine 1400-1800 fade h 0.01 0.09 0.07
finish hover -18 "$work/hover.wav"

# Star: a quick high sparkle, E6 A6 E7, ringing a little longer than good.
note "$work/s1.wav" pluck E6 0.07
note "$work/s2.wav" pluck A6 0.07
note "$work/s3.wav" pluck E7 0.40
sox -R "$work/s1.wav" "$work/s2.wav" "$work/s3.wav" "$work/star-dry.wav" reverb 40 50 60
finish star -9 "$work/star-dry.wav"

for f in good bad pop click hover star; do
  printf '%s.ogg %ss\n' "$f" "$(soxi -D "$out/$f.ogg")"
done
