// The longest duration or lag a scheduling engine can place. A placement searches up to
// SearchEstimateFactor times a task's work beyond its window, and that search has to fit in
// the date range; so imports and engine loads refuse longer spans before any arithmetic
// with them can overflow.
//
//   if (!IsPlaceableSpan(task->get_Duration())) ...   // refuse, naming the task
//
// Also the one check of a task's duration as it is set.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

// How many times its estimated work a placement searches beyond the window.
inline constexpr int64_t SearchEstimateFactor = 5;

inline constexpr int64_t MaxPlaceableSpanTicks = CDateTime::MaxTicks / SearchEstimateFactor;

// Whole days of the longest placeable span, for messages.
inline constexpr int64_t MaxPlaceableSpanDays = MaxPlaceableSpanTicks / CTimeSpan::TicksPerDay;

// Either sign: a lag may be negative.
constexpr bool IsPlaceableSpan(const CTimeSpan& span) {
  return span.Ticks() <= MaxPlaceableSpanTicks && span.Ticks() >= -MaxPlaceableSpanTicks;
}

// A task's duration is never negative: ArgumentException naming the value otherwise.
inline void RequireTaskDuration(const CTimeSpan& value) {
  if (value < CTimeSpan::Zero())
    throw ArgumentException(CString::Format(u"A task's duration cannot be negative ({0}).", CObject(value)));
}

}  // namespace zelqo
