// The time scale's arithmetic between dates and pixels, as plain functions of the
// controlling band (its unit, count and cell width), the date at the left border and the
// x of that border. The time scale, the Gantt chart and the graphs place everything by
// time through these; zooming chooses the next scale and cell width with ChooseZoom.
//
//   TimeAxisBand day{Scale_Day, 1, 30};
//   int32_t x = DateToX(day, origin, 0, origin.AddDays(1));   // 30
//   CDateTime d = XToDate(day, origin, 0, 15);                // origin + 12 h
//
// A Count below 1 counts as 1 (it would divide by zero); a band of seconds maps like one of
// minutes. Thread rules: plain functions of their arguments.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/DateExtensions.h"

namespace zelqo {

// What the mapping needs of the controlling band.
struct TimeAxisBand {
  Scale Unit = Scale_Day;
  int32_t Count = 1;
  int32_t CellWidth = 30;
};

// DateToX never leaves -Limit..Limit, so that callers may add and subtract its results.
inline constexpr int32_t TimeAxisLimit = int32_t{1} << 30;

// The count the arithmetic uses: count, or 1 when it is below 1.
int32_t EffectiveCount(int32_t count) noexcept;

// Pixels per day: CellWidth per 365 days for a year, 91 for a quarter, 30 for a month, 7 for
// a week, 1 for a day, 1/24 for an hour, 1/1440 for a minute (and a second); over Count.
long double PixelsPerDay(const TimeAxisBand& band) noexcept;

// Ticks of one step of the band, months counted as 30 days and quarters as 91.
int64_t TicksPerStep(const TimeAxisBand& band) noexcept;

// borderOffset + (date - origin) * CellWidth / step in exact integer arithmetic, truncated
// toward zero and clamped to +-TimeAxisLimit.
int32_t DateToX(const TimeAxisBand& band, const CDateTime& origin, int32_t borderOffset, const CDateTime& date) noexcept;

// The date at x: origin exactly at the border, else origin plus the ticks of the distance.
// ArgumentOutOfRangeException "ArgumentOutOfRange_DateArithmetic" outside the calendar.
CDateTime XToDate(const TimeAxisBand& band, const CDateTime& origin, int32_t borderOffset, int32_t x);

// The outcome of a zoom by delta wheel notches.
struct ZoomChoice {
  int32_t ScaleIndex = -1;
  // The cell width of the controlling band of the chosen scale.
  int32_t CellWidth = 0;
};

// Width = delta * 5 + cellWidth. Below 10 the next coarser scale at width 40 when there is
// one, above 40 the next finer scale at width 10 when there is one, else the same scale at
// that width (at least 5). scaleCount is -1 without a configuration; scaleIndex -1 means no
// scale of the configuration is chosen.
ZoomChoice ChooseZoom(int32_t delta, int32_t cellWidth, int32_t scaleIndex, int32_t scaleCount) noexcept;

// The whole cells (half to even) by which the date must move so that the date at anchorX
// comes back under mouseX.
int32_t AnchorShift(int32_t mouseX, int32_t anchorX, int32_t cellWidth) noexcept;

}  // namespace zelqo
