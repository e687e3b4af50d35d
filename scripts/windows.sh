#!/usr/bin/env bash
# The game for Windows: one self-contained snake.exe, cross-built from the
# same sources with mingw-w64, and a zip and an installer to hand to players.
#   scripts/windows.sh              build build-windows/snake.exe, the zip and the .msi
#   scripts/windows.sh --run [ARG]  build, then play it under Wine
#   scripts/windows.sh --sdl-only   build (or find) SDL2 for Windows, print its prefix
#
# Installs what is missing: the cross compilers, Wine, and SDL2's source from
# Debian's archive (adding a deb-src entry beside the machine's deb entries if
# it has none). SDL2 is built once, as a static library, into
# ${XDG_CACHE_HOME:-~/.cache}/snake/, keyed by its version and reused by
# every later build on the machine. The glyph baker and the icon maker run the
# Linux kit's own code, so they are built natively (build-windows-tools/).
set -euo pipefail
cd "$(dirname "$0")/.."
# What is built and packed gets the same permissions whoever builds it.
umask 022

mode=build
case ${1:-} in
  --run) mode=run; shift ;;
  --sdl-only) mode=sdl ;;
  '') ;;
  *) echo "usage: $0 [--run [ARG...] | --sdl-only]" >&2; exit 2 ;;
esac

scripts/install-deps.sh windows >&2

jobs=$(nproc)
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/snake

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi

# deb-src entries for the Debian archive's deb entries: the same mirrors,
# suites, components and keys, so that the source matches the binaries.
# debian_source_entries list|sources writes those of the machine's one-line
# or deb822 entries to stdout.
debian_source_entries() {
  local uris
  uris=" $(apt-get indextargets --format '$(ORIGIN) $(TARGET_OF) $(REPO_URI)' |
    awk '$1 == "Debian" && $2 == "deb" { sub("/$", "", $3); print $3 }' | sort -u | tr '\n' ' ') "
  case $1 in
    list)
      cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk -v uris="$uris" '
        $1 == "deb" {
          for (i = 2; i <= NF; i++) {
            u = $i; sub("/$", "", u)
            if (index(uris, " " u " ")) { sub("deb", "deb-src"); print; next }
          }
        }'
      ;;
    sources)
      # A paragraph is a stanza; one of deb entries at Debian's URIs is
      # copied with Types: deb-src.
      local file
      for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk -v uris="$uris" '
          function flush() {
            if (stanza != "" && deb && debian) { print stanza; print "" }
            stanza = ""; deb = 0; debian = 0
          }
          /^[ \t]*$/ { flush(); next }
          /^Types:/ { deb = index($0 " ", " deb "); $0 = "Types: deb-src" }
          /^URIs:/ {
            for (i = 2; i <= NF; i++) { u = $i; sub("/$", "", u); if (index(uris, " " u " ")) debian = 1 }
          }
          { stanza = stanza (stanza == "" ? "" : "\n") $0 }
          END { flush() }' "$file"
      done
      ;;
  esac
}

# The SDL2 source package's version, as the archive has it, adding the
# deb-src entries first if the machine has none.
sdl_version() {
  local uris
  if ! uris=$(apt-get source --print-uris libsdl2 2>/dev/null) || [[ $uris != *.dsc* ]]; then
    echo "windows: adding deb-src entries to fetch SDL2's source" >&2
    local kind entries
    for kind in list sources; do
      entries=$(debian_source_entries $kind)
      if [[ -n $entries ]]; then
        "${as_root[@]}" tee /etc/apt/sources.list.d/snake-deb-src.$kind <<<"$entries" >/dev/null
      fi
    done
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    uris=$(apt-get source --print-uris libsdl2)
  fi
  sed -n "s/.* libsdl2_\(.*\)\.dsc .*/\1/p" <<<"$uris" | head -n 1
}

# Builds SDL2 for Windows into the cache unless it is there; prints its prefix.
sdl_prefix() {
  local version prefix work
  version=$(sdl_version)
  [[ -n $version ]] || { echo "windows: cannot tell SDL2's source version" >&2; return 1; }
  prefix=$cache/sdl2-$version-x86_64-w64-mingw32
  if [[ -f $prefix/.built ]]; then
    echo "$prefix"
    return
  fi
  # Two builds of the game may start at once on one machine: the first to
  # take the lock builds SDL2, the other waits and then finds it built.
  mkdir -p "$cache"
  exec {lock}>"$cache/sdl2-$version.lock"
  flock "$lock"
  if [[ -f $prefix/.built ]]; then
    exec {lock}>&-
    echo "$prefix"
    return
  fi
  echo "windows: building SDL2 $version for Windows once, into $prefix" >&2
  work=$cache/sdl2-$version-work
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq libsdl2="$version" >/dev/null)
  local source
  source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
  cmake -S "$source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$work/build" --parallel "$jobs" >/dev/null
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
  touch "$prefix/.built"
  exec {lock}>&-
  echo "$prefix"
}

sdl=$(sdl_prefix)
if [[ $mode == sdl ]]; then
  echo "$sdl"
  exit 0
fi

# The native tools: the glyph baker and the icon maker.
cmake -S . -B build-windows-tools -DCMAKE_BUILD_TYPE=Release -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build build-windows-tools --target bake_glyphs make_ico --parallel "$jobs" >/dev/null

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF -DSDL2_DIR="$sdl/lib/cmake/SDL2" \
  -DSNAKE_BAKE_GLYPHS="$PWD/build-windows-tools/src/kit/portable/bake_glyphs" \
  -DSNAKE_MAKE_ICO="$PWD/build-windows-tools/src/desktop/make_ico" >/dev/null
cmake --build build-windows --parallel "$jobs" >/dev/null
zip=$(ls build-windows/snake-*-windows-x86_64.zip)
msi=$(ls build-windows/snake-*-windows-x86_64.msi)
echo "windows: built build-windows/snake.exe, $zip and the installer $msi" >&2

if [[ $mode == run ]]; then
  exec wine build-windows/snake.exe "$@"
fi
