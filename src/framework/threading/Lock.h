// The framework's one process-wide lock, guarding every lazily created shared object
// (current thread objects, the current time zone, culture tables, registries, resource sets,
// the message catalogue):
//
//   if (!Shared) {
//     Ref<IInterface> guard = Lock();     // held until guard goes
//     if (!Shared) Shared = Create();     // test again under the lock
//   }
//
// The lock is re-entrant: code running under it may call framework operations that take it
// again. It is held only for a creation or a registry operation, never while waiting for
// another thread. It exists from ProcessLockStartup to ProcessLockShutdown, which the
// framework's start-up and shut-down (FrameworkInit.h) call first and last; taking it outside
// that window fails an assertion.
#pragma once

#include <mutex>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

// Enters the lock and returns the guard; the lock is left when the guard's last reference is
// released, also when an exception unwinds the caller. obj is ignored: every caller shares
// the one lock.
[[nodiscard]] Ref<IInterface> Lock(const CObject& obj = CObject());

// The guard behind Lock's result: holds the lock for its lifetime.
class TLock final : public TBaseInterfacedObject {
 public:
  TLock();
  ~TLock() override;

 private:
  std::recursive_mutex* Held_;
};

void ProcessLockStartup();
void ProcessLockShutdown();

}  // namespace zelqo
