#include "service/ops/Operations.h"

#include "remote/contract/ContractRegistration.h"
#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/ZelqoServiceException.h"

namespace zelqo::service {

void Refuse(const std::string& text) { throw contract::ZelqoServiceException(CString(text)); }

void RefuseUnknown(const CallContext& call) { Refuse("Unknown operation '" + call.Request.MessageName() + "'"); }

void RunOperation(CallContext& call) {
  const std::string& service = call.Request.InterfaceName();
  if (call.Request.LibraryName() != contract::LibraryName) Refuse("Unknown library '" + call.Request.LibraryName() + "'");
  if (service == contract::LoginServiceName) return RunLoginService(call);
  if (service == contract::ZelqoServiceName) return RunZelqoService(call);
  if (service == contract::ServiceManagerName) return RunServiceManager(call);
  Refuse("Unknown service '" + service + "'");
}

}  // namespace zelqo::service
