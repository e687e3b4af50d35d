#!/usr/bin/env bash
# Measures the game in a browser (bench/web_bench.mjs): the CPU of all the
# browser's threads, in nanoseconds, over an idle menu and an easy round
# above the browser's own floor, and by part, beside the desktop game's
# CPU, runs of each in turn
# (bench/native_cpu.py, in a real window on a private X server); the page's
# main thread; the cycle period and the shortest delay in headless
# Chromium, the bytes the page loads and the time to its first picture.
# Installs what is missing and builds the page as scripts/web.sh does, and
# the desktop game; takes about eight minutes. The machine should be
# otherwise idle for figures worth quoting. Writes the table into
# docs/performance.md too.
#   scripts/bench-web.sh [--brief]   as scripts/bench.sh --brief
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web-test
scripts/install-deps.sh
scripts/web.sh --build-only >/dev/null
cmake --build build-web-tools --target snake --parallel "$(nproc)" >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

if [[ ${1:-} == --brief ]]; then
  export SNAKE_BENCH_BRIEF=1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "bench-web: the page in headless Chromium and the desktop game, in turns..." >&2
echo "Measured on: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
SNAKE_NATIVE=build-web-tools/snake node bench/web_bench.mjs | tee "$out/table.md"
python3 bench/perf_doc.py browser scripts/bench-web.sh "$out/table.md"
