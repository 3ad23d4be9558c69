#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zorvik
exec build/release/src/zorvik
