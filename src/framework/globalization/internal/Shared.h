// A process-wide object of the globalization unit: made on first use under the
// framework's process-wide lock (test, lock, test again), dropped at shutdown.
#pragma once

#include <atomic>
#include <utility>

#include "framework/system/Ref.h"
#include "framework/threading/Lock.h"

namespace zelqo::internal {

template <class I>
class Shared {
 public:
  // The object, made by make() when there is none yet.
  template <class Make>
  Ref<I> Get(Make&& make) {
    if (I* p = Fast_.load(std::memory_order_acquire)) return Ref<I>::Retain(p);
    auto guard = Lock();
    if (!Owner_) Set(std::forward<Make>(make)());
    return Owner_;
  }
  // The object or null; never makes one.
  Ref<I> Peek() const {
    I* p = Fast_.load(std::memory_order_acquire);
    return p ? Ref<I>::Retain(p) : Ref<I>();
  }
  // Replaces the object (start-up). The caller holds the lock or runs alone.
  void Set(Ref<I> value) {
    Owner_ = std::move(value);
    Fast_.store(Owner_.get(), std::memory_order_release);
  }
  // Shutdown: no other thread may use the object any more.
  void Reset() { Set(nullptr); }

 private:
  std::atomic<I*> Fast_{nullptr};
  Ref<I> Owner_;
};

}  // namespace zelqo::internal
