#!/usr/bin/env bash
# A benchmark program run once as a smoke test (CTest, in the test command's build): the first
# instance of each of its benchmarks, which every benchmark here registers with its smallest
# size, one repetition with the shortest time, and ZELQO_BENCH_SMOKE set, which makes the large
# fixed sizes tiny (bench/Smoke.h). It fails when the program fails (a sanitizer's report among
# them) or a benchmark reports an error (what it checks); the figures are printed, never judged.
#
#   bench/smoke.sh build/debug/bench/bench_grid
set -euo pipefail
program=${1:?the benchmark program}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

export ZELQO_BENCH_SMOKE=1
# The family is the name before the first "/": BM_GridPageDown/2000/iterations:20.
filter=$("$program" --benchmark_list_tests=true | awk -F/ '!seen[$1]++' |
  sed -e 's/[][\\.*^$+?(){}|]/\\&/g' | paste -sd '|')
[ -n "$filter" ] || { echo "smoke: $program lists no benchmark" >&2; exit 1; }
"$program" --benchmark_filter="^($filter)\$" --benchmark_min_time=1e-9 --benchmark_repetitions=1 \
  --benchmark_out="$out" --benchmark_out_format=json
if grep -q '"error_occurred": true' "$out"; then
  grep -A1 '"error_occurred": true' "$out" >&2
  echo "smoke: a benchmark of $program reported an error" >&2
  exit 1
fi
