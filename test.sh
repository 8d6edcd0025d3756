#!/usr/bin/env bash
# Builds everything and runs every test.
#   ./test.sh                 build and run all tests
#   ./test.sh -R PATTERN      only the tests whose name matches PATTERN
#   ./test.sh --sanitize thread|address|undefined   build into build-<sanitizer>/ with that sanitizer
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

build=build
cmake_extra=()
ctest_extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) build="build-$2"; cmake_extra+=("-DOSK_SANITIZE=$2"); shift 2 ;;
    *) ctest_extra+=("$1"); shift ;;
  esac
done

jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${cmake_extra[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
# Nothing in the tests may reach a display, a sound card or a network outside loopback.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# The crash reporter's tests raise real fatal signals: the sanitizer leaves them to it.
export ASAN_OPTIONS="handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# A race report ends the process with exit code 66, so that the test fails; only the
# uninstrumented system libraries are suppressed (tests/tsan.supp says which and why).
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1:print_suppressions=0:handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "${ctest_extra[@]}"
