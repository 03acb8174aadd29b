// Calendar arithmetic by time scale: adding scale units to a date, cutting a date down to the
// start of its cell on a scale (cells of Count units, aligned at Offset), rounding to the
// nearer cell boundary and counting whole units between two dates. The Gantt chart's time
// scale lays out its bands and cells with these; the calendar rules use the day occurrences
// ("2nd Tuesday", "last Friday").
//
//   CDateTime cell = TruncDateToScale(d, Scale_Month, 3, 0, DayOfWeek::Monday);  // its quarter
//   CDateTime next = DateAdd(cell, Scale_Month, 3, 1);
//
// Remainders truncate toward zero, so a value below Offset moves forward to the boundary
// at Offset. Thread rules: plain functions of their arguments; the two name lists read from
// the message catalogue are cached for the process.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CString.h"
#include "framework/system/DayOfWeek.h"
#include "framework/system/Type.h"

namespace zelqo {

enum ScaleFlag : int32_t {
  Scale_Year = 0,
  Scale_Quarter = 1,
  Scale_Month = 2,
  Scale_Week = 3,
  Scale_Day = 4,
  Scale_Hour = 5,
  Scale_Minute = 6,
  Scale_Second = 7,
};

// The time-scale unit, a record around ScaleFlag registered with the enumeration registry.
class Scale {
 public:
  constexpr Scale() noexcept = default;
  constexpr Scale(ScaleFlag value) noexcept : Value(value) {}

  static constexpr Scale FromScaleFlag(ScaleFlag value) noexcept { return Scale(value); }
  constexpr ScaleFlag ToScaleFlag() const noexcept { return Value; }
  // Kind System_Enum with the record's type information.
  static Type GetScaleType() noexcept;

  friend constexpr bool operator==(Scale a, Scale b) noexcept { return a.Value == b.Value; }

  ScaleFlag Value = Scale_Year;
};

// The occurrence of a weekday within its month: 1 to 4, and 5 for "last".
class DayOccurance {
 public:
  static constexpr DayOccurance FromInteger(int32_t value) noexcept {
    DayOccurance d;
    d.value = value;
    return d;
  }
  constexpr int32_t ToInteger() const noexcept { return value; }

  int32_t value = 0;
};

// Date plus Count x Steps units. ArgumentOutOfRangeException when the product leaves the
// 32-bit range or the result leaves the calendar.
CDateTime DateAdd(const CDateTime& date, Scale scale, int32_t count, int32_t steps);

// The start of the cell of Count units, aligned at Offset, that holds date. Weeks start on
// weekStart and ignore Count and Offset. Count below 1 raises ArgumentOutOfRangeException.
CDateTime TruncDateToScale(const CDateTime& date, Scale scale, int32_t count, int32_t offset, DayOfWeek weekStart);

// The nearer of the cell's start and the next cell's start; halfway goes to the later one.
CDateTime RoundDateToScale(const CDateTime& date, Scale scale, int32_t count, int32_t offset, DayOfWeek weekStart);

// Whole units from date1 to date2, negative when date2 is earlier; count does not matter.
// Years, quarters and months count calendar steps; the others count elapsed time.
int32_t DateDiff(Scale scale, int32_t count, const CDateTime& date1, const CDateTime& date2);

// (Day - 1) div 7 + 1.
DayOccurance GetDayOccurance(const CDateTime& date);
// The date's weekday does not occur again in its month, and it is at least the 4th one.
bool IsLastDayOccurance(const CDateTime& date);
// The catalogue's name of an occurrence ("1st" … "last"); outside 1 … 5
// ArgumentOutOfRangeException "ArgumentOutOfRange_Range - Occurance".
CString DayOccuranceName(DayOccurance occurance);
// The catalogue's ordinal name of day Index + 1 ("1st" … "31th"); an index outside the list
// raises ArgumentOutOfRangeException.
CString DayNumberName(int32_t index);

// The label of a cell: date formatted with format in the current culture, then the codes
// "!1" ISO week, "!2" week of the month, "!3" quarter, "!4"/"!5" the weekday's initial upper
// or lower case, "<n"/">n" units from start/end to date (n: 1 year, 2 month, 3 week, 4 day,
// 5 hour, 6 minute, 7 second). A null or empty formatted text gives the null string.
CString FormatDateLabel(const CDateTime& date, const CString& format, const CDateTime& start, const CDateTime& end);

// ISO 8601 week number (1 … 53) of date in its week-based year.
int32_t IsoWeekOfYear(const CDateTime& date);
// Week of the month with weeks from Monday to Sunday, each belonging to the month of its
// Thursday: the first days of a month may carry the previous month's last week, the last
// days week 1.
int32_t WeekOfTheMonth(const CDateTime& date);

// Registers Scale with the enumeration registry; the shutdown drops the registration and
// the cached name lists.
void DateExtensionsStartup();
void DateExtensionsShutdown();

}  // namespace zelqo
