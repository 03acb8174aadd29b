/*
 * Loads one small project through a real engine and reads back the information kept for each task.
 * The fixture fixes the clock, so that today is known, and counts the schedule messages, which
 * shows whether the ISA-95 checks ran. Each test adds its tasks first, then loads, then compares
 * constraint, window or direction.
 */
#include "scheduler/profiler/TLoadFactorLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/RequirementInterfaces.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;

const StatusCode ReleasedOrStarted(StatusCode::Released | StatusCode::Started);

// A released project from 1 March 08:00 to 10 March; the clock reads 2 March 14:37:12.
class LoadFactorLoaderTest : public ::testing::Test {
 protected:
  LoadFactorLoaderTest() {
    P.Project->set_Status(StatusCode(StatusCode::Released));
    P.Project->set_Window(TimeInterval::Create(At(1, 8), At(10, 0)));
    // The handler is bound to this fixture and only counts, so a test can tell a silent load from
    // one that reported something.
    Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&LoadFactorLoaderTest::OnMessage>(this));
  }
  void OnMessage(TObject*, ScheduleMessageEventArgs*) { ++Messages; }

  Ref<ITask> NewTask(int32_t status) {
    Ref<ITask> task = P.Task(nullptr, Hours(4));
    task->set_Status(StatusCode(status));
    return task;
  }
  // A requirement of one machine for 4 hours, with units.
  void Require(const Ref<ITask>& task, int64_t id, double units) {
    P.Require(task, Model.Machine, nullptr, Hours(4), id)->set_Units(units);
  }
  void Load() { Engine->Load(MakeRef<TLoadFactorLoader>(ReleasedOrStarted), P.Project); }

  // Clock stands before Installed because members are built in order and destroyed in reverse: the
  // installed clock refers to it for its whole life.
  FixedClock Clock{At(2, 14, 37, 12), CTimeSpan()};
  ScopedClock Installed{Clock};
  S95TestModel Model;
  testing::TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  int Messages = 0;
};

TEST_F(LoadFactorLoaderTest, TaskOutsideTheFilterIsLoadedIgnoredWithoutChecks) {
  Ref<ITask> paused = NewTask(StatusCode::Paused);
  // Zero units is what the checks object to, as the next test shows, so no message here means that
  // the checks were skipped.
  Require(paused, 1, 0.0);
  Load();
  Ref<ITaskScheduleInformation> info = Engine->TaskInformation(paused);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->get_Constraint(), Constraint(Constraint_Ignore));
  EXPECT_EQ(info->get_EstimatedTaskDuration(), CTimeSpan());
  EXPECT_EQ(Messages, 0);
}

TEST_F(LoadFactorLoaderTest, TaskInTheFilterIsChecked) {
  Ref<ITask> released = NewTask(StatusCode::Released);
  // The same requirement as above under a status in the filter: now one message is given, and the
  // failed check also ends in Constraint_Ignore.
  Require(released, 1, 0.0);
  Load();
  EXPECT_EQ(Messages, 1);
  EXPECT_EQ(Engine->TaskInformation(released)->get_Constraint(), Constraint(Constraint_Ignore));
}

TEST_F(LoadFactorLoaderTest, ReleasedTaskStartsTodayAtTheEarliest) {
  Ref<ITask> released = NewTask(StatusCode::Released);
  Load();
  // The project's 1 March 08:00 is raised to 2 March 00:00, not to the clock's 14:37:12; the stop
  // stays.
  EXPECT_EQ(Engine->TaskInformation(released)->get_Window(), TimeInterval::Create(At(2, 0), At(10, 0)));
}

TEST_F(LoadFactorLoaderTest, ReleasedTaskWindowStartingLaterStays) {
  P.Project->set_Window(TimeInterval::Create(At(3, 8), At(10, 0)));
  Ref<ITask> released = NewTask(StatusCode::Released);
  Load();
  EXPECT_EQ(Engine->TaskInformation(released)->get_Window().Start(), At(3, 8));
}

TEST_F(LoadFactorLoaderTest, ForTheLatestFinishAReleasedTaskLeavesItsDirectionToTheRun) {
  Ref<ITask> released = NewTask(StatusCode::Released);
  Engine->Load(MakeRef<TLoadFactorLoader>(ReleasedOrStarted, true), P.Project);
  EXPECT_EQ(Engine->TaskInformation(released)->get_Direction(), ScheduleDirection(Direction_Undefined));
  // Clears the first load, so that the second makes a new information for the same task.
  Engine->Reset();
  Load();
  EXPECT_EQ(Engine->TaskInformation(released)->get_Direction(), ScheduleDirection(Direction_Forwards));
}

TEST_F(LoadFactorLoaderTest, StartedTaskKeepsItsWindowStart) {
  Ref<ITask> started = NewTask(StatusCode::Started);
  started->set_ActualStart(At(1, 9));
  Load();
  Ref<ITaskScheduleInformation> info = Engine->TaskInformation(started);
  // 1 March 08:00 lies before today, yet stays: only a status of exactly Released has its start
  // raised.
  EXPECT_EQ(info->get_Window().Start(), At(1, 8));
  EXPECT_NE(info->get_Constraint(), Constraint(Constraint_Ignore));
}

}  // namespace
}  // namespace zelqo
