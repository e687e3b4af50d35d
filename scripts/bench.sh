#!/usr/bin/env bash
# Measures what the game costs and prints one table of figures and targets:
# the game-thread work of a round frame and of each menu cycle (Google
# Benchmark, headless), then, in a real window on a private X server, the
# cycle period, CPU use, peak memory, start-up and close times, on a screen
# that holds the window and again on a 1280 x 720 one, where the picture is
# scaled. Builds a Release tree in build-perf/ first. Takes about four
# minutes; the machine should be otherwise idle for figures worth quoting.
# Writes the table into docs/performance.md too (bench/perf_doc.py).
#   scripts/bench.sh [--brief]   --brief: every span cut short, to see that
#                                it runs; the figures are worth nothing
set -euo pipefail
cd "$(dirname "$0")/.."

frame_args=()
if [[ ${1:-} == --brief ]]; then
  export SNAKE_BENCH_BRIEF=1
  frame_args=(--benchmark_min_time=0.01)
fi

scripts/install-deps.sh bench
# Briefly, the figures count for nothing: the tests' build (scripts/test.sh)
# serves, as it is, rather than a Release tree of its own.
build=build-perf
release=(-DCMAKE_BUILD_TYPE=Release)
if [[ -n ${SNAKE_BENCH_BRIEF:-} ]]; then
  build=build
  release=()
fi
cmake -S . -B "$build" "${release[@]}" -DSNAKE_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target frame_bench snake snake-bench >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "bench: frame and menu cycle benchmarks (headless)..." >&2
"$build/bench/frame_bench" --benchmark_format=json "${frame_args[@]}" >"$out/frames.json"
echo "bench: real-window runs, on a large screen and on a 1280 x 720 one (about three minutes)..." >&2
PYTHONPATH=tests python3 bench/window_bench.py "$build/snake" "$build/snake-bench" "$out/window.json"

echo "Measured on: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
PYTHONPATH=tests python3 bench/bench_table.py "$out/frames.json" "$out/window.json" | tee "$out/table.md"
python3 bench/perf_doc.py desktop scripts/bench.sh "$out/table.md"
