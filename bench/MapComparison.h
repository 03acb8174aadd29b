// A map of ours against std::unordered_map with the same keys, in the same run: insert, hit
// lookup, miss lookup and remove churn, and the counters each such benchmark reports:
//   zelqo_ns  nanoseconds per operation in our map (also the benchmark's own time)
//   std_ns    nanoseconds per operation in std::unordered_map
//   ratio     zelqo_ns / std_ns
// A benchmark names its key kinds (raw key plus how our map is given it) and a side that runs
// the operation on our map; the std side, the timing and the counters are here.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FrameworkInit.h"

namespace zelqo::bench {

// The raw keys std::unordered_map is keyed on; a key kind adds `Key` and `Box` for our map.
struct Int32StdKeys {
  using Std = int32_t;
  static Std Make(uint64_t r) { return static_cast<int32_t>(r); }
};
struct Int64StdKeys {
  using Std = int64_t;
  static Std Make(uint64_t r) { return static_cast<int64_t>(r); }
};
struct StringStdKeys {
  using Std = std::u16string;
  // Task-name-like keys of 10 to 16 characters.
  static Std Make(uint64_t r) {
    std::u16string s = u"Task-";
    for (int i = 0; i < 5 + static_cast<int>(r % 7); ++i, r /= 26) s += static_cast<char16_t>(u'a' + r % 26);
    s += static_cast<char16_t>(u'0' + (r >> 40) % 10);
    return s;
  }
};

// n distinct keys to store and n others to miss; hits are looked up in hitOrder, shuffled
// or in the order of insertion.
template <class K>
struct MapFixture {
  std::vector<typename K::Std> hits, misses, hitOrder;
  std::vector<typename K::Key> stored, hitKeys, missKeys;

  MapFixture(size_t n, bool shuffleHits) {
    std::mt19937_64 rng(n);
    std::unordered_map<typename K::Std, int> seen;
    while (hits.size() < n) {
      auto k = K::Make(rng());
      if (seen.emplace(k, 0).second) hits.push_back(k);
    }
    while (misses.size() < n) {
      auto k = K::Make(rng());
      if (seen.emplace(k, 0).second) misses.push_back(k);
    }
    for (const auto& k : hits) stored.push_back(K::Box(k));
    hitOrder = hits;
    if (shuffleHits) std::shuffle(hitOrder.begin(), hitOrder.end(), rng);
    for (const auto& k : hitOrder) hitKeys.push_back(K::Box(k));
    for (const auto& k : misses) missKeys.push_back(K::Box(k));
  }
};

enum class Op { Insert, Hit, Miss, Churn };

template <class K>
void RunStd(Op op, const MapFixture<K>& f, std::unordered_map<typename K::Std, int32_t>& map, int64_t& sink) {
  const size_t n = f.hits.size();
  switch (op) {
    case Op::Insert:
      for (size_t i = 0; i < n; ++i) map.emplace(f.hits[i], static_cast<int32_t>(i));
      break;
    case Op::Hit:
      for (size_t i = 0; i < n; ++i) sink += map.find(f.hitOrder[i])->second;
      break;
    case Op::Miss:
      for (size_t i = 0; i < n; ++i) sink += map.count(f.misses[i]);
      break;
    case Op::Churn:
      for (size_t i = 0; i < n; ++i) {
        map.erase(f.hits[i]);
        map.emplace(f.hits[i], static_cast<int32_t>(i));
      }
      break;
  }
}

// Side: default-constructible as an empty map, with `static constexpr bool kShuffleHits` and
// `void Run(Op, const MapFixture<K>&, int64_t& sink)`.
template <class Side, class K, Op op>
void CompareWithStd(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  FrameworkScope framework;
  const auto n = static_cast<size_t>(state.range(0));
  static thread_local std::unique_ptr<MapFixture<K>> cache;
  if (!cache || cache->hits.size() != n) cache = std::make_unique<MapFixture<K>>(n, Side::kShuffleHits);
  const MapFixture<K>& f = *cache;

  Side zelqo;
  std::unordered_map<typename K::Std, int32_t> map;
  int64_t sink = 0;
  if (op != Op::Insert) {
    zelqo.Run(Op::Insert, f, sink);
    RunStd(Op::Insert, f, map, sink);
  }

  double zelqoSeconds = 0, stdSeconds = 0;
  for (auto _ : state) {
    if (op == Op::Insert) {
      zelqo = Side();
      map = {};
    }
    auto t0 = Clock::now();
    zelqo.Run(op, f, sink);
    auto t1 = Clock::now();
    RunStd(op, f, map, sink);
    auto t2 = Clock::now();
    const double z = std::chrono::duration<double>(t1 - t0).count();
    zelqoSeconds += z;
    stdSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(z);
  }
  benchmark::DoNotOptimize(sink);
  const double ops = static_cast<double>(n) * static_cast<double>(state.iterations());
  state.counters["zelqo_ns"] = zelqoSeconds / ops * 1e9;
  state.counters["std_ns"] = stdSeconds / ops * 1e9;
  state.counters["ratio"] = zelqoSeconds / stdSeconds;
}

}  // namespace zelqo::bench
