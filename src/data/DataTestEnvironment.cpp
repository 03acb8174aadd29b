// Every data test runs inside one start-up and shut-down of the framework, for an American
// English user and with text compared in that culture, whatever the machine's locale.
#include <gtest/gtest.h>

#include "framework/FrameworkInit.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"

namespace {

class DataEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    zelqo::LocaleProvider::SetUserLocaleOverride(zelqo::LocaleId::EnglishUS);
    zelqo::platform::SetCurrentCultureCompare(zelqo::platform::MakeIcuCultureCompare("en_US"));
    zelqo::FrameworkStartup();
  }
  void TearDown() override { zelqo::FrameworkShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new DataEnvironment);

}  // namespace
