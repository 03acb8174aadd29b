// A planner's day through the real program and the real local service: log in, open each
// demo project from the desktop's list, rename tasks, change a duration, add a relation in
// the predecessor editor and a resource in the requirement editor, save, reschedule, save,
// close; then a fresh client logs in and finds every change as the windows showed it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/DemoService.h"
#include "app/windows/CCSchedulerDialog.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/project/testing/RowLines.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/testing/ProjectSnapshot.h"

namespace zelqo {
namespace {

using namespace testing;

// The demo space (demo/seed.xml).
constexpr int64_t WorkshopExtension = 100, CutSteel = 101, WeldFrame = 102;
constexpr int64_t OfficeMove = 200;
constexpr int64_t NewLineDesign = 300, LineDesign = 301, LayoutDrawings = 302, WeldPrototype = 303,
                  SawTestPieces = 304, DesignReview = 305;

TfrmTaskProperties* PropertiesOf(TfrmDockableGantt* window) {
  return window->PropertyWindow() ? dynamic_cast<TfrmTaskProperties*>(window->PropertyWindow()->Widget()) : nullptr;
}

// The predecessor editor, opened from the task properties' "Predecessors" page: the row of
// the task clicked in its list and ">>" pressed.
void AddPredecessorInEditor(TfrmDockableGantt* window, int64_t predecessor) {
  TfrmTaskProperties* properties = PropertiesOf(window);
  ASSERT_TRUE(properties);
  properties->pcTaskDetail->setCurrentWidget(properties->tsTaskPredecessors);
  planner::Settle();
  QTest::mouseClick(properties->Button2, Qt::LeftButton);
  planner::Settle();
  TfrmTaskPredecessorEditor* editor = TaskPredecessorEditor();
  ASSERT_TRUE(editor && editor->isVisible());
  ASSERT_TRUE(planner::ClickCell(editor->PredecessorSelectionList,
                                 planner::RowOfTask(editor->PredecessorSelectionList, predecessor)));
  editor->UpdateActions();
  ASSERT_TRUE(editor->btnAdd->isEnabled());
  QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
  planner::Settle();
  QTest::mouseClick(editor->btnClose, Qt::LeftButton);
  planner::Settle();
}

// The requirement editor, opened from the task properties' "Resource requirements" page:
// the resource clicked in the list of resources and ">>" pressed.
void AddResourceInEditor(TfrmDockableGantt* window, const char* resourceName) {
  TfrmTaskProperties* properties = PropertiesOf(window);
  ASSERT_TRUE(properties);
  properties->pcTaskDetail->setCurrentWidget(properties->tsResourceRequirements);
  planner::Settle();
  QTest::mouseClick(properties->Button1, Qt::LeftButton);
  planner::Settle();
  TfrmTaskResourceRequirementEditor* editor = properties->ResourceRequirementsEditor();
  ASSERT_TRUE(editor && editor->isVisible());
  const int32_t row = planner::RowShowing(editor->ResourceSelectionTree, [&](const Ref<IBaseInterface>& shown) {
    Ref<IResource> resource = Query<IResource>(shown);
    return resource && resource->get_Description().ToUtf8() == resourceName;
  });
  ASSERT_TRUE(planner::ClickCell(editor->ResourceSelectionTree, row)) << resourceName;
  ASSERT_TRUE(editor->btnAdd->isEnabled());
  QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
  planner::Settle();
  editor->close();
  planner::Settle();
}

// The tree's and the chart's rows at the same places, after a paint.
void ExpectRowsLinedUp(TfrmDockableGantt* window, const char* when) {
  window->grab();
  planner::Settle();
  const std::vector<std::string> rows = RowLines(window);
  EXPECT_FALSE(rows.empty()) << when;
  EXPECT_EQ(rows, LinedUp(rows)) << when;
}

class PlannerDay : public ::testing::Test, protected DemoDesktop {
 protected:
  void SetUp() override {
    // The critical chain run of New line design: Run pressed.
    Program.Dialogs = [](QDialog& dialog) {
      auto* run = dynamic_cast<TfrmRunCCScheduler*>(&dialog);
      if (run == nullptr) {
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return static_cast<int>(QDialog::Rejected);
      }
      QTest::mouseClick(run->Button1, Qt::LeftButton);
      return run->result();
    };
  }
};

TEST_F(PlannerDay, EveryChangeMadeThroughTheWindowsIsThereForAFreshClient) {
  // What the windows showed of each project just before it closed.
  std::map<int64_t, std::vector<std::string>> shown;
  CDateTime rescheduledStart;
  const int code = Program.Run(Service->Url(), [&] {
    // Workshop extension: a task renamed, saved, closed.
    TfrmDockableGantt* workshop = planner::OpenFromList(WorkshopExtension);
    ASSERT_TRUE(workshop);
    ExpectRowsLinedUp(workshop, "Workshop extension opened");
    EXPECT_TRUE(planner::Type(workshop, CutSteel, u"Description", QStringLiteral("Cut steel beams"), WeldFrame));
    ASSERT_EQ(planner::TaskOf(workshop, CutSteel)->get_Description().ToUtf8(), "Cut steel beams");
    EXPECT_TRUE(planner::Press(workshop->ToolBar1, workshop->acSaveChanges));
    shown[WorkshopExtension] = ProjectSnapshot(workshop->get_GanttData()->Project());
    planner::CloseProjectWindow(WorkshopExtension);

    // Office move (started): looked at, closed.
    TfrmDockableGantt* office = planner::OpenFromList(OfficeMove);
    ASSERT_TRUE(office);
    ExpectRowsLinedUp(office, "Office move opened");
    shown[OfficeMove] = ProjectSnapshot(office->get_GanttData()->Project());
    planner::CloseProjectWindow(OfficeMove);

    // New line design (scheduling): its summary expanded; a rename, a new duration, a relation
    // added in the predecessor editor, a resource in the requirement editor; saved,
    // rescheduled, saved.
    TfrmDockableGantt* line = planner::OpenFromList(NewLineDesign);
    ASSERT_TRUE(line);
    ASSERT_TRUE(planner::Choose(line, LineDesign));
    line->UpdateActions();
    EXPECT_TRUE(planner::Press(line->ToolBar2, line->acExpandTask));
    ExpectRowsLinedUp(line, "New line design expanded");
    EXPECT_TRUE(planner::Type(line, LayoutDrawings, u"Description", QStringLiteral("Layout and drawings"), DesignReview));
    EXPECT_TRUE(planner::Type(line, DesignReview, u"Duration", QStringLiteral("2.00:00:00"), LayoutDrawings));
    ASSERT_TRUE(planner::Choose(line, SawTestPieces));
    AddPredecessorInEditor(line, WeldPrototype);
    ASSERT_TRUE(planner::Choose(line, DesignReview));
    AddResourceInEditor(line, "Ann");
    EXPECT_TRUE(planner::Press(line->ToolBar1, line->acSaveChanges));
    EXPECT_FALSE(line->get_GanttData()->DataChanged());
    QTest::mouseClick(line->btnReschedule, Qt::LeftButton);
    planner::Settle();
    EXPECT_TRUE(line->ProjectHasBeenScheduled);
    EXPECT_FALSE(line->MessageWindow() && line->MessageWindow()->isVisible()) << "the run left messages";
    ExpectRowsLinedUp(line, "New line design rescheduled");
    rescheduledStart = planner::TaskOf(line, DesignReview)->get_Start();
    EXPECT_TRUE(planner::Press(line->ToolBar1, line->acSaveChanges));
    EXPECT_FALSE(line->get_GanttData()->DataChanged());
    shown[NewLineDesign] = ProjectSnapshot(line->get_GanttData()->Project());
    planner::CloseProjectWindow(NewLineDesign);

    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(Program.UserRan);
  for (const MessageBoxRequest& box : Program.Boxes) ADD_FAILURE() << "box: " << BoxText(box);
  ASSERT_EQ(shown.size(), 3u);

  // A fresh client: every project as the window showed it.
  for (const auto& [projectId, lines] : shown) {
    std::vector<std::string> stored;
    ReadProject(Service->Url(), projectId, [&](const Ref<IProject>& project) { stored = ProjectSnapshot(project); });
    EXPECT_EQ(stored, lines) << "project " << projectId;
  }
  // And the changes themselves, in case a window showed what it had not made.
  std::map<std::string, Ref<ITask>> workshop = ReadProjectTasks(Service->Url(), WorkshopExtension);
  EXPECT_TRUE(workshop.count("Cut steel beams"));
  ReadProject(Service->Url(), NewLineDesign, [&](const Ref<IProject>& project) {
    std::map<std::string, Ref<ITask>> line;
    Ref<ITaskList> tasks = project->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i) line[tasks->get_Item_task(i)->get_Description().ToUtf8()] = tasks->get_Item_task(i);
    ASSERT_TRUE(line.count("Layout and drawings"));
    ASSERT_TRUE(line.count("Design review"));
    ASSERT_TRUE(line.count("Saw test pieces"));
    // The critical chain run's buffer went with the second save.
    EXPECT_TRUE(line.count("Project buffer"));
    EXPECT_EQ(line.at("Design review")->get_Duration(), CTimeSpan(int64_t{16} * CTimeSpan::TicksPerHour));
    EXPECT_NE(rescheduledStart, CDateTime::MinValue());
    EXPECT_EQ(line.at("Design review")->get_Start(), rescheduledStart);
    Ref<IResourceRequirementList> needs = line.at("Design review")->get_ResourceRequirements();
    ASSERT_EQ(needs->Count(), 1);
    ASSERT_TRUE(needs->get_Item_requirement(0)->get_Resource());
    EXPECT_EQ(needs->get_Item_requirement(0)->get_Resource()->get_Description().ToUtf8(), "Ann");
    Ref<ITaskDependencyList> predecessors = line.at("Saw test pieces")->get_Predecessors();
    std::vector<std::string> names;
    for (int32_t i = 0; i < predecessors->Count(); ++i)
      names.push_back(
          Query<ITask>(predecessors->get_Item_dependency(i)->get_PredecessorID().ToInterface())->get_Description().ToUtf8());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Layout and drawings", "Weld prototype"}));
  });
}

}  // namespace
}  // namespace zelqo
