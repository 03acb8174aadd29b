// The cell arithmetic of the month calendar grid (TCalendarGridControl), without widgets:
// seven columns for the days of a week starting at a chosen weekday, row 0 for the day
// names and rows 1 to 6 for the days of the month.
//
//   const int32_t offset = CalendarMonthOffset(2010, 8, DayOfWeek::Monday);  // -6
//   CalendarCell first = CalendarCellOfDay(1, offset);                      // (6, 1)
//
// The month offset is the day number of the cell in row 1, column 0, minus 1 (-6 to 0).
#pragma once

#include <cstdint>

#include "framework/system/DayOfWeek.h"

namespace zelqo {

struct CalendarCell {
  int32_t Col = 0;
  int32_t Row = 0;
  friend bool operator==(const CalendarCell&, const CalendarCell&) = default;
};

// The offset of the month of (year, month) for a week starting on weekStart.
int32_t CalendarMonthOffset(int32_t year, int32_t month, DayOfWeek weekStart);
// The cell of a day of the month (1 to 31).
CalendarCell CalendarCellOfDay(int32_t day, int32_t monthOffset);
// The day of a cell in rows 1 to 6, or -1 for the header row and cells outside the month.
int32_t CalendarDayOfCell(int32_t col, int32_t row, int32_t monthOffset, int32_t daysInMonth);

}  // namespace zelqo
