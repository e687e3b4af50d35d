#!/usr/bin/env bash
# Builds the screenshot tool and renders the game's screens to
# docs/screenshots/*.png (the README shows them; the metainfo links two).
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target screenshots --parallel "$(nproc)"
# The game's own console text (closing line, reports) is not wanted here.
"$build/screenshots" docs/screenshots >/dev/null
