// The schedule window of the extended project: computed at the start of each run from the
// project's settings and status, or kept as set by hand.
#include <gtest/gtest.h>

#include <memory>

#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TScheduledIntervalsDictionary.h"
#include "remote/extenders/TExtendedProjectDataModel.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"
#include "scheduler/testing/S95TestModel.h"

namespace zelqo {
namespace {

CDateTime March(int32_t day, int32_t hour = 0, int32_t minute = 0) {
  return CDateTime::Create(2026, 3, day, hour, minute, 0, 0);
}
CDateTime Day(int32_t month, int32_t day) { return CDateTime::Create(2026, month, day); }
const CDateTime None;  // the empty date

// The fixture keeps its sources of time apart, so that a result shows where it came from: the
// clock stands at March 10 14:35, the scheduler's Now at 15:00 the same day, and the project's
// Window runs from April 1 to May 1.
class ScheduleWindowTest : public ::testing::Test {
 protected:
  ScheduleWindowTest() {
    Scheduler->set_Now(March(10, 15));
    Project->set_Window(TimeInterval::Create(Day(4, 1), Day(5, 1)));
  }

  Ref<TExtendedProjectDataModel> Model() { return Ref<TExtendedProjectDataModel>::Retain(
      dynamic_cast<TExtendedProjectDataModel*>(Project->GetObject())); }

  // The local clock at 2026-03-10 14:35, UTC itself.
  FixedClock Clock{March(10, 14, 35), CTimeSpan()};
  // Members are built in the order they are declared and destroyed in reverse, so Clock must stay
  // above this line: it has to exist for as long as it is installed.
  ScopedClock Installed{Clock};
  Ref<IScheduler> Scheduler = MakeRef<TScheduler>();
  Ref<IProject> Project = Factory::Instance()->CreateProject(CObject(int64_t{-1}));
  // The same project through its settings interface: what is set here takes effect in Project.
  Ref<IExtendedProjectDataModel> Settings = Query<IExtendedProjectDataModel>(Project);
};

// Each row sets status, types and release date anew on the one project. The rows stay independent
// because a computed window doesn't count as set by hand, so the next row computes it again. Types
// 5 and 7 match no case and leave both ends open.
TEST_F(ScheduleWindowTest, IsComputedFromStatusAndSettings) {
  const struct {
    int32_t status, startType, endType;
    CDateTime releaseDate;
    TimeInterval expected;
  } cases[] = {
      {1, 0, 0, None, TimeInterval::Create(March(10), None)},
      {1, 1, 0, None, TimeInterval::Create(March(10, 14, 35), None)},
      {1, 2, 1, None, TimeInterval::Create(Day(4, 1), Day(5, 1))},
      {1, 5, 7, None, TimeInterval::Create(None, None)},
      // Released: the later of the release date and the scheduler's reference time.
      {2, 0, 0, March(1), TimeInterval::Create(March(10, 15), None)},
      {2, 0, 1, March(20), TimeInterval::Create(March(20), Day(5, 1))},
      // Released and Started is not Released as a whole value.
      {6, 0, 0, March(20), TimeInterval::Create(March(10), None)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "status " << c.status << ", start type " << c.startType << ", end type "
                                      << c.endType);
    Project->set_Status(StatusCode(c.status));
    Project->set_ReleaseDate(c.releaseDate);
    Settings->set_StartDateType(c.startType);
    Settings->set_EndDateType(c.endType);
    // The window is computed inside this call, so the settings must be in place before it;
    // changing them afterwards would leave the old window standing.
    Project->ClearScheduledIntervals(Scheduler);
    const TimeInterval window = Project->get_ScheduleWindow();
    // The local clock reaches the model through the platform's day-count value, which keeps
    // the millisecond but not every tick.
    EXPECT_NEAR(window.Start().Ticks(), c.expected.Start().Ticks(), CTimeSpan::TicksPerMillisecond);
    // The end never comes from the clock: it is the Window's own end or empty, so it can be
    // compared exactly.
    EXPECT_EQ(window.Stop(), c.expected.Stop());
  }
}

TEST_F(ScheduleWindowTest, StartsEmptyAndLeavesTheProjectsWindowAlone) {
  EXPECT_TRUE(Project->get_ScheduleWindow().IsEmpty());
  Project->ClearScheduledIntervals(Scheduler);
  EXPECT_EQ(Project->get_Window(), TimeInterval::Create(Day(4, 1), Day(5, 1)));
}

// The June window overlaps neither the clock's day nor the project's Window, so it can't be
// mistaken for a computed one.
TEST_F(ScheduleWindowTest, AWindowSetByHandIsKeptUntilTheEmptyOneIsSet) {
  const TimeInterval manual = TimeInterval::Create(Day(6, 1), Day(6, 30));
  Project->set_ScheduleWindow(manual);
  Project->ClearScheduledIntervals(Scheduler);
  EXPECT_EQ(Project->get_ScheduleWindow(), manual);
  Project->set_ScheduleWindow(TimeInterval::Empty());
  Project->ClearScheduledIntervals(Scheduler);
  // With both types still 0, the start is the clock's day at midnight, not 14:35, and there is no
  // end.
  EXPECT_EQ(Project->get_ScheduleWindow(), TimeInterval::Create(March(10), None));
}

TEST_F(ScheduleWindowTest, TheBaseWorkStillClearsTheScheduledIntervals) {
  Ref<ITask> task = Project->AddNew(nullptr, InsertPosition(2));
  Ref<IScheduledIntervalsDictionary> intervals = Model()->get_ScheduledIntervals();
  intervals->Add(CObject(task), CObject(int32_t{1}));
  // Without an entry to begin with, the count of 0 below would prove nothing.
  ASSERT_EQ(intervals->Count(), 1);
  Project->ClearScheduledIntervals(Scheduler);
  EXPECT_EQ(intervals->Count(), 0);
}

TEST_F(ScheduleWindowTest, AnIsa95RunStartsFromTheComputedWindowNotFromTheProjectsWindow) {
  // Declared before the model and so destroyed after it, as the model is built on this component's
  // Application.
  auto master = std::make_unique<TS95ScheduleApplicationComponent>(nullptr);
  testing::S95TestModel model(master->Application());
  model.AddResource(100, u"A", model.Machine);
  Project->set_Status(StatusCode(StatusCode::Scheduling));
  Project->set_Application(model.Application);
  Ref<ITask> task = Project->AddNew(nullptr, InsertPosition(2));
  Project->EndEditTask(task);
  Ref<IS95ResourceRequirementByClass> requirement = Query<IS95ResourceRequirementByClass>(
      Factory::Instance()->CreateS95ResourceRequirement(CObject(int64_t{1}), CObject(task), model.Machine, nullptr));
  requirement->set_Units(1.0);
  requirement->set_Duration(CTimeSpan(8 * CTimeSpan::TicksPerHour));
  Query<ISortedResourceRequirementList>(Project->get_ResourceRequirements())
      ->Add(Ref<IResourceRequirement>(requirement));

  auto engine = std::make_unique<TS95SchedulerComponent>(nullptr);
  engine->set_Application(model.Application);
  engine->Reschedule(Project);
  const TimeInterval span = engine->Scheduler()->TaskInformation(task)->get_MakeSpan();
  // Start type 0 opens the run at midnight on March 10, and eight hours of work at one unit end at
  // 08:00. A run that began at the project's Window would put the task on April 1.
  EXPECT_EQ(span, TimeInterval::Create(March(10), March(10, 8)));
  // The project belongs to the fixture and outlives the test's local model and components, so it
  // gives up their application while they still exist.
  Project->set_Application(nullptr);
}

}  // namespace
}  // namespace zelqo
