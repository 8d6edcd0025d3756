#!/usr/bin/env bash
# Builds the application and starts it; every argument goes to the application
# (./run.sh --help lists them).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target gradinita >/dev/null
exec ./build/app/gradinita "$@"
