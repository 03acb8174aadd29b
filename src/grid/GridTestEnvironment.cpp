// The grid's tests run inside the ui library's test environment (UiTestEnvironment.cpp, a
// QApplication and the drawing layer for an en-US user), which this executable links before
// this file, so its environment is set up first; the grid library starts on top of it.
#include <gtest/gtest.h>

#include "grid/GridInit.h"

namespace {

class GridEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zelqo::GridStartup(); }
  void TearDown() override { zelqo::GridShutdown(); }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new GridEnvironment);

}  // namespace
