#!/usr/bin/env bash
# Builds the game's .deb from the build folder and checks what it would put
# on a Debian desktop.
#   check_deb.sh <build-dir> <scratch-dir>
set -euo pipefail

build=$1
scratch=$2

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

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
for dep in fonts-liberation libsdl2; do
    [[ ",$depends" == *", $dep"* || ",$depends" == *",$dep"* ]] || fail "Depends lacks $dep: $depends"
done
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no Maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "no Description"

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
./usr/games/snake
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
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

# The entry starts the packaged binary and names the packaged icon.
exec_line=$(grep '^Exec=' "$entry" | cut -d= -f2-)
exec_path=${exec_line%% *}
[[ $exec_path == /* ]] || fail "Exec is not an absolute path: $exec_line"
[[ -x $root$exec_path && -f $root$exec_path ]] || fail "Exec names $exec_path, which the package does not hold"
[[ $(grep '^Icon=' "$entry" | cut -d= -f2-) == "$id" ]] || fail "Icon is not $id"
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || fail "Categories is not Game;ArcadeGame;"

# The metainfo names the same component and launches the entry.
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"
grep -q '<screenshot' "$metainfo" || fail "metainfo references no screenshot"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 64 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -f $png ]] || continue
    dims=$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    want="$size $size"
    [[ $dims == "$want" ]] || fail "$id.png in ${size}x${size} is $dims pixels"
done

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package $(basename "$deb"): $id, all files in place"
