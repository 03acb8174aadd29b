// Closing a project window asks "Data has changed, save changes?" only after a real change:
// a project just imported and opened from the desktop's list, looked at and closed, asks
// nothing; one whose task the planner moved asks, and No leaves the service as it was.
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
#include "app/testing/PlantFile.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/main/TMainForm.h"
#include "projectmodel/testing/TempFile.h"

namespace zelqo {
namespace {

using namespace testing;

// The tasks' names of the project's window, in the tree's order.
std::vector<std::string> TaskNames(TfrmDockableGantt* window) {
  std::vector<std::string> names;
  Ref<ITaskList> tasks = window->get_GanttData()->Project()->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) names.push_back(tasks->get_Item_task(i)->get_Description().ToUtf8());
  return names;
}

struct CloseCase {
  const char* name;
  std::function<void(TfrmDockableGantt*)> change;  // what the planner does before closing
  std::vector<std::string> asked;                  // the boxes shown at closing
};

class CloseQuestion : public ::testing::TestWithParam<CloseCase>, protected DemoDesktop {
 protected:
  void SetUp() override {
    Program.BoxAnswer = DialogResult::No;
    Program.Dialogs = planner::ImportingOnly(Plant.Path(), QStringLiteral("Plant"));
  }

  TempFile Plant{"close-plant.xml", PlantFile()};
};

TEST_P(CloseQuestion, OfAJustImportedProject) {
  const std::vector<std::string> imported = {"Set up press", "Change tools", "First run"};
  std::vector<std::string> shown, reopened;
  size_t boxesBeforeClosing = 0;
  const int code = Program.Run(Service->Url(), [&] {
    MainForm()->actImport->trigger();
    planner::Settle();
    const int64_t plant = planner::ListedProject(u"Plant");
    TfrmDockableGantt* window = planner::OpenFromList(plant);
    ASSERT_TRUE(window);
    shown = TaskNames(window);
    GetParam().change(window);
    boxesBeforeClosing = Program.Boxes.size();
    planner::CloseProjectWindow(plant);
    // What the service holds, as the next opening shows it.
    if (TfrmDockableGantt* again = planner::OpenFromList(plant)) reopened = TaskNames(again);
    planner::CloseProjectWindow(plant);
    MainForm()->close();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  EXPECT_EQ(shown, imported);
  std::vector<std::string> asked;
  for (size_t i = boxesBeforeClosing; i < Program.Boxes.size(); ++i) asked.push_back(BoxText(Program.Boxes[i]));
  EXPECT_EQ(asked, GetParam().asked);
  EXPECT_EQ(reopened, imported);
}

const CloseCase CloseCases[] = {
    {"Untouched", [](TfrmDockableGantt*) {}, {}},
    {"ATaskMovedDown",
     [](TfrmDockableGantt* window) {
       planner::ClickCell(window->TreeControl, 0, u"Description");
       window->UpdateActions();
       planner::Press(window->ToolBar2, window->acMoveDown);
       EXPECT_EQ(TaskNames(window), (std::vector<std::string>{"Change tools", "Set up press", "First run"}));
     },
     {"Data has changed Data has changed, save changes?"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, CloseQuestion, ::testing::ValuesIn(CloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelqo
