// What a project data module records of its model's changes without saving: a deletion
// that did not come from DeleteTask, a project property change inside a bracket, the
// defaults of a new task, and whether a task can start.
#include <gtest/gtest.h>

#include "app/modules/TdmMaster.h"
#include "app/testing/GanttFixture.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

namespace gantt = testing::gantt;
using GanttTasks = testing::GanttFixture;

// The list event is handed to the module directly, so no row leaves the table and the test sees
// only what the handler does to the change cache. Called on an empty cache first, the handler must
// leave DataChanged false.
TEST_F(GanttTasks, ADeletionThatDidNotComeFromDeleteTaskTakesBackTheLastRecord) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<IDataModel> table = module->ProjectDataModel->DataModel();
  ListChangedEventArgs deleted(ListChangedType::ItemDeleted, 0);
  module->ProjectDataModelTaskListChanged(nullptr, &deleted);  // empty cache: nothing to take
  EXPECT_FALSE(module->DataChanged());

  // Two different tasks are edited so that the Key of the surviving record tells which end of the
  // cache was cut.
  Edit(*module, TaskOf(*module, gantt::CutTask), u"Description", CObject(CString(u"x")));
  Edit(*module, TaskOf(*module, gantt::WeldTask), u"Description", CObject(CString(u"y")));
  ASSERT_EQ(module->ChangeCache()->Count(), 2);
  // The event's index 0 does not choose the record: of the records at 0 and 1, the one at 1 goes
  // and CutTask's stays.
  module->ProjectDataModelTaskListChanged(nullptr, &deleted);
  ASSERT_EQ(module->ChangeCache()->Count(), 1);
  auto* kept = dynamic_cast<TaskUpdate*>(AsDataUpdate(module->ChangeCache()->get_Item(0)));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Key().ToInt64(), gantt::CutTask);
}

TEST_F(GanttTasks, EndUpdateRecordsOnePropertyChangeOnce) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  // While the bracket is open DataChanged stays false, although the property was already set
  // twice; the record appears at EndUpdate, whose false argument lets the change be recorded.
  module->BeginUpdate();
  module->Project()->set_Description(u"Renamed");
  module->Project()->set_Description(u"Renamed again");
  EXPECT_FALSE(module->DataChanged());
  module->EndUpdate(false);
  ASSERT_EQ(module->ChangeCache()->Count(), 1);
  auto* record = dynamic_cast<ProjectUpdate*>(AsDataUpdate(module->ChangeCache()->get_Item(0)));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->get_ProjectData().Description.ToUtf8(), "Frame");  // the data before the change
}

TEST_F(GanttTasks, ANewTaskTakesItsDefaultsFromTheClockAndTheProjectWindow) {
  // The time of 15:20 is there to show that the default Start drops the time of day: the task
  // begins at midnight of 4 March.
  FixedClock clock(CDateTime::Create(2026, 3, 4, 15, 20, 0, 0), CTimeSpan());
  ScopedClock installed(clock);
  Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(Master->Application());  // an empty window
  // Reading the next ID also uses it up, and IDs count downwards: if this call gives -5, the new
  // task must get -6. Nothing else may draw an ID between here and the adding event.
  const int64_t expectedID = TdmMaster::NextObjectID() - 1;
  AddingNewEventArgs e;
  module->ProjectDataModelAddingNewTask(nullptr, &e);
  Ref<ITask> task = Query<ITask>(e.GetNewObject().ToInterface());
  ASSERT_TRUE(task);
  EXPECT_EQ(task->get_ID().ToInt64(), expectedID);
  EXPECT_EQ(task->get_Duration(), CTimeSpan(CTimeSpan::TicksPerDay));
  EXPECT_EQ(task->get_Start(), CDateTime::Create(2026, 3, 4, 0, 0, 0, 0));
  EXPECT_EQ(task->get_Stop(), CDateTime::Create(2026, 3, 5, 0, 0, 0, 0));
  EXPECT_EQ(task->get_Priority(), 500);
  EXPECT_EQ(task->get_Status(), StatusCode(StatusCode::Scheduling));

  Ref<TGanttDataModule> loaded = Loaded(gantt::FrameProject);
  AddingNewEventArgs inWindow;
  loaded->ProjectDataModelAddingNewTask(nullptr, &inWindow);
  // The fixed clock still says 4 March, so a Start of 2 March can only come from the loaded
  // project.
  EXPECT_EQ(Query<ITask>(inWindow.GetNewObject().ToInterface())->get_Start(), CDateTime::Create(2026, 3, 2, 0, 0, 0, 0));
}

TEST_F(GanttTasks, ATaskCanStartOnlyWhenThePredecessorsOfItAndItsAncestorsAreCompleted) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<ITask> cut = TaskOf(*module, gantt::CutTask), weld = TaskOf(*module, gantt::WeldTask);
  EXPECT_TRUE(module->TaskCanStart(cut));
  EXPECT_FALSE(module->TaskCanStart(weld));
  // Only the status of cut changes between the two checks of weld, so the answer follows the
  // predecessor's current status and not one remembered from the first call.
  cut->set_Status(StatusCode(StatusCode::Completed));
  EXPECT_TRUE(module->TaskCanStart(weld));
}

}  // namespace
}  // namespace zelqo
