#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the glyph baker
# natively (build-web-tools/), builds the game with Emscripten into
# build-web/site/ and serves that folder on 127.0.0.1 (scripts/serve_site.py:
# the build's gzip copies, marked to be checked before reuse), printing the
# address.
#   scripts/web.sh [PORT]        build and serve (port 8080 by default)
#   scripts/web.sh --build-only  build, don't serve
set -euo pipefail
cd "$(dirname "$0")/.."

serve=yes
port=8080
case ${1:-} in
  --build-only) serve= ;;
  '') ;;
  *) port=$1 ;;
esac

scripts/install-deps.sh web

# The baker runs the desktop kit's own text code and the icon maker draws the
# desktop's icon art, so they are native programs.
cmake -S . -B build-web-tools -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build build-web-tools --target bake_glyphs make_icons --parallel "$(nproc)"

# Debian's Emscripten runs its JavaScript optimizer on Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF \
  -DSNAKE_BAKE_GLYPHS="$PWD/build-web-tools/src/kit/portable/bake_glyphs" \
  -DSNAKE_MAKE_ICONS="$PWD/build-web-tools/make_icons" >/dev/null
cmake --build build-web --parallel "$(nproc)"

if [[ -z $serve ]]; then
  echo "web: the page is in build-web/site/"
  exit 0
fi
echo "web: play at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 scripts/serve_site.py build-web/site "$port"
