/*
 * Converts local dates to UTC by subtracting an offset that a virtual method supplies. The
 * machine's zone is one shared object, created on demand, which asks the current SystemClock for
 * each offset.
 */
#include "framework/system/TimeZone.h"

#include <atomic>

#include "framework/system/Exception.h"
#include "framework/system/SystemClock.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

std::atomic<TimeZone*> CurrentTimeZone_{nullptr};

}  // namespace

CTimeSpan TimeZone::GetUtcOffset(const CDateTime&) { throw EAbstractError(); }

// Any kind other than Utc is treated as local. With an offset of two hours, 01:00 on the first
// representable day would land an hour before tick 0 and is held at 0.
CDateTime TimeZone::ToUniversalTime(const CDateTime& date) {
  if (date.Kind() == DateKind::Utc) return date;
  int64_t offset = GetUtcOffset(date).Ticks();
  int64_t ticks;
  // A zone of our own may answer any offset: an overflow clamps like any other result.
  if (__builtin_sub_overflow(date.InternalTicks(), offset, &ticks)) ticks = offset > 0 ? 0 : CDateTime::MaxTicks;
  if (ticks > CDateTime::MaxTicks) ticks = CDateTime::MaxTicks;
  if (ticks < 0) ticks = 0;
  return CDateTime::Create(ticks, DateKind::Utc);
}

TimeZone* TimeZone::CurrentTimeZone() {
  TimeZone* zone = CurrentTimeZone_.load(std::memory_order_acquire);
  if (zone) return zone;
  Ref<IInterface> guard = Lock();
  // Another thread may have created the zone while this one waited for the lock, so the pointer is
  // read again.
  zone = CurrentTimeZone_.load(std::memory_order_acquire);
  if (!zone) {
    zone = new CurrentSystemTimeZone();
    CurrentTimeZone_.store(zone, std::memory_order_release);
  }
  return zone;
}

// Pointers handed out earlier dangle after this, so no caller may still be using one. Without a
// zone it does nothing.
void TimeZone::ReleaseCurrentTimeZone() noexcept { delete CurrentTimeZone_.exchange(nullptr, std::memory_order_acq_rel); }

CTimeSpan CurrentSystemTimeZone::GetUtcOffset(const CDateTime& date) {
  // ToUniversalTime returns before asking for a UTC date's offset, so this check serves direct
  // callers.
  if (date.Kind() == DateKind::Utc) return CTimeSpan::Zero();
  return SystemClock::Current().LocalUtcOffset(date.InternalTicks());
}

}  // namespace zelqo
