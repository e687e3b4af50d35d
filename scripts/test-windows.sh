#!/usr/bin/env bash
# The Windows build's tests: installs what is missing, builds snake.exe as
# scripts/windows.sh does (SDL2 from the cache), then plays it under Wine on
# private X servers, beside the Linux game built from the same sources
# (tests/windows/wine_tests.py). One Wine prefix serves the whole run.
# Pictures that never matched are left in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows-test
scripts/windows.sh
cmake --build build-windows --target window_texts --parallel "$(nproc)" >/dev/null
cmake --build build-windows-tools --target snake --parallel "$(nproc)" >/dev/null

root=$PWD
cd build-windows
PYTHONPATH="$root/tests:$root/tests/windows" PYTHONDONTWRITEBYTECODE=1 \
  python3 "$root/tests/windows/wine_tests.py" "$root/build-windows" "$root/build-windows-tools/snake" "$@"
