#!/usr/bin/env bash
# Builds the key-sequence fuzzer with clang in build-fuzz/ and runs it from a
# copy of the committed seed corpus for a bounded time (SNAKE_FUZZ_SECONDS,
# default 60). A crash or a broken round rule fails the script and leaves
# the input that caused it in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SNAKE_FUZZ_SECONDS:-60}
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSNAKE_FUZZ=ON -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build "$build" --target key_fuzzer --parallel "$(nproc)"

rm -rf "$build/corpus" "$build/crashes"
mkdir -p "$build/corpus" "$build/crashes"
cp fuzz/corpus/* "$build/corpus/"

status=0
# 600 bytes: a minute of play, long enough to eat and grow.
"$build/fuzz/key_fuzzer" -max_total_time="$seconds" -max_len=600 -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/crashes/" "$build/corpus" 2>"$build/fuzz.log" || status=$?
grep -E '^(#[0-9]+ +DONE|stat::|key_fuzzer:)' "$build/fuzz.log" || true
if [[ $status -ne 0 ]]; then
  tail -n 60 "$build/fuzz.log"
  for input in "$build"/crashes/*; do
    [[ -e $input ]] && echo "fuzz: the failing input is $(realpath "$input")"
  done
  echo "fuzz: FAILED (status $status); full log in $build/fuzz.log" >&2
  exit 1
fi
echo "fuzz: no crash, no broken rule in ${seconds} s"
