#include "framework/threading/Lock.h"

#include <atomic>

#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// Created at start-up, deleted at shut-down, so its lifetime never depends on the order in
// which static objects are built or destroyed.
std::atomic<std::recursive_mutex*> ProcessLock_{nullptr};

std::recursive_mutex& TheLock() {
  std::recursive_mutex* lock = ProcessLock_.load(std::memory_order_acquire);
  ZELQO_ASSERT(lock != nullptr);
  return *lock;
}

}  // namespace

TLock::TLock() : Held_(&TheLock()) { Held_->lock(); }

TLock::~TLock() { Held_->unlock(); }

Ref<IInterface> Lock(const CObject&) { return MakeRef<TLock>(); }

void ProcessLockStartup() {
  if (!ProcessLock_.load(std::memory_order_acquire)) ProcessLock_.store(new std::recursive_mutex, std::memory_order_release);
}

void ProcessLockShutdown() { delete ProcessLock_.exchange(nullptr, std::memory_order_acq_rel); }

}  // namespace zelqo
