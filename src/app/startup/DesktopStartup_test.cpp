// The desktop program's start-up as a whole, against the local service started in-process
// from src/app/testing/startup-seed.xml: the splash, the login through its dialog, the master
// data, the date-time selector, the main window with its commands and the message loop,
// and what is freed at the end. Every dialog is answered through RunModal, every box through
// the message-box presenter.
#include "app/startup/DesktopStartup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/AppShell.h"
#include "app/modules/DateTimeSelector.h"
#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/testing/DesktopProgram.h"
#include "app/testing/PlantFile.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/TfrmInstall.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/TfrmSelectDateTime.h"
#include "app/windows/TfrmSetup.h"
#include "app/windows/TfrmSplash.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/release/TfrmReleaseProject.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "framework/testing/BuildPaths.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/testing/TempFile.h"
#include "remote/DataAccess.h"
#include "remote/UserPrompt.h"
#include "remote/testing/SettingsFolders.h"
#include "service/core/LocalService.h"

namespace zelqo {
namespace {

using testing::FirstShowOfMainWindow;

// Looks for visibility, not mere existence: the splash object lives on hidden while the message
// loop runs, since the About box reuses it, so finding one among the top-level windows would prove
// nothing.
bool SplashShown() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (dynamic_cast<TfrmSplash*>(window) && window->isVisible()) return true;
  return false;
}

// Runs the whole program once per test. Start blocks until the program ends, so a test sets
// CancelLogin or ImportFile beforehand, acts inside the loop through a FirstShowOfMainWindow
// callback, and checks afterwards what Answer, the presenter and the Sleep hook recorded.
class DesktopStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    Service = testing::StartDemoService(build_paths::StartupSeed);
    // The previous runner and presenter are kept so that TearDown can put them back. Both lambdas
    // capture this fixture and must not stay installed after it is destroyed.
    PreviousRunner = SetModalRunner([this](QDialog& dialog) { return Answer(dialog); });
    PreviousPresenter = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      // Only the caption is recorded, and OK is answered at once, so no box waits for a user.
      Boxes.push_back(request.Caption.ToUtf8());
      return DialogResult::OK;
    });
  }
  void TearDown() override {
    MessageBox::SetPresenter(PreviousPresenter);
    SetModalRunner(PreviousRunner);
    Service->Stop();
  }

  int Start() {
    DesktopStartupOptions options;
    options.SettingsPlace = Folders.Location();
    // The pause is recorded instead of waited, which keeps the tests fast and makes its length
    // checkable.
    options.Sleep = [this](int32_t milliseconds) { Pauses.push_back(milliseconds); };
    return RunDesktopStartup({"zelqo", "/clickonce", "/service-url", Service->Url()}, true, options);
  }

  // The dialogs as a user would answer them; each one's class is recorded.
  int Answer(QDialog& dialog) {
    if (auto* login = dynamic_cast<TfrmLogin*>(&dialog)) {
      Opened.push_back("login");
      // Sampled here because the login is answered while the start-up is still in progress; by the
      // time Start returns the splash is gone.
      SplashDuringLogin = SplashShown();
      // Returns before any field is filled in, so a cancelled login leaves the dialog's input
      // untouched.
      if (CancelLogin) return QDialog::Rejected;
      login->edEmail->setText(QStringLiteral("ann@example.com"));
      login->edPassword->setText(QStringLiteral("zelqo-demo-1"));
      // Asks for the login to be kept; the first test later looks for the address in the settings
      // file.
      login->chkSave->setChecked(true);
      return QDialog::Accepted;
    }
    // The start-up shows its splash without the modal runner, so a TfrmSplash arriving here is the
    // About box.
    if (auto* splash = dynamic_cast<TfrmSplash*>(&dialog)) {
      Opened.push_back("about");
      // isVisibleTo asks whether the panel would show if the splash did. Plain isVisible would be
      // false here whenever the dialog itself is not on screen, as the runner answers in place of
      // showing it.
      AboutPanelShown = splash->ButtonPanel->isVisibleTo(splash);
      for (int i = 0; i < splash->ListBox1->count(); ++i)
        AboutLines.push_back(splash->ListBox1->item(i)->text().toStdString());
      return QDialog::Accepted;
    }
    if (auto* setup = dynamic_cast<TfrmSetup*>(&dialog)) {
      // The two texts tell apart a setup dialog opened with a page from one without, so the
      // expected list also checks how it was opened.
      Opened.push_back(setup->Page ? "setup with the connection page" : "setup without a page");
      return QDialog::Rejected;
    }
    if (dynamic_cast<TfrmInstall*>(&dialog)) {
      Opened.push_back("install offer");
      return QDialog::Rejected;
    }
    if (auto* import = dynamic_cast<TfrmImport*>(&dialog)) {
      // click() calls the button's handler directly, so the handler has run before the result is
      // returned.
      Opened.push_back("import");
      import->edImportFrom->setText(QString::fromStdString(ImportFile));
      import->btnImport->click();
      return QDialog::Rejected;
    }
    // Walks the wizard by calling its handlers in order: next, reschedule, next twice, finish. The
    // steps after the rescheduling are taken only when it produced statistics.
    if (auto* wizard = dynamic_cast<TfrmReleaseProject*>(&dialog)) {
      Opened.push_back("release");
      wizard->acNextExecute();
      wizard->btnRescheduleClick();
      if (!wizard->ProjectStatistics()) {
        // The extra entry makes the comparison of Opened fail and carries the calculated start's
        // label text, so the failure shows how far the wizard came.
        Opened.push_back("no statistics " + wizard->lblCalculatedStart->text().toStdString());
        return QDialog::Rejected;
      }
      wizard->acNextExecute();
      wizard->acNextExecute();
      wizard->acFinishExecute();
      return QDialog::Accepted;
    }
    // A dialog nobody foresaw is rejected rather than left waiting, and its object name in Opened
    // makes the test's exact comparison fail.
    Opened.push_back("unexpected " + dialog.objectName().toStdString());
    return QDialog::Rejected;
  }

  testing::SettingsFolders Folders;
  std::unique_ptr<service::TLocalService> Service;
  ModalRunner PreviousRunner;
  MessageBoxPresenter PreviousPresenter;
  bool CancelLogin = false;
  std::string ImportFile;
  // One entry per answered dialog, in the order they came up; the tests compare the whole list, so
  // a missing, additional or reordered dialog is noticed.
  std::vector<std::string> Opened;
  std::vector<std::string> Boxes;
  // Milliseconds of each requested pause: 200 on the way to the main window, 1000 after a
  // cancelled login.
  std::vector<int32_t> Pauses;
  bool SplashDuringLogin = false;
  bool AboutPanelShown = false;
  std::vector<std::string> AboutLines;
};

TEST_F(DesktopStartup, LogsInThroughTheDialogLoadsTheSpaceAndRunsTheMainWindowUntilItCloses) {
  // Each starting value is one the checks below reject, such as splashShown = true or children =
  // -1, so a callback that never ran cannot pass unnoticed.
  struct {
    bool mainWindowShown = false, splashShown = true, desktopMaximized = false;
    int children = -1, projects = -1, desktopTabs = -1;
    bool selectorOwnedByMainWindow = false, selectorHidden = false;
    bool importWithDesktop = false;
    int installers = 0;
    bool installerHidden = false;
  } seen;
  // Installed before Start, which does not return until the program ends. The state has to be read
  // inside the loop because MainForm() and dmMaster() are null afterwards.
  FirstShowOfMainWindow inLoop([&seen] {
    TMainForm* window = MainForm();
    seen.mainWindowShown = window->isVisible();
    seen.splashShown = SplashShown();
    // The desktop is the one child, maximized, with a tab per space of the user.
    const QList<QMdiSubWindow*> children = window->MdiArea->subWindowList();
    seen.children = static_cast<int>(children.size());
    if (!children.isEmpty())
      if (auto* desktop = dynamic_cast<TfrmDesktop*>(children.front()->widget())) {
        seen.desktopMaximized = children.front()->isMaximized();
        seen.desktopTabs = desktop->SpaceTabs->count();
      }
    // -1 stands for a missing master data module, which keeps it apart from a loaded module with 0
    // projects.
    seen.projects = dmMaster() ? dmMaster()->Projects()->Count() : -1;
    auto* selector = dynamic_cast<TfrmSelectDateTime*>(DateTimeSelector());
    seen.selectorOwnedByMainWindow = selector && selector->parentWidget() == window;
    seen.selectorHidden = selector && !selector->isVisible();
    seen.importWithDesktop = window->actImport->isEnabled();
    // The installer window exists from the start-up on but stays hidden; counting them also
    // catches a second one.
    for (QWidget* form : QApplication::topLevelWidgets())
      if (auto* installer = dynamic_cast<TfrmInstall*>(form)) {
        ++seen.installers;
        seen.installerHidden = installer->isHidden();
      }
    // Setup comes before About here, and Opened must show them in that order, with the install
    // offer after both.
    UserPrompt()->OpenSetup();
    window->actAbout->trigger();
    window->close();
  });

  EXPECT_EQ(Start(), 0);

  EXPECT_TRUE(inLoop.Fired());
  EXPECT_TRUE(SplashDuringLogin);
  EXPECT_TRUE(seen.mainWindowShown);
  EXPECT_FALSE(seen.splashShown);
  EXPECT_EQ(seen.children, 1);
  EXPECT_TRUE(seen.desktopMaximized);
  EXPECT_EQ(seen.desktopTabs, 1);
  EXPECT_EQ(seen.projects, 2);
  EXPECT_TRUE(seen.selectorOwnedByMainWindow);
  EXPECT_TRUE(seen.selectorHidden);
  EXPECT_TRUE(seen.importWithDesktop);
  EXPECT_EQ(seen.installers, 1);
  EXPECT_TRUE(seen.installerHidden);
  EXPECT_EQ(Opened, (std::vector<std::string>{"login", "setup with the connection page", "about", "install offer"}));
  EXPECT_TRUE(AboutPanelShown);
  // The About box is the start-up's splash window, its lines kept (the proxy's line, which
  // follows the environment, comes first).
  const std::vector<std::string> startupLines = {
      "Trying to login using 'ann@example.com': success", "Loading calendars: 1 calendars loaded",
      "Loading resource classes: 0 resource classes loaded", "Loading resources: 1 resources loaded",
      "Loading projects: 2 projects loaded"};
  // The slice below covers indexes 1 to 5, so six lines are needed. ASSERT ends the test here when
  // there are fewer, before the iterators could run past the end.
  ASSERT_GT(AboutLines.size(), startupLines.size());
  EXPECT_EQ(std::vector<std::string>(AboutLines.begin() + 1, AboutLines.begin() + 1 + startupLines.size()),
            startupLines);
  EXPECT_TRUE(Boxes.empty());
  // Exactly one pause: the one between loading the master data and hiding the splash.
  EXPECT_EQ(Pauses, std::vector<int32_t>{200});
  // What the start-up made is gone with it.
  EXPECT_EQ(MainForm(), nullptr);
  EXPECT_EQ(dmMaster(), nullptr);
  EXPECT_EQ(RemoteData(), nullptr);
  EXPECT_EQ(DateTimeSelector(), nullptr);
  // The installer has no global accessor to check for null, so the remaining top-level windows are
  // searched for it.
  for (QWidget* form : QApplication::topLevelWidgets()) EXPECT_FALSE(dynamic_cast<TfrmInstall*>(form));
  // No box shows once the main window is gone.
  UserPrompt()->Show(CString(u"after the program"));
  EXPECT_TRUE(Boxes.empty());
  // The login was kept as asked, and the window's place written at closing.
  const std::string settings = testing::SettingsFolders::Read(Folders.Config / "Zarn.xml");
  EXPECT_NE(settings.find("ann@example.com"), std::string::npos);
  EXPECT_NE(settings.find("WindowPosition"), std::string::npos);
}

// An import and a release in one run, then File > Exit: everything the two made or touched
// goes before what it calls back.
TEST_F(DesktopStartup, ExitAfterAnImportAndAReleaseEndsCleanly) {
  testing::TempFile file("startup-plant.xml", testing::PlantFile());
  // Answer types this path into the import dialog, so it must be set before the import action is
  // triggered.
  ImportFile = file.Path();
  std::string released;
  FirstShowOfMainWindow inLoop([&released] {
    TMainForm* window = MainForm();
    window->actImport->trigger();
    Ref<IProject> paint;
    Ref<ObservableCollection> projects = dmMaster()->Projects();
    // The collection is read after the import action has returned. If no project is called Paint,
    // released stays empty and the status comparison fails.
    for (int32_t i = 0; i < projects->Count(); ++i) {
      Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
      if (project->get_Description() == CString(u"Paint")) paint = project;
    }
    if (paint) {
      dmMaster()->ReleaseProject(paint);
      // Kept as text because the master data module is gone by the time Start returns.
      released = paint->get_Status().ToString().ToUtf8();
    }
    window->actExit->trigger();
  });
  EXPECT_EQ(Start(), 0);
  EXPECT_TRUE(inLoop.Fired());
  EXPECT_EQ(Opened, (std::vector<std::string>{"login", "import", "release", "install offer"}));
  EXPECT_EQ(released, StatusCode(StatusCode::Released).ToString().ToUtf8());
  EXPECT_EQ(MainForm(), nullptr);
  EXPECT_EQ(dmMaster(), nullptr);
}

TEST_F(DesktopStartup, ACancelledLoginEndsTheProgramWithoutItsMainWindow) {
  CancelLogin = true;
  // Not expected to run. If the main window did appear, closing it would let Start return and the
  // test fail on Fired() instead of hanging.
  FirstShowOfMainWindow inLoop([] { MainForm()->close(); });
  EXPECT_EQ(Start(), 0);
  EXPECT_FALSE(inLoop.Fired());
  EXPECT_EQ(Opened, std::vector<std::string>{"login"});
  // The 200 ms pause belongs to the path after a successful login, so its absence shows that path
  // was not entered.
  EXPECT_EQ(Pauses, std::vector<int32_t>{1000});
  EXPECT_EQ(MainForm(), nullptr);
  EXPECT_EQ(RemoteData(), nullptr);
}

}  // namespace
}  // namespace zelqo
