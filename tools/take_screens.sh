#!/usr/bin/env bash
# Plays the tours of tools/tour/ headless on a fresh installation and keeps their
# screenshots in docs/screens/ (or in OUT-DIR).
#   tools/take_screens.sh [build-dir] [out-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="$(cd "${1:-$root/build}" && pwd)/app/gradinita"
out="${2:-$root/docs/screens}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
cd "$work"
# play TOUR DATA-FOLDER
play() {
  local tour=$1
  "$app" --headless --data-dir "$2" --frames 60000 --script "$root/tools/tour/$tour.txt" > "$tour.log" 2>&1
  if grep -q "The input script ended waiting" "$tour.log"; then
    echo "take_screens: the $tour tour did not reach its end; see $tour.log:" >&2
    tail -20 "$tour.log" >&2
    exit 1
  fi
}
# The same draws every time, so that two takes can be compared.
export OSK_RANDOM_SEED=7
for tour in first-start second-start dead-ends; do play "$tour" "$work/data"; done
# A won game, on a data folder of its own.
for tour in win-a-game progress-after-restart; do play "$tour" "$work/progress"; done
mkdir -p "$out"
cp ./*.png "$out/"
ls ./*.png | sed "s|^\./|$out/|"
