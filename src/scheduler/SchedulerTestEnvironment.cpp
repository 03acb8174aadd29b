// Every scheduler test runs inside one start-up and shut-down of the framework and of the
// project model, for an American English user whatever the machine's locale.
#include <gtest/gtest.h>

#include "platform/LocaleProvider.h"
#include "projectmodel/ProjectModelInit.h"

namespace zelqo {
namespace {

class SchedulerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    ProjectModelStartup();
  }
  void TearDown() override { ProjectModelShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new SchedulerEnvironment);

}  // namespace
}  // namespace zelqo
