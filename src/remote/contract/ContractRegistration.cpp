/*
 * Enters the contract in the process-wide type registry and takes it out again. Two fixed lists of
 * class descriptions drive both directions, so a class added to a list is registered and withdrawn
 * without further change. The exception, the proxies and the event handlers are named one by one
 * and need a line in both functions.
 */
#include "remote/contract/ContractRegistration.h"

#include <array>

#include "remote/contract/ServerUpdateSink.h"
#include "remote/contract/ServiceProxies.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/TROTypeRegistry.h"

namespace zelqo::contract {

namespace {

// Registrations not yet withdrawn. It is a plain int without a lock, so calls must not overlap on
// different threads.
int Registrations = 0;

// The registry gets a function instead of a type; the throw here fixes the exact class, so a
// handler for ZelqoServiceException catches it.
[[noreturn]] void RaiseZelqoServiceException(const CString& message) { throw ZelqoServiceException(message); }

}  // namespace

// The first call builds the list and with it each struct's description; the span points into a
// static and stays valid after the call. The 22 must follow the list: a smaller number does not
// compile, and a larger one leaves null pointers at the end, which registration would dereference.
std::span<const TROClass* const> StructClasses() {
  static const std::array<const TROClass*, 22> classes = {
      &Calendar::StaticClass(),
      &CalendarRule::StaticClass(),
      &Project::StaticClass(),
      &Timespan::StaticClass(),
      &Task::StaticClass(),
      &UpdateableObject::StaticClass(),
      &ClientView::StaticClass(),
      &Dependency::StaticClass(),
      &ResourceRequirement::StaticClass(),
      &ResourceClass::StaticClass(),
      &Resource::StaticClass(),
      &ResourceClassProperty::StaticClass(),
      &UOM::StaticClass(),
      &ResourcePropertyValue::StaticClass(),
      &ResourceRequirementPropertyValue::StaticClass(),
      &Space::StaticClass(),
      &SessionState::StaticClass(),
      &User::StaticClass(),
      &Share::StaticClass(),
      &DateTime64::StaticClass(),
      &ServerStatus::StaticClass(),
      &ObjectCacheProperties::StaticClass(),
  };
  return classes;
}

std::span<const TROClass* const> ArrayClasses() {
  static const std::array<const TROClass*, 17> classes = {
      &CalendarRuleArray::StaticClass(),
      &CalendarArray::StaticClass(),
      &TaskArray::StaticClass(),
      &ProjectArray::StaticClass(),
      &UpdateableObjectArray::StaticClass(),
      &Int64Array::StaticClass(),
      &DependencyArray::StaticClass(),
      &ResourceClassPropertyArray::StaticClass(),
      &UOMArray::StaticClass(),
      &ResourcePropertyValueArray::StaticClass(),
      &ResourceRequirementPropertyValueArray::StaticClass(),
      &ResourceRequirementArray::StaticClass(),
      &ResourceArray::StaticClass(),
      &ResourceClassArray::StaticClass(),
      &SpaceArray::StaticClass(),
      &UserArray::StaticClass(),
      &ShareArray::StaticClass(),
  };
  return classes;
}

void RegisterZelqoServiceLibrary() {
  // The old count is compared: the first call sees 0 and registers, a second sees 1, leaves the
  // count at 2 and returns.
  if (Registrations++ > 0) return;
  TROTypeRegistry& registry = TROTypeRegistry::Instance();
  for (const TROClass* cls : StructClasses()) registry.RegisterClass(*cls);
  for (const TROClass* cls : ArrayClasses()) registry.RegisterClass(*cls);
  registry.RegisterException("ZelqoServiceException", &RaiseZelqoServiceException);
  registry.RegisterProxy(IZelqoService::IID, &TZelqoService_Proxy::Create);
  registry.RegisterProxy(ILoginService::IID, &TLoginService_Proxy::Create);
  registry.RegisterProxy(IServiceManager::IID, &TServiceManager_Proxy::Create);
  registry.RegisterEventWriter(IServerUpdateSink::IID, &TServerUpdateSink_Writer::Create);
  registry.RegisterEventInvoker(ServerUpdateSinkName, &TServerUpdateSink_Invoker::Create);
}

void UnregisterZelqoServiceLibrary() {
  // At 0 the decrement is skipped, so a surplus call cannot drive the count negative. From 2 it
  // drops to 1 and nothing is removed; from 1 it reaches 0 and the withdrawal runs.
  if (Registrations == 0 || --Registrations > 0) return;
  TROTypeRegistry& registry = TROTypeRegistry::Instance();
  for (const TROClass* cls : StructClasses()) registry.UnregisterClass(*cls);
  for (const TROClass* cls : ArrayClasses()) registry.UnregisterClass(*cls);
  registry.UnregisterException("ZelqoServiceException");
  registry.UnregisterProxy(IZelqoService::IID);
  registry.UnregisterProxy(ILoginService::IID);
  registry.UnregisterProxy(IServiceManager::IID);
  registry.UnregisterEventWriter(IServerUpdateSink::IID);
  registry.UnregisterEventInvoker(ServerUpdateSinkName);
}

}  // namespace zelqo::contract
