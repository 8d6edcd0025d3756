#!/usr/bin/env bash
# Runs every test program of an existing build once in a single process, in a shuffled
# order and twice over, so that a test which leans on what another one left behind (or a
# wait without a deadline) fails here; ctest runs each test in a process of its own.
#   scripts/shuffled_tests.sh [build-dir]     (default build/)
# The seed is printed; OSK_SHUFFLE_SEED=N repeats an order (gtest takes N, then N+1 for
# the second pass).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seed="${OSK_SHUFFLE_SEED:-1225}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
echo "shuffled single-process run, seed $seed (set OSK_SHUFFLE_SEED to repeat)"
failed=()
for program in "$build"/tests/*_tests; do
  name=$(basename "$program")
  echo "== $name"
  # A hang fails the run instead of stopping it: no program needs half an hour.
  if ! (cd "$build/tests" && timeout -k 10 1800 "./$name" --gtest_shuffle --gtest_repeat=2 \
        --gtest_random_seed="$seed" --gtest_brief=1); then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "shuffled run failed (seed $seed): ${failed[*]}"
  exit 1
fi
echo "shuffled run passed (seed $seed)"
