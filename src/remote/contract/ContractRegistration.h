// The registration of the service contract with the remoting layer's type registry: the 22
// struct classes, then the 17 array classes, then ZelqoServiceException, so a reader can
// create every value by the class name a message gives and raise the service's exception;
// then the three proxies by interface GUID, the event writer of "ServerUpdateSink" by the
// sink's GUID and its invoker by the sink's name.
// Withdrawal removes them in the same order.
//
// Calls are counted like the framework's start-up: only the first registration and the
// matching last withdrawal act. Both run on the main thread at start-up and shut-down
// (RemoteStartup / RemoteShutdown, or the local service's own).
#pragma once

#include <span>

#include "remote/contract/remoting/TROClass.h"

namespace zelqo::contract {

// The library name every message of the contract carries.
inline constexpr const char* LibraryName = "ZelqoServiceLibrary";

void RegisterZelqoServiceLibrary();
void UnregisterZelqoServiceLibrary();

// The struct classes in registration order.
std::span<const TROClass* const> StructClasses();
// The array classes in registration order.
std::span<const TROClass* const> ArrayClasses();

// Registers the contract for its lifetime (tests, the local service).
class ContractScope {
 public:
  ContractScope() { RegisterZelqoServiceLibrary(); }
  ~ContractScope() { UnregisterZelqoServiceLibrary(); }
  ContractScope(const ContractScope&) = delete;
  ContractScope& operator=(const ContractScope&) = delete;
};

}  // namespace zelqo::contract
