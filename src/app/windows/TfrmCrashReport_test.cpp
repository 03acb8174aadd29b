/*
 * Runs the crash report box from the throw to the report: an exception leaves a Qt event handler,
 * the crash reporter opens the box, and the report ends up in a file or at a web server. The
 * fixture installs the desktop's box and swaps the modal runner, so no dialog waits for a user;
 * the runner copies what the box shows into the fixture's members and clicks the button chosen in
 * Press. A test therefore sets Press first, then sends the failing event, then compares the copied
 * texts with the kept file or with the parts the server received.
 */
#include "app/windows/TfrmCrashReport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/crash/BugReportFile.h"
#include "app/crash/CheckMessage.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "app/testing/LocalWebServer.h"
#include "forms/services/ModalRunner.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::LocalWebServer;
using testing::SettingsFolders;

// The desktop's crash reporter with the box answered by the test: it records what the box
// showed and presses one of its buttons.
class CrashBoxTest : public ::testing::Test {
 protected:
  // The runner stands in for the dialog's own event loop, so the members below are filled by the
  // time the failing event has been dealt with.
  void SetUp() override {
    SetCrashReportBox(DesktopCrashReportBox());
    Previous = SetModalRunner([this](QDialog& dialog) {
      auto& box = dynamic_cast<TfrmCrashReport&>(dialog);
      Caption = box.windowTitle().toStdString();
      Message = box.lblMessage->text().toStdString();
      Report = box.memReport->toPlainText().toStdString();
      // This runner does not show the dialog, and a child of an unshown window is not visible in
      // any case; isHidden tells whether the button itself was hidden.
      SendShown = !box.btnSend->isHidden();
      QTest::mouseClick(Press == Button::Send ? box.btnSend : box.btnClose, Qt::LeftButton);
      // The click has already ended the dialog, so its result is what a real modal run would
      // return.
      return dialog.result();
    });
  }
  // The runner captures this fixture, so it has to be replaced before the fixture is destroyed.
  void TearDown() override { SetModalRunner(Previous); }

  // An object whose event handler fails, sent an event through the application: what
  // escapes reaches the program's QApplication as it would from any slot or handler.
  class FailingObject : public QObject {
   public:
    // Keeps the pointer and not the text; the tests pass string literals, which outlive the
    // object.
    explicit FailingObject(const char* message) : Message_(message) {}
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw std::runtime_error(Message_);
      return QObject::event(e);
    }

   private:
    const char* Message_;
  };
  // sendEvent delivers at once, so on return the box has been answered and its texts are in the
  // members.
  static void SendToFailingHandler(const char* message) {
    FailingObject failing(message);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
  }

  std::string Kept() const { return SettingsFolders::Read(Folders.Work / BugReportFileName); }

  enum class Button { Send, Close } Press = Button::Close;
  SettingsFolders Folders;
  // Built from Folders.Work, so it must stay declared after Folders.
  CrashReporterScope Reporter{Folders.Work};
  ModalRunner Previous;
  std::string Caption;
  std::string Message;
  std::string Report;
  bool SendShown = false;
};

TEST_F(CrashBoxTest, AnExceptionInASlotShowsTheBoxAndCloseKeepsTheReport) {
  SendToFailingHandler("the slot failed");
  EXPECT_EQ(Caption, "zelqo_app_windows_tests");  // the application's title
  EXPECT_EQ(Message, "the slot failed");
  EXPECT_NE(Report.find("Exception: std::runtime_error"), std::string::npos);
  EXPECT_NE(Report.find("Qt: "), std::string::npos);
  EXPECT_FALSE(SendShown);  // no report address
  const std::string kept = Kept();
  EXPECT_NE(kept.find("Exception: std::runtime_error"), std::string::npos);
  EXPECT_NE(kept.find("Message: the slot failed"), std::string::npos);
  EXPECT_EQ(SettingsFolders::Mode(Folders.Work / BugReportFileName), 0600u);
}

TEST_F(CrashBoxTest, SendReportPostsTheReportWithAPictureOfTheWindows) {
  LocalWebServer server;
  server.RecordPosts("/reports");
  server.Start();
  SetCrashReportSource([&server] { return CrashReportSettings{server.Url("/reports"), {}}; });
  Press = Button::Send;
  QWidget window;
  window.resize(200, 100);
  window.show();
  SendToFailingHandler("sent from a slot");
  // The source refers to the local server by reference and must go before the server does.
  SetCrashReportSource(nullptr);
  EXPECT_TRUE(SendShown);
  EXPECT_FALSE(std::filesystem::exists(Folders.Work / BugReportFileName));
  bool picture = false;
  for (const LocalWebServer::Part& part : server.LastParts()) {
    if (part.Name == "report") {
      EXPECT_NE(part.Content.find("sent from a slot"), std::string::npos);
    }
    // rfind with position 0 tests for a prefix: a PNG file starts with the byte 0x89 and the
    // letters PNG.
    if (part.Name == "screenshot") picture = part.Content.rfind("\x89PNG", 0) == 0;
  }
  EXPECT_TRUE(picture);
}

TEST_F(CrashBoxTest, TheProgramGoesOnAfterTheBox) {
  SendToFailingHandler("first");
  SendToFailingHandler("second");
  EXPECT_EQ(Message, "second");
  const std::string kept = Kept();
  // The second report joins the first in the file; had it replaced it, the first find would give
  // npos and the comparison would fail.
  EXPECT_LT(kept.find("Message: first"), kept.find("Message: second"));
}

TEST_F(CrashBoxTest, ACheckMessageShowsInAPlainErrorBoxWithoutAReport) {
  std::vector<MessageBoxRequest> boxes;
  const MessageBoxPresenter previous = MessageBox::SetPresenter([&](const MessageBoxRequest& box) {
    boxes.push_back(box);
    return DialogResult::OK;
  });
  // Thrown and caught here because current_exception needs an exception being handled.
  try {
    throw ECheckMessage(CString(u"Project name required"));
  } catch (...) {
    HandleUnhandledException(std::current_exception());
  }
  MessageBox::SetPresenter(previous);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Caption, CString(u"Project name required"));
  EXPECT_EQ(boxes[0].Icon, QMessageBox::Critical);
  // The modal runner alone fills Caption, so an empty one means the report box did not open.
  EXPECT_TRUE(Caption.empty());
  EXPECT_FALSE(std::filesystem::exists(Folders.Work / BugReportFileName));
}

}  // namespace
}  // namespace zelqo
