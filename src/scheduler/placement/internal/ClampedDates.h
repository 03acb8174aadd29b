// Date arithmetic of the placement searches that stops at the ends of the date range instead
// of raising a range error: a project window may end at the largest date, and a search or a
// lag then reaches past it.
//
//   CDateTime end = ShiftClamped(start, span);   // at most CDateTime::MaxValue()
//
// The loads refuse work longer than a placeable span and lags are bounded, so the sum stays
// inside int64.
#pragma once

#include <algorithm>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo::placement_internal {

inline CDateTime ShiftClamped(const CDateTime& date, const CTimeSpan& span) {
  return CDateTime::Create(std::clamp(date.Ticks() + span.Ticks(), int64_t{0}, CDateTime::MaxTicks));
}

}  // namespace zelqo::placement_internal
