#!/usr/bin/env bash
# The Debian source package, as a packager uses it: dpkg-buildpackage builds
# it from a clone of the last commit, its binary package must hold the same
# files as CPack's .deb, lintian must find nothing on the source or the
# binary package at any level, autopkgtest runs debian/tests on this
# machine (its null server: the package is installed here, then removed),
# and piuparts installs, removes and purges it in a fresh chroot of this
# machine's release, bootstrapped from its own Debian mirror.
#   scripts/test-debian.sh [--no-autopkgtest]
set -euo pipefail
cd "$(dirname "$0")/.."

autopkgtest=true
[[ ${1:-} == --no-autopkgtest ]] && autopkgtest=false

scripts/install-deps.sh debian
work=$(mktemp -d /tmp/snake-debian.XXXXXX)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)

version=$(dpkg-parsechangelog -SVersion)
source=$work/snake-menu-game-$version
git clone -q "$PWD" "$source"
(cd "$source" && dpkg-buildpackage -us -uc -j"$jobs" >"$work/build.log" 2>&1) || {
  tail -n 50 "$work/build.log"
  echo "FAIL: dpkg-buildpackage"
  exit 1
}
deb=$(ls "$work"/snake-menu-game_"$version"_*.deb)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The same files, by the same names, as the package CPack builds.
cmake -S "$source" -B "$work/cpack-build" -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build "$work/cpack-build" --parallel "$jobs" >/dev/null
(cd "$work/cpack-build" && cpack -G DEB -B "$work/cpack" >/dev/null)
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $NF}' | sort; }
diff <(files "$work"/cpack/*.deb) <(files "$deb") || fail "the source package's .deb holds other files than CPack's"

lintian --info --display-level '>=pedantic' --tag-display-limit 0 "$work"/snake-menu-game_"$version"_*.changes \
  >"$work/lintian.log" 2>&1 || fail "lintian could not check the packages"
if grep -E '^[EWIPX]: ' "$work/lintian.log"; then
  fail "lintian reports on the source or binary package"
fi

if $autopkgtest; then
  # The null server installs through this machine's own apt, whose lists
  # another apt run may rewrite at the same moment (then the package just
  # added reads as unavailable: "badpkg", status 12). That is tried once
  # more; a package that really cannot be installed fails both times.
  status=0
  autopkgtest "$deb" "$source" -- null >"$work/autopkgtest.log" 2>&1 || status=$?
  if [[ $status -eq 12 ]] && grep -q 'Test dependencies are unsatisfiable' "$work/autopkgtest.log"; then
    echo "debian: autopkgtest found the package unavailable to apt; trying once more" >&2
    status=0
    autopkgtest "$deb" "$source" -- null >"$work/autopkgtest.log" 2>&1 || status=$?
  fi
  if [[ $status -ne 0 ]]; then
    grep -v '^Reading\|^Get:\|^(Reading' "$work/autopkgtest.log" | tail -n 30
    fail "autopkgtest"
  fi
  grep -E '^[a-z-]+ +(PASS|FAIL|SKIP)' "$work/autopkgtest.log" | sort -u || true
  dpkg -r snake-menu-game >/dev/null 2>&1 || true
fi

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(ORIGIN) $(REPO_URI)' | awk '$1 == "Debian" { print $2; exit }')
piuparts -d "$release" ${mirror:+-m "$mirror"} "$deb" >"$work/piuparts.log" 2>&1 || {
  tail -n 30 "$work/piuparts.log"
  fail "piuparts"
}
grep -E 'INFO: PASS' "$work/piuparts.log" || true

if ((failures > 0)); then
  exit 1
fi
echo "debian: $(basename "$deb") builds from the source package, lintian-clean, autopkgtest and piuparts pass"
