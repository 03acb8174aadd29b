// Every service-client test runs inside one start-up and shut-down of the framework, the
// project model and the service client, for an American English user whatever the
// machine's locale.
#include <gtest/gtest.h>

#include "platform/LocaleProvider.h"
#include "remote/RemoteInit.h"

namespace zelqo {
namespace {

class RemoteEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    RemoteStartup();
  }
  void TearDown() override { RemoteShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new RemoteEnvironment);

}  // namespace
}  // namespace zelqo
