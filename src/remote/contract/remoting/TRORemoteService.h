// TRORemoteService: the client's component for one service. It hands out the operation
// interface through the proxy that the type registry holds for the interface's GUID.
//
//   TRORemoteService login;
//   login.ServiceName = "LoginService";
//   login.Message = &message;
//   login.Channel = &channel;
//   Ref<contract::ILoginService> service = login.GetService<contract::ILoginService>();
//
// Message and channel are not counted: their owner keeps them alive while proxies are used.
#pragma once

#include <string>

#include "framework/system/Ref.h"

namespace zelqo {

class TROBinMessage;
class TROTransportChannel;

class TRORemoteService {
 public:
  std::string ServiceName;
  TROBinMessage* Message = nullptr;
  TROTransportChannel* Channel = nullptr;

  // A new proxy of the interface, bound to this component's message, channel and name.
  // EROException when no proxy is registered for the GUID.
  template <class I>
  Ref<I> GetService() const {
    Ref<I> service = Query<I>(CreateProxy(I::IID));
    if (!service) ThrowNotImplemented();
    return service;
  }

 private:
  Ref<IInterface> CreateProxy(const GUID& iid) const;
  [[noreturn]] static void ThrowNotImplemented();
};

}  // namespace zelqo
