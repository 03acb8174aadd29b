// Rescheduling a project through its data module: the engine the project's ScheduleEngine
// names, the critical-chain dialog loop through the shell, and the write-back of a schedule
// into the tasks with its records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/testing/GanttFixture.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

using testing::Buffers;
using testing::FakeShellScope;
using testing::GanttFixture;
namespace gantt = testing::gantt;

std::string Text(const CDateTime& date) { return date.ToString(u"yyyy-MM-dd HH:mm").ToUtf8(); }

class GanttSchedule : public GanttFixture {
 protected:
  // The engine, and a run window that is the project's own window.
  static void SetEngine(TGanttDataModule& module, int32_t engine) {
    module.BeginUpdate();
    module.Project()->set_ScheduleEngine(ScheduleEngine(engine));
    Ref<IExtendedProjectDataModel> settings = Query<IExtendedProjectDataModel>(module.Project());
    settings->set_StartDateType(2);
    settings->set_EndDateType(1);
    module.EndUpdate(true);
  }
  static int32_t CountOfType(TGanttDataModule& module, int32_t type) {
    Ref<ITaskList> tasks = module.Project()->get_Tasks();
    int32_t n = 0;
    for (int32_t i = 0; i < tasks->Count(); ++i) n += tasks->get_Item_task(i)->get_TaskType().ToInteger() == type;
    return n;
  }
  static int32_t BufferTasks(TGanttDataModule& module) {
    return CountOfType(module, TaskType::ResourceBuffer) + CountOfType(module, TaskType::FeedingBuffer) +
           CountOfType(module, TaskType::ProjectBuffer);
  }
  // Before the projects' windows: a run's window starts at the later of its start and now.
  FixedClock Clock{CDateTime::Create(2026, 3, 1, 12, 0, 0, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  FakeShellScope Shell;
};

TEST_F(GanttSchedule, AClosedProjectLeavesNoWorkingTimeItsRunsReadInTheResources) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  SetEngine(*module, 2);
  module->Reschedule({}, {});
  Ref<IResourceList> resources = Master->Application()->get_Resources();
  auto preparedPoints = [&] {
    int32_t points = 0;
    for (int32_t i = 0; i < resources->Count(); ++i)
      points += resources->get_Item_resource(i)->get_Profile()->get_Points()->Count() - 1;
    return points;
  };
  ASSERT_GT(preparedPoints(), 0);  // the run read Ann's working time
  module->Unload();
  EXPECT_EQ(preparedPoints(), 0);
}

// The standard engine (0, the engine menu's ASAP) and the ISA-95 one (2) place forwards from
// the project's start, and record the tasks they moved; neither adds a buffer. (The standard
// engine knows requirements of a resource, not of a resource class.)
TEST_F(GanttSchedule, EnginesZeroAndTwoScheduleForwardAndRecordTheTasksTheyMoved) {
  const struct {
    int32_t engine;
    int64_t project, check, pack;
  } cases[] = {{0, gantt::DirectionByResource, 501, 502}, {2, gantt::DirectionByResource, 501, 502},
               {2, gantt::DirectionProject, 401, 402}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.engine) + " in " + std::to_string(c.project));
    Ref<TGanttDataModule> module = Loaded(c.project);
    SetEngine(*module, c.engine);
    const int32_t before = module->ChangeCache()->Count();
    module->Reschedule({}, {});
    Ref<ITask> check = TaskOf(*module, c.check), pack = TaskOf(*module, c.pack);
    EXPECT_EQ(Text(check->get_Start()), "2026-03-02 08:00");
    EXPECT_EQ(Text(check->get_Stop()), "2026-03-02 12:00");
    EXPECT_EQ(Text(pack->get_Start()), "2026-03-02 13:00");  // after the lunch break
    EXPECT_EQ(module->ChangeCache()->Count() - before, 2);
    EXPECT_EQ(BufferTasks(*module), 0);
    module->CancelUpdates();
    module->Unload();
  }
}

// The standard engine (1, the engine menu's JIT) and the ISA-95 one (3) place backwards to
// the project's end.
TEST_F(GanttSchedule, EnginesOneAndThreeScheduleBackward) {
  const struct {
    int32_t engine;
    int64_t project, check, pack;
  } cases[] = {{1, gantt::DirectionByResource, 501, 502}, {3, gantt::DirectionByResource, 501, 502},
               {3, gantt::DirectionProject, 401, 402}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.engine) + " in " + std::to_string(c.project));
    Ref<TGanttDataModule> module = Loaded(c.project);
    SetEngine(*module, c.engine);
    module->Reschedule({}, {});
    EXPECT_EQ(Text(TaskOf(*module, c.pack)->get_Stop()), "2026-03-06 17:00");
    EXPECT_EQ(Text(TaskOf(*module, c.check)->get_Stop()), "2026-03-06 12:00");
    EXPECT_EQ(BufferTasks(*module), 0);
    module->CancelUpdates();
    module->Unload();
  }
}

TEST_F(GanttSchedule, AWindowTheRunMovedOutIsTheProjectsWindowAsARecordedChange) {
  // Two tasks of four hours in a window of two: the end moves to the midnight after them,
  // where the project allows it.
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
    SetEngine(*module, 2);
    module->BeginUpdate();
    module->Project()->set_Window(TimeInterval::Create(CDateTime::Create(2026, 3, 2, 8, 0, 0, 0),
                                                      CDateTime::Create(2026, 3, 2, 10, 0, 0, 0)));
    module->Project()->set_AllowPushOutEnd(allowed);
    module->EndUpdate(true);
    const int32_t before = module->ChangeCache()->Count();
    module->Reschedule({}, {});
    EXPECT_EQ(Text(module->Project()->get_Window().Stop()), allowed ? "2026-03-03 00:00" : "2026-03-02 10:00");
    EXPECT_EQ(Text(module->Project()->get_Window().Start()), "2026-03-02 08:00");
    // The first run writes the two tasks and, when it moved, the project's window; the second
    // finds the tasks where they are.
    EXPECT_EQ(module->ChangeCache()->Count() - before, allowed ? 3 : 0);
  }
}

TEST_F(GanttSchedule, EngineFiveRunsTheCriticalChainWithEveryBufferAndNoDialog) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  SetEngine(*module, 5);
  module->Reschedule({}, {});
  EXPECT_TRUE(Shell.Shell->Shown.empty());
  EXPECT_EQ(CountOfType(*module, TaskType::ProjectBuffer), 1);
}

// A buffer that a critical-chain run made stays a buffer through the standard engine's runs,
// so the next critical-chain run reuses it instead of adding a second one.
TEST_F(GanttSchedule, BuffersStayBuffersThroughTheStandardEngineAndAreReused) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionByResource);
  SetEngine(*module, 5);
  module->Reschedule({}, {});
  ASSERT_EQ(CountOfType(*module, TaskType::ProjectBuffer), 1);
  const int32_t buffers = BufferTasks(*module);
  for (int32_t engine : {0, 1, 2, 5}) {
    SCOPED_TRACE(engine);
    SetEngine(*module, engine);
    module->Reschedule({}, {});
    EXPECT_EQ(CountOfType(*module, TaskType::ProjectBuffer), 1);
    EXPECT_EQ(BufferTasks(*module), buffers);
  }
}

TEST_F(GanttSchedule, TheDialogsCloseEndsTheRescheduleWithNothingWritten) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  SetEngine(*module, 6);
  const std::string before = Text(TaskOf(*module, 402)->get_Start());
  Shell.Shell->Answers = {{PromptResult::Cancel, Buffers(7)}};
  module->Reschedule({}, {});
  EXPECT_EQ(Shell.Shell->Shown.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  EXPECT_EQ(Text(TaskOf(*module, 402)->get_Start()), before);
}

TEST_F(GanttSchedule, ClearTwiceThenRunClearsWithEachSelectionAndInsertsTheLast) {
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  SetEngine(*module, 5);
  module->Reschedule({}, {});  // leaves buffers in the project
  ASSERT_GT(BufferTasks(*module), 0);
  SetEngine(*module, 6);
  std::vector<int32_t> buffersAtShowing;
  Shell.Shell->OnDialog = [&](TGanttDataModule& m) { buffersAtShowing.push_back(BufferTasks(m)); };
  Shell.Shell->Answers = {{PromptResult::Yes, Buffers(7)}, {PromptResult::Yes, Buffers(2)}, {PromptResult::OK, Buffers(5)}};
  module->Reschedule({}, {});
  ASSERT_EQ(Shell.Shell->Shown.size(), 3u);
  EXPECT_GT(buffersAtShowing[0], 0);
  EXPECT_EQ(buffersAtShowing[1], 0);  // "Clear" with every kind took them all out
  EXPECT_EQ(CountOfType(*module, TaskType::FeedingBuffer), 0);
  EXPECT_EQ(CountOfType(*module, TaskType::ProjectBuffer), 1);
  EXPECT_EQ(module->SelectedBufferTypes(), 5);

  // The selection carries over to the next reschedule.
  Shell.Shell->Answers = {{PromptResult::Cancel, Buffers(5)}};
  module->Reschedule({}, {});
  ASSERT_EQ(Shell.Shell->Shown.size(), 4u);
  EXPECT_FALSE(Shell.Shell->Shown[3].FeedingBuffers);
  EXPECT_TRUE(Shell.Shell->Shown[3].ProjectBuffers);
}

TEST_F(GanttSchedule, TheStandardApplicationShowsNoDialogAndInsertsEveryBuffer) {
  Shell.Shell->StandardApplication = true;
  Ref<TGanttDataModule> module = Loaded(gantt::DirectionProject);
  SetEngine(*module, 6);
  module->Reschedule({}, {});
  EXPECT_TRUE(Shell.Shell->Shown.empty());
  EXPECT_EQ(CountOfType(*module, TaskType::ProjectBuffer), 1);
}

}  // namespace
}  // namespace zelqo
