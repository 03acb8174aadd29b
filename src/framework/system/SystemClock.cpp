/*
 * Supplies the time through one replaceable clock. Current returns the installed clock, or a
 * built-in one that converts the platform's Unix-based ticks and zone offsets to the framework's
 * date forms. The atomic pointer to the installed clock is the only state.
 */
#include "framework/system/SystemClock.h"

#include <atomic>

#include "platform/SystemTime.h"

namespace zelqo {

namespace {

// Ticks from 1601-01-01 (file times) to 1970-01-01, and from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochFileTime = 116'444'736'000'000'000;
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
// 1970-01-01 as a platform day-count date.
constexpr double UnixEpochDayCount = 25'569.0;
constexpr int64_t MillisecondsPerDay = 86'400'000;

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 1000) is -1, not 0. Times
// before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

class PlatformClock final : public SystemClock {
 public:
  constexpr PlatformClock() noexcept = default;

  int64_t UtcFileTime() override { return platform::UtcNowUnixTicks() + UnixEpochFileTime; }

  TDateTime LocalNow() override {
    int64_t utc = platform::UtcNowUnixTicks();
    int64_t offsetSeconds = platform::LocalOffsetAtUtc(FloorDiv(utc, CTimeSpan::TicksPerSecond));
    // The platform's clock reports whole milliseconds.
    int64_t localMs = FloorDiv(utc, CTimeSpan::TicksPerMillisecond) + offsetSeconds * 1000;
    // Flooring keeps the time of day from going negative. At Unix time 0 with an offset of -3600
    // s, localMs is -3,600,000, days is -1 and the remainder is 82,800,000, giving 25568 + 0.9583.
    int64_t days = FloorDiv(localMs, MillisecondsPerDay);
    return UnixEpochDayCount + static_cast<double>(days) +
           static_cast<double>(localMs - days * MillisecondsPerDay) / static_cast<double>(MillisecondsPerDay);
  }

  CTimeSpan LocalUtcOffset(int64_t localTicks) override {
    int64_t seconds = FloorDiv(localTicks - UnixEpochTicks, CTimeSpan::TicksPerSecond);
    return CTimeSpan(platform::LocalOffsetAtLocal(seconds) * CTimeSpan::TicksPerSecond);
  }

  uint32_t TickCount() override { return platform::MillisecondsSinceBoot(); }
  uint64_t TickCount64() override { return platform::MillisecondsSinceBoot64(); }
};

// Constant-initialised and trivially destructible: usable at any point of the process.
constinit PlatformClock ThePlatformClock;
// Null stands for the platform's clock.
std::atomic<SystemClock*> Installed_{nullptr};

}  // namespace

SystemClock& SystemClock::Current() noexcept {
  SystemClock* clock = Installed_.load(std::memory_order_acquire);
  return clock ? *clock : ThePlatformClock;
}

// The release half of the exchange pairs with the acquire load in Current, so a reader sees the
// clock fully built.
SystemClock* SystemClock::Install(SystemClock* clock) noexcept {
  return Installed_.exchange(clock, std::memory_order_acq_rel);
}

}  // namespace zelqo
