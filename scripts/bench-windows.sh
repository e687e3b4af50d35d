#!/usr/bin/env bash
# Measures snake.exe under Wine beside the Linux game, in one run on a
# private X server: start to the first picture, the cycle period, CPU in an
# idle menu and in a round (bench/windows_bench.py). Builds the Windows game
# as scripts/windows.sh does and a Release tree in build-perf/ for Linux.
# Takes about three minutes; the machine should be otherwise idle for
# figures worth quoting. Writes the table into docs/performance.md too.
#   scripts/bench-windows.sh [--brief]   as scripts/bench.sh --brief
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --brief ]]; then
  export SNAKE_BENCH_BRIEF=1
fi

scripts/install-deps.sh
scripts/install-deps.sh windows-test
scripts/windows.sh
# Briefly, the figures count for nothing: the tests' build (scripts/test.sh)
# serves, as it is, rather than a Release tree of its own.
build=build-perf
release=(-DCMAKE_BUILD_TYPE=Release)
if [[ -n ${SNAKE_BENCH_BRIEF:-} ]]; then
  build=build
  release=()
fi
cmake -S . -B "$build" "${release[@]}" -DSNAKE_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target snake snake-bench >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
PYTHONPATH=tests:tests/windows:bench python3 bench/windows_bench.py \
  "$build/snake" "$build/snake-bench" build-windows/snake.exe build-windows/snake-bench.exe | tee "$out/table.md"
python3 bench/perf_doc.py windows scripts/bench-windows.sh "$out/table.md"
