// The critical-chain loader by phase: buffers ignored while the chain is found, nothing
// validated while buffers are added, every task placeable again for the last phase.
#include "scheduler/criticalchain/TCCTaskLoader.h"

#include <gtest/gtest.h>

#include "framework/testing/FixedClock.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/criticalchain/TCCScheduleInformation.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::TestProject;

// Loads projects into a bare TScheduler with no sorter or placement, so what the tests read is the
// loader's work alone, apart from the values they set by hand to imitate a placement.
class CCTaskLoaderTest : public ::testing::Test {
 public:
  CCTaskLoaderTest() {
    P.ReadyToSchedule(Window);
  }

 protected:
  // The constraint is set to ASAP so that it differs from the Ignore the loader puts on buffers in
  // phases 0 and 1. A test can then tell whether the task's own constraint came back.
  Ref<ITask> Buffer(int32_t type, const CTimeSpan& duration) {
    Ref<ITask> t = P.Task(nullptr, duration);
    t->set_TaskType(TaskType(type));
    t->set_Constraint(Constraint_ASAP);
    return t;
  }

  // Members are built in this order and destroyed in reverse, so the fixed clock is in place
  // before the project and the engine exist and outlasts both.
  FixedClock Clock{At(2, 12), CTimeSpan()};
  ScopedClock Installed{Clock};
  const TimeInterval Window = TimeInterval::Create(At(2, 0), At(6, 0));
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<TCCTaskLoader> Loader = MakeRef<TCCTaskLoader>();
};

TEST_F(CCTaskLoaderTest, InformationsAreCriticalChainOnesWithTheTaskType) {
  Ref<ITask> t = P.Task(nullptr, Hours(3));
  t->set_TaskType(TaskType(TaskType::CriticalChain));
  Engine->Load(Loader, P.Project);
  Ref<ITaskScheduleInformation> info = Engine->TaskInformation(t);
  ASSERT_TRUE(Query<ICCScheduleInformation>(info));
  // Loading places nothing, so there is no phase 0 span to remember yet.
  EXPECT_TRUE(Query<ICCScheduleInformation>(info)->get_Fase_0_MakeSpan().IsEmpty());
  EXPECT_EQ(info->get_TaskType(), TaskType(TaskType::CriticalChain));
}

TEST_F(CCTaskLoaderTest, BuffersAreIgnoredWhileTheChainIsFound) {
  const struct {
    int32_t fase;
    bool ignored;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  // Phases 0 and 1 replace the buffer's constraint with Ignore and leave its estimate empty. Phase
  // 2 skips that step, so ASAP stays and the estimate is the full two hours.
  for (const auto& c : cases) {
    TestProject project{10 + c.fase};
    // Scheduling is one of the statuses that get an estimate, so the empty estimates expected
    // below come from the ignored constraint and not from the status.
    project.Project->set_Status(StatusCode(StatusCode::Scheduling));
    Ref<ITask> buffer = project.Task(nullptr, Hours(2));
    buffer->set_TaskType(TaskType(TaskType::FeedingBuffer));
    buffer->set_Constraint(Constraint_ASAP);
    auto loader = MakeRef<TCCTaskLoader>();
    // The phase is set before Load because ValidateTask reads it for each task as it is loaded.
    // For case 0 the call returns at once, as a new loader already stands at 0.
    loader->SetFase(Engine, c.fase);
    // The three cases share the fixture's engine, so it is reset before each one loads its own
    // project.
    Engine->Reset();
    Engine->Load(loader, project.Project);
    Ref<ITaskScheduleInformation> info = Engine->TaskInformation(buffer);
    EXPECT_EQ(info->get_Constraint() == Constraint(Constraint_Ignore), c.ignored) << c.fase;
    EXPECT_EQ(info->get_EstimatedTaskDuration(), c.ignored ? CTimeSpan() : Hours(2)) << c.fase;
  }
}

TEST_F(CCTaskLoaderTest, NothingIsValidatedWhileBuffersAreAdded) {
  // A constraint that needs a date and has none is reported and replaced, except in phase 2.
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  t->set_Constraint(Constraint_MSO);
  int32_t messages = 0;
  struct Counter {
    int32_t* Count;
    void On(TObject*, ScheduleMessageEventArgs*) { ++*Count; }
  } counter{&messages};
  // Subscribed before Load, since validation reports its messages while the tasks are loaded.
  Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&Counter::On>(&counter));
  Loader->SetFase(Engine, 2);
  Engine->Load(Loader, P.Project);
  EXPECT_EQ(messages, 0);
  // The second sign that validation was skipped: the constraint without a date was not replaced.
  EXPECT_EQ(Engine->TaskInformation(t)->get_Constraint(), Constraint(Constraint_MSO));
}

TEST_F(CCTaskLoaderTest, TheLastPhaseMakesEveryTaskPlaceableAgain) {
  Ref<ITask> normal = P.Task(nullptr, Hours(3));
  Ref<ITask> buffer = Buffer(TaskType::ProjectBuffer, Hours(4));
  Engine->Load(Loader, P.Project);
  Ref<ITaskScheduleInformation> normalInfo = Engine->TaskInformation(normal);
  Ref<ITaskScheduleInformation> bufferInfo = Engine->TaskInformation(buffer);
  ASSERT_EQ(bufferInfo->get_Constraint(), Constraint(Constraint_Ignore));
  // As the earlier phases leave them: placed, flagged, with a narrowed window.
  for (const Ref<ITaskScheduleInformation>& info : {normalInfo, bufferInfo}) {
    // This window lies inside the project's, day 3 to 4 against day 2 to 6, so the check below
    // fails if phase 3 leaves it as it is.
    info->set_Window(TimeInterval::Create(At(3, 0), At(4, 0)));
    info->set_MakeSpan(TimeInterval::Create(At(3, 0), At(3, 3)));
    info->set_Flags(ScheduleResult(ScheduleResult_OK));
  }

  // Phase 1 changes only the loader's own number. The informations loaded in phase 0 keep their
  // values until phase 3 walks through them.
  Loader->SetFase(Engine, 1);
  Loader->SetFase(Engine, 3);

  for (const Ref<ITaskScheduleInformation>& info : {normalInfo, bufferInfo}) {
    EXPECT_FALSE(info->IsScheduled());
    EXPECT_TRUE(info->get_Flags().IsEmpty());
    EXPECT_EQ(info->get_Window(), Window);
  }
  // SetFase estimates only buffers anew, so a normal task's three hours have to survive the reset.
  EXPECT_EQ(normalInfo->get_EstimatedTaskDuration(), Hours(3));
  EXPECT_EQ(bufferInfo->get_Constraint(), Constraint(Constraint_ASAP));
  // At load the ignored buffer got no estimate. Phase 3 first gives it back its constraint and
  // then computes the estimate, which yields the task's four hours.
  EXPECT_EQ(bufferInfo->get_EstimatedTaskDuration(), Hours(4));
  EXPECT_EQ(Loader->get_Fase(), 3);
}

TEST_F(CCTaskLoaderTest, TheLastPhaseKeepsWhatTheStatusGaveATask) {
  // A released project's tasks are placed forwards; a started task keeps where it runs.
  P.Project->set_Status(StatusCode(StatusCode::Released));
  Ref<ITask> t = P.Task(nullptr, Hours(3));
  Engine->Load(Loader, P.Project);
  Ref<ITaskScheduleInformation> info = Engine->TaskInformation(t);
  ASSERT_EQ(info->get_Direction(), ScheduleDirection(Direction_Forwards));
  const TimeInterval running = TimeInterval::Create(At(2, 8), At(2, 10));
  // Set by hand, as the load gives this task no running span. Phase 3 saves the span before the
  // reset and puts it back whatever the status is.
  info->set_CurrentMakeSpan(running);
  // Turned against the status on purpose: Forwards can return only if phase 3 derives it again
  // from Released.
  info->set_Direction(Direction_Backwards);
  Loader->SetFase(Engine, 3);
  EXPECT_EQ(info->get_Direction(), ScheduleDirection(Direction_Forwards));
  EXPECT_EQ(info->get_CurrentMakeSpan(), running);
}

TEST_F(CCTaskLoaderTest, SettingTheSamePhaseAgainChangesNothing) {
  Ref<ITask> t = P.Task(nullptr, Hours(3));
  Engine->Load(Loader, P.Project);
  Loader->SetFase(Engine, 3);
  Ref<ITaskScheduleInformation> info = Engine->TaskInformation(t);
  info->set_MakeSpan(TimeInterval::Create(At(3, 0), At(3, 3)));
  Loader->SetFase(Engine, 3);
  // The second call returns before the loop because the phase is unchanged. Otherwise the reset
  // would have wiped the span set above.
  EXPECT_TRUE(info->IsScheduled());
}

}  // namespace
}  // namespace zelqo
