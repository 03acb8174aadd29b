// The task properties window's three grids on the demo project: what their cells show, what
// they parse and which edits they refuse.
#include <gtest/gtest.h>

#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "grid/TTreeControl.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/TimeIntervalList.h"
#include "projectmodel/TimeIntervalObjects.h"
#include "scheduler/isa95/S95ScheduledInterval.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;

CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

class TaskGridsTest : public testing::TaskWindowFixture {
 protected:
  static Ref<ITreeCell> Cell(TTreeControl* grid, int32_t row, int32_t column) {
    Ref<ITreeRowList> view = grid->get_View();
    if (!view || row >= view->Count()) return nullptr;
    return view->get_Row(row)->get_Cells()->get_Item_cell(column);
  }
  static std::string Shown(TTreeControl* grid, int32_t row, int32_t column) {
    Ref<ITreeCell> cell = Cell(grid, row, column);
    if (!cell) return "<no cell>";
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.IsNull() ? "" : result.ToString().ToUtf8();
  }
  // Parses text in the cell; false when the window refuses it.
  bool Parse(TTreeControl* grid, int32_t row, int32_t column, const char16_t* text, CObject& value) {
    Ref<ITreeCell> cell = Cell(grid, row, column);
    CellParsingEventArgs e(cell, cell->get_Content()->get_Item_content(0), CObject(CString(text)));
    if (grid == Window->ResourceRequirements) Window->ResourceRequirementsCellParsing(nullptr, &e);
    else Window->TaskPredecessorsCellParsing(nullptr, &e);
    value = e.get_Value();
    return e.get_DataIsValid();
  }
  StartEditEventArgs StartEdit(TTreeControl* grid, int32_t row, int32_t column) {
    Ref<ITreeCell> cell = Cell(grid, row, column);
    StartEditEventArgs e(cell, cell->get_Row()->get_DataItem(), cell->get_Content()->get_Item_content(0));
    if (grid == Window->ResourceRequirements) Window->ResourceRequirementsEditStart(nullptr, &e);
    else Window->TaskPredecessorsEditStart(nullptr, &e);
    return e;
  }
  static void Refresh(TTreeControl* grid) {
    grid->grab();
  }
};

TEST_F(TaskGridsTest, RequirementsShowTheirKindAndDurations) {
  Open();
  Choose(demo::WeldFrame);
  Refresh(Window->ResourceRequirements);
  EXPECT_EQ(Shown(Window->ResourceRequirements, 0, 0), "C");
  EXPECT_EQ(Shown(Window->ResourceRequirements, 0, 2), Module->FormatDuration(Hours(12)).ToUtf8());
  EXPECT_EQ(Shown(Window->ResourceRequirements, 0, 3), "1");
  Choose(demo::CutSteel);
  Refresh(Window->ResourceRequirements);
  EXPECT_EQ(Shown(Window->ResourceRequirements, 0, 0), "R");
  EXPECT_EQ(Shown(Window->ResourceRequirements, 0, 1), "Saw 1");
}

TEST_F(TaskGridsTest, RequirementDurationsParseInWorkingDays) {
  Open();
  Choose(demo::WeldFrame);
  Refresh(Window->ResourceRequirements);
  CObject value;
  ASSERT_TRUE(Parse(Window->ResourceRequirements, 0, 2, u"2.00:00:00", value));
  EXPECT_EQ(CTimeSpan::FromCObject(value), Hours(16));
  ASSERT_TRUE(Parse(Window->ResourceRequirements, 0, 4, u"1.00:00:00", value));
  EXPECT_EQ(CTimeSpan::FromCObject(value), Hours(8));
  EXPECT_FALSE(Parse(Window->ResourceRequirements, 0, 2, u"abc", value));
}

TEST_F(TaskGridsTest, WorkRemainingIsEditableOnlyOnceTheTaskIsStarted) {
  Open();
  Choose(demo::WeldFrame);
  Refresh(Window->ResourceRequirements);
  TaskOf(demo::WeldFrame)->set_Status(StatusCode(StatusCode::Paused));
  EXPECT_FALSE(StartEdit(Window->ResourceRequirements, 0, 4).AllowEditing);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "Work remaining can only be updated when a task is actually started");
  TaskOf(demo::WeldFrame)->set_Status(StatusCode(StatusCode::Started));
  EXPECT_TRUE(StartEdit(Window->ResourceRequirements, 0, 4).AllowEditing);
  EXPECT_EQ(Boxes.size(), 1u);
  // Other columns are no concern of the rule.
  TaskOf(demo::WeldFrame)->set_Status(StatusCode(StatusCode::Paused));
  EXPECT_TRUE(StartEdit(Window->ResourceRequirements, 0, 3).AllowEditing);
}

TEST_F(TaskGridsTest, EditingARequirementEditsACloneThatTakesTheOriginalsPlace) {
  Open();
  Choose(demo::WeldFrame);
  Refresh(Window->ResourceRequirements);
  Ref<IResourceRequirementList> list = TaskOf(demo::WeldFrame)->get_ResourceRequirements();
  Ref<IResourceRequirement> original = list->get_Item_requirement(0);
  Window->ResourceRequirements->set_Current(0);
  ASSERT_TRUE(Window->ResourceRequirements->BeginEdit());
  Window->ResourceRequirements->EndEdit();
  ASSERT_EQ(list->Count(), 1);
  Ref<IResourceRequirement> now = list->get_Item_requirement(0);
  EXPECT_NE(now.get(), original.get());
  EXPECT_EQ(now->get_ID().ToInt64(), original->get_ID().ToInt64());
  // The demo's welder requirement asks for Certificate "EN 287": the copy keeps it.
  Ref<IS95ResourceRequirementPropertyList> conditions =
      Query<IS95ResourceRequirementByClass>(now)->get_RequirementProperties();
  ASSERT_EQ(conditions->Count(), 1);
  EXPECT_EQ(conditions->get_Item_property(0)->get_Value().ToString().ToUtf8(), "EN 287");
}

TEST_F(TaskGridsTest, PredecessorsShowTheIDAndTheRelationText) {
  Open();
  Choose(demo::WeldFrame);
  Ref<ITaskDependency> link = TaskOf(demo::WeldFrame)->get_Predecessors()->get_Item_dependency(0);
  link->set_Relation(DependencyType::FromInteger(2));
  Choose(demo::CutSteel);
  Choose(demo::WeldFrame);
  Refresh(Window->TaskPredecessors);
  EXPECT_EQ(Shown(Window->TaskPredecessors, 0, 0), std::to_string(demo::CutSteel));
  EXPECT_EQ(Shown(Window->TaskPredecessors, 0, 2), "Start -> Start");
}

TEST_F(TaskGridsTest, RelationsParseOnlyTheirFullText) {
  Open();
  Choose(demo::WeldFrame);
  Refresh(Window->TaskPredecessors);
  CObject value;
  ASSERT_TRUE(Parse(Window->TaskPredecessors, 0, 2, u"Finish -> Finish", value));
  EXPECT_EQ(value.ToInteger(), 3);
  EXPECT_FALSE(Parse(Window->TaskPredecessors, 0, 2, u"abc", value));
  StartEditEventArgs relation = StartEdit(Window->TaskPredecessors, 0, 2);
  ASSERT_TRUE(relation.PickList);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < relation.PickList->Count(); ++i) texts.push_back(relation.PickList->get_Item(i).ToString().ToUtf8());
  EXPECT_EQ(texts, (std::vector<std::string>{"Finish -> Finish", "Finish -> Start", "Start -> Finish", "Start -> Start"}));
  EXPECT_FALSE(StartEdit(Window->TaskPredecessors, 0, 1).AllowEditing);
}

TEST_F(TaskGridsTest, IntervalsShowStartStopAndTheResourceOnlyOfAnIsa95Interval) {
  Open();
  Ref<ITask> task = TaskOf(demo::WeldFrame);
  const TimeInterval first =
      TimeInterval::Create(CDateTime::Create(2040, 1, 3, 8, 0, 0, 0), CDateTime::Create(2040, 1, 3, 12, 0, 0, 0));
  const TimeInterval second =
      TimeInterval::Create(CDateTime::Create(2040, 1, 3, 13, 0, 0, 0), CDateTime::Create(2040, 1, 3, 17, 0, 0, 0));
  Ref<TScheduledIntervalList> intervals = MakeRef<TScheduledIntervalList>();
  intervals->Add(CObject(Ref<IScheduledInterval>(MakeRef<TScheduledInterval>(first))));
  intervals->Add(CObject(Ref<IScheduledInterval>(
      MakeRef<TS95ScheduledInterval>(task->get_ResourceRequirements()->get_Item_requirement(0), second))));
  // The project keeps each task's intervals; they are set through its task table.
  Module->ProjectDataModel->DataModel()->SetPropertyValue(CString(u"ScheduledIntervals"), task->get_Row().get(),
                                                         CObject(Ref<IScheduledIntervalList>(intervals)));
  Choose(demo::WeldFrame);
  Refresh(Window->ScheduledIntervals);
  EXPECT_EQ(Shown(Window->ScheduledIntervals, 0, 0), first.Start().ToString().ToUtf8());
  EXPECT_EQ(Shown(Window->ScheduledIntervals, 0, 1), first.Stop().ToString().ToUtf8());
  EXPECT_EQ(Shown(Window->ScheduledIntervals, 0, 2), "");
  EXPECT_EQ(Shown(Window->ScheduledIntervals, 1, 2),
            task->get_ResourceRequirements()->get_Item_requirement(0)->ToString().ToUtf8());
}

}  // namespace
}  // namespace zelqo
