// The machine's clocks and local time zone through the C library (the TZ rules).
//
// Times are exchanged as seconds or 100-ns ticks counted from 1970-01-01 so that this layer
// needs nothing of the framework.
//
// Thread rules: safe from any thread (localtime_r and mktime lock the zone data themselves).
#pragma once

#include <cstdint>

namespace zelqo::platform {

// The current UTC time in 100-ns ticks since 1970-01-01.
int64_t UtcNowUnixTicks() noexcept;
// The offset in seconds of local wall-clock time from UTC at a UTC instant.
int64_t LocalOffsetAtUtc(int64_t utcUnixSeconds) noexcept;
// The offset in seconds of local wall-clock time from UTC for a wall-clock time written as
// seconds since 1970-01-01 as if it were UTC. A time that does not exist or exists twice
// around a daylight-saving change takes the offset that the C library's mktime chooses.
int64_t LocalOffsetAtLocal(int64_t localUnixSeconds) noexcept;
// Milliseconds since the system started (including time asleep), wrapping in 32 bits.
uint32_t MillisecondsSinceBoot() noexcept;
// The same count in 64 bits: it never wraps.
uint64_t MillisecondsSinceBoot64() noexcept;

}  // namespace zelqo::platform
