// FixedClock: a SystemClock for tests that stands still at one UTC instant, in a zone with
// a fixed offset from UTC, so that no test reads the wall clock or the machine's zone.
//
//   FixedClock clock(CDateTime::Create(2011, 3, 15, 10, 0, 0, 0), CTimeSpan::Create(1, 0, 0));
//   ScopedClock installed(clock);       // CDateTime::Now() is 2011-03-15 11:00 until scope end
//
// Test code only.
#pragma once

#include <cstdint>

#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/SystemClock.h"

namespace zelqo {

class FixedClock final : public SystemClock {
 public:
  FixedClock(const CDateTime& utc, const CTimeSpan& offset, uint64_t tickCount = 0)
      : Utc(utc), Offset(offset), Ticks(tickCount) {}

  int64_t UtcFileTime() override { return Utc.Ticks() - CDateTime::FileTimeOffset; }
  TDateTime LocalNow() override { return (Utc + Offset).ToOADate(); }
  CTimeSpan LocalUtcOffset(int64_t) override { return Offset; }
  uint32_t TickCount() override { return static_cast<uint32_t>(Ticks); }
  uint64_t TickCount64() override { return Ticks; }

  // Free to change while installed.
  CDateTime Utc;
  CTimeSpan Offset;
  // Milliseconds since start; TickCount answers its low 32 bits.
  uint64_t Ticks;
};

// Installs a clock for one scope and puts the previous one back.
class ScopedClock {
 public:
  explicit ScopedClock(SystemClock& clock) : Previous_(SystemClock::Install(&clock)) {}
  ~ScopedClock() { SystemClock::Install(Previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  SystemClock* Previous_;
};

}  // namespace zelqo
