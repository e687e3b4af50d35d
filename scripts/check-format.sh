#!/usr/bin/env bash
# Fails when a tracked C++ file is not as .clang-format lays it out, and
# names each such file. To lay them out:
#
#     scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
if ! command -v "$format" >/dev/null; then
  scripts/install-deps.sh
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: lay the files above out with scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
