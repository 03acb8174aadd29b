#include "remote/RemoteInit.h"

#include <gtest/gtest.h>

#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

TEST(RemoteInit, NestedStartUpAndShutDownKeepTheInstalledFactory) {
  // The test environment started the service client once; a nested pair must not shut the
  // project model down under it.
  Factory* installed = Factory::Instance();
  RemoteStartup();
  RemoteShutdown();
  EXPECT_EQ(Factory::Instance(), installed);
}

}  // namespace
}  // namespace zelqo
