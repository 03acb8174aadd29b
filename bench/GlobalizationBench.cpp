// Date text: an export writes every task's dates in the sortable format, an import reads them
// back by exact parsing, and the chart writes culture patterns for its labels — tens of
// thousands of dates per project.
#include <benchmark/benchmark.h>

#include "framework/FrameworkInit.h"
#include "framework/globalization/CultureInfo.h"
#include "framework/globalization/DateTimeFormat.h"
#include "framework/globalization/DateTimeFormatInfo.h"
#include "framework/globalization/DateTimeParse.h"
#include "framework/system/CDateTime.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

// A Dutch user, so that names and patterns come from the locale table.
struct Setup {
  ScopedUserLocale User{0x0413};
  FrameworkScope Framework;
};

void BM_FormatSortable(benchmark::State& state) {
  Setup setup;
  Ref<DateTimeFormatInfo> dtfi = CDateTimeFormatInfo::CurrentInfo();
  CDateTime d = CDateTime::Create(2011, 1, 1, 8, 30, 0, 0);
  const CString format(u"s");
  for (auto _ : state) {
    benchmark::DoNotOptimize(DateTimeFormat::Format(d, format, dtfi));
    d = d.AddHours(7);
  }
}
BENCHMARK(BM_FormatSortable);

void BM_FormatLongDateWithNames(benchmark::State& state) {
  Setup setup;
  Ref<DateTimeFormatInfo> dtfi = CDateTimeFormatInfo::CurrentInfo();
  CDateTime d = CDateTime::Create(2011, 1, 1, 8, 30, 0, 0);
  const CString format(u"F");
  for (auto _ : state) {
    benchmark::DoNotOptimize(DateTimeFormat::Format(d, format, dtfi));
    d = d.AddHours(7);
  }
}
BENCHMARK(BM_FormatLongDateWithNames);

void BM_ParseExactSortable(benchmark::State& state) {
  Setup setup;
  Ref<DateTimeFormatInfo> dtfi = CDateTimeFormatInfo::CurrentInfo();
  const CString text(u"2011-03-05T08:30:00");
  const CString format(u"s");
  for (auto _ : state) benchmark::DoNotOptimize(DateTimeParse::ParseExact(text, format, dtfi, DateTimeStyles()));
}
BENCHMARK(BM_ParseExactSortable);

void BM_ParseExactMonthName(benchmark::State& state) {
  Setup setup;
  Ref<DateTimeFormatInfo> dtfi = CDateTimeFormatInfo::CurrentInfo();
  const CString text(u"5 december 2011");
  const CString format(u"d MMMM yyyy");
  for (auto _ : state) benchmark::DoNotOptimize(DateTimeParse::ParseExact(text, format, dtfi, DateTimeStyles()));
}
BENCHMARK(BM_ParseExactMonthName);

}  // namespace
}  // namespace zelqo
