/*
 * Routes a request to its service by library and interface name, and provides the session check
 * and refusals that the services share. RunOperation itself asks for no session, because a login
 * has to work without one; an operation that needs one calls RequireSession.
 */
#include "service/ops/Operations.h"

#include "framework/system/CDateTime.h"
#include "remote/contract/ContractRegistration.h"
#include "remote/contract/ServiceInterfaces.h"
#include "remote/contract/ZelqoServiceException.h"

namespace zelqo::service {

void Refuse(const std::string& text) { throw contract::ZelqoServiceException(CString(text)); }

void RefuseUnknown(const CallContext& call) { Refuse("Unknown operation '" + call.Request.MessageName() + "'"); }

Session RequireSession(ServiceState& state, const TROClientID& client) {
  std::optional<Session> session = state.SessionTable.Use(client, CDateTime::UtcNow().Ticks());
  if (!session) Refuse("Not logged in");
  // Membership is read from the store on every call, so a revoked access takes effect at the next
  // request.
  if (!state.Store.IsMember(session->SpaceId, session->UserId)) {
    // Dropped before refusing, because Refuse throws and nothing after it runs.
    state.SessionTable.Drop(client);
    Refuse("Not logged in: the access to the space was revoked");
  }
  return *session;
}

void RunOperation(CallContext& call) {
  const std::string& service = call.Request.InterfaceName();
  if (call.Request.LibraryName() != contract::LibraryName) Refuse("Unknown library '" + call.Request.LibraryName() + "'");
  if (service == contract::LoginServiceName) return RunLoginService(call);
  if (service == contract::ZelqoServiceName) return RunZelqoService(call);
  if (service == contract::ServiceManagerName) return RunServiceManager(call);
  Refuse("Unknown service '" + service + "'");
}

}  // namespace zelqo::service
