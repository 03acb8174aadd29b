// Sort and binary search of 10^5 CObjects in CArrayList against std::sort and
// std::lower_bound of the same values, in the same run.
//
// Counters: zelqo_ns and std_ns per element (sort) or per search, and their ratio. The
// std::sort side runs twice: over plain int32_t ("std_int_ns", the floor) and over the same
// CObjects with the same default comparison ("std_ns"), which isolates the algorithm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/FrameworkInit.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/Comparer.h"
#include "framework/system/CObject.h"

namespace zelqo {
namespace {

using Clock = std::chrono::steady_clock;
// Both the size of each list and, times the iterations, the divisor that turns summed seconds into
// time per element.
constexpr int32_t kCount = 100000;

// The fixed seed gives the same sequence on each call, so both benchmarks and repeated runs work
// on identical data. The cast keeps all 32 bits, so negative values occur, and duplicates may.
std::vector<int32_t> RandomValues() {
  std::mt19937 rng(7);
  std::vector<int32_t> v(kCount);
  for (int32_t& x : v) x = static_cast<int32_t>(rng());
  return v;
}

// Each pass refills three unsorted containers before the clock starts, because sorting in place
// would hand the next pass sorted input.
void BM_SortCObjects(benchmark::State& state) {
  FrameworkScope framework;
  const std::vector<int32_t> values = RandomValues();
  double zelqo = 0, stdObjects = 0, stdInts = 0;
  for (auto _ : state) {
    auto list = MakeRef<CArrayList>(kCount);
    std::vector<CObject> objects;
    objects.reserve(kCount);
    for (int32_t v : values) {
      list->Add(v);
      objects.emplace_back(v);
    }
    std::vector<int32_t> ints = values;

    auto t0 = Clock::now();
    list->Sort();
    auto t1 = Clock::now();
    // DefaultCompare gives a three-way result; testing for below zero makes it the strict ordering
    // std::sort requires, where equal elements must yield false.
    std::sort(objects.begin(), objects.end(),
              [](const CObject& a, const CObject& b) { return Comparer::DefaultCompare(a, b) < 0; });
    auto t2 = Clock::now();
    std::sort(ints.begin(), ints.end());
    auto t3 = Clock::now();

    const double z = std::chrono::duration<double>(t1 - t0).count();
    zelqo += z;
    stdObjects += std::chrono::duration<double>(t2 - t1).count();
    stdInts += std::chrono::duration<double>(t3 - t2).count();
    // Only the CArrayList sort counts as the iteration's time; filling the containers and the two
    // std::sort runs stay out of it. This takes effect through UseManualTime at the registration.
    state.SetIterationTime(z);
    benchmark::DoNotOptimize(list->get_Item(0));
  }
  // Example: 0.02 s summed over 2 iterations is 0.02 / 200000 * 1e9 = 100 ns per element.
  const double n = static_cast<double>(kCount) * static_cast<double>(state.iterations());
  state.counters["zelqo_ns"] = zelqo / n * 1e9;
  state.counters["std_ns"] = stdObjects / n * 1e9;
  state.counters["std_int_ns"] = stdInts / n * 1e9;
  state.counters["ratio"] = zelqo / stdObjects;
}
BENCHMARK(BM_SortCObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

// The list is sorted once, before the loop, since searching leaves the order intact. One iteration
// looks up all kCount values in ascending order, and each is present.
void BM_BinarySearchCObjects(benchmark::State& state) {
  FrameworkScope framework;
  std::vector<int32_t> values = RandomValues();
  auto list = MakeRef<CArrayList>(kCount);
  for (int32_t v : values) list->Add(v);
  list->Sort();
  std::sort(values.begin(), values.end());
  // Probes are built ahead so that constructing a CObject isn't part of the search time.
  std::vector<CObject> probes;
  for (int32_t v : values) probes.emplace_back(v);

  double zelqo = 0, stdSeconds = 0;
  int64_t sink = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const CObject& p : probes) sink += list->BinarySearch(p);
    auto t1 = Clock::now();
    // This side searches plain int32_t, so unlike in the sort benchmark the ratio includes the
    // cost of comparing CObjects. The sum in sink only keeps the searches from being optimised
    // away.
    for (int32_t v : values) sink += std::lower_bound(values.begin(), values.end(), v) - values.begin();
    auto t2 = Clock::now();
    const double z = std::chrono::duration<double>(t1 - t0).count();
    zelqo += z;
    stdSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(z);
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(kCount) * static_cast<double>(state.iterations());
  state.counters["zelqo_ns"] = zelqo / n * 1e9;
  state.counters["std_ns"] = stdSeconds / n * 1e9;
  state.counters["ratio"] = zelqo / stdSeconds;
}
BENCHMARK(BM_BinarySearchCObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
