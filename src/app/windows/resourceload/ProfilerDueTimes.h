// ProfilerDueTimes: when the resource-load window's background profiler runs next. Requests
// are debounced: the first run is due 1000 ms after start, a request makes one due 2500 ms
// after it (each request replaces the due time of the pending one, so a burst gives one
// run), an immediate request makes one due at once, and the end of a run moves a pending
// one to 1000 ms after that end. A run starts at the first poll strictly after its due time.
//
//   ProfilerDueTimes due(now);          // the thread's creation
//   due.Request(now, false);            // GUI thread: a project changed
//   if (due.TakeDue(now)) { ...run...; due.RunEnded(now); }   // the thread's poll
//
// Times are 64-bit monotonic milliseconds (SystemClock::TickCount64), which never wrap.
// While the ignore count is above 0 (the thread's own project-list notification, the
// window's LoadProjects) requests are their echo and ignored.
//
// Thread rules: Request, BeginIgnore and EndIgnore on the GUI thread; TakeDue and RunEnded
// on the profiler thread; Pending from any thread. A request and the take of a run exclude
// each other, so a request is either part of the run taken or left pending for the next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace zelqo {

class ProfilerDueTimes {
 public:
  static constexpr uint64_t FirstRunDelay = 1000;
  static constexpr uint64_t RequestDelay = 2500;
  static constexpr uint64_t AfterRunDelay = 1000;

  explicit ProfilerDueTimes(uint64_t created) noexcept;

  void Request(uint64_t now, bool immediate) noexcept;
  // True (and no longer pending) when a run is due at now.
  bool TakeDue(uint64_t now) noexcept;
  void RunEnded(uint64_t now) noexcept;
  // A run is requested and has not started.
  bool Pending() const noexcept { return Refresh_.load(std::memory_order_acquire); }
  uint64_t DueTime() const noexcept { return RefreshWhen_.load(std::memory_order_acquire); }

  void BeginIgnore() noexcept { ++IgnoreCount_; }
  void EndIgnore() noexcept { --IgnoreCount_; }
  bool Ignoring() const noexcept { return IgnoreCount_.load() > 0; }

 private:
  std::mutex Mutex_;  // guards the writes of the three below
  std::atomic<bool> Refresh_;
  bool Immediate_ = false;
  std::atomic<uint64_t> RefreshWhen_;
  std::atomic<int32_t> IgnoreCount_{0};
};

// Holds the ignore count for one scope, released also on an exception.
class ProfilerRequestsIgnored {
 public:
  explicit ProfilerRequestsIgnored(ProfilerDueTimes& due) noexcept : Due_(due) { Due_.BeginIgnore(); }
  ~ProfilerRequestsIgnored() { Due_.EndIgnore(); }
  ProfilerRequestsIgnored(const ProfilerRequestsIgnored&) = delete;
  ProfilerRequestsIgnored& operator=(const ProfilerRequestsIgnored&) = delete;

 private:
  ProfilerDueTimes& Due_;
};

}  // namespace zelqo
