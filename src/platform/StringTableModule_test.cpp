/*
 * Builds small PE files with PeWriter in the test temp folder and opens them, covering lookup by
 * number, files that are no module, and a file cut short.
 */
#include "platform/StringTableModule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/TestPeModule.h"

namespace zelqo::platform {
namespace {

using test_support::PeWriter;

TEST(StringTableModule, ReadsNumberedStringsByBlock) {
  // Block 3 holds strings 32 .. 47.
  PeWriter pe(3, {{1, u"Hello"}, {15, u"\u00e9t\u00e9"}});
  auto module = StringTableModule::Open(pe.Write(::testing::TempDir(), "strings.bpl"));
  ASSERT_TRUE(module);
  // Positions count from the block's first string: 32 + 1 = 33 and 32 + 15 = 47.
  EXPECT_EQ(module->GetString(33), u"Hello");
  EXPECT_EQ(module->GetString(47), u"\u00e9t\u00e9");
  EXPECT_EQ(module->GetString(34), u"");
  EXPECT_EQ(module->GetString(1), u"");  // no block 1
}

TEST(StringTableModule, RejectsFilesThatAreNotModules) {
  EXPECT_FALSE(StringTableModule::Open(::testing::TempDir() + "does-not-exist.bpl"));
  std::string path = ::testing::TempDir() + "text.bpl";
  // These 28 bytes are fewer than the 0x40 that Open requires.
  std::ofstream(path) << "just some text, not a module";
  EXPECT_FALSE(StringTableModule::Open(path));
}

TEST(StringTableModule, TruncatedResourceDataGivesEmptyStrings) {
  PeWriter pe(1, {{0, u"abc"}});
  // Cut the file inside the string block: reads must stay inside the file.
  pe.Bytes().resize(pe.Bytes().size() - 4);
  auto module = StringTableModule::Open(pe.Write(::testing::TempDir(), "cut.bpl"));
  // Open looks at the headers and the resource directory header, not at the strings, so the cut
  // shows only in GetString.
  ASSERT_TRUE(module);
  EXPECT_EQ(module->GetString(0), u"");
}

}  // namespace
}  // namespace zelqo::platform
