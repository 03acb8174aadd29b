#include "timebar/TimeAxis.h"

#include <algorithm>

#include "framework/system/CException.h"
#include "framework/system/CMath.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

namespace {

constexpr int64_t TicksPerDay = CTimeSpan::TicksPerDay;

// Days of one unit for the units of a day and longer; the finer ones are handled apart.
int64_t DaysPerUnit(ScaleFlag unit) noexcept {
  switch (unit) {
    case Scale_Year: return 365;
    case Scale_Quarter: return 91;
    case Scale_Month: return 30;
    case Scale_Week: return 7;
    default: return 1;
  }
}

}  // namespace

int32_t EffectiveCount(int32_t count) noexcept { return std::max(count, 1); }

long double PixelsPerDay(const TimeAxisBand& band) noexcept {
  const long double width = band.CellWidth;
  long double perDay;
  switch (band.Unit.Value) {
    case Scale_Hour: perDay = width * 24; break;
    case Scale_Minute:
    case Scale_Second: perDay = width * 1440; break;
    default: perDay = width / static_cast<long double>(DaysPerUnit(band.Unit.Value)); break;
  }
  return perDay / EffectiveCount(band.Count);
}

int64_t TicksPerStep(const TimeAxisBand& band) noexcept {
  int64_t unit;
  switch (band.Unit.Value) {
    case Scale_Hour: unit = CTimeSpan::TicksPerHour; break;
    case Scale_Minute:
    case Scale_Second: unit = CTimeSpan::TicksPerMinute; break;
    default: unit = TicksPerDay * DaysPerUnit(band.Unit.Value); break;
  }
  // Fits: 365 days of ticks times a 32-bit count stays below 2^63.
  return unit * EffectiveCount(band.Count);
}

int32_t DateToX(const TimeAxisBand& band, const CDateTime& origin, int32_t borderOffset,
                const CDateTime& date) noexcept {
  // The product of a tick difference and a cell width can leave 64 bits.
  const __int128 diff = static_cast<__int128>(date.Ticks()) - origin.Ticks();
  const __int128 x = borderOffset + diff * band.CellWidth / TicksPerStep(band);
  return static_cast<int32_t>(std::clamp<__int128>(x, -TimeAxisLimit, TimeAxisLimit));
}

CDateTime XToDate(const TimeAxisBand& band, const CDateTime& origin, int32_t borderOffset, int32_t x) {
  const int64_t dx = int64_t{x} - borderOffset;
  if (dx == 0) return origin;
  // In extended precision: the product of a 32-bit distance and a day's ticks can leave 64 bits.
  const double ticks = static_cast<double>(static_cast<long double>(dx) * TicksPerDay / PixelsPerDay(band));
  // Beyond 64 bits the conversion is undefined; such a distance is far outside the calendar.
  if (!(ticks > -9.2e18 && ticks < 9.2e18))
    throw ArgumentOutOfRangeException(u"value", u"ArgumentOutOfRange_DateArithmetic");
  return origin.AddTicks(static_cast<int64_t>(ticks));
}

ZoomChoice ChooseZoom(int32_t delta, int32_t cellWidth, int32_t scaleIndex, int32_t scaleCount) noexcept {
  const int64_t width = int64_t{delta} * 5 + cellWidth;
  const bool chosen = scaleCount >= 0 && scaleIndex != -1;
  if (width < 10 && chosen && scaleIndex < scaleCount - 1) return {scaleIndex + 1, 40};
  if (width > 40 && chosen && scaleIndex > 0) return {scaleIndex - 1, 10};
  return {scaleIndex, static_cast<int32_t>(std::clamp<int64_t>(width, 5, INT32_MAX))};
}

int32_t AnchorShift(int32_t mouseX, int32_t anchorX, int32_t cellWidth) noexcept {
  return static_cast<int32_t>(CMath::Round(static_cast<double>(int64_t{mouseX} - anchorX) / std::max(cellWidth, 1)));
}

}  // namespace zelqo
