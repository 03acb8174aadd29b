// The install offer: when it is made, what "&Install" copies and writes (checked, with the
// failure named), and what "&Skip" with or without the check box leaves for the next close.
#include "app/windows/TfrmInstall.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "app/startup/CommandSwitches.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/RecordingPrompt.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::SettingsFolders;

// Gives each test a folder tree of its own with a fake downloaded program, an empty target folder
// and places that point inside the tree, so an install never touches the user's real desktop or
// menu. The downloaded file is called zelqo while the installed one is expected as Zarn, which
// shows that the name comes from the product and not from the source file.
class InstallOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    Target = Folders.Root / "target";
    std::filesystem::create_directories(Target);
    SettingsFolders::Write(Folders.Root / "download" / "zelqo", "#!program bytes");
    Places = {Folders.Root / "download" / "zelqo", Folders.Root / "Desktop", Folders.Root / "share" / "applications"};
    Settings->SetString(SettingIndex::Username, CString(u"demo@zelqo.example"));  // the file exists
    // The switches belong to the whole process, so they are reset both before and after a test;
    // otherwise a test that sets ClickOnce would suppress the offer in the ones after it.
    SetProcessSwitches({});
  }
  void TearDown() override { SetProcessSwitches({}); }

  // Runs InstallCheck; the user's part gets the dialog and answers its result.
  int Offers(std::function<int(TfrmInstall&)> user = [](TfrmInstall&) { return 0; }) {
    // The count is 1 when InstallCheck ran the dialog and 0 when it held the offer back. The
    // default user part clicks nothing, so done() does not run and the settings stay as they were.
    int shown = 0;
    TfrmInstall::Hooks hooks;
    hooks.Places = Places;
    hooks.RunDialog = [&](TfrmInstall& dialog) {
      ++shown;
      dialog.show();
      return user(dialog);
    };
    TfrmInstall::InstallCheck(*Settings, hooks);
    return shown;
  }

  SettingsFolders Folders;
  // Must stay declared after Folders: members are initialised in the order of declaration, and
  // this initialiser already asks Folders for its location. Destruction runs the other way, so the
  // settings go before their folder.
  std::unique_ptr<TSettings> Settings = std::make_unique<TSettings>(nullptr, Folders.Location());
  // Boxes sent to the user prompt are collected in Prompt->Boxes, where the tests count them and
  // read their text.
  testing::RecordingPromptScope Prompt;
  std::filesystem::path Target;
  InstallPlaces Places;
};

// Takes the conditions one at a time. The first offer proves that none holds at the start, and
// each condition is undone before the next is set, so every 0 has a single cause.
TEST_F(InstallOffer, IsNotMadeAfterClickOnceASkipForGoodOrAnInstall) {
  EXPECT_EQ(Offers(), 1);
  // With the settings untouched, ClickOnce is the only condition of InstallCheck that this can
  // change.
  SetProcessSwitches({false, true});
  EXPECT_EQ(Offers(), 0);
  SetProcessSwitches({});
  Settings->SetBoolean(SettingIndex::SkipInstallCheck, true);
  EXPECT_EQ(Offers(), 0);
  Settings->SetBoolean(SettingIndex::SkipInstallCheck, false);
  Settings->SetBoolean(SettingIndex::InstallCompleted, true);
  EXPECT_EQ(Offers(), 0);
}

TEST_F(InstallOffer, SkipForGoodOnlyWithTheCheckBox) {
  // click() runs reject() and done() before it returns, so result() is already final on the next
  // line.
  EXPECT_EQ(Offers([](TfrmInstall& d) {
              d.Button2->click();
              return d.result();
            }),
            1);
  // A plain Skip leaves nothing behind, which is why the second offer below is still made.
  EXPECT_FALSE(Settings->SkipInstallCheck());
  EXPECT_EQ(Offers([](TfrmInstall& d) {
              d.SkipInstallCheck->setChecked(true);
              d.Button2->click();
              return d.result();
            }),
            1);
  EXPECT_TRUE(Settings->SkipInstallCheck());
  EXPECT_EQ(Offers(), 0);
  // Skipping is silent: done() shows a box only after an acceptance.
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
}

TEST_F(InstallOffer, InstallCopiesTheProgramAndWritesTheLaunchers) {
  // A settings file already in the target has to survive the install, so its content is compared
  // unchanged afterwards.
  SettingsFolders::Write(Target / "Zarn.xml", "<Settings><Username>kept@zelqo.example</Username></Settings>");
  Offers([this](TfrmInstall& d) {
    EXPECT_TRUE(d.Memo1->toPlainText().startsWith(QStringLiteral("You appear to be running Zarn directly")));
    // Given without a final slash; the InstallDir and Path expected below have one, which
    // Install() adds.
    d.edInstallDir->setText(QString::fromStdString(Target.string()));
    d.chkStartMenu->setChecked(true);
    d.Button1->click();
    return d.result();
  });
  EXPECT_EQ(SettingsFolders::Read(Target / "Zarn.xml"), "<Settings><Username>kept@zelqo.example</Username></Settings>");
  EXPECT_EQ(SettingsFolders::Read(Target / "Zarn"), "#!program bytes");
  EXPECT_EQ(SettingsFolders::Mode(Target / "Zarn"), 0755u);
  EXPECT_EQ(Settings->InstallDir().ToUtf8(), Target.string() + "/");
  EXPECT_TRUE(Settings->InstallCompleted());
  // The Exec path is expected just as it is, between quotes. That holds as long as the test
  // folder's path has no character that QuotedExec escapes.
  const std::string expected = "[Desktop Entry]\nType=Application\nName=Zarn\nComment=Zarn - online project scheduling\n"
                               "Exec=\"" + (Target / "Zarn").string() + "\"\nPath=" + Target.string() +
                               "/\nTerminal=false\n";
  EXPECT_EQ(SettingsFolders::Read(Folders.Root / "Desktop" / "Zarn.desktop"), expected);
  // The Start menu and Quick Launch boxes are both ticked here, and together they ask for this one
  // entry.
  EXPECT_EQ(SettingsFolders::Read(Folders.Root / "share" / "applications" / "Zarn.desktop"), expected);
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Zarn was successfully installed");
}

TEST_F(InstallOffer, InstallCopiesTheSettingsFileWhenTheFolderHasNone) {
  Offers([this](TfrmInstall& d) {
    d.edInstallDir->setText(QString::fromStdString(Target.string() + "/"));
    d.chkDesktop->setChecked(false);
    // Quick Launch has to be cleared as well, since it alone would write the applications entry.
    // The Start menu box begins unticked, so no launcher is left to write.
    d.chkQuickLaunch->setChecked(false);
    d.Button1->click();
    return d.result();
  });
  const std::string copy = SettingsFolders::Read(Target / "Zarn.xml");
  // The address SetUp stored shows that the copy is the real settings file and not a new one.
  EXPECT_NE(copy.find("demo@zelqo.example"), std::string::npos);
  EXPECT_EQ(copy.find("InstallCompleted>True"), std::string::npos) << "copied before the install is recorded";
  EXPECT_FALSE(std::filesystem::exists(Folders.Root / "Desktop" / "Zarn.desktop"));
  EXPECT_FALSE(std::filesystem::exists(Folders.Root / "share" / "applications" / "Zarn.desktop"));
}

// The settings file exists and the target has none, so copying it is the first step to fail. The
// box must name a path below the chosen folder, with the slash Install() put after it.
TEST_F(InstallOffer, AFolderThatCannotBeWrittenIsNamedAndNothingIsRecorded) {
  // A folder below a file cannot be written, whoever runs the test.
  SettingsFolders::Write(Target / "blocker", "a file");
  const std::filesystem::path folder = Target / "blocker" / "Zarn";
  Offers([&folder](TfrmInstall& d) {
    d.edInstallDir->setText(QString::fromStdString(folder.string()));
    d.Button1->click();
    return d.result();
  });
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_NE(Prompt.Prompt->Boxes[0].Text.find(folder.string() + "/"), std::string::npos) << Prompt.Prompt->Boxes[0].Text;
  EXPECT_FALSE(Settings->InstallCompleted());
  EXPECT_TRUE(Settings->InstallDir().ToUtf8().empty());
}

TEST_F(InstallOffer, ALauncherThatCannotBeWrittenIsNamed) {
  // A file where the desktop folder should be.
  SettingsFolders::Write(Folders.Root / "Desktop", "not a folder");
  // The desktop box is ticked by default, so this launcher is attempted right after the program
  // has been copied. The copy stays, but the install must not count as completed.
  Offers([this](TfrmInstall& d) {
    d.edInstallDir->setText(QString::fromStdString(Target.string()));
    d.Button1->click();
    return d.result();
  });
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_NE(Prompt.Prompt->Boxes[0].Text.find("Zarn.desktop"), std::string::npos) << Prompt.Prompt->Boxes[0].Text;
  EXPECT_FALSE(Settings->InstallCompleted());
}

TEST(InstallDialog, HasItsDesign) {
  testing::SettingsFolders folders;
  TSettings settings(nullptr, folders.Location());
  // Empty places are enough because the constructor only stores them; Install() is what reads
  // them, and it is not called here.
  TfrmInstall dialog(settings, {});
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Install");
  EXPECT_TRUE(dialog.chkDesktop->isChecked());
  EXPECT_TRUE(dialog.chkQuickLaunch->isChecked());
  EXPECT_FALSE(dialog.chkStartMenu->isChecked());
  EXPECT_FALSE(dialog.SkipInstallCheck->isChecked());
  EXPECT_EQ(dialog.chkDesktop->text().toStdString(), "Add a shortcut to my Desktop");
  EXPECT_EQ(dialog.chkQuickLaunch->text().toStdString(), "Add a shortcut to my Quick Launch menu");
  EXPECT_EQ(dialog.chkStartMenu->text().toStdString(), "Add a shortcut to my Start menu");
  EXPECT_EQ(dialog.SkipInstallCheck->text().toStdString(), "Next time, do not perform this check");
  EXPECT_EQ(dialog.Button1->text().toStdString(), "&Install");
  EXPECT_EQ(dialog.Button2->text().toStdString(), "&Skip");
  EXPECT_TRUE(dialog.Button1->isDefault());
  // The suggested folder is shown without a final slash, which Install() adds only when it runs.
  EXPECT_FALSE(dialog.edInstallDir->text().endsWith(QLatin1Char('/')));
}

}  // namespace
}  // namespace zelqo
