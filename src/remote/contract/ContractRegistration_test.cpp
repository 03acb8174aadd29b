/*
 * Checks the order of the class lists, the effect of the last withdrawal and the refusal of a
 * duplicate name. The tests share one registry and expect the contract to be registered once when
 * they start, so a test that withdraws it has to register it again before it ends.
 */
#include "remote/contract/ContractRegistration.h"

#include <gtest/gtest.h>

#include <vector>

#include "remote/contract/remoting/EROException.h"
#include "remote/contract/remoting/TROTypeRegistry.h"

namespace zelqo::contract {
namespace {

// Comparing names instead of pointers makes a failed expectation print readable text.
std::vector<std::string> Names(std::span<const TROClass* const> classes) {
  std::vector<std::string> names;
  for (const TROClass* cls : classes) names.push_back(cls->Name());
  return names;
}

TEST(ContractRegistration, RegistersTheStructsAndArraysInTheirOrder) {
  // The whole list is compared at once, so a missing, additional or swapped class fails.
  EXPECT_EQ(Names(StructClasses()),
            (std::vector<std::string>{"Calendar", "CalendarRule", "Project", "Timespan", "Task", "UpdateableObject",
                                      "ClientView", "Dependency", "ResourceRequirement", "ResourceClass", "Resource",
                                      "ResourceClassProperty", "UOM", "ResourcePropertyValue",
                                      "ResourceRequirementPropertyValue", "Space", "SessionState", "User", "Share",
                                      "DateTime64", "ServerStatus", "ObjectCacheProperties"}));
  EXPECT_EQ(Names(ArrayClasses()),
            (std::vector<std::string>{"CalendarRuleArray", "CalendarArray", "TaskArray", "ProjectArray",
                                      "UpdateableObjectArray", "Int64Array", "DependencyArray",
                                      "ResourceClassPropertyArray", "UOMArray", "ResourcePropertyValueArray",
                                      "ResourceRequirementPropertyValueArray", "ResourceRequirementArray",
                                      "ResourceArray", "ResourceClassArray", "SpaceArray", "UserArray", "ShareArray"}));
}

TEST(ContractRegistration, WithdrawalRemovesEveryClassAndTheException) {
  TROTypeRegistry& registry = TROTypeRegistry::Instance();
  // Compares addresses: the registry must return the very description in the list, not an equal
  // one.
  for (const TROClass* cls : StructClasses()) EXPECT_EQ(registry.FindClass(TROClassKind::Struct, cls->Name()), cls);
  for (const TROClass* cls : ArrayClasses()) EXPECT_EQ(registry.FindClass(TROClassKind::Array, cls->Name()), cls);
  // The test environment registered once; a nested pair leaves the registrations in place.
  RegisterZelqoServiceLibrary();
  UnregisterZelqoServiceLibrary();
  EXPECT_TRUE(registry.FindException("ZelqoServiceException"));

  // Takes the count from 1 to 0, so this call really withdraws. The checks after it are EXPECT,
  // not ASSERT, so a failure still reaches the registration below.
  UnregisterZelqoServiceLibrary();
  for (const TROClass* cls : StructClasses()) EXPECT_FALSE(registry.FindClass(TROClassKind::Struct, cls->Name()));
  for (const TROClass* cls : ArrayClasses()) EXPECT_FALSE(registry.FindClass(TROClassKind::Array, cls->Name()));
  EXPECT_FALSE(registry.FindException("ZelqoServiceException"));
  // Puts back the state the other tests rely on; without it the duplicate test would find its name
  // free and see no exception.
  RegisterZelqoServiceLibrary();
  EXPECT_TRUE(registry.FindClass(TROClassKind::Struct, "Task"));
}

TEST(ContractRegistration, ANameRegisteredTwiceIsRefused) {
  // Goes to the registry directly, past the registration count, with Calendar, the first struct in
  // the list and already registered.
  EXPECT_THROW(TROTypeRegistry::Instance().RegisterClass(*StructClasses()[0]), EROException);
}

}  // namespace
}  // namespace zelqo::contract
