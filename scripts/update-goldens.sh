#!/usr/bin/env bash
# Rewrites every golden file in tests/golden/ from the game as it now draws
# and prints: the screens' pictures, a round's pictures and reports, and the
# browser's goldens. Then runs the same test programs again, comparing, and
# prints what changed. Look at every rewritten picture before committing it,
# and say in the commit message why it changed.
#
#   scripts/update-goldens.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ -n "${CI:-}" ] && [ "${CI}" != 0 ] && [ "${CI}" != false ]; then
    echo "update-goldens: CI is set; goldens are compared there, never rewritten" >&2
    exit 1
fi

# The programs that hold goldens, by where the build puts them.
programs=(tests/screens_tests tests/round_tests tests/web/web_tests)

cmake -S . -B "$build" -DSNAKE_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target screens_tests round_tests web_tests >/dev/null

# Each program is rewritten whole; a test that compares with goldens other
# tests write (MenuColours) waits for the second pass, so no order fails.
for program in "${programs[@]}"; do
    echo "update-goldens: writing $(basename "$program")'s goldens" >&2
    SNAKE_UPDATE_GOLDENS=1 "$build/$program" --gtest_brief=1
done
for program in "${programs[@]}"; do
    echo "update-goldens: comparing $(basename "$program") with them" >&2
    "$build/$program" --gtest_brief=1
done

git diff --stat -- tests/golden/
# New goldens, as for a new level or screen, are not in git's diff yet.
git ls-files --others --exclude-standard -- tests/golden/ | sed 's/^/new: /'
