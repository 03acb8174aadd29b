/*
 * Converts days of a month to cells of a seven-column grid and back, using one shared month
 * offset.
 */
#include "app/widgets/CalendarGridLayout.h"

#include "framework/system/CDateTime.h"

namespace zelqo {

int32_t CalendarMonthOffset(int32_t year, int32_t month, DayOfWeek weekStart) {
  const int32_t firstWeekday = CDateTime::Create(year, month, 1).DayOfWeek().ToInteger();
  int32_t offset = weekStart.ToInteger() - firstWeekday;
  // August 2010 begins on a Sunday (0); with weeks from Monday (1) the difference 1 becomes -6.
  if (offset > 0) offset -= 7;
  return offset;
}

CalendarCell CalendarCellOfDay(int32_t day, int32_t monthOffset) {
  const int32_t d = day - monthOffset;
  CalendarCell cell{d % 7 - 1, d / 7 + 1};
  // Day 1 with offset -6 gives d = 7, hence column -1 in row 2, which is really column 6 of row 1.
  if (cell.Col < 0) {
    cell.Col = 6;
    --cell.Row;
  }
  return cell;
}

int32_t CalendarDayOfCell(int32_t col, int32_t row, int32_t monthOffset, int32_t daysInMonth) {
  if (row < 1 || row > 6 || col < 0 || col > 6) return -1;
  const int32_t day = col + monthOffset + 7 * row - 6;
  return day >= 1 && day <= daysInMonth ? day : -1;
}

}  // namespace zelqo
