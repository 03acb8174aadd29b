/*
 * Tests the import and export dialogs against a local space, first by themselves and then opened
 * through the main window's commands. The first fixture answers every message box with OK and
 * records its caption in Boxes, where the text of an unexpected crash report lands too, so one
 * comparison of Boxes shows both the expected message and the absence of errors. The second
 * fixture adds the main window and passes each opened dialog to the test's Answer function. A test
 * fills in a file name, which loads or enables at once, clicks the button, and then looks at the
 * list, the space's projects or the written file.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/crash/CrashReporter.h"
#include "app/testing/PlantFile.h"
#include "app/testing/SpaceFixture.h"
#include "app/windows/TfrmCrashReport.h"
#include "app/windows/TfrmExport.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/ImportExportCommands.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "framework/testing/BuildPaths.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/TempFile.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::PlantFile;
using testing::TempFile;

// The dialogs against the local service, with message boxes answered by the test and the
// program's crash reporter (check messages in the plain box) installed.
class ImportExportDialogs : public testing::SpaceFixture {
 protected:
  // The space has to be up before Master can load. The presenter and runner found here are kept,
  // so that TearDown can put them back.
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    PreviousPresenter = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request.Caption.ToUtf8());
      return DialogResult::OK;
    });
    SetCrashReportBox(DesktopCrashReportBox());
    // An unexpected error would open the report box: it is recorded and closed.
    PreviousRunner = SetModalRunner([this](QDialog& dialog) {
      if (auto* box = dynamic_cast<TfrmCrashReport*>(&dialog))
        Boxes.push_back("report: " + box->memReport->toPlainText().toStdString());
      // For the crash report box 0 means close, so nothing is sent.
      return 0;
    });
  }
  // Both replacements capture this fixture, so they are taken out first.
  void TearDown() override {
    SetModalRunner(PreviousRunner);
    MessageBox::SetPresenter(PreviousPresenter);
    SpaceFixture::TearDown();
  }

  // The list's text at row and column (role: Qt::DisplayRole or Qt::ToolTipRole).
  static QString Text(const QTreeView& list, int row, int column, int role = Qt::DisplayRole) {
    return list.model()->index(row, column).data(role).toString();
  }
  // One string for each row, its three columns joined by bars, as in "C|Plant shifts|imported"; a
  // row without a message ends in a bar.
  static std::vector<std::string> Rows(const QTreeView& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.model()->rowCount(); ++i)
      rows.push_back((Text(list, i, 0) + "|" + Text(list, i, 1) + "|" + Text(list, i, 2)).toStdString());
    return rows;
  }
  // The order is name, start, finish, calendars, resources, tasks, and the expected lists below
  // depend on it.
  static std::vector<std::string> Edits(const TfrmImport& dialog) {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : {dialog.edProjectname, dialog.edStartDate, dialog.edFinishDate, dialog.edNoCalendars,
                                  dialog.edNoResources, dialog.edNoTasks})
      texts.push_back(edit->text().toStdString());
    return texts;
  }

  std::filesystem::path ReportFolder = std::filesystem::temp_directory_path();
  // Uses ReportFolder and so must follow it. The process number keeps test programs running at the
  // same time out of each other's folder.
  CrashReporterScope Reporter{ReportFolder / ("zelqo-import-test-" + std::to_string(::getpid()))};
  MessageBoxPresenter PreviousPresenter;
  ModalRunner PreviousRunner;
  std::vector<std::string> Boxes;
};

TEST_F(ImportExportDialogs, TheImportDialogShowsTheFileAndImportsItOnce) {
  TempFile file("plant.xml", PlantFile());
  TfrmImport dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Import MS Project XML file");
  EXPECT_FALSE(dialog.btnImport->isEnabled());
  const QAbstractItemModel& lines = *dialog.lvProgress->model();
  EXPECT_EQ(lines.columnCount(), 3);
  EXPECT_EQ(lines.headerData(0, Qt::Horizontal).toString().toStdString(), "");
  EXPECT_EQ(lines.headerData(1, Qt::Horizontal).toString().toStdString(), "Item");
  EXPECT_EQ(lines.headerData(2, Qt::Horizontal).toString().toStdString(), "Message");
  EXPECT_EQ(dialog.lvProgress->columnWidth(0), 20);
  EXPECT_EQ(dialog.lvProgress->columnWidth(1), 320);
  EXPECT_EQ(dialog.lvProgress->columnWidth(2), 100);

  // setText emits textChanged before it returns, so the file is already loaded on the next line.
  dialog.edImportFrom->setText(QString::fromStdString(file.Path()));
  EXPECT_EQ(Edits(dialog), (std::vector<std::string>{"Plant", "4/6/2026 8:00:00 AM", "4/30/2026 5:00:00 PM", "1",
                                                      "1", "3"}));
  EXPECT_TRUE(dialog.edNoTasks->isReadOnly());
  ASSERT_TRUE(dialog.btnImport->isEnabled());

  dialog.show();
  QTest::mouseClick(dialog.btnImport, Qt::LeftButton);
  // One calendar, one resource and three tasks match the counts 1, 1 and 3 shown before the
  // import; two closing lines follow.
  EXPECT_EQ(Rows(*dialog.lvProgress),
            (std::vector<std::string>{"C|Plant shifts|imported", "R|Press|imported", "T|Set up press|imported",
                                      "T|Change tools|imported", "T|First run|imported",
                                      "|Import completed, saving data|", "|done ....|"}));
  EXPECT_EQ(Boxes, std::vector<std::string>{"Import completed"});
  // Import stays off after success, since a loaded file can be imported once.
  EXPECT_FALSE(dialog.btnImport->isEnabled());
  // The space starts with two projects, as the refused import further down confirms, and the
  // import adds the third.
  EXPECT_EQ(Master->Projects()->Count(), 3);
}

// While the import runs, nothing in the dialog looks as if it took a click, and the saving
// line says how far the save is; afterwards only Cancel is enabled.
TEST_F(ImportExportDialogs, TheImportShowsHowFarTheSaveIsAndTakesNoInputMeanwhile) {
  TempFile file("plant.xml", PlantFile());
  TfrmImport dialog;
  dialog.edImportFrom->setText(QString::fromStdString(file.Path()));
  dialog.show();
  std::vector<std::string> savingMessages;
  std::vector<std::string> enabledMeanwhile;
  // The model signals dataChanged from inside the running import, which is the one moment when the
  // controls' disabled state can be seen.
  QObject::connect(dialog.lvProgress->model(), &QAbstractItemModel::dataChanged, &dialog, [&] {
    const int last = dialog.lvProgress->model()->rowCount() - 1;
    // Changes to other lines are skipped, and so is an empty list, where the last index would be
    // -1.
    if (last < 0 || Text(*dialog.lvProgress, last, 1) != QStringLiteral("Import completed, saving data")) return;
    savingMessages.push_back(Text(*dialog.lvProgress, last, 2).toStdString());
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.btnImport, dialog.Button3, dialog.Button1,
                                                            dialog.edImportFrom, dialog.edProjectname})
      if (control->isEnabled()) enabledMeanwhile.push_back(control->objectName().toStdString());
  });
  QTest::mouseClick(dialog.btnImport, Qt::LeftButton);
  ASSERT_FALSE(savingMessages.empty()) << "the saving line never told how far the save was";
  EXPECT_EQ(savingMessages.front(), "0%");
  // The save ends with a negative percent, which the dialog turns into an empty message.
  EXPECT_EQ(savingMessages.back(), "") << "the share stays after the save";
  EXPECT_EQ(enabledMeanwhile, std::vector<std::string>()) << "controls looked enabled during the import";
  EXPECT_FALSE(dialog.btnImport->isEnabled());
  EXPECT_TRUE(dialog.Button3->isEnabled());
  // The file edit takes input again, so another file can be loaded, while Import stays off for
  // this one.
  EXPECT_TRUE(dialog.edImportFrom->isEnabled());
}

// A second import of the same file finds its calendar and resource there already: that
// message is wider than the message column's 100 pixels, and it must still be readable.
TEST_F(ImportExportDialogs, ALongMessageWidensItsColumnInsteadOfBeingCutOff) {
  TempFile file("plant.xml", PlantFile());
  // The first pass puts the calendar and the resource into the space; the second, with a fresh
  // dialog and another project name, finds them there and is the one examined.
  for (const char* name : {"Plant", "Plant again"}) {
    TfrmImport dialog;
    dialog.edImportFrom->setText(QString::fromStdString(file.Path()));
    dialog.edProjectname->setText(QString::fromUtf8(name));
    dialog.show();
    QTest::mouseClick(dialog.btnImport, Qt::LeftButton);
    if (std::string(name) == "Plant") continue;

    // Row 0 is the calendar, because calendars are listed before resources and tasks.
    const QString calendarMessage = Text(*dialog.lvProgress, 0, 2);
    ASSERT_EQ(calendarMessage.toStdString(), "item already exists");
    EXPECT_GE(dialog.lvProgress->columnWidth(2), dialog.lvProgress->fontMetrics().horizontalAdvance(calendarMessage));
    EXPECT_EQ(Text(*dialog.lvProgress, 0, 2, Qt::ToolTipRole), calendarMessage);
    EXPECT_EQ(Text(*dialog.lvProgress, 0, 1, Qt::ToolTipRole), Text(*dialog.lvProgress, 0, 1));
    // The item column keeps its width: the extra room comes from scrolling sideways, not from its
    // neighbour.
    EXPECT_EQ(dialog.lvProgress->columnWidth(1), 320);
  }
}

TEST_F(ImportExportDialogs, WhatTheImportDialogShowsForFilesItCannotImport) {
  TempFile unnamed("unnamed-plant.xml", PlantFile({.Name = false}));
  TfrmImport dialog;
  dialog.edImportFrom->setText(QString::fromStdString(unnamed.Path()));
  // Without a name in the file, the file's own name is offered, here "unnamed-plant.xml" or
  // whatever name the temporary file was given.
  EXPECT_EQ(dialog.edProjectname->text().toStdString(), std::filesystem::path(unnamed.Path()).filename().string());
  EXPECT_EQ(dialog.edNoCalendars->text().toStdString(), "0");
  EXPECT_TRUE(dialog.btnImport->isEnabled());

  // The name changes from a loaded file to a missing one, so this also shows that the earlier
  // values are cleared and Import goes off again.
  dialog.edImportFrom->setText(QString::fromStdString(unnamed.Path() + ".missing"));
  EXPECT_EQ(Edits(dialog), std::vector<std::string>(6, ""));
  EXPECT_FALSE(dialog.btnImport->isEnabled());
}

TEST_F(ImportExportDialogs, AnEmptyNameIsRefusedWithAPlainBoxAndTheImportStaysPossible) {
  TempFile file("plant.xml", PlantFile());
  TfrmImport dialog;
  dialog.edImportFrom->setText(QString::fromStdString(file.Path()));
  // Clearing the name does not load the file again; the dialog reads this edit at the click.
  dialog.edProjectname->clear();
  dialog.show();
  QTest::mouseClick(dialog.btnImport, Qt::LeftButton);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Project name required"});
  // The dialog's update object has run although the name check threw, so the user can type a name
  // and click again.
  EXPECT_TRUE(dialog.btnImport->isEnabled());
  EXPECT_EQ(Master->Projects()->Count(), 2);
  EXPECT_FALSE(std::filesystem::exists(CrashReportFile()));  // a check message is not kept
}

TEST_F(ImportExportDialogs, AFileOfTheSharedTestDataLoads) {
  const std::filesystem::path sample = std::filesystem::path(build_paths::TestDataDir) / "mspdi" / "mpxj__legacy__sample.xml";
  // Skipped, not failed, where the shared test data is not installed.
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no shared test data at " << sample;
  TfrmImport dialog;
  dialog.edImportFrom->setText(QString::fromStdString(sample.string()));
  EXPECT_FALSE(dialog.edProjectname->text().isEmpty());
  EXPECT_NE(dialog.edNoTasks->text().toStdString(), "0");
  EXPECT_TRUE(dialog.btnImport->isEnabled());
}

TEST_F(ImportExportDialogs, TheExportDialogNamesTheProjectAndWritesTheFile) {
  testing::ModelProject model(u"P1");
  // Eight hours a day are 8 x 60 = 480 minutes, the figure looked for in the written file.
  Query<IExtendedProjectDataModel>(model.Project)->set_HoursPerDay(CTimeSpan::Create(8, 0, 0));
  TempFile file("p1-dialog.xml");
  TfrmExport dialog;
  dialog.SetProjectDataModel(model.DataModel());
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Export project: 'P1'");
  EXPECT_FALSE(dialog.btnExport->isEnabled());
  EXPECT_EQ(dialog.Button3->text().toStdString(), "&Close");
  dialog.edExportFile->setText(QString::fromStdString(file.Path()));
  EXPECT_TRUE(dialog.btnExport->isEnabled());
  dialog.show();
  QTest::mouseClick(dialog.btnExport, Qt::LeftButton);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Data has been exported"});
  std::ifstream in(file.Path());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<MinutesPerDay>480</MinutesPerDay>"), std::string::npos);
  // The button follows the text both ways, even after a finished export.
  dialog.edExportFile->clear();
  EXPECT_FALSE(dialog.btnExport->isEnabled());
}

// Has no content of its own: the interface is what makes it a desktop window to the main window's
// commands.
class DesktopChild : public QWidget, public IDesktopWindow {};

// Supplies just a project's id; the export command has to find the project's data through it.
class ProjectChild : public QWidget, public IProjectWindow {
 public:
  explicit ProjectChild(int64_t id) : Id_(id) {}
  CObject ProjectID() const override { return CObject(Id_); }

 private:
  int64_t Id_;
};

// The main window with its commands plugged; each dialog the commands open is handed to
// Answer.
class ImportExportCommands : public ImportExportDialogs {
 protected:
  void SetUp() override {
    ImportExportDialogs::SetUp();
    // The return value is dropped on purpose: PreviousRunner still holds the runner from before
    // the base SetUp, and the base TearDown puts that one back.
    SetModalRunner([this](QDialog& dialog) {
      Opened.push_back(&dialog);
      // The dialogs centre on their owner, so the command must pass the main window.
      EXPECT_EQ(dialog.parentWidget(), &Window);
      dialog.show();
      if (Answer) Answer(dialog);
      // Rejected whatever Answer did: the dialogs do their work in button clicks, and the result
      // does not carry it.
      return static_cast<int>(QDialog::Rejected);
    });
    PlugImportExportCommands(Window);
  }
  void TearDown() override {
    // The child windows are closed while the space still exists; the main window itself goes
    // later, with the fixture's members.
    Window.CloseAllMDIChilds();
    ImportExportDialogs::TearDown();
  }

  testing::SettingsFolders Folders;
  // Members are built in the order declared: the settings need the folders, and the window needs
  // the settings. Destruction runs the other way round.
  TSettings Settings{nullptr, Folders.Location()};
  TMainForm Window{Settings};
  std::function<void(QDialog&)> Answer;
  // The tests use just the number of entries; a dialog may be gone once its command has returned,
  // so the pointers must not be followed afterwards.
  std::vector<QDialog*> Opened;
};

TEST_F(ImportExportCommands, ImportFromTheDesktopOpensTheImportDialogThatAddsAProject) {
  TempFile file("plant-command.xml", PlantFile());
  Window.AddChild(new DesktopChild);
  ASSERT_TRUE(Window.actImport->isEnabled());
  // Set before the trigger, because trigger runs the whole command, dialog included, before it
  // returns.
  Answer = [&file](QDialog& dialog) {
    auto* import = dynamic_cast<TfrmImport*>(&dialog);
    ASSERT_NE(import, nullptr);
    import->edImportFrom->setText(QString::fromStdString(file.Path()));
    QTest::mouseClick(import->btnImport, Qt::LeftButton);
  };
  Window.actImport->trigger();
  EXPECT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Import completed"});
  EXPECT_EQ(Master->Projects()->Count(), 3);
}

TEST_F(ImportExportCommands, ExportFromAProjectWindowWritesThatWindowsProject) {
  Ref<TGanttDataModule> frame = Master->DataModuleOf(CObject(testing::appseed::FrameProject));
  // Loaded before the command runs, so there is a data model to compare the dialog's with below.
  frame->Load();
  Window.AddChild(new ProjectChild(testing::appseed::FrameProject));
  ASSERT_TRUE(Window.actExport->isEnabled());
  TempFile file("frame-command.xml");
  Answer = [&](QDialog& dialog) {
    auto* exporter = dynamic_cast<TfrmExport*>(&dialog);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->windowTitle().toStdString(), "Export project: 'Frame'");
    // Compares addresses: the dialog has to work on the very model of the loaded project, not on
    // another copy with the same name.
    EXPECT_EQ(exporter->ProjectDataModel().get(), frame->ProjectDataModel->ProjectDataModel().get());
    exporter->edExportFile->setText(QString::fromStdString(file.Path()));
    QTest::mouseClick(exporter->btnExport, Qt::LeftButton);
  };
  Window.actExport->trigger();
  EXPECT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Data has been exported"});
  std::ifstream in(file.Path());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<Name>Frame</Name>"), std::string::npos);
  // Balances the Load above.
  frame->Unload();
}

TEST_F(ImportExportCommands, AProjectWindowWhoseProjectLeftTheSpaceOpensNoExport) {
  Window.AddChild(new ProjectChild(987654));
  // The command is enabled by the kind of window in front, even though the space has no project
  // with this id; the project is looked for after the trigger.
  ASSERT_TRUE(Window.actExport->isEnabled());
  Window.actExport->trigger();
  // The runner records each dialog before anything else, so an empty list means that none was
  // opened.
  EXPECT_TRUE(Opened.empty());
}

}  // namespace
}  // namespace zelqo
