/*
 * Reads the system clocks and derives zone offsets from C library conversions; an offset whose
 * conversion fails is 0.
 */
#include "platform/SystemTime.h"

#include <ctime>

namespace zelqo::platform {

int64_t UtcNowUnixTicks() noexcept {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 10'000'000 + ts.tv_nsec / 100;
}

int64_t LocalOffsetAtUtc(int64_t utcUnixSeconds) noexcept {
  auto t = static_cast<time_t>(utcUnixSeconds);
  tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

int64_t LocalOffsetAtLocal(int64_t localUnixSeconds) noexcept {
  auto t = static_cast<time_t>(localUnixSeconds);
  tm fields{};
  if (!gmtime_r(&t, &fields)) return 0;
  // Leaves it to mktime to decide whether daylight saving applies.
  fields.tm_isdst = -1;
  // mktime leaves tm_wday alone when it fails; -1 is also a valid time_t, so test this.
  fields.tm_wday = -1;
  time_t utc = mktime(&fields);
  if (fields.tm_wday == -1) return 0;
  // For noon in a zone one hour ahead, mktime gives 11:00 UTC, so the difference is 3600.
  return static_cast<int64_t>(t) - static_cast<int64_t>(utc);
}

// Keeps the low 32 bits, which wrap after about 49.7 days.
uint32_t MillisecondsSinceBoot() noexcept { return static_cast<uint32_t>(MillisecondsSinceBoot64()); }

uint64_t MillisecondsSinceBoot64() noexcept {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000u;
}

}  // namespace zelqo::platform
