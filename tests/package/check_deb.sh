#!/usr/bin/env bash
# Builds the game's .deb from the build folder and checks what it would put
# on a Debian desktop, that its names are its own, that its binary is
# hardened, its licence, its addresses and what lintian says of it.
#   check_deb.sh <build-dir> <scratch-dir> <source-dir> <command> <hardened>
# <hardened> is OFF for a build without Debian's flags (the sanitizers'):
# its binary is never packaged, and its hardening is not checked.
set -euo pipefail

build=$1
scratch=$2
source=$3
command=$4
hardened=$5

source "$(dirname "$0")/check_common.sh"
need cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian readelf

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
}
debs=("$scratch"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "FAIL: expected one .deb in $scratch, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}

# Control fields.
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "Section is '$(dpkg-deb -f "$deb" Section)', not games"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation2 libsdl2; do
    [[ ",$depends" == *", $dep"* || ",$depends" == *",$dep"* ]] || fail "Depends lacks $dep: $depends"
done
# The title bar a Wayland compositor without decorations leaves to the game.
[[ $(dpkg-deb -f "$deb" Recommends) == *libdecor-0-plugin-1* ]] || fail "Recommends lacks a libdecor plugin"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no Maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no Description"
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)

# The application id is the desktop entry's name; every other file is named
# after it.
entries=$(dpkg-deb -c "$deb" | awk '{print $NF}' | grep '^\./usr/share/applications/.*\.desktop$' || true)
if [[ $(wc -l <<<"$entries") -ne 1 || -z $entries ]]; then
    echo "FAIL: expected one desktop entry under usr/share/applications, found: $entries"
    exit 1
fi
id=$(basename "$entries" .desktop)

# Every regular file, and nothing else.
expected=$(sort <<EOF2
./usr/games/$command
./usr/share/applications/$id.desktop
./usr/share/doc/$package/changelog.gz
./usr/share/doc/$package/copyright
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man6/$command.6.gz
./usr/share/metainfo/$id.metainfo.xml
EOF2
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)
if [[ $actual != "$expected" ]]; then
    fail "package files differ from the desktop layout:"
    diff <(echo "$expected") <(echo "$actual") || true
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

desktop-file-validate "$entry" || fail "desktop-file-validate $id.desktop"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 || {
    cat "$scratch/appstream.log"
    fail "appstreamcli validate $id.metainfo.xml"
}

# The entry starts the packaged binary, with the report shown in a window (a
# menu has no console), and names the packaged icon.
exec_line=$(grep '^Exec=' "$entry" | cut -d= -f2-)
exec_path=${exec_line%% *}
[[ $exec_line == "$exec_path --show-report" ]] || fail "Exec is not '<game> --show-report': $exec_line"
[[ $exec_path == /* ]] || fail "Exec is not an absolute path: $exec_line"
[[ -x $root$exec_path && -f $root$exec_path ]] || fail "Exec names $exec_path, which the package does not hold"
[[ $(grep '^Icon=' "$entry" | cut -d= -f2-) == "$id" ]] || fail "Icon is not $id"
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "Categories is not Game;ArcadeGame;"

# The metainfo names the same component and launches the entry.
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"
grep -q "<binary>$command</binary>" "$metainfo" || fail "metainfo does not provide the command $command"
grep -qx "StartupWMClass=$id" "$entry" || fail "StartupWMClass is not the window class $id"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 64 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || continue
    dims=$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    want="$size $size"
    [[ $dims == "$want" ]] || fail "$id.png in ${size}x${size} is $dims pixels"
done

# The licence: LICENSE holds the MIT text, the metainfo names it by its SPDX
# id, and the copyright file (machine-readable, DEP-5) names it by Debian's
# short name for the same text, Expat, with LICENSE's copyright line and text.
license=$source/LICENSE
copyright=$root/usr/share/doc/$package/copyright
[[ $(head -n1 "$license") == "MIT License" ]] || fail "LICENSE is not headed 'MIT License'"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo's project_license is not MIT"
if [[ -f $copyright ]]; then
    [[ $(head -n1 "$copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
        fail "copyright is not in the machine-readable format"
    holder=$(sed -n 's/^Copyright (c) //p' "$license")
    grep -qx "Copyright: $holder" "$copyright" || fail "copyright does not name '$holder'"
    grep -qx "License: Expat" "$copyright" || fail "copyright does not name the Expat (MIT) licence"
    # The text under the last License field, unindented, " ." as an empty
    # line, against LICENSE after its copyright line and the blank below it.
    awk '/^License: / { text = ""; body = 1; next }
         body && /^ / { line = substr($0, 2); if (line == ".") line = ""; text = text line "\n"; next }
         { body = 0 }
         END { printf "%s", text }' "$copyright" >"$scratch/copyright-text"
    sed '1,/^Copyright (c) /d' "$license" | sed '1{/^$/d}' >"$scratch/license-text"
    diff -u "$scratch/license-text" "$scratch/copyright-text" || fail "copyright's licence text differs from LICENSE"
    # The source package's copyright file is the one the build writes.
    diff -u "$source/debian/copyright" "$copyright" || fail "debian/copyright differs from the package's copyright"
fi

# The changelog's latest entry is this package at this version.
top=$(gzip -dc "$root/usr/share/doc/$package/changelog.gz" | head -n1)
[[ $top == "$package ($version) "* ]] || fail "changelog's latest entry is '$top', not $package $version"

# Names of its own: another package's game is /usr/games/snake with
# snake(6), and both must install side by side.
[[ $command != snake ]] || fail "the installed command is 'snake', another Debian game's name"

# The binary as Debian hardens it: a position-independent executable, its
# relocations read-only after start (GNU_RELRO) and bound at once (BIND_NOW),
# the stack protector and fortified library calls in; stripped, the
# compiler's .comment and .note sections too.
game=$root/usr/games/$command
check_hardening() {
    header=$(readelf -h -W "$game")
    grep -Eq 'Type: +DYN' <<<"$header" || fail "$command is not a position-independent executable"
    readelf -l -W "$game" | grep -q 'GNU_RELRO' || fail "$command has no GNU_RELRO segment"
    dynamic=$(readelf -d -W "$game")
    grep -Eq '\(FLAGS\).*BIND_NOW|\(BIND_NOW\)' <<<"$dynamic" || fail "$command is not bound at once (BIND_NOW)"
    grep -Eq '\(FLAGS_1\).*PIE' <<<"$dynamic" || fail "$command's dynamic section is not marked PIE"
    symbols=$(readelf --dyn-syms -W "$game")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$command has no stack protector"
    grep -Eq '__[a-z]+_chk' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
        fail "$command calls no fortified function"
}
if [[ $hardened == ON ]]; then
    check_hardening
else
    echo "SKIP: the hardening checks (a build without Debian's flags)"
fi
sections=$(readelf -S -W "$game")
for section in .symtab .debug_info .comment '.note '; do
    if grep -qF " $section" <<<"$sections"; then
        fail "$command keeps its $section section"
    fi
done

# Addresses: none that leads nowhere. No URL in the metainfo, the copyright
# file or the control fields points at an example domain (RFC 2606).
urls=$(grep -ohE 'https?://[^ <>"]+' "$metainfo" "$root/usr/share/doc/$package/copyright" <(dpkg-deb -f "$deb") || true)
if grep -Ei '^https?://([^/]*\.)?(example\.(com|net|org)|[^/]*\.(example|invalid|test|localhost))(/|$)' <<<"$urls"; then
    fail "an address points at an example domain"
fi

# Lintian, every level shown, with the reasons: no error or warning, no tag
# on the licence, the hardening or unneeded sections at any level. It fails
# only when it cannot check the package.
if lintian --info --fail-on none --display-level '>=pedantic' --tag-display-limit 0 "$deb" \
        >"$scratch/lintian.log" 2>"$scratch/lintian.err"; then
    if grep -E '^[EW]: ' "$scratch/lintian.log"; then
        fail "lintian reports errors or warnings"
    fi
    if grep -Ei '^[A-Z]: [^ ]+: [^ ]*(copyright|licen[cs]e)' "$scratch/lintian.log"; then
        fail "lintian reports on the licence"
    fi
    if [[ $hardened == ON ]] && grep -Ei '^[A-Z]: [^ ]+: [^ ]*(hardening|unneeded-section)' "$scratch/lintian.log"; then
        fail "lintian reports on the hardening or unneeded sections"
    fi
else
    cat "$scratch/lintian.log" "$scratch/lintian.err"
    fail "lintian could not check the package"
fi

finish "package $(basename "$deb"): $id, all files in place"
