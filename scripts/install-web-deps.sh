#!/usr/bin/env bash
# Installs with apt-get what building the game for the browser needs and the
# machine lacks: the native tools that bake the glyph table, Emscripten, and
# with "test" also Chromium and npm for the browser tests. Does nothing,
# quickly, when all of it is there. The desktop game needs none of this.
#   scripts/install-web-deps.sh [test]
set -euo pipefail

packages=(
  # The glyph baker: the desktop kit's text code (the whole native project
  # is configured to build it)
  cmake g++ pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-liberation
  # The browser build, and a server for the page
  emscripten python3
)
if [[ ${1:-} == test ]]; then
  packages+=(chromium)
fi
# Node.js comes with Emscripten; npm may come with it (as from other
# sources of Node.js) or on its own.
if [[ ${1:-} == test ]] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

# One dpkg-query for the lot; it names only the packages it knows.
installed=" $(dpkg-query -W -f='${Package}:${db:Status-Status} ' "${packages[@]}" 2>/dev/null || true) "
missing=()
for package in "${packages[@]}"; do
  if [[ $installed != *" $package:installed "* ]]; then
    missing+=("$package")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
echo "install-web-deps: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
