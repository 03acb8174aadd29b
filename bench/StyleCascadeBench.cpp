// The cascade's style cache as a grid uses it: every cell asks for the style of a chain of
// six elements (control, table, tbody, a row with its facts, a cell with two classes, the
// cell text), built anew for each lookup. Goals: a lookup of a cached chain within 1 µs on a
// cache of 2,000 chains, growing less than 2x from 200 to 2,000 cached chains; the first
// resolution of a chain whose row prefix is cached within 20 µs.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "css/TCSSStyleParser.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "drawing/DrawingInit.h"

namespace {

using zelqo::CObject;
using zelqo::CString;
using zelqo::IStyleSelectorList;
using zelqo::MakeRef;
using zelqo::Ref;
using zelqo::TStyleSelector;

// One QApplication and drawing start-up for the whole run; fonts need them.
void StartUi() {
  static int argc = 1;
  static char name[] = "bench_css";
  static char* argv[] = {name, nullptr};
  static const bool started = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
    zelqo::DrawingStartup();
    return true;
  }();
  (void)started;
}

constexpr const char16_t* kSheet =
    u"control {font-family: Tahoma; font-size: 11px; color: black; background-color: white;} "
    u"table {border: 1px solid #A0A0A0;} tbody {color: #202020;} "
    u"tr {background-color: white;} tr[IsOddRow='True'] {background-color: #F4F4F4;} "
    u"tr[Level=0;HasChildren='True'] {font-weight: bold;} tr:hover {background-color: #E0E8F0;} "
    u"td {padding: 2px; border-bottom: 1px solid #E0E0E0;} td.hierarchy {padding-left: 4px;} "
    u".right_align {text-align: right;} .c1 {color: red;} .c2:hover {color: blue;} "
    u"data {margin: 1px;} td:active {background-color: #C0D0E0;}";

CString Text(const std::string& text) { return CString(text); }

Ref<TStyleSelector> Element(const CString& name, const CString& classes = CString()) {
  return MakeRef<TStyleSelector>(name, classes, CString(), CString(), CObject());
}

// Chain number i: the row facts and the cell's first class vary with i.
Ref<IStyleSelectorList> GridChain(int i, const CString& cellClass) {
  auto chain = MakeRef<zelqo::TStyleSelectorList>();
  chain->Add(Element(u"control"));
  chain->Add(Element(u"table"));
  chain->Add(Element(u"tbody"));
  auto row = Element(u"tr");
  row->set_Level(i % 10);
  row->set_IsOddRow((i / 10) % 2 == 1);
  row->set_HasChildren((i / 20) % 2 == 1);
  row->set_IsExpanded((i / 20) % 2 == 1);
  row->set_Source(CObject(i));
  chain->Add(row);
  chain->Add(Element(u"td", cellClass));
  chain->Add(Element(u"data"));
  return chain;
}

CString CellClass(int i) {
  std::string text = "c";
  text += std::to_string(i / 40);
  text += " right_align";
  return Text(text);
}

// Chain number i, in a scattered order over count chains.
int Scattered(int k, int count) { return static_cast<int>((static_cast<long long>(k) * 7919) % count); }

// Fresh chain objects for the chains first .. first + size - 1 of the scattered order.
std::vector<Ref<IStyleSelectorList>> FreshChains(int first, int size, int count) {
  std::vector<Ref<IStyleSelectorList>> chains;
  chains.reserve(static_cast<size_t>(size));
  for (int k = first; k < first + size; ++k) {
    const int i = Scattered(k, count);
    chains.push_back(GridChain(i, CellClass(i)));
  }
  return chains;
}

Ref<zelqo::TCSSStyleParser> ParserWithCachedChains(int count) {
  StartUi();
  auto parser = MakeRef<zelqo::TCSSStyleParser>();
  parser->Initialize(kSheet);
  for (const auto& chain : FreshChains(0, count, count)) parser->GetStyle(chain);
  return parser;
}

// The lookup alone: chains are built anew outside the timing, a few at a time, so that
// each is still as fresh in the processor's caches as a grid's chain is when it asks.
void BM_GetStyleCachedChain(benchmark::State& state) {
  constexpr int kBatch = 32;
  const int count = static_cast<int>(state.range(0));
  auto parser = ParserWithCachedChains(count);
  std::vector<Ref<IStyleSelectorList>> chains;
  size_t next = 0;
  int first = 0;
  for (auto _ : state) {
    if (next == chains.size()) {
      state.PauseTiming();
      chains = FreshChains(first, kBatch, count);
      first = (first + kBatch) % count;
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(parser->GetStyle(chains[next++]).get());
  }
  state.counters["cached"] = parser->StyleCache()->Count();
}
BENCHMARK(BM_GetStyleCachedChain)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

// As a grid pays it: building the chain of six elements and looking it up.
void BM_BuildChainAndGetStyle(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto parser = ParserWithCachedChains(count);
  std::vector<CString> classes;
  for (int i = 0; i < count; ++i) classes.push_back(CellClass(i));
  int k = 0;
  for (auto _ : state) {
    const int i = Scattered(k, count);
    k = (k + 1) % count;
    benchmark::DoNotOptimize(parser->GetStyle(GridChain(i, classes[static_cast<size_t>(i)])).get());
  }
}
BENCHMARK(BM_BuildChainAndGetStyle)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

// A cell of a class not seen before in a row whose prefix is cached: the cell and its text
// are resolved, the four outer elements come from the cache.
void BM_GetStyleNewChainWithCachedPrefix(benchmark::State& state) {
  auto parser = ParserWithCachedChains(2000);
  int serial = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string classes = "hierarchy n";
    classes += std::to_string(serial);
    Ref<IStyleSelectorList> chain = GridChain(serial % 2000, Text(classes));
    ++serial;
    state.ResumeTiming();
    benchmark::DoNotOptimize(parser->GetStyle(chain).get());
  }
}
BENCHMARK(BM_GetStyleNewChainWithCachedPrefix)->Unit(benchmark::kMicrosecond);

}  // namespace
