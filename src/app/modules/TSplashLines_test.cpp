/*
 * Checks the splash line list in memory and as a saved file. Each test gets a new list and its own
 * empty temporary folder, which is removed afterwards. The file tests compare exact bytes, so
 * encoding, line ends and leftovers of older content all count.
 */
#include "app/modules/TSplashLines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "framework/io/IOException.h"

namespace zelqo {
namespace {

// Binary mode keeps the bytes as written, so a stray carriage return would show in the comparison.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SplashLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID and test name keep parallel runs apart. The folder is cleared first because
    // an aborted run may have left one of the same name.
    Folder = std::filesystem::temp_directory_path() /
             ("zelqo-splash-lines-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::filesystem::path Folder;
  Ref<TSplashLines> Lines = MakeRef<TSplashLines>();
};

TEST_F(SplashLinesTest, AppendsToTheLastLineAndReportsEveryChange) {
  int changes = 0;
  // The callback refers to a local variable, while Lines lives on in the fixture: nothing may
  // change the list after the test body ends.
  Lines->OnChanged = [&] { ++changes; };
  Lines->AddMessage(u"Auto reschedule started: now");
  Lines->AddMessage(u"Loading calendars: ");
  Lines->AppendMessage(u"2 calendars");
  Lines->AppendMessage(u" loaded");
  ASSERT_EQ(Lines->Count(), 2);
  EXPECT_EQ(Lines->Line(1).ToUtf8(), "Loading calendars: 2 calendars loaded");
  // Two added lines and two appends make four calls, though only two lines exist.
  EXPECT_EQ(changes, 4);
}

TEST_F(SplashLinesTest, AppendWithoutALineStartsOne) {
  Lines->AppendMessage(u"alone");
  ASSERT_EQ(Lines->Count(), 1);
  EXPECT_EQ(Lines->Line(0).ToUtf8(), "alone");
}

TEST_F(SplashLinesTest, SavesUtf8LinesEndedByLineFeedsReplacingAnOlderFile) {
  const std::filesystem::path file = Folder / "zelqo.txt";
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // SaveToFile replaces it.
  std::ofstream(file) << "an older, longer log that must go\nsecond\nthird\n";
  Lines->AddMessage(u"Loading project: 'Ölpumpe'");
  Lines->AddMessage(u"Failed to connect: no server\r\n\r\nAre you using a proxy?");
  Lines->AddMessage(u"Loaded");
  Lines->SaveToFile(file);
  EXPECT_EQ(ReadAll(file),
            "Loading project: '\xC3\x96lpumpe'\nFailed to connect: no server Are you using a proxy?\nLoaded\n");
}

TEST_F(SplashLinesTest, AFolderThatCannotHoldTheFileRaisesAnErrorNamingIt) {
  // A plain file where the folder should be: no one, root included, can write there.
  std::ofstream(Folder / "not-a-folder") << "x";
  Lines->AddMessage(u"Done");
  try {
    Lines->SaveToFile(Folder / "not-a-folder" / "zelqo.txt");
    FAIL() << "no error";
  } catch (const IOException& e) {
    EXPECT_NE(std::string(e.what()).find("not-a-folder/zelqo.txt"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace zelqo
