#!/usr/bin/env bash
# Builds a libFuzzer target with clang, the address and the undefined-behaviour
# sanitizers (into build-fuzz/) and runs it.
#   scripts/fuzz.sh --list             the targets, one a line, with what each fuzzes
#   scripts/fuzz.sh --build            builds every target (before running several at once)
#   scripts/fuzz.sh NAME [SECONDS] [libFuzzer options...]
#                                      runs target NAME for that long (default 60)
#   scripts/fuzz.sh SECONDS            the save-file target, as before
# Each run starts from tests/fuzz/corpus/NAME/ and keeps what it finds in
# build-fuzz/corpus/NAME/. A crash or sanitizer report stops the run, leaves
# build-fuzz/NAME-crash-* (or -leak-, -timeout-, -oom-) behind and makes the script fail.
# FUZZ_NO_BUILD=1 skips the configure and the build (several runs at once after --build).
# The last lines of the output are libFuzzer's figures (stat::number_of_executed_units ...).
set -euo pipefail
cd "$(dirname "$0")/.."

# name  largest input  what it fuzzes
targets=(
  "savefile      4096  stored save files: Base64, the cipher, the JSON and the typed reads"
  "scene         8192  scene files through the content reader, the scene builder and the field codecs"
  "product       8192  product.json and every reader of it"
  "magazine      4096  the magazine's page metadata and its clickable areas"
  "loadingtext   2048  the loading screen's text configuration"
  "tables        2048  the sorting-layer, shader and audio mixer tables"
  "api           4096  the API envelope of a version answer"
  "version       1024  version texts and the server version record"
  "inputscript   4096  input scripts (--script) played for a few frames"
  "launchoptions  512  the command line"
  "preferences   2048  stored preference values and the preferences save-file store"
  "sound        16384  sound files through the clip loader"
  "picture      16384  picture files (PNG, JPEG, ...) through the sprite loader"
  "svg           8192  SVG pictures through the sprite loader"
)

list() {
  for t in "${targets[@]}"; do
    read -r name _ what <<<"$t"
    printf '%-14s %s\n' "$name" "$what"
  done
}

configure() {
  ./scripts/setup.sh
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOSK_FUZZ=ON >/dev/null
}

case "${1:-}" in
  --list) list; exit 0 ;;
  --build)
    configure
    names=()
    for t in "${targets[@]}"; do read -r name _ <<<"$t"; names+=("${name}_fuzz"); done
    cmake --build build-fuzz --target "${names[@]}" -j "${FUZZ_JOBS:-3}"
    exit 0 ;;
  ""|[0-9]*) name=savefile; seconds="${1:-60}"; shift $(( $# > 0 ? 1 : 0 )) ;;
  *) name="$1"; seconds="${2:-60}"; shift $(( $# > 1 ? 2 : 1 )) ;;
esac

max_len=""
for t in "${targets[@]}"; do
  read -r n len _ <<<"$t"
  [ "$n" = "$name" ] && max_len="$len"
done
if [ -z "$max_len" ]; then
  echo "fuzz.sh: no target '$name'; the targets are:" >&2
  list >&2
  exit 2
fi

if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  configure
  cmake --build build-fuzz --target "${name}_fuzz" -j "${FUZZ_JOBS:-3}"
fi
corpus="build-fuzz/corpus/$name"
mkdir -p "$corpus"
cp -n "tests/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# The decoders are built without frame pointers: their leaks are only told apart (and
# matched by tests/fuzz/lsan.supp) with the slow unwinder.
case "$name" in picture|sound|svg) ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0" ;; esac
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The system libraries' caches, and the decoders' own leaks on malformed files.
cat tests/lsan.supp tests/fuzz/lsan.supp >build-fuzz/lsan.supp
export LSAN_OPTIONS="suppressions=$PWD/build-fuzz/lsan.supp"
"./build-fuzz/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
  -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" "$@" "$corpus"
