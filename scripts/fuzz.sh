#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (build/fuzz, option ZELQO_FUZZ) and runs
# each for a bounded time, seeded from fuzz/seeds/<target> and the shared test data. Fails on
# any crash, leak, input slower than 10 s or allocation over 2 GB. CI does not run it.
#
#   scripts/fuzz.sh                      # every target, 60 s each
#   scripts/fuzz.sh fuzz_expression 300  # one target, five minutes
set -euo pipefail
cd "$(dirname "$0")/.."

only=${1:-}
seconds=${2:-60}
build=build/fuzz
testdata=$(realpath -m ../shared/testdata)
# At most four jobs: the machine is often shared with other builds.
jobs=${FUZZ_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

if ! command -v clang++ >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq clang
fi

targets=(fuzz_mspdi_import fuzz_mspdi_round_trip fuzz_mspdi_schedule fuzz_expression fuzz_text_formats fuzz_resources
         fuzz_text_stream fuzz_component_stream fuzz_service_request fuzz_client_message fuzz_settings fuzz_service_seed)
if [ -n "$only" ]; then targets=("$only"); fi

export CCACHE_BASEDIR=$PWD/.. CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZELQO_FUZZ=ON -DZELQO_TESTS=OFF -DZELQO_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -- -j "$jobs"

# Extra seeds per target from the shared test data.
shared_seeds() {
  case "$1" in
    fuzz_mspdi_import|fuzz_mspdi_round_trip|fuzz_mspdi_schedule) echo "$testdata/mspdi" ;;
    fuzz_resources) echo "$build/src/framework/resources/blobs" ;;
    fuzz_settings) echo "demo" ;;
    fuzz_service_seed) echo "service/testing" ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  mkdir -p "$work" "$build/findings/$target"
  seeds=()
  if [ -d "fuzz/seeds/${target#fuzz_}" ]; then seeds+=("fuzz/seeds/${target#fuzz_}"); fi
  extra=$(shared_seeds "$target")
  if [ -n "$extra" ] && [ -d "$extra" ]; then seeds+=("$extra"); fi
  echo "== $target: $seconds s"
  if ! "$build/fuzz/$target" "$work" ${seeds[@]+"${seeds[@]}"} -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -malloc_limit_mb=2048 -artifact_prefix="$build/findings/$target/" \
      -print_final_stats=1 >"$build/$target.log" 2>&1; then
    tail -40 "$build/$target.log"
    failed+=("$target")
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$build/$target.log" | tail -2 || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]} (inputs in $build/findings)"
  exit 1
fi
echo "fuzz: no finding"
