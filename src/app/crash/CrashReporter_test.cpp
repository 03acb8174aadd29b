/*
 * Drives the crash reporter through HandleUnhandledException, as the control layer does, with real
 * settings, a temporary folder and, where a report is sent, a local web server. The box is
 * replaced by one that records what it is shown and gives a fixed answer, so each test can compare
 * box, file and upload. The last test follows secrets through all three.
 */
#include "app/crash/CrashReporter.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/crash/BugReportFile.h"
#include "app/crash/CheckMessage.h"
#include "app/testing/LocalWebServer.h"
#include "data/dataset/TDataSet.h"
#include "forms/UnhandledException.h"
#include "framework/system/CException.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::LocalWebServer;
using testing::SettingsFolders;

// A PNG's signature: enough for the server to see which part is the picture.
const std::string Png = "\x89PNG\r\n\x1a\n";

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings.SetString(SettingIndex::Password, CString(u"digest-0123456789"));
    Settings.SetString(SettingIndex::ProxyPassword, CString(u"proxy-secret-42"));
    // The settings are read anew at each report, so a test can change the address or login later
    // without setting the source again.
    SetCrashReportSource([this] { return CrashReportSettingsOf(Settings); });
  }

  // A box that records what it was shown and answers answer.
  void UseBox(CrashBoxAnswer answer) {
    CrashReportBox box;
    // answer is captured by value, because the box outlives the call of UseBox.
    box.Show = [this, answer](const std::string& message, const std::string& report, bool canSend) {
      Shown.push_back({message, report, canSend});
      return answer;
    };
    box.Screenshot = [] { return Png; };
    box.ShowCheckMessage = [this](const std::string& message) { CheckMessages.push_back(message); };
    SetCrashReportBox(box);
  }

  std::string Kept() const { return SettingsFolders::Read(Folders.Work / BugReportFileName); }
  bool KeptAny() const { return std::filesystem::exists(Folders.Work / BugReportFileName); }
  struct Box {
    std::string Message;
    std::string Report;
    bool CanSend;
  };

  // The order of these members matters: Settings and Reporter take their paths from Folders. They
  // are destroyed in reverse, so Reporter removes the source that reads Settings before Settings
  // itself is gone.
  SettingsFolders Folders;
  TSettings Settings{nullptr, Folders.Location()};
  CrashReporterScope Reporter{Folders.Work};
  std::vector<Box> Shown;
  std::vector<std::string> CheckMessages;
};

TEST_F(CrashReporterTest, ClosingTheBoxKeepsTheReportInThePrivateFile) {
  UseBox(CrashBoxAnswer::Close);
  HandleUnhandledException(std::make_exception_ptr(ArgumentException(CString(u"Index out of range"), CString(u"i"))));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_NE(Shown[0].Message.find("Index out of range"), std::string::npos);
  EXPECT_FALSE(Shown[0].CanSend);  // no report address in the settings
  const std::string kept = Kept();
  // AppendBugReport adds a line feed only where the report does not end with one, and the expected
  // text follows that.
  EXPECT_EQ(kept, Shown[0].Report + (Shown[0].Report.back() == '\n' ? "" : "\n"));
  EXPECT_NE(kept.find("Exception: zelqo::ArgumentException"), std::string::npos);
  EXPECT_NE(kept.find("Index out of range"), std::string::npos);
  EXPECT_NE(kept.find("Backtrace:"), std::string::npos);
  EXPECT_EQ(SettingsFolders::Mode(Folders.Work / BugReportFileName), 0600u);
}

TEST_F(CrashReporterTest, WithoutABoxTheReportOnlyGoesToTheFile) {
  // UseBox is not called, so the box has no Show and the report goes straight to the file.
  HandleUnhandledException(std::make_exception_ptr(std::runtime_error("unattended failure")));
  EXPECT_NE(Kept().find("Message: unattended failure"), std::string::npos);
}

TEST_F(CrashReporterTest, CheckMessagesAndTheSilentAbortAreNeitherReportedNorKept) {
  UseBox(CrashBoxAnswer::Close);
  HandleUnhandledException(std::make_exception_ptr(ECheckMessage(CString(u"Project name required"))));
  HandleUnhandledException(std::make_exception_ptr(EConvertError(CString(u"'31.02.x' is not a valid date"))));
  HandleUnhandledException(std::make_exception_ptr(EAbort()));
  // Three exceptions but two messages: EAbort ends without a word.
  EXPECT_EQ(CheckMessages,
            (std::vector<std::string>{"Project name required", "'31.02.x' is not a valid date"}));
  EXPECT_TRUE(Shown.empty());
  EXPECT_FALSE(KeptAny());
}

TEST_F(CrashReporterTest, SendingPostsTheReportAndAPictureAndKeepsNothing) {
  LocalWebServer server;
  server.RecordPosts("/reports");
  server.Start();
  Settings.SetString(SettingIndex::CrashReportUrl, CString(server.Url("/reports")));
  UseBox(CrashBoxAnswer::Send);
  HandleUnhandledException(std::make_exception_ptr(std::logic_error("sent failure")));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].CanSend);
  // A successful upload returns before the report would be kept.
  EXPECT_FALSE(KeptAny());
  EXPECT_EQ(server.LastContentType().rfind("multipart/form-data", 0), 0u);
  const std::vector<LocalWebServer::Part> parts = server.LastParts();
  ASSERT_EQ(parts.size(), 2u);
  // The parts are told apart by name, so their order does not matter; whatever is not the report
  // must be the screenshot.
  for (const LocalWebServer::Part& part : parts) {
    if (part.Name == "report") {
      EXPECT_EQ(part.Content, Shown[0].Report);
    } else {
      EXPECT_EQ(part.Name, "screenshot");
      EXPECT_EQ(part.ContentType, "image/png");
      EXPECT_EQ(part.Content, Png);
    }
  }
}

TEST_F(CrashReporterTest, AReportThatCannotBeSentIsKept) {
  LocalWebServer server;
  server.RecordPosts("/reports", 500);
  server.Start();
  // Three ways to fail: a server that answers 500, a plain http address on another host, and a
  // local port where nobody listens.
  const std::string addresses[] = {server.Url("/reports"), "http://reports.zelqo.example/crash",
                                   "http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/r"};
  for (const std::string& address : addresses) {
    // Removed in each round, so that a report found below comes from this address and not from the
    // one before.
    std::filesystem::remove(Folders.Work / BugReportFileName);
    Settings.SetString(SettingIndex::CrashReportUrl, CString(address));
    UseBox(CrashBoxAnswer::Send);
    HandleUnhandledException(std::make_exception_ptr(std::logic_error("unsent failure")));
    EXPECT_NE(Kept().find("unsent failure"), std::string::npos) << address;
  }
  // Plain http to another host is never even tried.
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(CrashReporterTest, NoSecretOfTheSettingsReachesTheFileOrTheUpload) {
  LocalWebServer server;
  server.RecordPosts("/reports");
  server.Start();
  Settings.SetString(SettingIndex::Username, CString(u"ann.lee@zelqo.example"));
  // The worst case: the failure's own message carries them.
  const std::logic_error error("login ann.lee@zelqo.example with digest-0123456789 via proxy-secret-42 failed");
  // The same failure takes both ways out: the closed box sends the first report to the file, and
  // the second, once the address is set, is uploaded.
  UseBox(CrashBoxAnswer::Close);
  HandleUnhandledException(std::make_exception_ptr(error));
  Settings.SetString(SettingIndex::CrashReportUrl, CString(server.Url("/reports")));
  UseBox(CrashBoxAnswer::Send);
  HandleUnhandledException(std::make_exception_ptr(error));
  ASSERT_EQ(Shown.size(), 2u);
  std::string uploaded;
  for (const LocalWebServer::Part& part : server.LastParts()) uploaded += part.Content;
  // An empty upload would pass the searches for secrets without proving anything.
  ASSERT_FALSE(uploaded.empty());
  // The texts cover the file, the upload, the message in the box and the report in the box.
  // "(hidden)" must be there too, which shows that the message arrived and was blotted out, not
  // merely lost.
  for (const std::string& text : {Kept(), uploaded, Shown[0].Message, Shown[1].Report}) {
    EXPECT_EQ(text.find("digest-0123456789"), std::string::npos) << text;
    EXPECT_EQ(text.find("proxy-secret-42"), std::string::npos) << text;
    EXPECT_EQ(text.find("ann.lee@zelqo.example"), std::string::npos) << text;
    EXPECT_NE(text.find("(hidden)"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zelqo
