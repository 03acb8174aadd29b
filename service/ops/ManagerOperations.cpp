// "ServiceManager": the service's status and its cache settings, which it only keeps; for a
// logged-in session only.
#include "remote/contract/MessageValues.h"
#include "service/ops/Operations.h"

namespace zelqo::service {

using namespace contract;

void RunServiceManager(CallContext& call) {
  // Nothing of the service's state for whoever merely reaches its port.
  RequireSession(call.State, call.Client);
  const std::string& operation = call.Request.MessageName();
  ServiceState& state = call.State;
  if (operation == "Status") {
    call.Request.CheckEnd();
    auto status = MakeRef<ServerStatus>();
    status->set_ActiveSessions(static_cast<int32_t>(state.SessionTable.Count()));
    status->set_RequestsHandled(state.RequestsHandled.load());
    std::lock_guard guard(state.Lock);
    status->get_Cache()->set_Size(state.CacheSize);
    status->get_Cache()->set_MaxSize(state.CacheMaxSize);
    status->get_Cache()->set_HitPercentage(state.CacheHitPercentage);
    WriteStructOf(call.Answer, "Result", status);
  } else if (operation == "ClearCache") {
    call.Request.CheckEnd();
    std::lock_guard guard(state.Lock);
    state.CacheSize = 0;
    state.CacheHitPercentage = 0;
  } else if (operation == "SetCacheProperties") {
    Ref<ObjectCacheProperties> properties = ReadStructAs<ObjectCacheProperties>(call.Request, "Properties");
    call.Request.CheckEnd();
    std::lock_guard guard(state.Lock);
    if (properties) {
      state.CacheSize = properties->get_Size();
      state.CacheMaxSize = properties->get_MaxSize();
      state.CacheHitPercentage = properties->get_HitPercentage();
    }
  } else {
    RefuseUnknown(call);
  }
}

}  // namespace zelqo::service
