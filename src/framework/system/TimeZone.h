// TimeZone: converts local dates to UTC. CurrentTimeZone() is the machine's zone
// (CurrentSystemTimeZone), whose offsets come from SystemClock::Current() — the C library's
// TZ rules, daylight saving included, unless a test installed a clock of its own.
//
//   CDateTime utc = TimeZone::CurrentTimeZone()->ToUniversalTime(localDate);
//
// Lifetime: the current zone is created on first use under the process-wide lock and freed
// by the framework's shut-down; the pointer is not counted.
#pragma once

#include <memory>

#include "framework/system/BaseInterface.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"

namespace zelqo {

class TimeZone : public TObject {
 public:
  // The offset of date's local time from UTC. Abstract here: raises EAbstractError.
  virtual CTimeSpan GetUtcOffset(const CDateTime& date);
  // A UTC date unchanged; otherwise date minus its offset, held to 0 … MaxTicks, kind UTC.
  CDateTime ToUniversalTime(const CDateTime& date);

  static TimeZone* CurrentTimeZone();
  // Frees the current zone (framework shut-down); the next request creates it again.
  static void ReleaseCurrentTimeZone() noexcept;
};

class CurrentSystemTimeZone final : public TimeZone {
 public:
  // Zero for a UTC date; otherwise the machine's offset at that local wall-clock time.
  CTimeSpan GetUtcOffset(const CDateTime& date) override;
};

}  // namespace zelqo
