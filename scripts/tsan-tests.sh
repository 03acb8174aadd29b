#!/usr/bin/env bash
# Builds the test executables that start threads with ThreadSanitizer (build/tsan, option
# ZELQO_TSAN) and runs them: the tests labelled "threads" (zelqo_thread_tests in CMake).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/ccache-env.sh

build=build/tsan
zelqo_ccache_start "$build"
# At most four jobs: the machine is often shared with other builds.
jobs=${TSAN_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELQO_TSAN=ON -DZELQO_SANITIZE=OFF \
  -DZELQO_BENCH=OFF >/dev/null
cmake --build "$build" --target zelqo_thread_tests -- -j "$jobs"
zelqo_ccache_report "ThreadSanitizer build"
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir "$build" -L threads --output-on-failure -j "$jobs"
