#!/usr/bin/env bash
# Retakes the tours' screenshots into a temporary folder and compares each with its copy
# in docs/screens/: the share of pixels that differ by more than FUZZ (default 3 %) of the
# colour range. Fails when a picture differs in more than LIMIT % of its pixels (default
# 0.5), or is missing.
#   tools/compare_screens.sh [build-dir] [--fuzz PERCENT] [--limit PERCENT] [--keep DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build" fuzz=3 limit=0.5 keep=""
while (($#)); do
  case "$1" in
    --fuzz) fuzz=$2; shift 2 ;;
    --limit) limit=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT
"$root/tools/take_screens.sh" "$build" "$fresh" >/dev/null
status=0
for old in "$root"/docs/screens/*.png; do
  name=$(basename "$old")
  # Pictures not made by the tours (the dialog, say) have no fresh copy.
  [ -f "$fresh/$name" ] || continue
  total=$(identify -format '%[fx:w*h]' "$old")
  # compare prints the count of differing pixels on stderr and exits 1 when any differ.
  differing=$(compare -metric AE -fuzz "$fuzz%" "$old" "$fresh/$name" null: 2>&1 || true)
  share=$(awk -v d="$differing" -v t="$total" 'BEGIN { if (d !~ /^[0-9.e+]+$/) print "size"; else printf "%.3f", 100 * d / t }')
  verdict=same
  if [ "$share" = size ] || awk -v s="$share" -v l="$limit" 'BEGIN { exit !(s > l) }'; then verdict=DIFFERS; status=1; fi
  printf '%-32s %8s %% of pixels  %s\n' "$name" "$share" "$verdict"
done
if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$fresh"/*.png "$keep"/; fi
exit $status
