#!/usr/bin/env bash
# Installs what is missing, builds everything with GCC (any warning fails
# the build) and runs the whole test suite.
# Tests that need a real window start X servers of their own; no display is
# needed here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNAKE_TESTS=ON -DSNAKE_WERROR=ON >/dev/null
cmake --build build --parallel "$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
