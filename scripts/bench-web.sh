#!/usr/bin/env bash
# Measures the game in a browser (bench/web_bench.mjs): the main thread's
# busy time and the CPU of all the browser's processes over an idle menu
# and an easy round, beside the desktop game's CPU measured in the same run
# (bench/native_cpu.py, in a real window on a private X server); the cycle
# period in headless Chromium, the bytes the page loads and the time to its
# first picture. Installs what is missing and builds the page as
# scripts/web.sh does, and the desktop game; takes about three minutes. The
# machine should be otherwise idle for figures worth quoting.
#   scripts/bench-web.sh [menu cycles] [starts]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web-test
scripts/install-deps.sh
scripts/web.sh --build-only >/dev/null
cmake --build build-web-tools --target snake --parallel "$(nproc)" >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "bench-web: the desktop game's CPU, menu and round (about half a minute)..." >&2
PYTHONPATH=tests:bench python3 bench/native_cpu.py build-web-tools/snake "$out/native.json"
echo "bench-web: the page in headless Chromium (about two minutes)..." >&2
echo "Measured on: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
SNAKE_NATIVE_CPU="$out/native.json" node bench/web_bench.mjs "$@"
