/*
 * Checks number lookup through the process-wide helper, and a failed load through a separate
 * helper that leaves the shared one untouched.
 */
#include "framework/system/ResourceHelper.h"

#include <gtest/gtest.h>

#include "framework/system/Environment.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

TEST(ResourceHelper, ReadsNumberedStringsFromTheEmbeddedPackage) {
  EXPECT_EQ(Environment::GetResourceString(1u).ToNativeString(), u"Zelqo Controls");
  EXPECT_TRUE(ResourceHelper::Instance().IsLoaded());
}

TEST(ResourceHelper, AbsentStringIsEmptyNotNull) {
  CString absent = Environment::GetResourceString(9999u);
  EXPECT_FALSE(absent == nullptr);
  EXPECT_EQ(absent.GetLength(), 0);
}

TEST(ResourceHelper, MissingPackageRaisesAndIsTriedAgain) {
  ResourceHelper helper(CString(u"No_Such_Package.bpl"));
  // The second pass shows that the failure was not remembered as a loaded reader.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      helper.GetResourceString(1);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      // The message names ModuleFileName, not the blob that was asked for.
      EXPECT_STREQ(e.what(), "Failed to load resource file Zelqo_Controls.bpl");
    }
    EXPECT_FALSE(helper.IsLoaded());
  }
}

}  // namespace
}  // namespace zelqo
