#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own (default build-asan; any warning fails the
# build) and runs the whole test suite there. Leaks are reported, except those inside the system's X, SDL and font
# libraries (scripts/lsan-suppressions.txt); any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-asan}
scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSNAKE_SANITIZE=ON -DSNAKE_TESTS=ON -DSNAKE_BENCH=OFF -DSNAKE_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j"$(nproc)"
