#!/usr/bin/env bash
# Builds the libFuzzer target of the save-file read path with clang and AddressSanitizer
# (into build-fuzz/) and runs it.
#   scripts/fuzz.sh [seconds]      run for that long (default 60) on build-fuzz/corpus/
# A crash or sanitizer report stops the run, leaves build-fuzz/crash-* behind and
# makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
seconds="${1:-60}"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOSK_FUZZ=ON >/dev/null
cmake --build build-fuzz --target savefile_fuzz -j "$(nproc)"
corpus=build-fuzz/corpus/savefile
mkdir -p "$corpus"
cp -n tests/fuzz/corpus/savefile/* "$corpus"/
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ./build-fuzz/tests/fuzz/savefile_fuzz -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
  -artifact_prefix=build-fuzz/ "$corpus"
