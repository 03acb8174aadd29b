// The charts' tests run inside the ui library's test environment (UiTestEnvironment.cpp, a
// QApplication and the drawing layer for an en-US user), which this executable links before
// this file, so its environment is set up first; the charts library starts on top of it.
#include <gtest/gtest.h>

#include "timebar/ChartsInit.h"

namespace {

class ChartsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zelqo::ChartsStartup(); }
  void TearDown() override { zelqo::ChartsShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new ChartsEnvironment);

}  // namespace
