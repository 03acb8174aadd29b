#!/usr/bin/env bash
# Builds Debug with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, warnings as
# errors, and runs every test through CTest: the unit tests, every benchmark program once as a smoke
# test (its smallest size, one repetition) and every fuzz target over its own seeds. The landing
# script runs this same build, so a clone's compiles hit the objects a landing left in the cache
# (ZELQO_JOBS bounds the parallel jobs).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
source scripts/ccache-env.sh

build=build/debug
jobs=${ZELQO_JOBS:-$(nproc)}
zelqo_ccache_start "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELQO_SANITIZE=ON -DZELQO_BENCH=ON \
  -DCMAKE_CXX_FLAGS=-Werror
cmake --build "$build" -- -j "$jobs"
zelqo_ccache_report "sanitized build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs"
# What was skipped and why (a clone without ../shared skips what needs its test data).
log="$build/Testing/Temporary/LastTest.log"
skipped=$({ grep -A1 ": Skipped$" "$log" | grep -v "^--$"; grep "^zelqo_screens: left out" "$log" | sort -u; } || true)
[ -z "$skipped" ] || printf 'Skipped tests:\n%s\n' "$skipped"

# The tests that start threads, again under ThreadSanitizer.
bash scripts/tsan-tests.sh
