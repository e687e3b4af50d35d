#!/usr/bin/env bash
# Installs what building and running the game need and the machine lacks
# (nothing for the tests or the package), builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target snake --parallel "$(nproc)"
exec build/snake
