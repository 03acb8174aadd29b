/*
 * Runs CheckForUpdates against a local web server and a program file under a test folder, and
 * judges it by the splash lines, the files left behind, the stored check time and the recorded
 * restart. A test describes the download site as a Site, passes it to Serve and then calls Check,
 * which fixes the clock, fills in the places and makes the call. Serve has to come first, because
 * Check takes the download address from the running server. Tests that loop over several
 * situations must also put the last check time back before each round.
 */
#include "app/update/UpdateCheck.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/testing/LocalWebServer.h"
#include "app/testing/SigningKey.h"
#include "framework/testing/FixedClock.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/RecordingSplashLog.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::LocalWebServer;
using testing::RecordingSplashLogScope;
using testing::SettingsFolders;
using testing::SigningKey;

// The two texts differ, so reading the program's path back tells whether the swap took place.
// Neither is ever run, because the restart is only recorded.
const std::string OldProgram = "the running program, version 1.2.3.0";
const std::string NewProgram = "the new program, version 1.2.4.0";

std::string Manifest(const std::string& version) {
  return "<?xml version=\"1.0\"?><Zarn><VersionNumber>" + version + "</VersionNumber></Zarn>";
}

// What the download site serves; a status other than 200 answers with no file.
struct Site {
  int ManifestStatus = 200;
  std::string ManifestText = Manifest("1.2.4.0");
  std::string Program = NewProgram;
  // Wrong is a real signature by the same key over other bytes, so it has the right length and
  // fails only in the verification itself. Missing leaves the address without a handler, which the
  // server answers with 404.
  enum class Signature { Valid, Wrong, Missing } SignatureKind = Signature::Valid;
  // Runs when the signature is asked for: the program has been downloaded by then.
  std::function<void()> BeforeSignature;
};

// Sets or clears the file's immutable attribute, which even root cannot link, rename or
// change; false where the file system or the user may not set it.
bool SetImmutable(const std::filesystem::path& path, bool on) {
  // Read access is enough for the attribute calls, and an immutable file could not be opened for
  // writing when the attribute has to be cleared again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // The flags were read first so that only the immutable bit changes and the file's other
    // attributes are written back as they were.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsFolders::Write(Program(), OldProgram);
    // Day2(7, 59) is 23 hours 59 minutes after this time and Day2(8, 0) exactly 24 hours, the
    // first moment at which a check is due.
    Settings.SetDateTime(SettingIndex::LastUpdateCheck, CDateTime::Create(2010, 3, 10, 8, 0, 0, 0));
  }

  // A fresh site for each situation.
  void Serve(const Site& site) {
    // The assignment destroys the previous server with its handlers, so a later round of a loop
    // cannot be answered from an earlier round's site.
    Server = std::make_unique<LocalWebServer>();
    // The handlers capture the site by value, because Serve({}) passes a temporary that is gone by
    // the time a request arrives.
    Server->Http.Get("/dl/ZarnVersion.xml", [site](const httplib::Request&, httplib::Response& response) {
      response.status = site.ManifestStatus;
      response.set_content(site.ManifestText, "text/xml");
    });
    Server->Http.Get("/dl/Zarn", [site](const httplib::Request&, httplib::Response& response) {
      response.set_content(site.Program, "application/octet-stream");
    });
    const std::string signature = site.SignatureKind == Site::Signature::Valid ? Key.Sign(site.Program)
                                                                                : Key.Sign("another program");
    if (site.SignatureKind != Site::Signature::Missing)
      Server->Http.Get("/dl/Zarn.sig", [signature, site](const httplib::Request&, httplib::Response& response) {
        // The hook finishes before the signature is sent, so the check is still waiting for it and
        // has not begun the swap.
        if (site.BeforeSignature) site.BeforeSignature();
        response.set_content(signature, "application/octet-stream");
      });
    Server->Start();
  }

  // Runs the check at now (UTC, the zone at UTC too), with the fixture's settings unless
  // others are given.
  void Check(const CDateTime& now, TSettings* settings = nullptr) {
    // Declared before the scope that installs it, so the clock is still alive when that scope is
    // destroyed.
    FixedClock clock(now, CTimeSpan::Create(0, 0, 0));
    ScopedClock installed(clock);
    UpdatePlaces places;
    places.DownloadUrl = Server->Url("/dl");
    places.CacheFolder = Folders.Root / "cache" / "Zarn";
    places.Executable = Program();
    places.RunningVersion = CString(u"1.2.3.0");
    places.PublicKeyPem = BuiltInKey;
    places.Arguments = {"zelqo", "/service-url", "https://service.zelqo.example/handler.ashx/bin"};
    // Unlike a successful execv, this returns, so whatever follows the restart call in the check
    // also runs here, as it would after a failed start.
    places.Restart = [this](const std::filesystem::path& path, const std::vector<std::string>& arguments) {
      Restarted = path;
      RestartArguments = arguments;
    };
    CheckForUpdates(settings != nullptr ? *settings : Settings, places);
  }

  std::filesystem::path Program() const { return Folders.Root / "bin" / "zelqo"; }
  std::filesystem::path Original() const { return Folders.Root / "bin" / "zelqo.original"; }
  // The download lies beside the program, so the final rename stays within one directory and can
  // replace the program in one step.
  std::filesystem::path Update() const { return Folders.Root / "bin" / "zelqo.update"; }
  std::vector<std::string> Lines() const { return Splash.Log->Lines; }

  static CDateTime Day2(int hour, int minute) { return CDateTime::Create(2010, 3, 11, hour, minute, 0, 0); }

  // Members are initialised in this order: Settings needs the location from Folders, and
  // BuiltInKey needs Key.
  SettingsFolders Folders;
  TSettings Settings{nullptr, Folders.Location()};
  SigningKey Key;
  // Stands for the key built into the program.
  std::string BuiltInKey = Key.PublicPem();
  std::unique_ptr<LocalWebServer> Server;
  RecordingSplashLogScope Splash;
  // Empty as long as the check has not asked for a restart.
  std::optional<std::filesystem::path> Restarted;
  std::vector<std::string> RestartArguments;
};

TEST_F(UpdateCheckTest, LessThanADayAfterTheLastCheckNothingHappens) {
  Serve({});
  Check(Day2(7, 59));
  EXPECT_EQ(Server->Requests(), 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Settings.LastUpdateCheck(), CDateTime::Create(2010, 3, 10, 8, 0, 0, 0));
}

TEST_F(UpdateCheckTest, AManifestTheSiteDoesNotHaveMeansUpToDateAndTheCheckCounts) {
  Site site;
  site.ManifestStatus = 404;
  Serve(site);
  Check(Day2(8, 0));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Checking for updates: your software is up to date"});
  EXPECT_EQ(Settings.LastUpdateCheck(), Day2(8, 0));
  // A second TSettings over the same folders sees the new time only if the check saved it, not
  // just changed it in memory.
  EXPECT_EQ(TSettings(nullptr, Folders.Location()).LastUpdateCheck(), Day2(8, 0));
}

TEST_F(UpdateCheckTest, AManifestWithoutAVersionSaysSo) {
  // One text has the wrong element name, one is not well-formed XML and one is empty; all three
  // have to end in the same two lines.
  for (const std::string& text : {std::string("<Zarn><Version>1.2.4.0</Version></Zarn>"),
                                  std::string("<Zarn><VersionNumber>1.2.4.0</Zarn>"), std::string()}) {
    Site site;
    site.ManifestText = text;
    Serve(site);
    Splash.Log->Lines.clear();
    // An earlier round may have moved the time to Day2(8, 0), and a check at that same moment
    // would do nothing.
    Settings.SetDateTime(SettingIndex::LastUpdateCheck, CDateTime::Create(2010, 3, 10, 8, 0, 0, 0));
    Check(Day2(8, 0));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Checking for updates: ",
                                                 "  'VersionNumber' node not found in document"}))
        << text;
    EXPECT_FALSE(Restarted);
  }
}

TEST_F(UpdateCheckTest, TheRunningVersionOfferedIsUpToDate) {
  Site site;
  site.ManifestText = Manifest("1.2.3.0");
  Serve(site);
  Check(Day2(8, 0));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Checking for updates: your software is up to date"});
  // The one request is for the manifest; an equal version must not lead to a download.
  EXPECT_EQ(Server->Requests(), 1);
  EXPECT_FALSE(Restarted);
}

TEST_F(UpdateCheckTest, ASignedNewerVersionIsSwappedInAndRestartedWithTheSameArguments) {
  Serve({});
  Check(Day2(8, 0));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Checking for updates: update found, version: 1.2.4.0"});
  EXPECT_EQ(SettingsFolders::Read(Program()), NewProgram);
  // The old program stays under this name after the swap. A later start that finds it there
  // announces the update and removes it, as the last test shows.
  EXPECT_EQ(SettingsFolders::Read(Original()), OldProgram);
  EXPECT_FALSE(std::filesystem::exists(Update()));
  // Without the execute permission the restart could not start the new program.
  EXPECT_EQ(SettingsFolders::Mode(Program()), 0755u);
  ASSERT_TRUE(Restarted);
  EXPECT_EQ(*Restarted, Program());
  EXPECT_EQ(RestartArguments, (std::vector<std::string>{"zelqo", "/service-url",
                                                        "https://service.zelqo.example/handler.ashx/bin"}));
  // The manifest went into the private cache folder.
  EXPECT_EQ(SettingsFolders::Mode(Folders.Root / "cache" / "Zarn"), 0700u);
  EXPECT_TRUE(std::filesystem::exists(Folders.Root / "cache" / "Zarn" / "ZarnVersion.xml"));
}

TEST_F(UpdateCheckTest, AnUpdateWhoseSignatureDoesNotCheckIsDeletedAndNeverStarted) {
  enum class KeyPlace { BuiltIn, Nowhere, SettingsFiles };
  const struct {
    const char* situation;
    Site::Signature signature;
    KeyPlace key;
  } cases[] = {
      {"a signature of other bytes", Site::Signature::Wrong, KeyPlace::BuiltIn},
      {"no signature file", Site::Signature::Missing, KeyPlace::BuiltIn},
      {"no key built in", Site::Signature::Valid, KeyPlace::Nowhere},
      // Whoever can write a settings file must not choose which programs are trusted.
      {"the key only in the settings files", Site::Signature::Valid, KeyPlace::SettingsFiles},
  };
  for (const auto& c : cases) {
    Site site;
    site.SignatureKind = c.signature;
    Serve(site);
    Splash.Log->Lines.clear();
    // Nowhere and SettingsFiles both leave the built-in key empty. Their signatures are valid, so
    // an installed update would mean that a key was taken from somewhere else.
    BuiltInKey = c.key == KeyPlace::BuiltIn ? Key.PublicPem() : std::string();
    // The new TSettings below reads these files instead of using the fixture's settings, so they
    // must hold a check time a day back. Writing them in each round also undoes a time saved by
    // the round before.
    const std::string file = "<Settings><LastUpdateCheck>2010-03-10T08:00:00</LastUpdateCheck><UpdatePublicKey>" +
                             (c.key == KeyPlace::SettingsFiles ? Key.PublicPem() : std::string()) +
                             "</UpdatePublicKey></Settings>";
    SettingsFolders::Write(Folders.Config / "Zarn.xml", file);
    SettingsFolders::Write(Folders.Work / "Zarn.xml", file);
    TSettings settings(nullptr, Folders.Location());
    Check(Day2(8, 0), &settings);
    // The refusal adds no splash line of its own; it shows only in the files and in the missing
    // restart.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Checking for updates: update found, version: 1.2.4.0"})
        << c.situation;
    EXPECT_FALSE(std::filesystem::exists(Update())) << c.situation;
    EXPECT_FALSE(std::filesystem::exists(Original())) << c.situation;
    EXPECT_EQ(SettingsFolders::Read(Program()), OldProgram) << c.situation;
    EXPECT_FALSE(Restarted) << c.situation;
  }
}

// A swap that fails keeps the running program at its path and starts nothing.
TEST_F(UpdateCheckTest, ASwapThatTheFileSystemRefusesKeepsTheRunningProgram) {
  const struct {
    const char* situation;
    // An immutable program cannot be hard-linked, so the swap stops at its first step. An
    // immutable download cannot be renamed, so it stops at the second, when the link to the old
    // program already exists and has to be taken away again.
    bool lockProgram;  // else the download is locked once it is complete
    const char* line;
  } cases[] = {
      {"the running program cannot be linked", true, "  failed to rename application's executable"},
      {"the download cannot be moved", false,
       "  failed to rename download, please download a new version from the website"},
  };
  for (const auto& c : cases) {
    // A round may leave its download behind; removing a file that does not exist is no error here.
    std::filesystem::remove(Update());
    if (c.lockProgram && !SetImmutable(Program(), true)) GTEST_SKIP() << "no immutable files here";
    Site site;
    bool locked = c.lockProgram;
    // The hook may hold a reference to the local variable because the signature is requested
    // during Check, within this round of the loop.
    if (!c.lockProgram) site.BeforeSignature = [this, &locked] { locked = SetImmutable(Update(), true); };
    Serve(site);
    Splash.Log->Lines.clear();
    Settings.SetDateTime(SettingIndex::LastUpdateCheck, CDateTime::Create(2010, 3, 10, 8, 0, 0, 0));
    Check(Day2(8, 0));
    // Cleared before the skip and the expectations, since an immutable file could not be deleted
    // with the test's folder afterwards.
    SetImmutable(c.lockProgram ? Program() : Update(), false);
    // For the download this is known only after the check: without the attribute the swap was
    // never hindered, and the expectations below would not apply.
    if (!locked) GTEST_SKIP() << "no immutable files here";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Checking for updates: update found, version: 1.2.4.0", c.line}))
        << c.situation;
    EXPECT_EQ(SettingsFolders::Read(Program()), OldProgram) << c.situation;
    EXPECT_FALSE(std::filesystem::exists(Original())) << c.situation;
    EXPECT_FALSE(Restarted) << c.situation;
  }
}

// The ".original" file alone marks a finished swap. A check is due at this time, yet no request is
// made and the stored time stays, so the check itself is left to a later start.
TEST_F(UpdateCheckTest, AnAnnouncedUpdateEndsTheOldFileAndAsksNothing) {
  Serve({});
  SettingsFolders::Write(Original(), OldProgram);
  Check(Day2(8, 0));
  EXPECT_EQ(Lines(), std::vector<std::string>{"Your application has been updated"});
  EXPECT_FALSE(std::filesystem::exists(Original()));
  EXPECT_EQ(Server->Requests(), 0);
  EXPECT_EQ(Settings.LastUpdateCheck(), CDateTime::Create(2010, 3, 10, 8, 0, 0, 0));
}

}  // namespace
}  // namespace zelqo
