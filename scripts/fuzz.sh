#!/usr/bin/env bash
# Builds the key-sequence fuzzer with clang in build-fuzz/ and runs it for a
# bounded time (SNAKE_FUZZ_SECONDS, default 60), starting from the committed
# corpus in fuzz/corpus plus whatever earlier local runs found in
# build-fuzz/corpus. A crash or a broken round rule fails the script and
# leaves the input that caused it in build-fuzz/crashes/.
#
# Growing the committed corpus, so that every CI run starts where the last
# local one left off: run longer with SNAKE_FUZZ_MERGE=1, e.g.
#
#     SNAKE_FUZZ_SECONDS=1800 SNAKE_FUZZ_MERGE=1 scripts/fuzz.sh
#     git add fuzz/corpus && git commit -m "Fuzz corpus: ..."
#
# After a clean run the merge copies into fuzz/corpus the inputs that reach
# something the corpus does not: new code, a longer snake, a longer round,
# or a round that ends on a side of a wall or an obstacle not met before
# (fuzz/depth_features.cpp). SNAKE_FUZZ_TRACE=1 build-fuzz/fuzz/key_fuzzer
# FILE... tells what each input does.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${SNAKE_FUZZ_SECONDS:-60}
merge=${SNAKE_FUZZ_MERGE:-0}
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSNAKE_FUZZ=ON -DSNAKE_TESTS=OFF -DSNAKE_BENCH=OFF >/dev/null
cmake --build "$build" --target key_fuzzer --parallel "$(nproc)"

rm -rf "$build/crashes"
mkdir -p "$build/corpus" "$build/crashes"
cp fuzz/corpus/* "$build/corpus/"

# 600 bytes: a minute of play, long enough to eat and grow.
limits=(-max_len=600 -timeout=30 -rss_limit_mb=2048)
status=0
"$build/fuzz/key_fuzzer" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
  -artifact_prefix="$build/crashes/" "$build/corpus" 2>"$build/fuzz.log" || status=$?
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

if [[ $merge != 0 ]]; then
  before=$(ls fuzz/corpus | wc -l)
  "$build/fuzz/key_fuzzer" -merge=1 "${limits[@]}" fuzz/corpus "$build/corpus" 2>"$build/merge.log"
  echo "fuzz: merged $(($(ls fuzz/corpus | wc -l) - before)) new inputs into fuzz/corpus ($(ls fuzz/corpus | wc -l) in all)"
fi
