#include "app/windows/resourceload/ProfilerDueTimes.h"

namespace zelqo {

ProfilerDueTimes::ProfilerDueTimes(uint64_t created) noexcept
    : Refresh_(true), RefreshWhen_(created + FirstRunDelay) {}

void ProfilerDueTimes::Request(uint64_t now, bool immediate) noexcept {
  if (Ignoring()) return;
  // The due time first: the thread reads it only once the flag is set.
  RefreshWhen_.store(immediate ? now : now + RequestDelay, std::memory_order_release);
  if (immediate) Immediate_.store(true, std::memory_order_release);
  Refresh_.store(true, std::memory_order_release);
}

bool ProfilerDueTimes::TakeDue(uint64_t now) noexcept {
  if (!Refresh_.load(std::memory_order_acquire)) return false;
  const bool immediate = Immediate_.load(std::memory_order_acquire);
  if (!immediate && now <= RefreshWhen_.load(std::memory_order_acquire)) return false;
  Immediate_.store(false, std::memory_order_release);
  Refresh_.store(false, std::memory_order_release);
  return true;
}

void ProfilerDueTimes::RunEnded(uint64_t now) noexcept {
  RefreshWhen_.store(now + AfterRunDelay, std::memory_order_release);
}

}  // namespace zelqo
