#!/usr/bin/env bash
# The browser tests: installs what is missing (Emscripten, Chromium, npm),
# builds the page as scripts/web.sh does, then drives headless Chromium
# through tests/web/browser/ (node's test runner, playwright-core): the
# pictures against the desktop's goldens, real keys and touches, the report
# byte for byte, the page's layout and its loading failures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh web-test
scripts/web.sh --build-only
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} cmake --build build-web --target rand_check

cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 browser/
