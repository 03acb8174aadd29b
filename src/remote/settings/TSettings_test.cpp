/*
 * Runs TSettings against real files and checks both the values it returns and the text it leaves
 * on disk. Tests typically write Zarn.xml by hand or through a setter, then build a second
 * TSettings on the same location, so that a value read there can only come from the file and not
 * from the first object's memory. Passwords bring in a second file, Zarn.key, which lies in the
 * configuration folder. The proxy tests also control the environment variables and collect the
 * splash lines.
 */
#include "remote/settings/TSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LocaleProvider.h"
#include "remote/settings/SettingsError.h"
#include "remote/testing/RecordingSplashLog.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::ScopedEnvironment;
using testing::SettingsFolders;

// A culture that writes dates with the day first, so a date stored in a culture-dependent form
// would read differently here than under US English.
constexpr uint32_t GermanGermany = 0x0407;
// Long and distinctive enough that finding it in a file means the password was written as it is,
// which is what the searches through whole files rely on.
const char* const Digest = "0123456789abcdef0123456789abcdef";

// GoogleTest builds a new fixture object for each test, so each one works with its own Folders
// member and the tests can run in any order.
class SettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path ConfigFile() const { return Folders.Config / "Zarn.xml"; }
  std::string ConfigText() const { return SettingsFolders::Read(ConfigFile()); }
  // The element names of a settings file, in the file's order.
  static std::vector<std::string> ElementsOf(const std::string& text) {
    // A simple scan for files that TSettings wrote: "<Settings><Database/><Username>a</Username>"
    // gives Settings, Database, Username. It knows no XML rules, so a declaration or a comment in
    // the text would be listed as a name too.
    std::vector<std::string> names;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
      // A closing tag would list its element a second time.
      if (text[at + 1] == '/') continue;
      // The name ends at a space before attributes, at the slash of an empty element or at the
      // closing bracket, so "<Database/>" gives "Database".
      const size_t end = text.find_first_of(" />", at + 1);
      names.push_back(text.substr(at + 1, end - at - 1));
    }
    return names;
  }

  SettingsFolders Folders;
};

TEST_F(SettingsTest, WithNoFileEverySettingIsEmptyAndNothingIsWritten) {
  TSettings settings(nullptr, Folders.Location());
  EXPECT_EQ(settings.ApplicationType(), 0);
  EXPECT_EQ(settings.ProxyType(), 0);
  EXPECT_FALSE(settings.SkipInstallCheck());
  EXPECT_FALSE(settings.InstallCompleted());
  EXPECT_FALSE(settings.ConfigurationComplete());
  EXPECT_EQ(settings.Username().ToUtf8(), "");
  EXPECT_EQ(settings.Password().ToUtf8(), "");
  EXPECT_EQ(settings.ScalesSetup().ToUtf8(), "");
  // The minimum date stands for "never checked"; the getter has no separate way to say that no
  // value is stored.
  EXPECT_EQ(settings.LastUpdateCheck(), CDateTime::MinValue());
  // The path is reported although no file exists there yet.
  EXPECT_EQ(settings.SetupFile().ToUtf8(), ConfigFile().string());
  // Looks at the folder above the file as well: reading alone must not even create directories.
  EXPECT_FALSE(std::filesystem::exists(Folders.Root / "config"));
  EXPECT_TRUE(std::filesystem::is_empty(Folders.Work));
}

// One setter call is enough to create the folder and the complete file, including the sixteen
// settings nobody has set.
TEST_F(SettingsTest, TheFirstWriteCreatesAPrivateFileWithAllSeventeenElements) {
  TSettings settings(nullptr, Folders.Location());
  settings.SetInteger(SettingIndex::ProxyType, 1);
  ASSERT_TRUE(std::filesystem::exists(ConfigFile()));
  // The folder is open to its owner alone and the file has no execute bit, so other accounts can
  // neither list the folder nor read the settings.
  EXPECT_EQ(SettingsFolders::Mode(Folders.Config), 0700u);
  EXPECT_EQ(SettingsFolders::Mode(ConfigFile()), 0600u);
  // The whole text is compared, so a changed order, an added line break or a different form for
  // empty values fails here. Unset strings become empty elements, while unset numbers and flags
  // are written out as 0 and False.
  const std::string text = ConfigText();
  // Every setting in table order, Booleans "False", no declaration and no indentation.
  EXPECT_EQ(text,
            "<Settings><Database/><ScalesSetup/><WindowPosition/><SkipInstallCheck>False</SkipInstallCheck>"
            "<LastUpdateCheck/><InstallCompleted>False</InstallCompleted><InstallDir/>"
            "<ConfigurationComplete>False</ConfigurationComplete><ApplicationType>0</ApplicationType><Username/>"
            "<Password/><ProxyType>1</ProxyType><ProxyHost/><ProxyPort/><ProxyLogin/><ProxyPassword/>"
            "<CrashReportUrl/></Settings>");
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).ProxyType(), 1);
}

// The two files hold different user names, which shows which one was read. The chosen file is also
// the one written, so the choice holds for the life of the object.
TEST_F(SettingsTest, ACopyInTheWorkingDirectoryWins) {
  SettingsFolders::Write(Folders.Work / "Zarn.xml", "<Settings><Username>here@zelqo.test</Username></Settings>");
  SettingsFolders::Write(ConfigFile(), "<Settings><Username>there@zelqo.test</Username></Settings>");
  TSettings settings(nullptr, Folders.Location());
  // The path is relative here, unlike the full path reported for the configuration folder.
  EXPECT_EQ(settings.SetupFile().ToUtf8(), "Zarn.xml");
  EXPECT_EQ(settings.Username().ToUtf8(), "here@zelqo.test");
  settings.SetBoolean(SettingIndex::SkipInstallCheck, true);
  EXPECT_NE(SettingsFolders::Read(Folders.Work / "Zarn.xml").find("<SkipInstallCheck>True<"), std::string::npos);
  // The other copy stays exactly as it was; its missing elements are not filled in either.
  EXPECT_EQ(ConfigText(), "<Settings><Username>there@zelqo.test</Username></Settings>");
}

// Username and ApplicationType keep their places at the front although the table has them later;
// the fifteen missing elements follow in table order.
TEST_F(SettingsTest, MissingElementsAreAppendedInTableOrderBehindTheOnesThere) {
  SettingsFolders::Write(ConfigFile(),
                         "<Settings><Username>a@zelqo.test</Username><ApplicationType>1</ApplicationType></Settings>");
  TSettings settings(nullptr, Folders.Location());
  EXPECT_EQ(settings.ApplicationType(), 1);
  EXPECT_FALSE(settings.InstallCompleted());
  // The setting written is itself missing from the file. It lands third among the appended
  // elements, at its table position, and not at the very end.
  settings.SetString(SettingIndex::WindowPosition, CString(u"10,20"));
  EXPECT_EQ(ElementsOf(ConfigText()),
            (std::vector<std::string>{"Settings", "Username", "ApplicationType", "Database", "ScalesSetup",
                                      "WindowPosition", "SkipInstallCheck", "LastUpdateCheck", "InstallCompleted",
                                      "InstallDir", "ConfigurationComplete", "Password", "ProxyType", "ProxyHost",
                                      "ProxyPort", "ProxyLogin", "ProxyPassword", "CrashReportUrl"}));
  // The value that was there before and the new one must both survive the rewrite.
  TSettings reread(nullptr, Folders.Location());
  EXPECT_EQ(reread.Username().ToUtf8(), "a@zelqo.test");
  EXPECT_EQ(reread.WindowPosition().ToUtf8(), "10,20");
}

TEST_F(SettingsTest, TheReportAddressIsKeptInTheClearAndReadBack) {
  {
    // The block ends this object's life before the file is checked, so the later read can't lean
    // on it.
    TSettings settings(nullptr, Folders.Location());
    EXPECT_EQ(settings.CrashReportUrl().ToUtf8(), "");
    settings.SetString(SettingIndex::CrashReportUrl, CString(u"https://reports.zelqo.example/crash"));
  }
  // Unlike the passwords, this value goes into the file unprotected and must be found there word
  // for word.
  EXPECT_NE(ConfigText().find("<CrashReportUrl>https://reports.zelqo.example/crash</CrashReportUrl>"),
            std::string::npos);
  TSettings reread(nullptr, Folders.Location());
  EXPECT_EQ(reread.CrashReportUrl().ToUtf8(), "https://reports.zelqo.example/crash");
}

// Unreadable values fall back to 0 or false without raising. "true" in lower case counts as set
// although the writer uses "True", so flags are read without regard to case.
TEST_F(SettingsTest, TextThatIsNoNumberOrFlagReadsAsEmpty) {
  SettingsFolders::Write(ConfigFile(),
                         "<Settings><ApplicationType>two</ApplicationType><SkipInstallCheck>maybe</SkipInstallCheck>"
                         "<InstallCompleted>true</InstallCompleted><ProxyType></ProxyType></Settings>");
  TSettings settings(nullptr, Folders.Location());
  EXPECT_EQ(settings.ApplicationType(), 0);
  EXPECT_FALSE(settings.SkipInstallCheck());
  EXPECT_TRUE(settings.InstallCompleted());
  EXPECT_EQ(settings.ProxyType(), 0);
}

TEST_F(SettingsTest, APasswordIsStoredProtectedAndReadsBack) {
  {
    TSettings settings(nullptr, Folders.Location());
    settings.SetString(SettingIndex::Password, CString(Digest));
    // The getter returns the clear text also from the object that has just protected it for the
    // file.
    EXPECT_EQ(settings.Password().ToUtf8(), Digest);
  }
  const std::string text = ConfigText();
  EXPECT_EQ(text.find(Digest), std::string::npos) << text;
  // Without this check, a password that was dropped instead of protected would pass the search
  // above.
  EXPECT_EQ(text.find("<Password/>"), std::string::npos);
  // Storing the first password also creates the key file, readable and writable by its owner only.
  EXPECT_EQ(SettingsFolders::Mode(Folders.Config / "Zarn.key"), 0600u);
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Password().ToUtf8(), Digest);
}

// A password entered by hand is accepted as it stands. Writing any setting rewrites the file, so
// changing ApplicationType is enough to turn "abc" into its protected form.
TEST_F(SettingsTest, APasswordInTheClearIsReadAndProtectedAtTheNextWrite) {
  SettingsFolders::Write(ConfigFile(), "<Settings><Password>abc</Password></Settings>");
  TSettings settings(nullptr, Folders.Location());
  EXPECT_EQ(settings.Password().ToUtf8(), "abc");
  settings.SetInteger(SettingIndex::ApplicationType, 1);
  // Only the clear form is ruled out, since the protected text isn't known in advance; the next
  // check proves that it still leads back to "abc".
  EXPECT_EQ(ConfigText().find("<Password>abc</Password>"), std::string::npos) << ConfigText();
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Password().ToUtf8(), "abc");
}

TEST_F(SettingsTest, AProtectedTextWithAChangedByteReadsAsItsOwnText) {
  // The temporary object writes the file and is gone at the end of the statement.
  TSettings(nullptr, Folders.Location()).SetString(SettingIndex::Password, CString(Digest));
  std::string text = ConfigText();
  // Moves past the opening tag, so that start and end enclose just the protected text.
  const size_t start = text.find("<Password>") + std::string("<Password>").size();
  const size_t end = text.find("</Password>");
  // A different Base64 character in the middle changes one byte of the ciphertext.
  const size_t middle = start + (end - start) / 2;
  // Picks B when the character is already A, so the text is certain to change.
  text[middle] = text[middle] == 'A' ? 'B' : 'A';
  SettingsFolders::Write(ConfigFile(), text);
  // A text that can't be unprotected is handed back as stored, with no exception. This is the same
  // path that lets a password in the clear be read.
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Password().ToUtf8(), text.substr(start, end - start));
}

TEST_F(SettingsTest, NoFileOfTheFolderHoldsASecretInTheClear) {
  // Clears both spellings of the variable, so a proxy set on the machine running the tests can't
  // play a part.
  ScopedEnvironment proxy("http_proxy", nullptr), upper("HTTP_PROXY", nullptr);
  TSettings settings(nullptr, Folders.Location());
  // Three separate writes follow one another, so a temporary file left by any of them would show
  // up in the count below.
  settings.SetString(SettingIndex::Password, CString(Digest));
  settings.SetProxy({CString(u"proxy"), CString(u"8080"), CString(u"login"), CString(u"s3cret-proxy-word")});
  settings.SetString(SettingIndex::Username, CString(u"user@zelqo.test"));
  int files = 0;
  // Walks everything below the root, the working directory included, not just the two expected
  // files.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folders.Root)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string content = SettingsFolders::Read(entry.path());
    EXPECT_EQ(content.find(Digest), std::string::npos) << entry.path();
    EXPECT_EQ(content.find("s3cret-proxy-word"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 2);  // the settings and the key, no temporary file left behind
  // The proxy password must be protected on disk and still come back in the clear through the
  // getter.
  EXPECT_EQ(settings.ProxyPassword().ToUtf8(), "s3cret-proxy-word");
}

TEST_F(SettingsTest, TheKeyIsTheConfigurationFoldersAlsoForAFileInTheWorkingDirectory) {
  // Whoever can write the working directory could plant a key there and a password protected
  // with it: neither is taken.
  SecretProtection planted(Folders.Work / "Zarn.key");
  SettingsFolders::Write(Folders.Work / "Zarn.xml",
                         "<Settings><Password>" + planted.Protect(CString(Digest)).ToUtf8() + "</Password></Settings>");
  {
    TSettings settings(nullptr, Folders.Location());
    // The planted text was made with another key, so it must not lead to the digest.
    EXPECT_NE(settings.Password().ToUtf8(), Digest);
    // Writes to the file in the working directory, but protects with the configuration folder's
    // key, whose existence is checked after the block.
    settings.SetString(SettingIndex::Password, CString(Digest));
  }
  EXPECT_EQ(SettingsFolders::Mode(Folders.Config / "Zarn.key"), 0600u);
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Password().ToUtf8(), Digest);
}

TEST_F(SettingsTest, AKeyFileOthersMayWriteIsRefusedNamingIt) {
  // The first write creates the key file that the loop then opens to others.
  TSettings(nullptr, Folders.Location()).SetString(SettingIndex::Password, CString(Digest));
  for (const std::filesystem::perms writable : {std::filesystem::perms::group_write, std::filesystem::perms::others_write}) {
    // Gives mode 0620 in the first round and 0602 in the second, so either write bit alone must be
    // enough for a refusal.
    std::filesystem::permissions(Folders.Config / "Zarn.key", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write | writable);
    try {
      TSettings(nullptr, Folders.Location()).Password();
      // Records the failure without leaving the test, so the second mode is still tried.
      ADD_FAILURE() << "the key was used";
    } catch (const ESettingsError& e) {
      // The message has to name the key file, as the user must know which file's permissions to
      // correct.
      EXPECT_NE(std::string(e.what()).find("Zarn.key"), std::string::npos) << e.what();
    }
  }
  // With the mode put back, the old password reads again, which shows that the refusals neither
  // replaced nor deleted the key.
  std::filesystem::permissions(Folders.Config / "Zarn.key",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Password().ToUtf8(), Digest);
}

class ProxySettingsTest : public SettingsTest {
 protected:
  // Must stay above Splash, which is initialized from it; members are built in the order of their
  // declaration.
  testing::RecordingSplashLogScope SplashScope;
  Ref<testing::RecordingSplashLog> Splash = SplashScope.Log;
  // Kept unset for the whole test, so that http_proxy, set for each case, is the only source of a
  // detected proxy.
  ScopedEnvironment Upper{"HTTP_PROXY", nullptr};
};

TEST_F(ProxySettingsTest, EachProxyTypeGivesItsRecord) {
  const struct {
    int32_t type;
    const char* environment;
    const char* host;
    const char* port;
    const char* login;
    const char* password;
    const char* splash;  // the one splash line, or null for none
  } cases[] = {
      {0, "http://u:p@proxy:8080/", "proxy", "8080", "", "", "Autodetecting proxy: proxy set to: proxy:8080"},
      {0, nullptr, "", "", "", "", "Autodetecting proxy: no proxy in use"},
      {1, "http://proxy:8080/", "", "", "", "", nullptr},
      {2, "http://proxy:8080/", "stored", "3128", "me", "pw", nullptr},
      {9, "http://proxy:8080/", "", "", "", "", nullptr},
  };
  TSettings settings(nullptr, Folders.Location());
  // Stored once before all cases, so the empty results for types 1 and 9 show that the stored
  // record is passed over, not that it is missing.
  settings.SetProxy({CString(u"stored"), CString(u"3128"), CString(u"me"), CString(u"pw")});
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    ScopedEnvironment variable("http_proxy", c.environment);
    // The log is shared by all cases; a line from the case before would otherwise be counted here.
    Splash->Lines.clear();
    settings.SetInteger(SettingIndex::ProxyType, c.type);
    const ProxyConfiguration proxy = settings.Proxy();
    EXPECT_EQ(proxy.Host.ToUtf8(), c.host);
    EXPECT_EQ(proxy.Port.ToUtf8(), c.port);
    EXPECT_EQ(proxy.Login.ToUtf8(), c.login);
    EXPECT_EQ(proxy.Password.ToUtf8(), c.password);
    // Compares the complete list, so a second line or an unexpected one fails as well.
    EXPECT_EQ(Splash->Lines, c.splash ? std::vector<std::string>{c.splash} : std::vector<std::string>{});
  }
}

// Storing a proxy doesn't switch to it: the type stays 0, and the record takes effect only once
// ProxyType is set to 2.
TEST_F(ProxySettingsTest, WritingTheProxyKeepsTheProxyType) {
  TSettings settings(nullptr, Folders.Location());
  settings.SetProxy({CString(u"host"), CString(u"81"), CString(u"login"), CString(u"word")});
  EXPECT_EQ(settings.ProxyType(), 0);
  EXPECT_EQ(settings.ProxyHost().ToUtf8(), "host");
  EXPECT_EQ(settings.ProxyPort().ToUtf8(), "81");
  EXPECT_EQ(settings.ProxyLogin().ToUtf8(), "login");
  EXPECT_EQ(settings.ProxyPassword().ToUtf8(), "word");
  EXPECT_NE(ConfigText().find("<ProxyType>0</ProxyType>"), std::string::npos);
}

TEST_F(SettingsTest, TheLastUpdateCheckIsStoredInIsoFormAndReadInAnyCulture) {
  // The day is 10, which is also a valid month, so a reader that swaps day and month would give 3
  // October and be noticed.
  const CDateTime checked = CDateTime::Create(2026, 3, 10, 14, 35, 0, 0);
  TSettings(nullptr, Folders.Location()).SetDateTime(SettingIndex::LastUpdateCheck, checked);
  EXPECT_NE(ConfigText().find("<LastUpdateCheck>2026-03-10T14:35:00</LastUpdateCheck>"), std::string::npos);
  // The same file is read under both cultures and must give the same moment.
  for (uint32_t culture : {LocaleId::EnglishUS, GermanGermany}) {
    ScopedUserLocale user(culture);
    EXPECT_EQ(TSettings(nullptr, Folders.Location()).LastUpdateCheck(), checked) << culture;
  }
}

// Text in the US form is accepted besides the ISO form: 2:35:00 PM becomes 14:35. Text that is no
// date, like an empty element, gives the minimum date and raises nothing.
TEST_F(SettingsTest, AnEarlierVersionsLocaleDateStillReads) {
  const struct {
    const char* text;
    CDateTime expected;
  } cases[] = {
      {"3/10/2026 2:35:00 PM", CDateTime::Create(2026, 3, 10, 14, 35, 0, 0)},
      {"next week", CDateTime::MinValue()},
      {"", CDateTime::MinValue()},
  };
  for (const auto& c : cases) {
    SettingsFolders::Write(ConfigFile(),
                           std::string("<Settings><LastUpdateCheck>") + c.text + "</LastUpdateCheck></Settings>");
    EXPECT_EQ(TSettings(nullptr, Folders.Location()).LastUpdateCheck(), c.expected) << c.text;
  }
}

TEST_F(SettingsTest, AFileThatIsNoSettingsDocumentIsSetAside) {
  // The first text breaks off inside an element; the second is well-formed but has the wrong root.
  // Both are treated alike.
  for (const char* bad : {"<Settings><Username>", "<Other><Username>x</Username></Other>"}) {
    SCOPED_TRACE(bad);
    SettingsFolders::Write(ConfigFile(), bad);
    TSettings settings(nullptr, Folders.Location());
    EXPECT_EQ(settings.Username().ToUtf8(), "");
    // The rejected content is kept unchanged under the .bad name. In the second round this also
    // shows that an earlier .bad file gives way to the newer one.
    EXPECT_EQ(SettingsFolders::Read(Folders.Config / "Zarn.xml.bad"), bad);
    // Setting the bad file aside leaves its name free for a working settings file.
    settings.SetString(SettingIndex::Username, CString(u"new@zelqo.test"));
    EXPECT_EQ(TSettings(nullptr, Folders.Location()).Username().ToUtf8(), "new@zelqo.test");
  }
}

TEST_F(SettingsTest, NoExternalEntityIsEverLoaded) {
  // A real, readable file, so an entity resolver would succeed and its content would show up in
  // the user name.
  const std::filesystem::path secret = Folders.Root / "secret.txt";
  SettingsFolders::Write(secret, "outside");
  SettingsFolders::Write(ConfigFile(), "<!DOCTYPE Settings [<!ENTITY x SYSTEM \"file://" + secret.string() +
                                           "\">]><Settings><Username>&x;</Username></Settings>");
  TSettings settings(nullptr, Folders.Location());
  // Checks only that the outside text stays out; what the user name becomes instead is left open.
  EXPECT_EQ(settings.Username().ToUtf8().find("outside"), std::string::npos);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenRaisesAndTheValueStaysInMemory) {
  // A read-only folder stops everyone but the superuser; no one may create files in
  // /proc/self.
  std::filesystem::create_directories(Folders.Config);
  std::filesystem::permissions(Folders.Config, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::vector<std::filesystem::path> folders{"/proc/self"};
  if (::geteuid() != 0) folders.push_back(Folders.Config);
  for (const std::filesystem::path& folder : folders) {
    SCOPED_TRACE(folder.string());
    // The working directory holds no settings file, so the write goes to the folder under test.
    TSettings settings(nullptr, SettingsLocation{Folders.Work, folder});
    try {
      settings.SetString(SettingIndex::Username, CString(u"kept@zelqo.test"));
      FAIL() << "the write did not raise";
    } catch (const ESettingsError& e) {
      // The message has to carry the full path of the file that couldn't be written.
      EXPECT_NE(std::string(e.what()).find((folder / "Zarn.xml").string()), std::string::npos) << e.what();
    }
    // The value is taken over before the file is written and isn't rolled back, so the running
    // program goes on with it.
    EXPECT_EQ(settings.Username().ToUtf8(), "kept@zelqo.test");
  }
  // Gives the write permission back, without which entries of the folder can't be removed.
  std::filesystem::permissions(Folders.Config, std::filesystem::perms::owner_all);
}

// Pins the limit for Username from both sides: 250 characters are stored and 251 raise. The two
// texts use different letters, so a value cut to 250 characters instead of refused would be
// noticed.
TEST_F(SettingsTest, AStringLongerThanItsSettingIsRefused) {
  TSettings settings(nullptr, Folders.Location());
  settings.SetString(SettingIndex::Username, CString(std::string(250, 'u')));
  try {
    settings.SetString(SettingIndex::Username, CString(std::string(251, 'v')));
    FAIL() << "the write did not raise";
  } catch (const ESettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("Username"), std::string::npos) << e.what();
  }
  // The length is checked before anything changes, so memory and file both keep the old text,
  // unlike a failed write, which leaves the new value in memory.
  EXPECT_EQ(settings.Username().ToUtf8(), std::string(250, 'u'));
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).Username().ToUtf8(), std::string(250, 'u'));
}

}  // namespace
}  // namespace zelqo
