// Composite formatting as messages use it, and builder appends up to 1 MB of text.
#include <benchmark/benchmark.h>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/text/CStringBuilder.h"

namespace zelqo {
namespace {

// A message with three arguments of the kinds messages carry: a name, a count, a number.
void BM_FormatThreeArguments(benchmark::State& state) {
  const CString format(u"Task '{0}' has {1} predecessors and {2,8} days of slack.");
  const CObject name = CString(u"Foundation works");
  const CObject count = int32_t{12};
  const CObject slack = int64_t{35};
  for (auto _ : state) {
    CString text = CString::Format(format, name, count, slack);
    benchmark::DoNotOptimize(text.Data());
  }
}
BENCHMARK(BM_FormatThreeArguments);

// A number in a message: the printf-style item format and the user's decimal separator.
void BM_FormatDouble(benchmark::State& state) {
  const CString format(u"{0:%.2f} h");
  const CObject hours = 3.14159;
  for (auto _ : state) {
    CString text = CString::Format(format, hours);
    benchmark::DoNotOptimize(text.Data());
  }
}
BENCHMARK(BM_FormatDouble);

// Appending 64-character pieces until the text holds state.range(0) bytes (UTF-16).
void BM_AppendPieces(benchmark::State& state) {
  const CString piece = CString::Create(u'x', 64);
  const int64_t characters = state.range(0) / 2;
  for (auto _ : state) {
    Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
    for (int64_t n = 0; n < characters; n += 64) sb->Append(piece);
    CString text = sb->ToString();
    benchmark::DoNotOptimize(text.Data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendPieces)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

// Appending one character at a time, the worst case for per-call overhead.
void BM_AppendCharacters(benchmark::State& state) {
  const int64_t characters = state.range(0) / 2;
  for (auto _ : state) {
    Ref<CStringBuilder> sb = MakeRef<CStringBuilder>();
    for (int64_t n = 0; n < characters; ++n) sb->Append(u'x');
    CString text = sb->ToString();
    benchmark::DoNotOptimize(text.Data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendCharacters)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace
}  // namespace zelqo
