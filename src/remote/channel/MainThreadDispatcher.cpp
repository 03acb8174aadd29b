/*
 * Queues closures under one mutex and runs them on whichever thread calls a processing method. A
 * closure is moved out of the queue first and called with the lock released, so it can post more
 * work itself.
 */
#include "remote/channel/MainThreadDispatcher.h"

namespace zelqo {

void TManualDispatcher::Post(std::function<void()> work) {
  {
    std::lock_guard guard(Lock_);
    Pending_.push_back(std::move(work));
  }
  Posted_.notify_all();
}

size_t TManualDispatcher::WaitAndProcess() {
  {
    std::unique_lock lock(Lock_);
    Posted_.wait(lock, [this] { return !Pending_.empty(); });
  }
  return ProcessPending();
}

bool TManualDispatcher::WaitAndProcessOneFor(std::chrono::milliseconds timeout) {
  std::function<void()> work;
  {
    std::unique_lock lock(Lock_);
    // The predicate is checked again after a spurious wakeup, so false means the queue was still
    // empty at the timeout.
    if (!Posted_.wait_for(lock, timeout, [this] { return !Pending_.empty(); })) return false;
    work = std::move(Pending_.front());
    Pending_.pop_front();
  }
  work();
  return true;
}

size_t TManualDispatcher::ProcessPending() {
  size_t ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard guard(Lock_);
      if (Pending_.empty()) return ran;
      work = std::move(Pending_.front());
      Pending_.pop_front();
    }
    ++ran;
    work();
  }
}

size_t TManualDispatcher::PendingCount() const {
  std::lock_guard guard(Lock_);
  return Pending_.size();
}

}  // namespace zelqo
