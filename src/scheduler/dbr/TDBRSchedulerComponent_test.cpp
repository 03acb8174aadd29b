// The drum-buffer-rope component: a run in the drum order, profiles and load factors of a
// project without a run, and the analysis by requirement.
#include "scheduler/dbr/TDBRSchedulerComponent.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

// Members are constructed in the order they are declared, so the fixed clock is installed before
// the model, the project and the engine exist. The constructor body then opens a 48-hour project
// window and adds the one resource the tests load.
class DBRSchedulerComponentTest : public ::testing::Test {
 public:
  DBRSchedulerComponentTest() {
    P.ReadyToSchedule(TimeInterval::Create(At(2, 0), At(4, 0)), Model.Application);
    Press = Model.AddResource(100, u"Press", Model.Machine);
    Engine.set_Application(Model.Application);
  }

 protected:
  // Both requirements go to Press, so drillHours is further work on the same resource, and 0
  // leaves the second requirement out. The task's own estimate stays at pressHours.
  Ref<ITask> Task(int64_t pressHours, int64_t drillHours = 0) {
    Ref<ITask> t = P.Task(nullptr, Hours(pressHours));
    t->set_Constraint(Constraint_ASAP);
    P.Require(t, nullptr, Press, Hours(pressHours));
    if (drillHours) P.Require(t, nullptr, Press, Hours(drillHours));
    return t;
  }

  FixedClock Clock{At(2, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  S95TestModel Model;
  Ref<IS95Resource> Press;
  TestProject P{1};
  TDBRSchedulerComponent Engine{nullptr};
};

TEST_F(DBRSchedulerComponentTest, ARunPlacesTheProfiledTasksBackwardsOnTheirResources) {
  // Together 12 hours of work on one press, which fits the 48-hour window with room to spare.
  Ref<ITask> a = Task(4), b = Task(8);
  Engine.Reschedule(P.Project);
  Ref<ITaskScheduleInformation> first = Engine.Scheduler()->TaskInformation(a);
  Ref<ITaskScheduleInformation> second = Engine.Scheduler()->TaskInformation(b);
  ASSERT_TRUE(first->get_Flags().Contains(ScheduleResult_OK));
  ASSERT_TRUE(second->get_Flags().Contains(ScheduleResult_OK));
  // One press: the two tasks do not overlap, and both end by the window's end.
  const TimeInterval x = first->get_MakeSpan(), y = second->get_MakeSpan();
  // Either task may come first; the test fixes only that they do not share time.
  EXPECT_TRUE(x.Stop() <= y.Start() || y.Stop() <= x.Start());
  EXPECT_EQ(std::max(x.Stop(), y.Stop()), At(4, 0));
}

TEST_F(DBRSchedulerComponentTest, ATaskWithoutRequirementsIsPlacedToo) {
  Ref<ITask> loaded = Task(4);
  Ref<ITask> free = P.Task(nullptr, Hours(2));
  free->set_Constraint(Constraint_ASAP);
  Engine.Reschedule(P.Project);
  EXPECT_TRUE(Engine.Scheduler()->TaskInformation(loaded)->get_Flags().Contains(ScheduleResult_OK));
  Ref<ITaskScheduleInformation> info = Engine.Scheduler()->TaskInformation(free);
  ASSERT_TRUE(info->get_Flags().Contains(ScheduleResult_OK));
  // The 2 hours lie directly before the window's end, from 22:00 to midnight. The other task does
  // not push this one forward, because it requires no resource.
  EXPECT_EQ(info->get_MakeSpan(), TimeInterval::Create(At(3, 22), At(4, 0)));
}

TEST_F(DBRSchedulerComponentTest, LoadFactorsComeFromTheLastProfileBuild) {
  // No build has run, so the component holds no loader and throws before any profile is looked
  // for.
  ExpectThrow<CException>([&] { Engine.TaskLoadFactorList(); },
                         u"Profiles are not loaded, you need to call BuildCCRProfiles first");
  // 12 hours of work in a 48-hour window: a load factor of 1/4.
  Ref<ITask> t = Task(12);
  StatusCode filter(StatusCode::Scheduling);
  Ref<ICCRProfileDictionary> profiles = Engine.BuildCCRProfiles(P.Project, filter);
  // One requirement on one resource makes one profile.
  EXPECT_EQ(profiles->Count(), 1);
  Ref<ITaskLoadFactorList> factors = Engine.TaskLoadFactorList();
  ASSERT_EQ(factors->Count(), 1);
  EXPECT_DOUBLE_EQ(factors->get_Item_factor(0)->get_LoadFactor(), 0.25);
  // A second build starts from an empty run.
  EXPECT_EQ(Engine.BuildCCRProfiles(P.Project, filter)->Count(), 1);
}

TEST_F(DBRSchedulerComponentTest, AnalysisCountsEachRequirementsOwnWork) {
  // The two requirements differ from the task's 6-hour estimate in sum: counting each by its own
  // duration gives 6 + 2 = 8 hours, while counting the estimate for each would give 12.
  Ref<ITask> t = Task(6, 2);
  StatusCode filter(StatusCode::Scheduling);
  // This call loads the tasks into the schedule data, which is all that Analyse reads; nothing has
  // to be placed first.
  Engine.BuildCCRProfiles(P.Project, filter);
  Engine.Analyse();
  Ref<IResourceAnalyse> analyse;
  ASSERT_TRUE(Engine.get_ResourceAnalyseData()->TryGetValue(Press, analyse));
  EXPECT_EQ(analyse->get_TotalDuration(), Hours(8));
}

}  // namespace
}  // namespace zelqo
