#!/usr/bin/env bash
# Installs with apt-get what the named parts of the work need and the machine
# lacks. Does nothing, quickly, when all of it is there.
#   scripts/install-deps.sh            the desktop game, its tests, benchmarks and package
#   scripts/install-deps.sh play       building and running the game, nothing more
#   scripts/install-deps.sh test       the game's tests (scripts/test.sh)
#   scripts/install-deps.sh bench      the benchmarks (scripts/bench.sh)
#   scripts/install-deps.sh package    the .deb and its checks
#   scripts/install-deps.sh debian     the Debian source package and its autopkgtest
#   scripts/install-deps.sh web        the browser build (not the desktop's tests)
#   scripts/install-deps.sh web-test   the browser build and its browser tests
#   scripts/install-deps.sh --list GROUP   prints the group's packages, one a line
#   scripts/install-deps.sh wayland-test  the game's tests under a headless Wayland compositor
#   scripts/install-deps.sh windows    the Windows build and Wine to run it
#   scripts/install-deps.sh windows-test  ... and its tests under Wine
set -euo pipefail

# What building and running the game takes: the compiler, CMake and make,
# the libraries the kit is built on, and the text face.
play=(
  cmake make g++ pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-liberation2
)
# Real-window tests and benchmarks: a private X server, keys, screenshots,
# window facts
xserver=(python3 xvfb xdotool imagemagick x11-utils)
test=(
  "${play[@]}" "${xserver[@]}"
  libgtest-dev
  # ... and a window manager, and xrdb for the desktop scale
  openbox x11-xserver-utils
  # The serif without Times' metrics that the font tests fall back to
  fonts-dejavu-core
  # Sanitizer and memory checks
  clang libclang-rt-dev valgrind
  # The C++ files' layout (scripts/check-format.sh)
  clang-format
)
bench=(
  "${play[@]}" "${xserver[@]}"
  libbenchmark-dev
  # Peak memory, and the system calls of an idle game
  time strace
)
package=(
  "${play[@]}"
  # The .deb: cpack resolves its library dependencies with dpkg-shlibdeps,
  # readelf reads the binary's hardening, lintian checks the package, man
  # renders the manual page, and the desktop entry and metainfo are validated
  dpkg-dev binutils lintian man-db groff-base desktop-file-utils appstream
  # The RPM: cpack hands it to rpmbuild, and rpmlint checks it
  rpm rpmlint
)
# The Debian source package: dpkg-buildpackage with debhelper, autopkgtest,
# which plays the installed game on a private X server, and piuparts in a
# chroot debootstrap makes
debian=(
  "${package[@]}"
  debhelper autopkgtest xvfb xauth xdotool piuparts debootstrap
)
# scripts/test.sh builds and runs everything of the desktop's: the package
# and the benchmarks' build included.
desktop=("${test[@]}" "${bench[@]}" "${package[@]}")
web=(
  # The glyph baker is built natively from the desktop kit's text code
  "${play[@]}"
  # The browser build, and a server for the page
  emscripten python3
)
wayland_test=(
  "${play[@]}" python3
  # A headless compositor with its IPC, its XWayland and xhost to let the
  # tests in there, screenshots, the goldens read by ImageMagick
  sway xwayland x11-xserver-utils grim imagemagick
  # The tests' virtual keyboard, and the keymap guard's test
  libwayland-dev libxkbcommon-dev libgtest-dev
)
windows=(
  # The glyph baker and the icon maker are built natively from the kit
  "${play[@]}"
  # The cross compilers (the posix-thread flavour), and apt-get source's
  # unpacking for SDL2's source
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev
  # Packing the zip the same every time, and the installer (wixl, and
  # msibuild of msitools to mend its tables)
  python3 wixl msitools
  # Playing it here
  wine wine64
)
windows_test=(
  "${windows[@]}"
  # A private X server for Wine, keys, window facts, screenshots
  python3 xvfb xdotool x11-utils imagemagick
)

list=false
if [[ ${1:-} == --list ]]; then
  list=true
  shift
fi
case ${1:-desktop} in
  play) packages=("${play[@]}") ;;
  test) packages=("${test[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  package) packages=("${package[@]}") ;;
  debian) packages=("${debian[@]}") ;;
  desktop) packages=("${desktop[@]}") ;;
  web) packages=("${web[@]}") ;;
  web-test)
    packages=("${web[@]}" chromium)
    # Node.js comes with Emscripten; npm may come with it or on its own.
    if ! $list && ! command -v npm >/dev/null; then packages+=(npm); fi
    ;;
  wayland-test) packages=("${wayland_test[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  windows-test) packages=("${windows_test[@]}") ;;
  *) echo "usage: $0 [--list] [play|test|bench|package|debian|desktop|web|web-test|wayland-test|windows|windows-test]" >&2; exit 2 ;;
esac
# Each package once, in the order first named.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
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
echo "install-deps: installing ${missing[*]}" >&2
# DPkg::Lock::Timeout waits for dpkg's lock, but an `apt-get update` running
# elsewhere holds the package lists' lock, and then update fails at once
# (status 100): try again for up to ten minutes.
for attempt in $(seq 60); do
  if "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq; then
    break
  fi
  if [[ $attempt -eq 60 ]]; then
    echo "install-deps: apt-get update kept failing" >&2
    exit 1
  fi
  echo "install-deps: apt-get update failed (another may hold its lock); trying again" >&2
  sleep 10
done
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
