// CDictionary<K, int32_t> against std::unordered_map with the same keys, in the same run:
// insert, hit lookup, miss lookup and remove churn of 10^3 .. 10^6 Int32, Int64 and string
// keys, with the counters of MapComparison.h.
// String lookups use key objects other than the stored ones (equal text, other storage),
// as callers do; a CString caches its hash, so from the second pass on only the equality
// test of the text is paid.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "MapComparison.h"
#include "framework/collections/generic/CDictionary.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

using bench::Op;

struct Int32Keys : bench::Int32StdKeys {
  using Key = int32_t;
  static Key Box(Std k) { return k; }
};
struct Int64Keys : bench::Int64StdKeys {
  using Key = int64_t;
  static Key Box(Std k) { return k; }
};
struct StringKeys : bench::StringStdKeys {
  using Key = CString;
  static Key Box(const Std& k) { return CString(k); }
};

template <class K>
struct DictionarySide {
  using Map = CDictionary<typename K::Key, int32_t>;
  static constexpr bool kShuffleHits = false;
  Ref<Map> dict = MakeRef<Map>();

  void Run(Op op, const bench::MapFixture<K>& f, int64_t& sink) {
    const size_t n = f.hits.size();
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
  }
};

template <class K, Op op>
void BM_Dictionary(benchmark::State& state) {
  bench::CompareWithStd<DictionarySide<K>, K, op>(state);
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
