// Availability profiles: preparing a year of a two-shift calendar for many resources,
// working hours over a year, many allocations on one profile in random order, and years
// prepared in front of a prepared range.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Smoke.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/testing/WeekdayCalendar.h"

namespace {

using namespace zelqo;

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
constexpr int64_t Day = CTimeSpan::TicksPerDay;

const CDateTime Year = CDateTime::Create(2026, 1, 1);

// Two shifts 06-14 and 14-22, weekends off, 20 holidays (every other Wednesday from March).
Ref<ICalendar> TwoShiftCalendar() {
  Ref<ICalendar> calendar = testing::WeekdayCalendar({{6, 14}, {14, 22}});
  Ref<ICalendarRuleList> rules = calendar->get_Rules();
  const CDateTime firstHoliday = CDateTime::Create(2026, 3, 4);
  for (int32_t i = 0; i < 20; ++i) {
    const CDateTime day = firstHoliday + CTimeSpan(int64_t{14} * Day * i);
    rules->Add(TCalendarRule::EncodeRule(day, day + CTimeSpan(Day), false, CalendarRuleType_FixedPeriod));
  }
  return calendar;
}

// One year prepared for each of state.range(0) resources.
void BM_PrepareYear(benchmark::State& state) {
  ProjectModelScope model;
  Ref<ICalendar> calendar = TwoShiftCalendar();
  const int64_t resources = state.range(0);
  for (auto _ : state) {
    for (int64_t r = 0; r < resources; ++r) {
      Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
      profile->set_Calendar(calendar);
      profile->PrepareDateRange(Year, Year + CTimeSpan(365 * Day));
      benchmark::DoNotOptimize(profile->get_Points()->Count());
    }
  }
  state.counters["resource-years/s"] = benchmark::Counter(double(resources), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["days/s"] = benchmark::Counter(double(resources) * 365, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrepareYear)->Arg(500)->Unit(benchmark::kMillisecond);

// Working hours of a prepared year.
void BM_CalcWorkingHoursYear(benchmark::State& state) {
  ProjectModelScope model;
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
  profile->set_Calendar(TwoShiftCalendar());
  const CDateTime end = Year + CTimeSpan(365 * Day);
  profile->PrepareDateRange(Year, end);
  for (auto _ : state) benchmark::DoNotOptimize(profile->CalcWorkingHours(Year, end));
  state.counters["points"] = double(profile->get_Points()->Count());
}
BENCHMARK(BM_CalcWorkingHoursYear)->Unit(benchmark::kMicrosecond);

// state.range(0) allocations of 15 minutes, one at the start of every half hour of the
// working time, in random order, on one calendar profile: every allocation adds two points
// somewhere in the list.
void BM_AllocateRandomOrder(benchmark::State& state) {
  ProjectModelScope model;
  Ref<ICalendar> calendar = TwoShiftCalendar();
  const int64_t n = state.range(0);
  std::vector<CDateTime> slots;
  for (CDateTime day = Year; static_cast<int64_t>(slots.size()) < n; day = day + CTimeSpan(Day)) {
    const int32_t dow = day.DayOfWeek().ToInteger();
    if (dow == 0 || dow == 6) continue;
    for (int64_t half = 0; half < 32 && static_cast<int64_t>(slots.size()) < n; ++half)
      slots.push_back(day + CTimeSpan(6 * Hour + half * Hour / 2));
  }
  std::mt19937 random(42);
  std::shuffle(slots.begin(), slots.end(), random);
  const CTimeSpan quarter(Hour / 4);
  for (auto _ : state) {
    state.PauseTiming();
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
    profile->set_Calendar(calendar);
    profile->PrepareDateRange(slots.empty() ? Year : *std::min_element(slots.begin(), slots.end()),
                              *std::max_element(slots.begin(), slots.end()) + CTimeSpan(Day));
    state.ResumeTiming();
    for (const CDateTime& slot : slots) profile->AllocateInterval(slot, slot + quarter, 1.0, false);
    benchmark::DoNotOptimize(profile->get_Points()->Count());
    state.PauseTiming();
    profile = nullptr;
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.counters["allocations/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AllocateRandomOrder)
    ->Arg(bench::SmokeOr(10000, 1000))
    ->Arg(30000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// A range of state.range(0) years prepared right before an already prepared range of the
// same length, as a backwards search prepares: every point of it lands in front of the
// whole prepared list.
void BM_PrepareYearsBeforePrepared(benchmark::State& state) {
  ProjectModelScope model;
  Ref<ICalendar> calendar = testing::WeekdayCalendar({{6, 14}, {14, 22}});
  const CTimeSpan years(state.range(0) * 365 * Day);
  for (auto _ : state) {
    state.PauseTiming();
    Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(1.0);
    profile->set_Calendar(calendar);
    profile->PrepareDateRange(Year + years, Year + years + years);
    state.ResumeTiming();
    profile->PrepareDateRange(Year, Year + years);
    benchmark::DoNotOptimize(profile->get_Points()->Count());
    state.PauseTiming();
    profile = nullptr;
    state.ResumeTiming();
  }
  state.counters["days/s"] = benchmark::Counter(double(state.range(0)) * 365, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrepareYearsBeforePrepared)->Arg(10)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace

