// Everything the local service's operations share: the store, the sessions, the settings,
// and what the control seam set or records. Owned by TLocalService.
//
// Thread rules: the store and the sessions lock themselves; the rest is guarded by Lock.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "service/core/LoginThrottle.h"
#include "service/core/RequestLog.h"
#include "service/core/ServiceOptions.h"
#include "service/core/Sessions.h"
#include "service/ops/RefusalLog.h"
#include "service/store/ServiceStore.h"

namespace zelqo::service {

struct ServiceState {
  explicit ServiceState(const ServiceOptions& options)
      : Options(options),
        Store(options.DbPath),
        SessionTable(SessionLimits{int64_t{options.SessionIdleHours} * 3600 * 10'000'000, options.MaxQueuedEvents,
                                   SessionLimits{}.MaxQueuedBytes}) {}

  ServiceOptions Options;
  ServiceStore Store;
  Sessions SessionTable;
  LoginThrottle Throttle;
  // The port the service listens on once started; invitation links name it.
  std::atomic<int> Port{0};
  std::atomic<int64_t> RequestsHandled{0};
  // Why objects were refused: to standard error, and to the control seam while kept.
  RefusalLog Refusals;

  std::mutex Lock;
  int64_t CacheSize = 0, CacheMaxSize = 0;
  int32_t CacheHitPercentage = 0;
  // The "Imports" that the next "Project" call of a project answers with (control seam).
  std::map<int64_t, Ref<contract::UpdateableObjectArray>> NextImports;
  // The decoded in parameters of "ZelqoService" requests, kept only while a test asks for
  // them (TLocalService::KeepRequests).
  bool KeepingRequests = false;
  std::vector<ReceivedCall> ReceivedCalls;
};

}  // namespace zelqo::service
