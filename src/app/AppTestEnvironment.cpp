// Every application test runs inside one start-up and shut-down of the application's
// modules (and so of the framework, the project model and the service client), for an
// American English user whatever the machine's locale.
#include <gtest/gtest.h>

#include "app/modules/AppInit.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    AppStartup();
  }
  void TearDown() override { AppShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
}  // namespace zelqo
