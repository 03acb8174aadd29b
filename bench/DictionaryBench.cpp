// CDictionary<K, int32_t> against std::unordered_map with the same keys, in the same run:
// insert, hit lookup, miss lookup and remove churn of 10^3 .. 10^6 Int32, Int64 and string
// keys.
//
// Each benchmark times both containers on the same keys and reports:
//   zelqo_ns  nanoseconds per operation in CDictionary (also the benchmark's own time)
//   std_ns    nanoseconds per operation in std::unordered_map
//   ratio     zelqo_ns / std_ns
// String lookups use key objects other than the stored ones (equal text, other storage),
// as callers do; a CString caches its hash, so from the second pass on only the equality
// test of the text is paid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FrameworkInit.h"
#include "framework/collections/generic/CDictionary.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

using Clock = std::chrono::steady_clock;

struct Int32Keys {
  using Std = int32_t;
  using Key = int32_t;
  static Std Make(uint64_t r) { return static_cast<int32_t>(r); }
  static Key Box(Std k) { return k; }
};
struct Int64Keys {
  using Std = int64_t;
  using Key = int64_t;
  static Std Make(uint64_t r) { return static_cast<int64_t>(r); }
  static Key Box(Std k) { return k; }
};
struct StringKeys {
  using Std = std::u16string;
  using Key = CString;
  // Task-name-like keys of 10 to 16 characters.
  static Std Make(uint64_t r) {
    std::u16string s = u"Task-";
    for (int i = 0; i < 5 + static_cast<int>(r % 7); ++i, r /= 26) s += static_cast<char16_t>(u'a' + r % 26);
    s += static_cast<char16_t>(u'0' + (r >> 40) % 10);
    return s;
  }
  static Key Box(const Std& k) { return CString(k); }
};

template <class K>
struct Fixture {
  std::vector<typename K::Std> hits, misses;
  std::vector<typename K::Key> stored, hitKeys, missKeys;

  explicit Fixture(size_t n) {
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
    for (const auto& k : hits) hitKeys.push_back(K::Box(k));
    for (const auto& k : misses) missKeys.push_back(K::Box(k));
  }
};

enum class Op { Insert, Hit, Miss, Churn };

template <class K, Op op>
void BM_Dictionary(benchmark::State& state) {
  FrameworkScope framework;
  using Map = CDictionary<typename K::Key, int32_t>;
  const auto n = static_cast<size_t>(state.range(0));
  static thread_local std::unique_ptr<Fixture<K>> cache;
  if (!cache || cache->hits.size() != n) cache = std::make_unique<Fixture<K>>(n);
  const Fixture<K>& f = *cache;

  Ref<Map> dict = MakeRef<Map>();
  std::unordered_map<typename K::Std, int32_t> map;
  if (op != Op::Insert) {
    for (size_t i = 0; i < n; ++i) dict->Add(f.stored[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < n; ++i) map.emplace(f.hits[i], static_cast<int32_t>(i));
  }

  double zelqoSeconds = 0, stdSeconds = 0;
  int64_t sink = 0;
  for (auto _ : state) {
    if (op == Op::Insert) {
      dict = MakeRef<Map>();
      map = {};
    }
    auto t0 = Clock::now();
    switch (op) {
      case Op::Insert:
        for (size_t i = 0; i < n; ++i) dict->Add(f.stored[i], static_cast<int32_t>(i));
        break;
      case Op::Hit:
        for (size_t i = 0; i < n; ++i) sink += dict->get_Item(f.hitKeys[i]);
        break;
      case Op::Miss:
        for (size_t i = 0; i < n; ++i) sink += dict->ContainsKey(f.missKeys[i]);
        break;
      case Op::Churn:
        for (size_t i = 0; i < n; ++i) {
          dict->Remove(f.hitKeys[i]);
          dict->Add(f.stored[i], static_cast<int32_t>(i));
        }
        break;
    }
    auto t1 = Clock::now();
    switch (op) {
      case Op::Insert:
        for (size_t i = 0; i < n; ++i) map.emplace(f.hits[i], static_cast<int32_t>(i));
        break;
      case Op::Hit:
        for (size_t i = 0; i < n; ++i) sink += map.find(f.hits[i])->second;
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

#define ZELQO_DICTIONARY_BENCH(K, op) \
  BENCHMARK(BM_Dictionary<K, op>)->RangeMultiplier(10)->Range(1000, 1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)

ZELQO_DICTIONARY_BENCH(Int32Keys, Op::Insert);
ZELQO_DICTIONARY_BENCH(Int32Keys, Op::Hit);
ZELQO_DICTIONARY_BENCH(Int32Keys, Op::Miss);
ZELQO_DICTIONARY_BENCH(Int32Keys, Op::Churn);
ZELQO_DICTIONARY_BENCH(Int64Keys, Op::Insert);
ZELQO_DICTIONARY_BENCH(Int64Keys, Op::Hit);
ZELQO_DICTIONARY_BENCH(Int64Keys, Op::Miss);
ZELQO_DICTIONARY_BENCH(Int64Keys, Op::Churn);
ZELQO_DICTIONARY_BENCH(StringKeys, Op::Insert);
ZELQO_DICTIONARY_BENCH(StringKeys, Op::Hit);
ZELQO_DICTIONARY_BENCH(StringKeys, Op::Miss);
ZELQO_DICTIONARY_BENCH(StringKeys, Op::Churn);

}  // namespace
}  // namespace zelqo
