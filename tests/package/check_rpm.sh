#!/usr/bin/env bash
# Builds the game's RPM from the build folder beside its .deb and checks that
# it holds the same files under the same names, owns none of the system's
# folders, names the MIT licence, the .deb's summary and description and the
# font package it draws with, and that rpmlint finds nothing.
#   check_rpm.sh <build-dir> <scratch-dir> <source-dir> <hardened>
# <hardened> is OFF for a build without Debian's flags (the sanitizers'):
# its binary carries the sanitizers' runtime, which rpmlint rightly finds
# fault with, so only the package's files and fields are checked then.
set -euo pipefail

build=$1
scratch=$2
source=$3
hardened=${4:-ON}

source "$(dirname "$0")/check_common.sh"
need cpack rpmbuild rpm rpmlint dpkg-deb

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && cpack -G "RPM;DEB" -B "$scratch" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G RPM"
    exit 1
}
rpm=$(ls "$scratch"/*.rpm)
deb=$(ls "$scratch"/*.deb)
query() { rpm -qp --queryformat "$1" "$rpm"; }

# Every file of the .deb, by the same name, and of folders only its own.
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub("^\\.", "", $NF); print $NF}' | sort) \
    <(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 !~ /^d/ {print $2}' | sort) ||
    fail "the RPM holds other files than the .deb"
package=$(dpkg-deb -f "$deb" Package)
folders=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 ~ /^d/ {print $2}')
[[ $folders == "/usr/share/doc/$package" ]] || fail "the RPM owns folders other than its doc folder: $folders"
game=$(query '[%{FILENAMES}\n]' | sed -n 's|^/usr/games/||p')
query '[%{FILENAMES}\n]' | grep -qx "/usr/share/man/man6/$game.6.gz" || fail "no manual page for the game '$game'"

[[ $(query '%{LICENSE}') == MIT ]] || fail "the licence is '$(query '%{LICENSE}')', not MIT"
[[ $(query '%{NAME} %{VERSION}') == "$package $(dpkg-deb -f "$deb" Version)" ]] ||
    fail "name and version '$(query '%{NAME} %{VERSION}')' are not the .deb's"
deb_description=$(dpkg-deb -f "$deb" Description)
summary=$(head -n1 <<<"$deb_description")
[[ $(query '%{SUMMARY}') == "${summary^}" ]] || fail "the summary is '$(query '%{SUMMARY}')'"
[[ $(query '%{DESCRIPTION}') == "$(tail -n +2 <<<"$deb_description" | sed 's/^ //')" ]] ||
    fail "the description is not the .deb's: $(query '%{DESCRIPTION}')"
query '[%{REQUIRENAME}\n]' | grep -qx liberation-serif-fonts || fail "it does not require liberation-serif-fonts"
query '[%{REQUIRENAME}\n]' | grep -q '^libSDL2' || fail "it does not require SDL2's library"
[[ $(query '%{PACKAGER}') == "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "the packager is not the .deb's maintainer"
query '%{CHANGELOGNAME}' | grep -q -- "- $(dpkg-deb -f "$deb" Version)-" || fail "no changelog entry for this version"

if [[ $hardened != ON ]]; then
    finish "package $(basename "$rpm"): the .deb's files (rpmlint is for the released build)"
    exit 0
fi
rpmlint -c "$source/tests/package/rpmlint.toml" "$rpm" >"$scratch/rpmlint.log" 2>&1 || true
if ! grep -q ' 0 errors, 0 warnings, 0 badness' "$scratch/rpmlint.log"; then
    cat "$scratch/rpmlint.log"
    fail "rpmlint reports on the RPM"
fi

finish "package $(basename "$rpm"): the .deb's files, rpmlint-clean"
