#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/testing/PlantFile.h"
#include "app/testing/SpaceFixture.h"
#include "app/windows/TfrmExport.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/ImportExportCommands.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/main/WindowEvents.h"
#include "forms/services/MessageBox.h"
#include "forms/services/ModalRunner.h"
#include "projectmodel/testing/TempFile.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/SettingsFolders.h"

namespace zelqo {
namespace {

using testing::TempFile;

class DesktopChild : public QWidget, public IDesktopWindow {};

class ProjectChild : public QWidget, public IProjectWindow {
 public:
  explicit ProjectChild(int64_t id) : Id_(id) {}
  CObject ProjectID() const override { return CObject(Id_); }

 private:
  int64_t Id_;
};

// The main window with its commands plugged, over a space of the local service; each dialog
// the commands open is handed to Answer, the boxes are recorded.
class ImportExportCommands : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
    PreviousPresenter = MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
      Boxes.push_back(request.Caption.ToUtf8());
      return DialogResult::OK;
    });
    PreviousRunner = SetModalRunner([this](QDialog& dialog) {
      Opened.push_back(&dialog);
      EXPECT_EQ(dialog.parentWidget(), &Window);
      dialog.show();
      if (Answer) Answer(dialog);
      return static_cast<int>(QDialog::Rejected);
    });
    PlugImportExportCommands(Window);
  }
  void TearDown() override {
    Window.CloseAllMDIChilds();
    SetModalRunner(PreviousRunner);
    MessageBox::SetPresenter(PreviousPresenter);
    SpaceFixture::TearDown();
  }

  testing::SettingsFolders Folders;
  TSettings Settings{nullptr, Folders.Location()};
  TMainForm Window{Settings};
  std::function<void(QDialog&)> Answer;
  std::vector<QDialog*> Opened;
  std::vector<std::string> Boxes;
  MessageBoxPresenter PreviousPresenter;
  ModalRunner PreviousRunner;
};

TEST_F(ImportExportCommands, ImportFromTheDesktopOpensTheImportDialogThatAddsAProject) {
  TempFile file("plant-command.xml", testing::PlantFile());
  Window.AddChild(new DesktopChild);
  ASSERT_TRUE(Window.actImport->isEnabled());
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
  frame->Load();
  Window.AddChild(new ProjectChild(testing::appseed::FrameProject));
  ASSERT_TRUE(Window.actExport->isEnabled());
  TempFile file("frame-command.xml");
  Answer = [&](QDialog& dialog) {
    auto* exporter = dynamic_cast<TfrmExport*>(&dialog);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(exporter->windowTitle().toStdString(), "Export project: 'Frame'");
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
  frame->Unload();
}

TEST_F(ImportExportCommands, AProjectWindowWhoseProjectLeftTheSpaceOpensNoExport) {
  Window.AddChild(new ProjectChild(987654));
  ASSERT_TRUE(Window.actExport->isEnabled());
  Window.actExport->trigger();
  EXPECT_TRUE(Opened.empty());
}

}  // namespace
}  // namespace zelqo
