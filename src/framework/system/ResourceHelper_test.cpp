#include "framework/system/ResourceHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/system/Exception.h"
#include "platform/testing/TestPeModule.h"

namespace zelqo {
namespace {

TEST(ResourceHelper, MissingModuleRaisesAndIsTriedAgain) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "resource-helper";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ResourceHelper helper(dir.string());
  try {
    helper.GetResourceString(1);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Failed to load resource file Zelqo_Controls.bpl");
  }
  EXPECT_FALSE(helper.IsLoaded());
  // Block 2 holds strings 16 .. 31.
  platform::test_support::PeWriter(2, {{4, u"Speichern"}}).Write(dir.string(), ResourceHelper::ModuleFileName);
  EXPECT_EQ(helper.GetResourceString(20).ToNativeString(), u"Speichern");
  EXPECT_TRUE(helper.IsLoaded());
  // An absent string is empty, not null.
  CString absent = helper.GetResourceString(21);
  EXPECT_FALSE(absent == nullptr);
  EXPECT_EQ(absent.GetLength(), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelqo
