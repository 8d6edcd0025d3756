#!/usr/bin/env bash
# Makes the Romanian voice clips (espeak-ng, voice "ro", slow and clear) from the lists
# in tools/voices/: each line of a list is "name|what is said". Interface.txt makes
# content/Resources/Voices/<name>.wav; any other list LIST.txt makes
# content/Resources/Voices/LIST/<name>.wav, so that each game keeps its own list.
# The output is committed; run this only to rebuild it. Installs espeak-ng and sox when
# missing.
#   tools/make_voices.sh            every list
#   tools/make_voices.sh Penguin    only tools/voices/Penguin.txt
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v espeak-ng >/dev/null || need+=(espeak-ng)
command -v sox >/dev/null || need+=(sox libsox-fmt-base)
. tools/install_packages.sh
install_packages make_voices ${need[@]+"${need[@]}"}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lists=()
if [ $# -gt 0 ]; then
  for name in "$@"; do lists+=("tools/voices/$name.txt"); done
else
  lists=(tools/voices/*.txt)
fi

for list in "${lists[@]}"; do
  group=$(basename "$list" .txt)
  out=content/Resources/Voices
  [ "$group" = Interface ] || out="$out/$group"
  mkdir -p "$out"
  while IFS= read -r line; do
    case "$line" in ''|'#'*) continue ;; esac
    name=${line%%|*}
    text=${line#*|}
    espeak-ng -v ro -s 125 -p 55 -w "$work/$name.wav" "$text"
    # Silence trimmed at both ends, a short pause kept before and after, an even loudness.
    sox -R "$work/$name.wav" -r 22050 -c 1 -b 16 "$out/$name.wav" \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.05 0.1 gain -n -3
    printf '%s "%s" %ss\n' "$out/$name.wav" "$text" "$(soxi -D "$out/$name.wav")"
  done < "$list"
done
