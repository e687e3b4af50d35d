#!/usr/bin/env bash
# Measures the game in a browser (bench/web_bench.mjs): the cycle period in
# headless Chromium, the bytes the page loads and the time to its first
# picture. Installs what is missing and builds the page as scripts/web.sh
# does; takes about a minute.
#   scripts/bench-web.sh [menu cycles] [starts]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web-test
scripts/web.sh --build-only >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node bench/web_bench.mjs "$@"
