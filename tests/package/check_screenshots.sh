#!/usr/bin/env bash
# The screenshot tool still finds every screen: it runs the program to each
# picture, fails if a key script no longer leads there, and writes five
# different 1550x800 pictures.
#   check_screenshots.sh <screenshots-tool> <scratch-dir>
set -euo pipefail

tool=$1
scratch=$2
rm -rf "$scratch"
"$tool" "$scratch" >/dev/null || { echo "FAIL: tools/screenshots.cpp stopped (its message above)"; exit 1; }

names=(main-menu difficulty-menu rules-screen round-easy round-hard)
for name in "${names[@]}"; do
    png=$scratch/$name.png
    [[ -f $png ]] || { echo "FAIL: no $name.png: tools/screenshots.cpp no longer takes that shot"; exit 1; }
    dims=$(od --endian=big -An -tu4 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
    [[ $dims == "1550 800" ]] || { echo "FAIL: $name.png is $dims pixels"; exit 1; }
done
# Two equal pictures mean a shot was taken on the wrong screen.
for ((i = 0; i < ${#names[@]}; i++)); do
    for ((j = i + 1; j < ${#names[@]}; j++)); do
        if cmp -s "$scratch/${names[i]}.png" "$scratch/${names[j]}.png"; then
            echo "FAIL: ${names[i]}.png and ${names[j]}.png show the same picture:" \
                "a key script in tools/screenshots.cpp took one of them on the wrong screen"
            exit 1
        fi
    done
done
echo "screenshots: ${#names[@]} pictures, all different"
