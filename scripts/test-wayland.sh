#!/usr/bin/env bash
# The game in a Wayland session: installs what is missing, builds the game
# and the tests' virtual keyboard in build/ (as scripts/test.sh does), and
# runs tests/wayland/ under headless sway compositors of their own.
# sway refuses to run as root: run as root, the tests start it as the
# unprivileged user snake-sway, made here when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wayland-test
if [[ $(id -u) -eq 0 ]] && ! id snake-sway >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin snake-sway
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNAKE_TESTS=ON -DSNAKE_WERROR=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target snake virtual_keyboard xkb_guard_tests >/dev/null
cd build
ctest --output-on-failure -j"$(nproc)" -R '^(wayland\.|XkbGuard\.)' "$@"
