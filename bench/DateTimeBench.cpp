// Date decomposition, month arithmetic and time-span text: the operations a Gantt chart and
// a scheduler run for every task and every time-scale cell.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {
namespace {

void BM_DateTimeComponents(benchmark::State& state) {
  CDateTime d = CDateTime::Create(2011, 1, 1);
  // A step of 25 hours changes both the day and the hour on each pass, so the parts are not taken
  // from the same date twice in a row.
  const CTimeSpan step(CTimeSpan::TicksPerDay + CTimeSpan::TicksPerHour);
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.Year() + d.Month() + d.Day() + d.Hour());
    d = d + step;
    // Starts over long before the calendar's end, however many iterations the library chooses.
    if (d.Year() > 9000) d = CDateTime::Create(2011, 1, 1);
  }
}
BENCHMARK(BM_DateTimeComponents);

void BM_DateTimeAddMonths(benchmark::State& state) {
  // Day 31 is chosen because many target months are shorter: one month on, February has no such
  // day.
  CDateTime d = CDateTime::Create(2011, 1, 31, 14, 30, 0, 0);
  int32_t months = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.AddMonths(months));
    // As 7 and 1200 share no factor, all offsets from 0 to 1199 come by before one repeats: 1197
    // is followed by 4.
    months = (months + 7) % 1200;
  }
}
BENCHMARK(BM_DateTimeAddMonths);

void BM_DateTimeFromDayCount(benchmark::State& state) {
  // The fraction is the time of day, here 06:00. Steps of an eighth, three hours, are exact in
  // binary, so no rounding error builds up.
  double day = 40'544.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CDateTime::Create(day).ToOADate());
    day += 0.125;
  }
}
BENCHMARK(BM_DateTimeFromDayCount);

void BM_TimeSpanToString(benchmark::State& state) {
  CTimeSpan span = CTimeSpan::Create(1, 2, 3, 4, 500);
  for (auto _ : state) {
    CString text = span.ToString();
    benchmark::DoNotOptimize(text.Data());
  }
}
BENCHMARK(BM_TimeSpanToString);

void BM_TimeSpanParse(benchmark::State& state) {
  // The same span that the benchmark above writes: 1 day, 2 hours, 3 minutes, 4 seconds and a
  // half.
  CString text(u"1.02:03:04.5");
  for (auto _ : state) benchmark::DoNotOptimize(CTimeSpan::Parse(text).Ticks());
}
BENCHMARK(BM_TimeSpanParse);

}  // namespace
}  // namespace zelqo
