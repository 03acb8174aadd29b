/*
 * Builds a ready proxy for an interface id: the registry supplies a factory, and the object it
 * creates is checked and bound to this service's message, channel and name.
 */
#include "remote/contract/remoting/TRORemoteService.h"

#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROProxy.h"
#include "remote/contract/remoting/TROTypeRegistry.h"

namespace zelqo {

Ref<IInterface> TRORemoteService::CreateProxy(const GUID& iid) const {
  TROTypeRegistry::ObjectFactory create = TROTypeRegistry::Instance().FindProxy(iid);
  if (create == nullptr) throw EROException(CString("No proxy is registered for the interface of " + ServiceName));
  Ref<IInterface> object = create();
  // Bind belongs to TROProxy, not IInterface. The pointer is only borrowed; object keeps the
  // reference.
  auto* proxy = dynamic_cast<TROProxy*>(object.get());
  if (proxy == nullptr) ThrowNotImplemented();
  proxy->Bind(Message, Channel, ServiceName);
  return object;
}

void TRORemoteService::ThrowNotImplemented() {
  throw EROException(CString(u"The registered proxy does not implement the interface"));
}

}  // namespace zelqo
