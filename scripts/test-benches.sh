#!/usr/bin/env bash
# Runs every bench script briefly (--brief: each span cut to the least that
# fills its table) and fails unless each one ran to its end and wrote its
# table, into a copy of docs/performance.md. It checks that the benches run,
# not what they measure. CI runs it after the browser and Windows tests,
# whose builds it reuses.
set -uo pipefail
cd "$(dirname "$0")/.."

doc=$(mktemp)
trap 'rm -f "$doc"' EXIT
cp docs/performance.md "$doc"
export SNAKE_PERF_DOC=$doc

failed=()
for bench in desktop:scripts/bench.sh browser:scripts/bench-web.sh windows:scripts/bench-windows.sh; do
  name=${bench%%:*} script=${bench#*:}
  echo "=== $script --brief"
  before=$(date -u +%s)
  if ! "$script" --brief; then
    failed+=("$script (failed)")
  elif ! python3 bench/perf_doc.py --check "$doc" "$name" "$before"; then
    failed+=("$script (no table)")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "test-benches: ${failed[*]}" >&2
  exit 1
fi
echo "test-benches: every bench ran to its table"
