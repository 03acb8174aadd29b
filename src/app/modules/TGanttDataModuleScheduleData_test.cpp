// SaveScheduleData: which entries of a schedule reach the tasks, which values each writes
// by the project's status, the records it appends and the progress it reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/testing/GanttFixture.h"
#include "framework/collections/IDictionary.h"
#include "projectmodel/IntervalInterfaces.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {
namespace {

using testing::GanttFixture;
namespace gantt = testing::gantt;

CDateTime March(int32_t day, int32_t hour) { return CDateTime::Create(2026, 3, day, hour, 0, 0, 0); }
// Cuts a date to the minute, so dates that differ only in seconds compare as equal text.
std::string Text(const CDateTime& date) { return date.ToString(u"yyyy-MM-dd HH:mm").ToUtf8(); }

// No engine runs in these tests. Each one fills Schedule by hand through Place and passes it to
// SaveScheduleData, so a failure points at the write-back and not at the placing of tasks.
class GanttScheduleData : public GanttFixture {
 protected:
  void SetUp() override {
    GanttFixture::SetUp();
    Module = Loaded(gantt::FrameProject);
    // The scheduler is a temporary that goes at the end of this statement; Schedule keeps its own
    // reference to the dictionary.
    Schedule = MakeRef<TScheduler>()->get_ScheduleData();
  }
  // An entry placing the task at [start, stop).
  Ref<ITaskScheduleInformation> Place(const Ref<ITask>& task, const CDateTime& start, const CDateTime& stop) {
    Ref<ITaskScheduleInformation> information = MakeRef<TTaskScheduleInformation>(CObject(task));
    // SaveScheduleData passes over an entry without ScheduleResult_OK or with Constraint_Ignore.
    // Place sets both so that the entry is written, and a test wanting otherwise changes the
    // returned entry, which is the one the dictionary holds.
    information->set_Flags(ScheduleResult(ScheduleResult_OK));
    information->set_Constraint(Constraint(Constraint_ASAP));
    information->set_Status(task->get_Status());
    // A type differing from the task's would by itself count as a change and force a full write,
    // hiding what the dates alone decide.
    information->set_TaskType(task->get_TaskType());
    information->set_MakeSpan(TimeInterval::Create(start, stop));
    Schedule->set_Item_information(task, information);
    return information;
  }
  // Edits made in here leave no records in the change cache, so the counts the tests check come
  // from SaveScheduleData alone.
  void Quietly(const std::function<void()>& change) {
    Module->BeginUpdate();
    change();
    Module->EndUpdate(true);
  }
  Ref<ITask> Cut() { return TaskOf(*Module, gantt::CutTask); }
  Ref<ITask> Weld() { return TaskOf(*Module, gantt::WeldTask); }
  CObject IntervalsOf(const Ref<ITask>& task) {
    return Module->ProjectDataModel->DataModel()->GetPropertyValue(u"ScheduledIntervals", task->get_Row().get());
  }

  Ref<TGanttDataModule> Module;
  Ref<ITaskScheduleInformationDictionary> Schedule;
};

TEST_F(GanttScheduleData, ASchedulingProjectAlreadyInPlaceGetsOnlyItsIntervals) {
  // The make span equals the planned dates, so nothing counts as changed: the intervals are set
  // without a row edit, and no record follows even though saveUpdates is true.
  Ref<ITaskScheduleInformation> cut = Place(Cut(), Cut()->get_Start(), Cut()->get_Stop());
  Ref<ITaskScheduleInformation> weld = Place(Weld(), Weld()->get_Start(), Weld()->get_Stop());
  Module->SaveScheduleData(Schedule, true, false);
  EXPECT_FALSE(Module->DataChanged());
  EXPECT_TRUE(IntervalsOf(Cut()) == CObject(cut->get_ScheduledIntervals()));
  EXPECT_TRUE(IntervalsOf(Weld()) == CObject(weld->get_ScheduledIntervals()));
}

TEST_F(GanttScheduleData, ASchedulingProjectTakesPlannedDatesAndClearsActualOnes) {
  // Gives the clearing something to clear. While scheduling, only Start and Stop are compared, so
  // it is the new planned dates below that trigger the write.
  Quietly([&] { Cut()->set_ActualStart(March(2, 9)); });
  Place(Cut(), March(3, 8), March(3, 17));
  Module->SaveScheduleData(Schedule, true, false);
  EXPECT_EQ(Text(Cut()->get_Start()), "2026-03-03 08:00");
  EXPECT_EQ(Text(Cut()->get_Stop()), "2026-03-03 17:00");
  EXPECT_EQ(Cut()->get_ActualStart(), CDateTime::MinValue());
  // One record per task, appended after its row edit ends, however many properties that edit set.
  ASSERT_EQ(Module->ChangeCache()->Count(), 1);
  auto* record = dynamic_cast<TaskUpdate*>(AsDataUpdate(Module->ChangeCache()->get_Item(0)));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Key().ToInt64(), gantt::CutTask);
  EXPECT_EQ(record->get_ChangedType(), ListChangedType(ListChangedType::ItemChanged));
}

TEST_F(GanttScheduleData, AReleasedProjectWritesActualDatesByTheTasksState) {
  Quietly([&] {
    Module->Project()->set_Status(StatusCode(StatusCode::Released));
    Cut()->set_ActualStart(March(2, 8));
    Cut()->set_ActualStop(March(2, 17));
    // A task without Start in a project that is not scheduling takes the branch that writes all
    // four dates.
    Weld()->set_Start(CDateTime::MinValue());
  });
  Ref<ITaskScheduleInformation> started = Place(Cut(), March(2, 10), March(3, 12));
  // The write-back reads the status from the entry, not from the task. The span starts at 10:00,
  // yet the actual start must stay at 08:00.
  started->set_Status(StatusCode(StatusCode::Started));
  Place(Weld(), March(4, 8), March(4, 17));
  Ref<ITask> paint = TaskOf(*Module, gantt::PaintTask);
  const std::string paintStart = Text(paint->get_Start());
  Place(paint, March(5, 13), March(5, 17));
  Module->SaveScheduleData(Schedule, true, false);

  // Started: only the actual stop moves.
  EXPECT_EQ(Text(Cut()->get_ActualStart()), "2026-03-02 08:00");
  EXPECT_EQ(Text(Cut()->get_ActualStop()), "2026-03-03 12:00");
  EXPECT_EQ(Text(Cut()->get_Start()), "2026-03-02 08:00");
  // Without a start: every date, for that task alone.
  EXPECT_EQ(Text(Weld()->get_Start()), "2026-03-04 08:00");
  EXPECT_EQ(Text(Weld()->get_ActualStart()), "2026-03-04 08:00");
  EXPECT_EQ(Text(Weld()->get_Stop()), "2026-03-04 17:00");
  EXPECT_EQ(Text(Weld()->get_ActualStop()), "2026-03-04 17:00");
  // Any later task keeps its plan and gets actual dates only.
  EXPECT_EQ(Text(paint->get_Start()), paintStart);
  EXPECT_EQ(Text(paint->get_ActualStart()), "2026-03-05 13:00");
  // One record for each of the three entries; the quiet setup above adds none.
  EXPECT_EQ(Module->ChangeCache()->Count(), 3);
}

TEST_F(GanttScheduleData, EntriesThatMustNotBeWrittenAreSkipped) {
  const std::string cutStart = Text(Cut()->get_Start()), weldStart = Text(Weld()->get_Start());
  // Three reasons to skip, one per entry: an ignored constraint, a failed result and a task of
  // another project. March 9 makes a wrongly written date show up.
  Place(Cut(), March(9, 8), March(9, 17))->set_Constraint(Constraint(Constraint_Ignore));
  Place(Weld(), March(9, 8), March(9, 17))->set_Flags(ScheduleResult(ScheduleResult_Failed));
  Ref<TGanttDataModule> other = Loaded(gantt::DirectionProject);
  Ref<ITask> foreign = TaskOf(*other, 401);
  Place(foreign, March(9, 8), March(9, 12));
  const std::string foreignStart = Text(foreign->get_Start());
  Module->SaveScheduleData(Schedule, true, false);
  EXPECT_EQ(Text(Cut()->get_Start()), cutStart);
  EXPECT_EQ(Text(Weld()->get_Start()), weldStart);
  EXPECT_EQ(Text(foreign->get_Start()), foreignStart);
  EXPECT_FALSE(Module->DataChanged());
  EXPECT_FALSE(other->DataChanged());
}

// The dates are written back as part of the reschedule: scheduling, not saving.
TEST_F(GanttScheduleData, ProgressComesAtEveryTenthEntryInTheSchedulingPhase) {
  struct Progress {
    std::vector<std::vector<int32_t>> calls;
    void Report(TObject*, ScheduleProgressEventArgs* e) { calls.push_back({e->Phase(), e->Position(), e->MaxPos()}); }
  } progress;
  Module->set_OnProgress(ScheduleProgressEventHandler::Of<&Progress::Report>(&progress));
  Ref<IDataModel> table = Module->ProjectDataModel->DataModel();
  Module->BeginUpdate();
  // Three reports need 21 to 30 written entries, as position 20 is reported only when a further
  // entry follows the twentieth. Tasks with children get no entry, so 25 tasks leave some room.
  while (Module->Project()->get_Tasks()->Count() < 25) {
    Ref<IDataRow> row = table->AddNew(nullptr, InsertPosition(2));
    table->EndEdit(row.get());
  }
  Module->EndUpdate(true);
  Ref<ITaskList> tasks = Module->Project()->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    Ref<ITask> task = tasks->get_Item_task(i);
    if (!task->HasChildren()) Place(task, March(10, 8), March(10, 9));
  }
  const int32_t count = Schedule->Count();
  Module->SaveScheduleData(Schedule, false, false);
  EXPECT_FALSE(Module->DataChanged());  // no records asked for
  // The report comes before an entry is handled, whenever the number written so far divides by
  // ten: 0, 10, 20. No closing report at count follows. Skipped entries do not advance the
  // position, so one met at a multiple of ten would repeat that report.
  EXPECT_EQ(progress.calls, (std::vector<std::vector<int32_t>>{{1, 0, count}, {1, 10, count}, {1, 20, count}}));
}

}  // namespace
}  // namespace zelqo
