/*
 * Runs UserFolderPath against a scratch home, so the results depend on neither the user's real
 * folders nor the surrounding environment. The fixture clears the variables the code reads and
 * points HOME at the scratch folder; each test then adds a user-dirs.dirs file or sets variables
 * before asking for a path. The environment belongs to the whole process, so these tests must not
 * run at the same time on several threads.
 */
#include "platform/ShellFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace zelqo::platform {
namespace {

// Points HOME and the XDG variables at a scratch folder for one test and restores them.
class UserFolders : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                             "XDG_DESKTOP_DIR"}) {
      const char* value = std::getenv(name);
      // nullopt records a variable that was not set, so that TearDown removes it instead of
      // leaving it set to an empty string.
      Saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
    Home_ = std::filesystem::temp_directory_path() /
            ("zelqo-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only .config has to exist, because user-dirs.dirs is written there; the other expected paths
    // are never created.
    std::filesystem::create_directories(Home_ / ".config");
    setenv("HOME", Home_.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : Saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::filesystem::remove_all(Home_);
  }
  // The temporary stream closes at the end of the statement, so the text is on file before
  // UserFolderPath reads it.
  void WriteUserDirs(const std::string& text) { std::ofstream(Home_ / ".config" / "user-dirs.dirs") << text; }
  std::string Home() const { return Home_.string(); }

 private:
  std::map<std::string, std::optional<std::string>> Saved_;
  std::filesystem::path Home_;
};

constexpr int32_t Documents = 0x05, StartMenu = 0x0B, Desktop = 0x10, AppData = 0x1A, InternetCache = 0x20;

TEST_F(UserFolders, DocumentsFallBackToHome) { EXPECT_EQ(UserFolderPath(Documents), Home()); }

TEST_F(UserFolders, DocumentsComeFromUserDirs) {
  // The comment line and the desktop line come first, so the documents lookup has to pass over
  // lines that do not match.
  WriteUserDirs("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
  EXPECT_EQ(UserFolderPath(Documents), Home() + "/Documenten");
  EXPECT_EQ(UserFolderPath(Desktop), Home() + "/Bureaublad");
}

TEST_F(UserFolders, UserDirsTakeAbsolutePathsAndIgnoreOthers) {
  WriteUserDirs("XDG_DOCUMENTS_DIR=\"/srv/docs/\"\nXDG_DESKTOP_DIR=\"relative\"\n");
  EXPECT_EQ(UserFolderPath(Documents), "/srv/docs");
  // "relative" expands to an empty path, which brings in the desktop fallback.
  EXPECT_EQ(UserFolderPath(Desktop), Home() + "/Desktop");
}

TEST_F(UserFolders, BaseDirectoriesFollowTheirVariables) {
  EXPECT_EQ(UserFolderPath(AppData), Home() + "/.config");
  EXPECT_EQ(UserFolderPath(InternetCache), Home() + "/.cache");
  EXPECT_EQ(UserFolderPath(StartMenu), Home() + "/.local/share/applications");
  setenv("XDG_CACHE_HOME", "/var/cache/me", 1);
  // Set but not absolute, so the start menu path stays the same as before.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(UserFolderPath(InternetCache), "/var/cache/me");
  EXPECT_EQ(UserFolderPath(StartMenu), Home() + "/.local/share/applications");
}

TEST_F(UserFolders, UnknownFoldersAreEmpty) { EXPECT_EQ(UserFolderPath(0x7777), ""); }

}  // namespace
}  // namespace zelqo::platform
