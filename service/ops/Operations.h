// The local service's operations: each reads its in parameters from the request (headers
// already read) and writes "Result" and its outs into the answer. A refusal raises
// ZelqoServiceException, which reaches the client as an exception answer.
#pragma once

#include "remote/contract/remoting/TROBinMessage.h"
#include "service/core/ServiceState.h"

namespace zelqo::service {

struct CallContext {
  ServiceState& State;
  const TROClientID& Client;
  TROBinMessage& Request;
  TROBinMessage& Answer;
};

// Runs the operation the request names; ZelqoServiceException "Unknown operation '<name>'"
// for any other.
void RunOperation(CallContext& call);

void RunLoginService(CallContext& call);
void RunZelqoService(CallContext& call);
void RunServiceManager(CallContext& call);

// The client's session, marked used, when it has not been idle too long and its user is
// still a member of the space it works in; else ZelqoServiceException "Not logged in…". A
// session whose access was revoked ends here, its queued events with it.
Session RequireSession(ServiceState& state, const TROClientID& client);

// ZelqoServiceException with the text.
[[noreturn]] void Refuse(const std::string& text);
[[noreturn]] void RefuseUnknown(const CallContext& call);

}  // namespace zelqo::service
