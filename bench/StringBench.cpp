// CString equality, culture comparison and hashing on short ASCII and accented text.
// Equal strings take the ordinal fast path and should cost about a memcmp.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "framework/system/CString.h"
#include "platform/CultureCompare.h"

namespace zelqo {
namespace {

// The culture is set by name, so results don't hang on the machine's locale. Benchmarks that
// compare CStrings call this before their loop; the static makes later calls do nothing.
void FixCulture() {
  static const bool once = [] {
    platform::SetCurrentCultureCompare(platform::MakeIcuCultureCompare("en_US"));
    return true;
  }();
  (void)once;
}

// length characters of ASCII text, or of text where every fourth letter is accented.
std::u16string Text(int length, bool accented, char16_t last) {
  std::u16string s;
  for (int i = 0; i < length; ++i) {
    char16_t c = static_cast<char16_t>(u'a' + i % 26);
    // Positions 1, 5, 9 and 13 get the four accented letters in turn, then the cycle repeats.
    // Length 8 ending in z gives a, é, c, d, e, è, g, z.
    if (accented && i % 4 == 1) c = u"\u00e9\u00e8\u00fc\u00f1"[i % 4 == 1 ? (i / 4) % 4 : 0];
    s.push_back(c);
  }
  // Needs a length of at least 1, as back() on an empty string is undefined. The lengths used are
  // multiples of 4, so the replaced position is never an accented one.
  s.back() = last;
  return s;
}

// Registers eight runs per benchmark: range(0) is the length in characters, range(1) is 1 for
// accented text.
void Args(benchmark::internal::Benchmark* b) {
  for (int accented : {0, 1})
    for (int n : {8, 16, 32, 64}) b->Args({n, accented});
}

void BM_CStringEqualsEqualText(benchmark::State& state) {
  FixCulture();
  CString a(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));
  CString b(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));  // separate storage
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_CStringEqualsEqualText)->Apply(Args);

// The floor for the equality benchmark: the same text compared as raw bytes, 16 for length 8 and
// 128 for length 64.
void BM_MemcmpEqualText(benchmark::State& state) {
  std::u16string a = Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z');
  std::u16string b = a;
  for (auto _ : state) {
    // Letting the pointer escape makes the compiler assume the text may have changed, so memcmp is
    // not computed once and reused.
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
  }
}
BENCHMARK(BM_MemcmpEqualText)->Apply(Args);

// The texts share everything but the final character, so a comparison from the front meets the
// difference only at the end.
void BM_CStringEqualsDifferentLastCharacter(benchmark::State& state) {
  FixCulture();
  CString a(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'y'));
  CString b(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_CStringEqualsDifferentLastCharacter)->Apply(Args);

void BM_CStringCompare(benchmark::State& state) {
  FixCulture();
  CString a(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'y'));
  CString b(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));
  for (auto _ : state) benchmark::DoNotOptimize(CString::Compare(a, b));
}
BENCHMARK(BM_CStringCompare)->Apply(Args);

// The texts differ only in the case of the last letter, the very difference this comparison
// ignores.
void BM_CStringCompareIgnoreCase(benchmark::State& state) {
  FixCulture();
  CString a(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'Z'));
  CString b(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));
  for (auto _ : state) benchmark::DoNotOptimize(CString::CompareIgnoreCase(a, b));
}
BENCHMARK(BM_CStringCompareIgnoreCase)->Apply(Args);

// The hash of a fresh storage each time (the cached hash is a load).
void BM_CStringHashUncached(benchmark::State& state) {
  std::u16string text = Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z');
  // Hashing the raw characters directly involves no CString, so no cached value can be reused.
  for (auto _ : state) benchmark::DoNotOptimize(StringHash(text.data(), static_cast<int32_t>(text.size())));
}
BENCHMARK(BM_CStringHashUncached)->Apply(Args);

// One string serves all iterations, so at most the first call has to compute the hash.
void BM_CStringHashCached(benchmark::State& state) {
  CString s(Text(static_cast<int>(state.range(0)), state.range(1) != 0, u'z'));
  for (auto _ : state) benchmark::DoNotOptimize(s.GetHashCode());
}
BENCHMARK(BM_CStringHashCached)->Apply(Args);

}  // namespace
}  // namespace zelqo
