// CHashtable against std::unordered_map with the same keys, in the same run: insert, hit
// lookup, miss lookup and remove churn of 10^3 .. 10^6 Int32, Int64 and string keys, with the
// counters of MapComparison.h (the goal for lookups: a ratio within 3).
// Hits are looked up in an order unrelated to the order of insertion (a node container
// would otherwise walk its nodes in allocation order). String lookups use key objects other
// than the stored ones (equal text, other storage), as callers do; a CString caches its
// hash, so from the second pass on only the equality test of the text is paid.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "MapComparison.h"
#include "framework/collections/CHashtable.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {
namespace {

using bench::Op;

struct Int32Keys : bench::Int32StdKeys {
  using Key = CObject;
  static Key Box(Std k) { return CObject(k); }
};
struct Int64Keys : bench::Int64StdKeys {
  using Key = CObject;
  static Key Box(Std k) { return CObject(k); }
};
struct StringKeys : bench::StringStdKeys {
  using Key = CObject;
  static Key Box(const Std& k) { return CObject(CString(k)); }
};

struct HashtableSide {
  static constexpr bool kShuffleHits = true;
  Ref<CHashtable> table = MakeRef<CHashtable>();

  template <class K>
  void Run(Op op, const bench::MapFixture<K>& f, int64_t& sink) {
    const size_t n = f.hits.size();
    switch (op) {
      case Op::Insert:
        for (size_t i = 0; i < n; ++i) table->Add(f.stored[i], static_cast<int32_t>(i));
        break;
      case Op::Hit:
        for (size_t i = 0; i < n; ++i) sink += table->get_Item(f.hitKeys[i]).ToInteger();
        break;
      case Op::Miss:
        for (size_t i = 0; i < n; ++i) sink += table->ContainsKey(f.missKeys[i]);
        break;
      case Op::Churn:
        for (size_t i = 0; i < n; ++i) {
          table->Remove(f.stored[i]);
          table->Add(f.stored[i], static_cast<int32_t>(i));
        }
        break;
    }
  }
};

template <class K, Op op>
void BM_Hashtable(benchmark::State& state) {
  bench::CompareWithStd<HashtableSide, K, op>(state);
}

#define ZELQO_HASHTABLE_BENCH(K, op) \
  BENCHMARK(BM_Hashtable<K, op>)->RangeMultiplier(10)->Range(1000, 1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)

ZELQO_HASHTABLE_BENCH(Int32Keys, Op::Insert);
ZELQO_HASHTABLE_BENCH(Int32Keys, Op::Hit);
ZELQO_HASHTABLE_BENCH(Int32Keys, Op::Miss);
ZELQO_HASHTABLE_BENCH(Int32Keys, Op::Churn);
ZELQO_HASHTABLE_BENCH(Int64Keys, Op::Insert);
ZELQO_HASHTABLE_BENCH(Int64Keys, Op::Hit);
ZELQO_HASHTABLE_BENCH(Int64Keys, Op::Miss);
ZELQO_HASHTABLE_BENCH(Int64Keys, Op::Churn);
ZELQO_HASHTABLE_BENCH(StringKeys, Op::Insert);
ZELQO_HASHTABLE_BENCH(StringKeys, Op::Hit);
ZELQO_HASHTABLE_BENCH(StringKeys, Op::Miss);
ZELQO_HASHTABLE_BENCH(StringKeys, Op::Churn);

}  // namespace
}  // namespace zelqo
