/*
 * Checks which folder the environment selects, that the product name gives the settings file its
 * name, and that an atomic write replaces a file completely. The environment is changed only
 * inside scopes.
 */
#include "remote/settings/SettingsLocation.h"

#include <gtest/gtest.h>

#include "remote/ProductName.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::ScopedEnvironment;
using testing::SettingsFolders;

TEST(SettingsLocation, TheConfigurationFolderComesFromTheEnvironment) {
  {
    ScopedEnvironment settings("ZELQO_SETTINGS_DIR", "/srv/zelqo-settings"), xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(SettingsLocation::ForProcess().ConfigurationFolder, "/srv/zelqo-settings");
  }
  {
    ScopedEnvironment settings("ZELQO_SETTINGS_DIR", nullptr), xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(SettingsLocation::ForProcess().ConfigurationFolder, "/cfg/Zarn");
  }
  {
    // With both variables unset, the folder falls back to .config under HOME.
    ScopedEnvironment settings("ZELQO_SETTINGS_DIR", nullptr), xdg("XDG_CONFIG_HOME", nullptr),
        home("HOME", "/home/planner");
    EXPECT_EQ(SettingsLocation::ForProcess().ConfigurationFolder, "/home/planner/.config/Zarn");
  }
}

TEST(SettingsLocation, TheFileIsNamedAfterTheProduct) {
  SettingsFolders folders;
  SetProductName(CString(u"Other"));
  {
    TSettings settings(nullptr, folders.Location());
    // Creating the store writes nothing, so one setting is written to make the file appear.
    settings.SetInteger(SettingIndex::ApplicationType, 1);
  }
  // The product name outlives this test's objects, so it is set back for the tests that expect
  // "Zarn".
  SetProductName(CString(u"Zarn"));
  EXPECT_TRUE(std::filesystem::exists(folders.Config / "Other.xml"));
  EXPECT_FALSE(std::filesystem::exists(folders.Config / "Zarn.xml"));
}

TEST(SettingsLocation, AnAtomicWriteReplacesTheWholeFile) {
  SettingsFolders folders;
  const std::filesystem::path file = folders.Work / "Zarn.xml";
  // The old text is longer on purpose: overwriting in place without truncating would leave its
  // tail behind.
  SettingsFolders::Write(file, "a much longer text than the new one");
  WriteFileAtomically(file, "short");
  EXPECT_EQ(SettingsFolders::Read(file), "short");
  EXPECT_EQ(SettingsFolders::Mode(file), 0600u);
  // One entry in the folder means the temporary file was renamed and not left beside the result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.Work), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace zelqo
