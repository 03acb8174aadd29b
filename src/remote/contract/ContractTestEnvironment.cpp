// Every contract test runs inside one start-up of the framework and one registration of the
// contract, for an American English user with text compared in that culture.
#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"
#include "remote/contract/ContractRegistration.h"

namespace {

class ContractEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    zelqo::LocaleProvider::SetUserLocaleOverride(zelqo::LocaleId::EnglishUS);
    zelqo::platform::SetCurrentCultureCompare(zelqo::platform::MakeIcuCultureCompare("en_US"));
    zelqo::FrameworkStartup();
    zelqo::contract::RegisterZelqoServiceLibrary();
  }
  void TearDown() override {
    zelqo::contract::UnregisterZelqoServiceLibrary();
    zelqo::FrameworkShutdown();
  }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new ContractEnvironment);

}  // namespace
