#include "remote/RemoteInit.h"

#include <gtest/gtest.h>

#include "projectmodel/Factory.h"
#include "remote/contract/remoting/TROTypeRegistry.h"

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

TEST(RemoteInit, StartUpRegistersTheServiceContract) {
  const TROTypeRegistry& registry = TROTypeRegistry::Instance();
  EXPECT_TRUE(registry.FindClass(TROClassKind::Struct, "Task"));
  EXPECT_TRUE(registry.FindClass(TROClassKind::Array, "UpdateableObjectArray"));
  EXPECT_TRUE(registry.FindException("ZelqoServiceException"));
}

}  // namespace
}  // namespace zelqo
