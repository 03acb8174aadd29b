// Resource lookup, text decoding and time-scale arithmetic: the catalogue is asked for every
// message a scheduler reports, style sheets are decoded at start-up, and the time scale cuts
// and labels every cell it draws.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkInit.h"
#include "framework/io/CStreamReader.h"
#include "framework/resources/ResourceReader.h"
#include "framework/system/DateExtensions.h"
#include "resgen/ResourcesWriter.h"

namespace zelqo {
namespace {

// Keeps its bytes alive for the stream that reads them.
class TOwnedStream final : public TBytesStream {
 public:
  explicit TOwnedStream(const std::vector<uint8_t>* bytes) : TBytesStream(*bytes) {}
};

std::u16string Name(int64_t i) {
  std::string s = "Message" + std::to_string(i * 7919 % 1000003);
  return std::u16string(s.begin(), s.end());
}

std::vector<uint8_t> Blob(int64_t entries) {
  resgen::ResourcesWriter w;
  for (int64_t i = 0; i < entries; ++i) w.AddString(Name(i), u"Scheduler could not allocate enough availability for {0}");
  return w.Write();
}

// One lookup by name among N entries: a binary search over the hashes, one seek, one name
// comparison, one string read.
void BM_ResourceLookup(benchmark::State& state) {
  FrameworkScope framework;
  const std::vector<uint8_t> blob = Blob(state.range(0));
  auto reader = MakeRef<ResourceReader>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TOwnedStream>(&blob))));
  std::vector<CString> names;
  for (int64_t i = 0; i < 1024; ++i) names.push_back(CString(Name(i * state.range(0) / 1024)));
  size_t next = 0;
  for (auto _ : state) {
    const CString& name = names[next++ % names.size()];
    benchmark::DoNotOptimize(reader->LoadString(reader->FindDataPosition(name)));
  }
}
BENCHMARK(BM_ResourceLookup)->Arg(100)->Arg(10'000)->Arg(100'000);

// Opening a blob reads only its header and tables: linear in the entries, no values.
void BM_ResourceReaderOpen(benchmark::State& state) {
  FrameworkScope framework;
  const std::vector<uint8_t> blob = Blob(state.range(0));
  for (auto _ : state) {
    auto reader = MakeRef<ResourceReader>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TOwnedStream>(&blob))));
    benchmark::DoNotOptimize(reader.get());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResourceReaderOpen)->Arg(1'000)->Arg(100'000);

// A style sheet's worth of mostly ASCII UTF-8 with some multi-byte characters.
void BM_StreamReaderUtf8(benchmark::State& state) {
  std::vector<uint8_t> text;
  while (text.size() < static_cast<size_t>(state.range(0))) {
    const char* line = "tree > row:hover { background-color: #E0ECFC; content: \"\xE2\x82\xAC \xC3\xA9\"; }\n";
    text.insert(text.end(), line, line + std::char_traits<char>::length(line));
  }
  for (auto _ : state) {
    auto reader = MakeRef<CStreamReader>(Ref<Stream>(MakeRef<CStream>(std::make_unique<TOwnedStream>(&text))));
    benchmark::DoNotOptimize(reader->ReadToEnd());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StreamReaderUtf8)->Arg(64 << 10)->Arg(4 << 20);

// Cutting and stepping through a year of six-hour cells, as the time scale does per band.
void BM_TimeScaleCells(benchmark::State& state) {
  const CDateTime start = CDateTime::Create(2010, 1, 1);
  for (auto _ : state) {
    CDateTime cell = TruncDateToScale(start, Scale_Hour, 6, 0, DayOfWeek::Monday);
    for (int i = 0; i < 4 * 365; ++i) cell = DateAdd(cell, Scale_Hour, 6, 1);
    benchmark::DoNotOptimize(cell);
  }
  state.SetItemsProcessed(state.iterations() * 4 * 365);
}
BENCHMARK(BM_TimeScaleCells);

}  // namespace
}  // namespace zelqo
