// ReferenceCount: the count of an intrusively counted object. While the process has one
// thread, adding and dropping use plain loads and stores; once a second thread has started
// they are atomic read-modify-writes. glibc clears __libc_single_threaded before a second
// thread runs (whoever starts it) and does not set it again, so no thread can see the flag
// set while another one exists; libstdc++'s shared_ptr relies on the same flag. Why: a
// one-thread batch run (import, schedule, output) spent about a tenth of its time on the
// locked instructions of counts no other thread could see.
#pragma once

#include <sys/single_threaded.h>

#include <atomic>

namespace zelqo {

class ReferenceCount {
 public:
  explicit ReferenceCount(int initial) noexcept : Count_(initial) {}

  // The count after adding one.
  int Add() noexcept {
    if (OneThread()) {
      const int count = Count_.load(std::memory_order_relaxed) + 1;
      Count_.store(count, std::memory_order_relaxed);
      return count;
    }
    return Count_.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // The count after dropping one; 0: the caller deletes the object (acquire: every other
  // thread's use of it happened before).
  int Drop() noexcept {
    if (OneThread()) {
      const int count = Count_.load(std::memory_order_relaxed) - 1;
      Count_.store(count, std::memory_order_relaxed);
      return count;
    }
    return Count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  }

  int Current() const noexcept { return Count_.load(std::memory_order_relaxed); }

 private:
  static bool OneThread() noexcept { return __libc_single_threaded != 0; }

  std::atomic<int> Count_;
};

}  // namespace zelqo
