// Test helper: dates of the week the scheduler tests run in, which starts on Monday 2 March
// 2026, and spans of whole hours. Resources work around the clock unless a test takes time
// away.
#pragma once

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo::testing {

// A time of day day of March 2026 (the 2nd is a Monday).
inline CDateTime At(int32_t day, int32_t hour, int32_t minute = 0, int32_t second = 0) {
  return CDateTime::Create(2026, 3, day, hour, minute, second, 0);
}

inline CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

// Hour hour of Monday 2 March 2026; past 24 it runs on into the days after.
inline CDateTime Hour(int32_t hour) { return CDateTime::Create(2026, 3, 2) + Hours(hour); }

}  // namespace zelqo::testing
