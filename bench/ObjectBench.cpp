// Boxing and unboxing Int32 and string values in CObject.
#include <benchmark/benchmark.h>

#include "framework/system/CObject.h"

namespace zelqo {
namespace {

// Boxing a new number on each pass and handing the unboxed result to DoNotOptimize keeps the
// compiler from dropping the work.
void BM_CObjectBoxUnboxInt32(benchmark::State& state) {
  int32_t i = 0;
  for (auto _ : state) {
    CObject v(i++);
    benchmark::DoNotOptimize(v.ToInteger());
  }
}
BENCHMARK(BM_CObjectBoxUnboxInt32);

void BM_CObjectBoxUnboxString(benchmark::State& state) {
  // Built before the loop, so only boxing, unboxing and destroying both locals is timed.
  CString text(u"Task name");
  for (auto _ : state) {
    CObject v(text);
    CString back = v.ToCString();
    benchmark::DoNotOptimize(back.Data());
  }
}
BENCHMARK(BM_CObjectBoxUnboxString);

void BM_CObjectCopyString(benchmark::State& state) {
  CObject v(CString(u"Task name"));
  for (auto _ : state) {
    // The copy dies at the end of each pass, so its destruction is timed too.
    CObject copy = v;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CObjectCopyString);

void BM_CObjectHashInt32(benchmark::State& state) {
  // Boxed once, outside the timing.
  CObject v(12345);
  for (auto _ : state) benchmark::DoNotOptimize(v.GetHashCode());
}
BENCHMARK(BM_CObjectHashInt32);

}  // namespace
}  // namespace zelqo
