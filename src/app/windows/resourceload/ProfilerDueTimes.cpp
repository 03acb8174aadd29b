/*
 * The request flag, the due time and the immediate mark are changed under one mutex, so a poll
 * never sees half a request.
 */
#include "app/windows/resourceload/ProfilerDueTimes.h"

namespace zelqo {

ProfilerDueTimes::ProfilerDueTimes(uint64_t created) noexcept
    : Refresh_(true), RefreshWhen_(created + FirstRunDelay) {}

void ProfilerDueTimes::Request(uint64_t now, bool immediate) noexcept {
  if (Ignoring()) return;
  std::lock_guard lock(Mutex_);
  RefreshWhen_.store(immediate ? now : now + RequestDelay, std::memory_order_relaxed);
  if (immediate) Immediate_ = true;
  Refresh_.store(true, std::memory_order_release);
}

bool ProfilerDueTimes::TakeDue(uint64_t now) noexcept {
  // Polls with nothing pending skip the lock; the flag is read again under it.
  if (!Refresh_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(Mutex_);
  if (!Refresh_.load(std::memory_order_relaxed)) return false;
  // An immediate request skips this strict comparison, in which 5000 <= 5000 would wait for
  // another poll.
  if (!Immediate_ && now <= RefreshWhen_.load(std::memory_order_relaxed)) return false;
  Immediate_ = false;
  Refresh_.store(false, std::memory_order_release);
  return true;
}

void ProfilerDueTimes::RunEnded(uint64_t now) noexcept {
  std::lock_guard lock(Mutex_);
  RefreshWhen_.store(now + AfterRunDelay, std::memory_order_relaxed);
}

}  // namespace zelqo
