// SystemClock: the machine's clock and local time zone as the framework reads them —
// CDateTime::Now and UtcNow, the current time zone's offsets and Environment::TickCount all
// go through SystemClock::Current().
//
// Tests install their own clock so that none reads the wall clock or the machine's zone:
//
//   FixedClock clock;                        // a test's SystemClock
//   SystemClock* previous = SystemClock::Install(&clock);
//   ...
//   SystemClock::Install(previous);
//
// Lifetime: Install does not take ownership; an installed clock must outlive its
// installation. The platform's clock lives for the whole process.
// Thread rules: reading the clock is safe from any thread; installing is for start-up and
// tests.
#pragma once

#include <cstdint>

#include "framework/system/CTimeSpan.h"

namespace zelqo {

class SystemClock {
 public:
  // The current UTC time in 100-ns ticks since 1601-01-01 (a file time).
  virtual int64_t UtcFileTime() = 0;
  // The current local wall-clock time as a platform day-count date, to the millisecond.
  virtual TDateTime LocalNow() = 0;
  // The offset of local wall-clock time from UTC at a local wall-clock time given in ticks
  // since 0001-01-01 (positive east of Greenwich).
  virtual CTimeSpan LocalUtcOffset(int64_t localTicks) = 0;
  // Milliseconds since the system started, wrapping after about 49.7 days.
  virtual uint32_t TickCount() = 0;
  // The same count in 64 bits, which never wraps: for due times compared across days.
  virtual uint64_t TickCount64() = 0;

  // The installed clock, else the platform's.
  static SystemClock& Current() noexcept;
  // Installs clock (nullptr: the platform's again) and returns the one it replaces.
  static SystemClock* Install(SystemClock* clock) noexcept;

 protected:
  constexpr SystemClock() noexcept = default;
  // Never deleted through this interface.
  ~SystemClock() = default;
};

}  // namespace zelqo
