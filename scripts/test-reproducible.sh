#!/usr/bin/env bash
# Two builds of the last commit, each in clones of its own at another path,
# one after the other, the first with its checkouts and builds under umask 002
# and the second under 022: everything they hand out must be the same bytes.
# That is CPack's .deb and RPM, snake.exe, the Windows zip and installer,
# the Debian source package (its .dsc and .tar.xz) and the .deb
# dpkg-buildpackage builds from it, and the browser's site folder, file by
# file, names and bytes (its gzip copies and service worker included).
#   scripts/test-reproducible.sh [--keep]   --keep leaves both builds in /tmp
# The Windows builds reuse the SDL2 that scripts/windows.sh keeps in its cache;
# Debian's Emscripten ships its libraries built (a frozen cache shared by all
# build folders), so the browser builds build and fetch nothing of it.
set -euo pipefail
cd "$(dirname "$0")/.."

keep=false
[[ ${1:-} == --keep ]] && keep=true

scripts/install-deps.sh package
scripts/install-deps.sh debian
scripts/install-deps.sh windows
scripts/install-deps.sh web
# Built once before either clone, so both find it in the cache.
scripts/windows.sh --sdl-only >/dev/null

work=$(mktemp -d /tmp/snake-reproducible.XXXXXX)
if ! $keep; then
  trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc)
version=$(dpkg-parsechangelog -SVersion)

# What is compared, one artefact a line: a path under each build's folder, a
# shell pattern naming one file, or a folder compared file by file.
artefacts=(
  "out/*.deb"
  "out/*.rpm"
  "out/snake.exe"
  "out/*.zip"
  "out/*.msi"
  "debian/snake-menu-game_$version.dsc"
  "debian/snake-menu-game_$version.tar.xz"
  "debian/snake-menu-game_${version}_*.deb"
  "out/site"
)

# build_in FOLDER UMASK: under that umask, clones the commit into FOLDER/game
# and makes there what is handed out, into FOLDER/out, and clones it again for
# dpkg-buildpackage, which packs the whole of its clone (so no other build
# folder may be in it) and writes beside it, into FOLDER/debian.
build_in() {
  local folder=$1 mask=$2
  (
    umask "$mask"
    mkdir -p "$folder/debian" "$folder/out"
    git clone -q "$PWD" "$folder/debian/snake-menu-game-$version"
    (cd "$folder/debian/snake-menu-game-$version" && dpkg-buildpackage -us -uc -j"$jobs" >"$folder/dpkg.log" 2>&1) || {
      tail -n 50 "$folder/dpkg.log"
      exit 1
    }
    git clone -q "$PWD" "$folder/game"
    cd "$folder/game"
    cmake -S . -B build -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
    cmake --build build --parallel "$jobs" >/dev/null
    (cd build && cpack -G "DEB;RPM" -B "$folder/out" >"$folder/cpack.log" 2>&1) || {
      cat "$folder/cpack.log"
      exit 1
    }
    scripts/windows.sh 2>/dev/null
    cp build-windows/snake.exe build-windows/snake-*-windows-x86_64.zip build-windows/snake-*-windows-x86_64.msi "$folder/out/"
    scripts/web.sh --build-only >"$folder/web.log" 2>&1 || {
      tail -n 50 "$folder/web.log"
      exit 1
    }
    cp -R build-web/site "$folder/out/site"
  )
}

first=$work/first-build
second=$work/elsewhere/second
build_in "$first" 002
build_in "$second" 022

status=0
for artefact in "${artefacts[@]}"; do
  mapfile -t found < <(cd "$first" && { compgen -G "$artefact" || true; })
  if [[ ${#found[@]} -ne 1 ]]; then
    echo "FAIL: $artefact names ${#found[@]} files in the first build, not one"
    status=1
    continue
  fi
  path=${found[0]}
  # A folder file by file: diff also names any file only one build has.
  compare=(cmp -s)
  [[ -d $first/$path ]] && compare=(diff -r -q)
  if "${compare[@]}" "$first/$path" "$second/$path"; then
    echo "reproducible: $path"
  else
    echo "FAIL: $path differs between the two builds"
    status=1
    if [[ -n $(command -v diffoscope) ]]; then
      diffoscope "$first/$path" "$second/$path" | head -n 100 || true
    fi
  fi
done
exit "$status"
