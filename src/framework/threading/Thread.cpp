#include "framework/threading/Thread.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/threading/Lock.h"

namespace zelqo {

namespace {

// The thread's own object; released when the thread ends.
thread_local Ref<Thread> CurrentThread_;

std::atomic<Thread::CultureSource> UserDefaultCulture_{nullptr};
std::atomic<Thread::CultureSource> UserDefaultUICulture_{nullptr};

Ref<CultureInfo> Read(const std::atomic<Thread::CultureSource>& source) {
  Thread::CultureSource f = source.load(std::memory_order_acquire);
  return f ? f() : nullptr;
}

}  // namespace

Thread* Thread::CurrentThread() {
  if (!CurrentThread_) {
    // The slot is this thread's own; the lock keeps creation in line with every other lazy
    // shared object of the framework.
    Ref<IInterface> guard = Lock();
    if (!CurrentThread_) CurrentThread_ = MakeRef<Thread>();
  }
  return CurrentThread_.get();
}

Ref<CultureInfo> Thread::GetCurrentCulture() const {
  return m_CurrentCulture ? m_CurrentCulture : Read(UserDefaultCulture_);
}

Ref<CultureInfo> Thread::GetCurrentUICulture() const {
  return m_CurrentUICulture ? m_CurrentUICulture : Read(UserDefaultUICulture_);
}

void Thread::Sleep(int32_t millisecondsTimeout) {
  if (millisecondsTimeout > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsTimeout));
  else std::this_thread::yield();
}

void Thread::SetDefaultCultures(CultureSource userDefaultCulture, CultureSource userDefaultUICulture) noexcept {
  UserDefaultCulture_.store(userDefaultCulture, std::memory_order_release);
  UserDefaultUICulture_.store(userDefaultUICulture, std::memory_order_release);
}

}  // namespace zelqo
