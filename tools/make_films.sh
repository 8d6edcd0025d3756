#!/usr/bin/env bash
# Makes the volume's films in content/StreamingAssets/ from tools/films/manifest.json
# (see docs/films.md). The output is committed; run this only to rebuild it.
#   tools/make_films.sh                 every film
#   tools/make_films.sh c1i2 logo       only these
#   tools/make_films.sh --check         measure the narration, make nothing
# Installs what it needs when missing: ffmpeg, espeak-ng, pango-view, rsvg-convert, the fonts.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v ffmpeg >/dev/null || need+=(ffmpeg)
command -v espeak-ng >/dev/null || need+=(espeak-ng)
command -v pango-view >/dev/null || need+=(pango1.0-tools)
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v python3 >/dev/null || need+=(python3)
[ -f /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf ] || need+=(fonts-noto-color-emoji)
[ -f /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf ] || need+=(fonts-liberation2)
. tools/install_packages.sh
install_packages make_films ${need[@]+"${need[@]}"}

exec python3 tools/films/make_films.py "$@"
