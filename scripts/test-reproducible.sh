#!/usr/bin/env bash
# Two builds of the last commit, each in a clone of its own at another path,
# one after the other, the first under umask 002 and the second under 022:
# the packages and downloads they make (the .deb, the RPM, snake.exe, the
# zip and the installer) must be the same bytes.
#   scripts/test-reproducible.sh [--keep]   --keep leaves both clones in /tmp
# The Windows builds reuse the SDL2 that scripts/windows.sh keeps in its cache.
set -euo pipefail
cd "$(dirname "$0")/.."

keep=false
[[ ${1:-} == --keep ]] && keep=true

scripts/install-deps.sh package
scripts/install-deps.sh windows
# Built once before either clone, so both find it in the cache.
scripts/windows.sh --sdl-only >/dev/null

work=$(mktemp -d /tmp/snake-reproducible.XXXXXX)
if ! $keep; then
  trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc)

# build_in FOLDER UMASK: clones the commit into FOLDER and makes, under that
# umask, what is handed out: the .deb and the Windows zip and program.
build_in() {
  local folder=$1 mask=$2
  git clone -q "$PWD" "$folder"
  (
    umask "$mask"
    cd "$folder"
    cmake -S . -B build -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
    cmake --build build --parallel "$jobs" >/dev/null
    (cd build && cpack -G "DEB;RPM" -B "$folder/out" >"$folder/cpack.log" 2>&1) || {
      cat "$folder/cpack.log"
      exit 1
    }
    scripts/windows.sh 2>/dev/null
    cp build-windows/snake.exe build-windows/snake-*-windows-x86_64.zip build-windows/snake-*-windows-x86_64.msi out/
  )
}

build_in "$work/first-build" 002
build_in "$work/elsewhere/second" 022

status=0
for file in "$work/first-build/out"/*.deb "$work/first-build/out"/*.rpm "$work/first-build/out"/snake.exe "$work/first-build/out"/*.zip "$work/first-build/out"/*.msi; do
  name=$(basename "$file")
  if cmp -s "$file" "$work/elsewhere/second/out/$name"; then
    echo "reproducible: $name"
  else
    echo "FAIL: $name differs between the two builds"
    status=1
  fi
done
if [[ $status -ne 0 && -n $(command -v diffoscope) ]]; then
  diffoscope "$work/first-build/out" "$work/elsewhere/second/out" | head -n 100 || true
fi
exit "$status"
