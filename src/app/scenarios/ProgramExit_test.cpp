// Leaving the program through its windows: File > Exit or the main window's close button
// while project windows are open frees every window, data module and model before what it
// calls back (the sanitizers of the test build see any read of a freed object).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/ImportingOnly.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/OtherClient.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/testing/PlantFile.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/TMainForm.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using namespace testing;

struct ExitCase {
  const char* name;
  bool import;                // File > Import of a small plant first, opened from the list too
  std::vector<int64_t> open;  // demo projects opened from the desktop's list, in turn
  std::function<void()> leave;
};

class ProgramExit : public ::testing::TestWithParam<ExitCase>, protected DemoDesktop {
 protected:
  void SetUp() override {
    Program.Dialogs = planner::ImportingOnly(Plant.Path(), QStringLiteral("Plant"));
  }

  TempFile Plant{"exit-plant.xml", PlantFile()};
};

TEST_P(ProgramExit, WithProjectWindowsOpenEndsCleanly) {
  std::vector<int64_t> opened;
  const int code = Program.Run(Service->Url(), [&] {
    if (GetParam().import) {
      MainForm()->actImport->trigger();
      planner::Settle();
      const int64_t plant = planner::ListedProject(u"Plant");
      if (planner::OpenFromList(plant)) opened.push_back(plant);
    }
    for (int64_t project : GetParam().open)
      if (planner::OpenFromList(project)) opened.push_back(project);
    GetParam().leave();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(opened.size(), GetParam().open.size() + (GetParam().import ? 1 : 0));
  // Nothing was changed: nothing is asked (the import says it is done).
  for (const MessageBoxRequest& box : Program.Boxes)
    if (BoxText(box) != "Import completed ") ADD_FAILURE() << BoxText(box);
  EXPECT_EQ(MainForm(), nullptr);
}

const ExitCase ExitCases[] = {
    {"FileExitWithOneWindow", false, {100}, [] { MainForm()->actExit->trigger(); }},
    {"CloseButtonWithOneWindow", false, {200}, [] { MainForm()->close(); }},
    {"FileExitWithTwoWindows", false, {100, 200}, [] { MainForm()->actExit->trigger(); }},
    {"FileExitWithAnImportedProjectOpen", true, {}, [] { MainForm()->actExit->trigger(); }},
    {"CloseButtonWithAnImportedAndADemoProjectOpen", true, {100}, [] { MainForm()->close(); }},
};

// The project's window is open while the project is deleted from the desktop's list: the
// window closes and goes, and with it the project's data module, which the master let go.
TEST_F(ProgramExit, DeletingAProjectWhoseWindowIsOpenFreesBoth) {
  bool opened = false, closed = false, listed = true;
  const int code = Program.Run(Service->Url(), [&] {
    opened = planner::OpenFromList(100) != nullptr;
    TfrmProjectDesktop* list = planner::ProjectList();
    const int32_t row = planner::RowShowing(list->ProjectTreeControl, [](const Ref<IBaseInterface>& shown) {
      Ref<IProject> project = Query<IProject>(shown);
      return project && project->get_ID().ToInt64() == 100;
    });
    planner::ClickCell(list->ProjectTreeControl, row, u"Description");
    list->ActionList1Update();
    planner::Press(list->ToolBar1, list->acDeleteProject);
    closed = planner::ProjectWindow(100) == nullptr;
    listed = planner::ListedProject(u"Workshop extension") != 0;
    MainForm()->close();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(listed);
}

// File > Exit with an unsaved change, Cancel, then File > Exit again and Yes: the project is
// saved and the program ends, asking once each time; also when the change is still being typed
// into the task properties (not yet posted to the task).
struct ExitWithChangeCase {
  const char* name;
  // Types the project's new name, the window's summary task 301 current.
  std::function<void(TfrmDockableGantt*)> type;
};

class ProgramExitWithChange : public ::testing::TestWithParam<ExitWithChangeCase>, protected DemoDesktop {};

TEST_P(ProgramExitWithChange, CancelledThenConfirmedAsksOnceEachTimeAndSaves) {
  std::vector<std::string> askedAtCancel, asked;
  bool stillOpen = false;
  Program.BoxAnswer = DialogResult::Cancel;
  const int code = Program.Run(Service->Url(), [&] {
    TfrmDockableGantt* window = planner::OpenFromList(300);
    // The steps stop at the first that fails; the program ends either way.
    [&] {
      ASSERT_TRUE(window);
      // A save first: the module keeps the main window's progress handler from it.
      ASSERT_TRUE(planner::Type(window, 301, u"Description", QStringLiteral("Line design A"), 301));
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      GetParam().type(window);
      MainForm()->actExit->trigger();
      planner::Settle();
      for (const MessageBoxRequest& box : Program.Boxes) askedAtCancel.push_back(BoxText(box));
      stillOpen = planner::ProjectWindow(300) != nullptr;
    }();
    Program.BoxAnswer = DialogResult::Yes;
    MainForm()->actExit->trigger();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  for (const MessageBoxRequest& box : Program.Boxes) asked.push_back(BoxText(box));
  const std::string question = "Data has changed Data has changed, save changes?";
  EXPECT_EQ(askedAtCancel, std::vector<std::string>{question});
  EXPECT_TRUE(stillOpen) << "Cancel closed the window";
  EXPECT_EQ(asked, (std::vector<std::string>{question, question}));
  EXPECT_EQ(MainForm(), nullptr);
  OtherClient other(Service->Url());
  Ref<contract::Task> stored = other.Task(300, 301);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Line design B");
}

const ExitWithChangeCase ExitWithChangeCases[] = {
    {"TypedIntoTheGrid",
     [](TfrmDockableGantt* window) {
       ASSERT_TRUE(planner::Type(window, 301, u"Description", QStringLiteral("Line design B"), 301));
     }},
    {"TypedIntoTheTaskPropertiesName",
     [](TfrmDockableGantt* window) {
       ASSERT_TRUE(planner::Choose(window, 301));
       TfrmTaskProperties* pane = nullptr;
       for (TfrmTaskProperties* shown : MainForm()->findChildren<TfrmTaskProperties*>())
         if (shown->isVisible()) pane = shown;
       ASSERT_TRUE(pane);
       QTest::mouseClick(pane->DBEdit2, Qt::LeftButton);
       pane->DBEdit2->selectAll();
       planner::Keys(QStringLiteral("Line design B"));
       ASSERT_EQ(pane->DBEdit2->text().toStdString(), "Line design B");
     }},
};

INSTANTIATE_TEST_SUITE_P(Typed, ProgramExitWithChange, ::testing::ValuesIn(ExitWithChangeCases),
                         [](const ::testing::TestParamInfo<ExitWithChangeCase>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Ways, ProgramExit, ::testing::ValuesIn(ExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
