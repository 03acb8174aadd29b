/*
 * Orders CObject values and keeps one lazily made comparer behind an atomic pointer, read without
 * the lock once it is set.
 */
#include "framework/collections/Comparer.h"

#include <atomic>

#include "framework/system/CObject.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {
// Holds one reference from its creation under the process-wide lock until the framework
// shuts down.
std::atomic<IComparer*> Default_{nullptr};
}  // namespace

int32_t Comparer::DefaultCompare(const CObject& a, const CObject& b) {
  if (CObject::ReferenceEquals(a, b)) return 0;
  if (a.IsNull()) return -1;
  if (b.IsNull()) return 1;
  return CObject::CompareTo(a, b);
}

Ref<IComparer> Comparer::Default() {
  IComparer* comparer = Default_.load(std::memory_order_acquire);
  if (!comparer) {
    Ref<IInterface> guard = Lock();
    // Another thread may have stored the instance while this one waited for the lock; without this
    // second look there could be two.
    comparer = Default_.load(std::memory_order_acquire);
    if (!comparer) {
      comparer = MakeRef<Comparer>().Detach();
      Default_.store(comparer, std::memory_order_release);
    }
  }
  return Ref<IComparer>::Retain(comparer);
}

// The exchange takes the pointer out in one step, so a second call finds null and releases
// nothing.
void Comparer::ReleaseDefault() noexcept {
  if (IComparer* comparer = Default_.exchange(nullptr, std::memory_order_acq_rel)) comparer->_Release();
}

}  // namespace zelqo
