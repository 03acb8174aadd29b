/*
 * Splits tick counts into Gregorian date parts by whole-day arithmetic, and builds dates by
 * checking the era and handing the parts to CDateTime. The base class adds what needs no calendar
 * arithmetic: the two-digit-year window, the non-throwing date builder and the cached era lookup.
 * Ticks count from 0001-01-01, so day numbers start at 0 while years, months and days start at 1.
 * The default calendar sits in one process-wide holder, which the shutdown hook resets.
 */
#include "framework/globalization/Calendar.h"

#include "framework/globalization/internal/Shared.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {

constexpr int64_t kTicksPerDay = 864'000'000'000;
constexpr int32_t kDaysPer400Years = 146'097;
constexpr int32_t kDaysPer100Years = 36'524;
constexpr int32_t kDaysPer4Years = 1'461;
constexpr int32_t kDaysPerYear = 365;

// Entry m is the number of days before month m + 1, so month m covers the zero-based days from
// entry m - 1 up to, but not including, entry m.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

[[noreturn]] void ThrowBadEra() {
  throw ArgumentOutOfRangeException(CString(u"era"), CString(u"ArgumentOutOfRange_InvalidEraValue"));
}

internal::Shared<Calendar>& SharedGregorian() {
  static internal::Shared<Calendar> shared;
  return shared;
}

}  // namespace

// ---- CCalendar ----------------------------------------------------------------------

CCalendar::CCalendar() = default;

int32_t CCalendar::GetCurrentEraValue() {
  // -1 marks a value not yet looked up. The lookup raises before the assignment, so the field
  // stays -1 and a later call raises again.
  if (CurrentEraValue_ == -1) CurrentEraValue_ = CalendarTable::Default().ICURRENTERA(GetBaseCalendarID());
  return CurrentEraValue_;
}

CDateTime CCalendar::MaxSupportedDateTime() { return CDateTime::MaxValue(); }
CDateTime CCalendar::MinSupportedDateTime() { return CDateTime::MinValue(); }

int32_t CCalendar::ToFourDigitYear(int32_t year) {
  if (year < 0) throw ArgumentOutOfRangeException(CString(u"year"), CString(u"ArgumentOutOfRange_NeedNonNegNum"));
  if (year >= 100) return year;
  const int32_t max = GetTwoDigitYearMax();
  // With a maximum of 2029, 29 is not above 29 and gives 29 + 2000 = 2029, while 30 is above it
  // and gives 30 + 1900 = 1930.
  return year > max % 100 ? year + (max / 100 - 1) * 100 : year + (max / 100) * 100;
}

bool CCalendar::TryToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                              int32_t second, int32_t millisecond, int32_t era, CDateTime& result) {
  result = CDateTime::MinValue();
  // Just the two argument exceptions below turn into false; another exception leaves the method,
  // with result already set to MinValue.
  try {
    result = ToDateTime(year, month, day, hour, minute, second, millisecond, era);
    return true;
  } catch (const ArgumentException&) {
  } catch (const ArgumentOutOfRangeException&) {
  }
  result = CDateTime::MinValue();
  return false;
}

// ---- CGregorianCalendar -------------------------------------------------------------

int32_t CGregorianCalendar::GetDatePart(int64_t ticks, int32_t part) {
  int32_t n = static_cast<int32_t>(ticks / kTicksPerDay);
  const int32_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int32_t y100 = n / kDaysPer100Years;
  // Day 146,096 of the cycle divided by 36,524 gives 4, but the centuries are numbered 0 to 3. The
  // leap day that ends the cycle belongs to century 3.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int32_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int32_t y1 = n / kDaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  if (part == 0) return y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  n -= y1 * kDaysPerYear;
  if (part == 1) return n + 1;
  // y1 == 3 is the fourth year of its group. Group 24 ends in a year divisible by 100, which is
  // leap only in the last century of the cycle: 1900 gives y100 = 2, y4 = 24, y1 = 3 and is not
  // leap.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  int32_t m = n >> 6;  // a lower bound of the month: no month has more than 64 days
  while (n >= days[m]) ++m;
  // The loop leaves m at 1 or more, because day 0 already passes entry 0. For 29 February n is 59:
  // m climbs from 0 to 2, and the day is 59 - 31 + 1 = 29.
  if (part == 2) return m;
  return n - days[m - 1] + 1;
}

DayOfWeek CGregorianCalendar::GetDayOfWeek(const CDateTime& time) {
  // 0001-01-01 was a Monday.
  return DayOfWeek::FromInteger(static_cast<int32_t>((time.InternalTicks() / kTicksPerDay + 1) % 7));
}

int32_t CGregorianCalendar::GetYear(const CDateTime& time) { return GetDatePart(time.InternalTicks(), 0); }
int32_t CGregorianCalendar::GetMonth(const CDateTime& time) { return GetDatePart(time.InternalTicks(), 2); }
int32_t CGregorianCalendar::GetDayOfMonth(const CDateTime& time) { return GetDatePart(time.InternalTicks(), 3); }

bool CGregorianCalendar::IsLeapYear(int32_t year, int32_t era) {
  // Era 0 is what the one-argument overload passes; it is accepted like era 1.
  if (era != 0 && era != 1) ThrowBadEra();
  if (year < 1 || year > 9999)
    throw ArgumentOutOfRangeException(CString(u"year"), CString(u"ArgumentOutOfRange_Range"));
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

CDateTime CGregorianCalendar::ToDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                         int32_t second, int32_t millisecond, int32_t era) {
  if (era != 0 && era != 1) ThrowBadEra();
  return CDateTime::Create(year, month, day, hour, minute, second, millisecond);
}

Ref<Calendar> CGregorianCalendar::GetDefaultInstance() {
  return SharedGregorian().Get([] { return Ref<Calendar>(MakeRef<CGregorianCalendar>()); });
}

// ---- CalendarTable ------------------------------------------------------------------

int32_t CalendarTable::ICURRENTERA(int32_t /*calendarId*/) { throw NotImplementedException(); }

CalendarTable& CalendarTable::Default() {
  static CalendarTable table;
  return table;
}

namespace internal {
// Reaching the function-local static builds the table at startup instead of at the first era
// lookup.
void CalendarStartup() { (void)CalendarTable::Default(); }
void CalendarShutdown() { SharedGregorian().Reset(); }
}  // namespace internal

}  // namespace zelqo
