#!/usr/bin/env bash
# Builds Release and runs the benchmark suite: every benchmark prints its figures. Arguments
# go to every benchmark (--benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache-env.sh

build=build/release
zelqo_ccache_start "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELQO_TESTS=OFF
cmake --build "$build"
zelqo_ccache_report "Release build"
for b in "$build"/bench/*; do
  if [ -f "$b" ] && [ -x "$b" ]; then
    echo "== $(basename "$b")"
    case "$(basename "$b")" in
      # The scheduling driver on a mid-sized generated project; run it alone for every shape.
      bench_scheduling) "$b" --benchmark_filter='BM_LayeredDag/5000/' "$@" ;;
      *) "$b" "$@" ;;
    esac
  fi
done
