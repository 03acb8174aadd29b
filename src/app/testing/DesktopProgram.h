// The whole desktop program inside a test: RunDesktopStartup against a service, its settings
// in folders of the test's own, every dialog answered through RunModal and every message box
// through the presenter, and what the test does as the user run by the program's own message
// loop once the main window shows (it ends by closing the main window, as the user does).
//
//   testing::DesktopProgram program;
//   program.Login = {u"ann@example.com", u"zelqo-demo-1"};     // typed into the login dialog
//   program.UseSettings(DemoFolder() / "Zarn.xml");          // or a stored login, as run.sh does
//   int code = program.Run(service->Url(), [&] { ...; MainForm()->close(); });
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/crash/CrashReporter.h"
#include "app/startup/DesktopStartup.h"
#include "app/windows/TfrmCrashReport.h"
#include "app/windows/TfrmInstall.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/main/TMainForm.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo::testing {

// Runs once when the main window is first shown: the message loop is about to run.
class FirstShowOfMainWindow : public QObject {
 public:
  explicit FirstShowOfMainWindow(std::function<void()> action) : Action_(std::move(action)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~FirstShowOfMainWindow() override { QApplication::instance()->removeEventFilter(this); }
  bool Fired() const noexcept { return Fired_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!Fired_ && event->type() == QEvent::Show && watched == MainForm()) {
      Fired_ = true;
      QTimer::singleShot(0, this, Action_);
    }
    return false;
  }

 private:
  std::function<void()> Action_;
  bool Fired_ = false;
};

// A message box's caption and text as one line (either may be null).
inline std::string BoxText(const MessageBoxRequest& box) {
  return (box.Caption.IsNull() ? std::string() : box.Caption.ToUtf8()) + " " +
         (box.Text.IsNull() ? std::string() : box.Text.ToUtf8());
}

class DesktopProgram {
 public:
  struct Account {
    CString Email;
    CString Password;
  };

  // The exit code; user runs in the message loop once the main window shows.
  int Run(const std::string& serviceUrl, std::function<void()> user) {
    ModalRunner previousRunner = SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
    MessageBoxPresenter previousPresenter = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request);
      return BoxAnswer;
    });
    FirstShowOfMainWindow inLoop(std::move(user));
    // As the program's entry: what escapes an event goes to the crash reporter and its box.
    CrashReporterScope reporter(Folders.Work);
    SetCrashReportBox(DesktopCrashReportBox());
    DesktopStartupOptions options;
    options.SettingsPlace = Folders.Location();
    options.Sleep = [this](int32_t milliseconds) { Pauses.push_back(milliseconds); };
    const int code = RunDesktopStartup({"zelqo", "/clickonce", "/service-url", serviceUrl}, true, options);
    SetCrashReportBox({});
    MessageBox::SetPresenter(previousPresenter);
    SetModalRunner(previousRunner);
    UserRan = inLoop.Fired();
    return code;
  }

  // The program's settings file: a copy of the template in its working folder.
  void UseSettings(const std::filesystem::path& settingsTemplate) {
    std::filesystem::copy_file(settingsTemplate, Folders.Work / "Zarn.xml",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Logs in with Login, declines the install offer at the end, hands every other dialog to
  // Dialogs (refused when none is set).
  int Answer(QDialog& dialog) {
    if (dynamic_cast<TfrmInstall*>(&dialog)) return QDialog::Rejected;
    if (auto* login = dynamic_cast<TfrmLogin*>(&dialog)) {
      if (++Logins > 1) return QDialog::Rejected;  // the account was refused: give up
      login->edEmail->setText(QString::fromStdString(Login.Email.ToUtf8()));
      login->edPassword->setText(QString::fromStdString(Login.Password.ToUtf8()));
      return QDialog::Accepted;
    }
    return Dialogs ? Dialogs(dialog) : QDialog::Rejected;
  }

  Account Login;
  std::function<int(QDialog&)> Dialogs;
  DialogResult BoxAnswer = DialogResult::OK;
  std::vector<MessageBoxRequest> Boxes;
  // The waits the start-up asked for (none is slept).
  std::vector<int32_t> Pauses;
  SettingsFolders Folders;
  int Logins = 0;
  bool UserRan = false;
};

}  // namespace zelqo::testing
