#!/usr/bin/env bash
# Installs what is missing, builds holon and starts it (needs a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program and its game folder only; scripts/test.sh builds everything.
cmake --build build -j "$(nproc)" --target holon_game
exec ./build/game/holon
