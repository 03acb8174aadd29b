// A request as the local service reads it: any bytes as the HTTP body, the envelope and the
// operation's parameters read by the service's own operations, for a logged-in session of
// a fresh store (so every "ZelqoService" operation gets as far as its readers).
#include "FuzzSupport.h"
#include "remote/contract/remoting/TROBinMessage.h"
#include "service/core/ServiceState.h"
#include "service/ops/Operations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelqo;
  using namespace zelqo::service;
  fuzz::StartedWithContract();
  fuzz::Refusing([&] {
    TROBinMessage request;
    request.ReadFromBytes(std::span(data, size));
    ServiceOptions options;
    options.DbPath = ":memory:";
    ServiceState state(options);
    const int64_t user = state.Store.AddUser({0, "Fuzz", "", "fuzz@example.com", "", "", 0, false});
    const int64_t space = state.Store.AddSpace({0, "Fuzz", 0, user, 0, user});
    state.Store.AddMember(space, user);
    state.SessionTable.Bind(request.ClientID(), Session{user, space, {}}, 0);
    TROBinMessage answer;
    answer.Initialize(TROMessageKind::Response, request.ClientID(), request.LibraryName(), request.InterfaceName(),
                      request.MessageName());
    CallContext call{state, request.ClientID(), request, answer};
    RunOperation(call);
    answer.ToBytes();
  });
  return 0;
}
