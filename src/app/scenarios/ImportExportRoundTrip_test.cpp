// Each corpus file that the importer accepts, through the program's windows and the real
// local service: File > Import into a new project, opened from the desktop's list, File >
// Export of its window, and the export imported again as a second project. A fresh client
// finds both holding the same tasks (with the outline), links (type and lag), requirements
// and the calendars of the resources they use; and the window's tree and chart show each task
// at the same height from the first paint on.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/DemoService.h"
#include "app/windows/TfrmExport.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/project/testing/RowLines.h"
#include "projectmodel/mspdi/ImportException.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "projectmodel/testing/ModelProject.h"
#include "projectmodel/testing/MspdiCorpus.h"
#include "projectmodel/testing/ProjectSnapshot.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

using namespace testing;

// The project the model's own import makes of the file; none when it refuses the file.
std::unique_ptr<ModelProject> ModelImport(const std::filesystem::path& file, std::string& refusal) {
  auto reference = std::make_unique<ModelProject>(u"Reference");
  try {
    TXmlImport importer;
    importer.LoadFrom(CString(file.string().c_str()));
    importer.SaveTo(reference->DataModel());
  } catch (const ImportException& e) {
    refusal = e.what();
    return nullptr;
  }
  return reference;
}

class ImportExportThroughTheWindows : public ::testing::TestWithParam<std::string>, protected DemoDesktop {
 protected:
  void SetUp() override {
    Service->KeepRefusals(true);
    Program.Dialogs = [this](QDialog& dialog) { return Answer(dialog); };
  }

  // File > Import: the file named, the project named, Import pressed; the progress lines kept.
  // File > Export: the file named, Export pressed.
  int Answer(QDialog& dialog) {
    if (auto* import = dynamic_cast<TfrmImport*>(&dialog)) {
      planner::Import(import, ImportFrom.string(), QString::fromStdString(ProjectName));
      ProgressLines = import->lvProgress->model()->rowCount();
      return QDialog::Accepted;
    }
    if (auto* exportDialog = dynamic_cast<TfrmExport*>(&dialog)) {
      exportDialog->edExportFile->setText(QString::fromStdString(ExportTo.string()));
      QTest::mouseClick(exportDialog->btnExport, Qt::LeftButton);
      return QDialog::Accepted;
    }
    ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
    return QDialog::Rejected;
  }
  void Import(const std::filesystem::path& file, const std::string& name) {
    ImportFrom = file;
    ProjectName = name;
    ProgressLines = 0;
    MainForm()->actImport->trigger();
    planner::Settle();
  }

  TestFolder Folder{"zelqo-scenario-export"};
  std::filesystem::path ImportFrom, ExportTo;
  std::string ProjectName;
  int ProgressLines = 0;
};

TEST_P(ImportExportThroughTheWindows, TheExportImportedAgainHoldsWhatTheImportHeld) {
  std::string refusal;
  const std::unique_ptr<ModelProject> reference = ModelImport(MspdiCorpusDir / GetParam(), refusal);
  // The program's refusal of such a file is the import dialog's and the round trip's test.
  if (!reference) GTEST_SKIP() << "the importer refuses the file: " << refusal;
  ExportTo = Folder.Path() / "exported.xml";
  int64_t imported = 0, reimported = 0;
  int importLines = 0;
  std::vector<std::string> rows;
  const int code = Program.Run(Service->Url(), [&] {
    Import(MspdiCorpusDir / GetParam(), "Imported");
    importLines = ProgressLines;
    imported = planner::ListedProject(u"Imported");
    ASSERT_GT(imported, 0);
    TfrmDockableGantt* window = planner::OpenFromList(imported);
    ASSERT_TRUE(window);
    // From its first paint the tree and the chart show each task at the same height.
    rows = RowLines(window);
    MainForm()->UpdateActions();
    ASSERT_TRUE(MainForm()->actExport->isEnabled());
    MainForm()->actExport->trigger();
    planner::Settle();
    planner::CloseProjectWindow(imported);
    Import(ExportTo, "Reimported");
    reimported = planner::ListedProject(u"Reimported");
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  for (const service::RefusedObject& refused : Service->Refusals()) ADD_FAILURE() << refused.Line();
  // Two imports and an export said they were done.
  std::vector<std::string> said;
  for (const MessageBoxRequest& box : Program.Boxes)
    if (box.Buttons == std::vector<DialogResult>{DialogResult::OK}) said.push_back(BoxText(box));
  EXPECT_EQ(said, (std::vector<std::string>{"Import completed ", "Data has been exported ", "Import completed "}));
  EXPECT_GT(importLines, 0) << "the dialog showed no progress";
  if (reference->Project->get_Tasks()->Count() > 0) {
    EXPECT_FALSE(rows.empty());
  }
  EXPECT_EQ(rows, LinedUp(rows));
  ASSERT_GT(reimported, 0);

  std::vector<std::string> first, second;
  ReadProject(Service->Url(), imported, [&](const Ref<IProject>& project) { first = ProjectSnapshot(project); });
  ReadProject(Service->Url(), reimported, [&](const Ref<IProject>& project) { second = ProjectSnapshot(project); });
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // What arrived is what the file holds.
  EXPECT_EQ(first, ProjectSnapshot(reference->Project));
}

INSTANTIATE_TEST_SUITE_P(Corpus, ImportExportThroughTheWindows, ::testing::ValuesIn(MspdiCorpusFiles()),
                         MspdiCorpusTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ImportExportThroughTheWindows);

TEST(ImportExportThroughTheWindowsCorpus, IsThere) {
  std::error_code error;
  if (!std::filesystem::is_directory(MspdiCorpusDir, error))
    GTEST_SKIP() << "no shared test data at " << MspdiCorpusDir << ": no corpus file went through the windows";
  EXPECT_FALSE(MspdiCorpusFiles().empty());
}

}  // namespace
}  // namespace zelqo
