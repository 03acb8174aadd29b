// The load-factor profiler end to end: the ISA-95 engine over the released and started
// projects, then one load profile per class or resource.
#include "scheduler/profiler/TLoadFactorProfiler.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

// A released project over 2 March, a machine class of two machines that work all the time;
// the clock reads 2 March 14:37:12.
class LoadFactorProfilerTest : public ::testing::Test {
 protected:
  LoadFactorProfilerTest() {
    P.Project->set_Status(StatusCode(StatusCode::Released));
    P.Project->set_Window(TimeInterval::Create(At(2, 0), At(3, 0)));
    P.Project->set_Application(Model.Application);
    Profiler->set_Application(Model.Application);
    Profiler->get_Projects()->Add(CObject(P.Project));
  }

  // A task of status with a requirement of hours on the machine class (or on resource).
  Ref<ITask> NewTask(int32_t status, int64_t hours, const Ref<IS95Resource>& resource = nullptr) {
    Ref<ITask> task = P.Task(nullptr, Hours(hours));
    task->set_Status(StatusCode(status));
    Require(task, hours, resource);
    return task;
  }
  Ref<IS95ResourceRequirement> Require(const Ref<ITask>& task, int64_t hours, const Ref<IS95Resource>& resource) {
    return P.Require(task, resource ? nullptr : Model.Machine, resource, Hours(hours));
  }
  Ref<ICCRProfile> ProfileOf(const Ref<IBaseInterface>& owner) {
    Ref<ICCRProfileList> profiles = Profiler->ProfileList(TimeInterval());
    for (int32_t i = 0; i < profiles->Count(); ++i)
      if (TBaseInterfacedObject::Equals(profiles->get_Item_profile(i)->get_Resource_or_Class().get(), owner.get()))
        return profiles->get_Item_profile(i);
    return nullptr;
  }
  static double LoadAt(const Ref<ICCRProfile>& profile, const CDateTime& date) {
    Ref<IAvailabilityPointList> points = profile->get_Points();
    return points->get_Item_point(points->FindDateIndex(date))->get_Units();
  }
  Ref<ITaskScheduleInformation> Information(const Ref<ITask>& task) {
    return Profiler->Scheduler()->TaskInformation(task);
  }

  FixedClock Clock{At(2, 14, 37, 12), CTimeSpan()};
  ScopedClock Installed{Clock};
  std::unique_ptr<TS95ScheduleApplicationComponent> Master =
      std::make_unique<TS95ScheduleApplicationComponent>(nullptr);
  S95TestModel Model{Master->Application()};
  Ref<IS95Resource> A = Model.AddResource(100, u"A", Model.Machine);
  Ref<IS95Resource> B = Model.AddResource(101, u"B", Model.Machine);
  TestProject P{1};
  std::unique_ptr<TLoadFactorProfiler> Profiler = std::make_unique<TLoadFactorProfiler>(nullptr);
};

TEST_F(LoadFactorProfilerTest, RunsFromTheCurrentHour) {
  NewTask(StatusCode::Released, 4);
  Profiler->Initialize();
  EXPECT_EQ(Profiler->Scheduler()->get_Now(), At(2, 14));
}

TEST_F(LoadFactorProfilerTest, StartsWithTheDefaults) {
  EXPECT_EQ(Profiler->get_StatusCodeFilter(), StatusCode(StatusCode::Released | StatusCode::Started));
  EXPECT_EQ(Profiler->get_ProfileType(), ProfileType(ProfileType::ScheduledIntervals));
  EXPECT_FALSE(Profiler->get_BuildProfilePerResource());
  EXPECT_EQ(Profiler->ProfileList(TimeInterval())->Count(), 0);
  EXPECT_FALSE(Profiler->ProjectStatistics(P.Project));
}

TEST_F(LoadFactorProfilerTest, ClassRequirementsLoadTheClassOverTheirPlacedWork) {
  Ref<ITask> first = NewTask(StatusCode::Released, 4);
  Ref<ITask> second = NewTask(StatusCode::Released, 4);
  Profiler->Initialize();
  ASSERT_EQ(Profiler->ProfileList(TimeInterval())->Count(), 1);
  Ref<ICCRProfile> machines = ProfileOf(Model.Machine);
  ASSERT_TRUE(machines);
  // Released tasks start at today's midnight; each finds a free machine at once and asks
  // 4 hours of the class's 2 x 4.
  EXPECT_EQ(Information(first)->get_MakeSpan(), TimeInterval::Create(At(2, 0), At(2, 4)));
  EXPECT_DOUBLE_EQ(LoadAt(machines, At(2, 1)), 1.0);
  EXPECT_EQ(LoadAt(machines, At(2, 4)), 0.0);
  EXPECT_EQ(Profiler->get_TotalTasks(), 2);
  EXPECT_EQ(Profiler->get_ResourceAssignments(), 2);
  EXPECT_EQ(Profiler->get_TotalWork(), Hours(8));
}

TEST_F(LoadFactorProfilerTest, PerResourceAClassRequirementLoadsItsResource) {
  NewTask(StatusCode::Released, 4);
  NewTask(StatusCode::Released, 4);
  Profiler->set_BuildProfilePerResource(true);
  Profiler->Initialize();
  EXPECT_EQ(Profiler->ProfileList(TimeInterval())->Count(), 2);
  EXPECT_FALSE(ProfileOf(Model.Machine));
  ASSERT_TRUE(ProfileOf(A));
  ASSERT_TRUE(ProfileOf(B));
  EXPECT_DOUBLE_EQ(LoadAt(ProfileOf(A), At(2, 1)), 1.0);
}

TEST_F(LoadFactorProfilerTest, TaskOutsideTheFilterIsIgnored) {
  NewTask(StatusCode::Released, 4);
  NewTask(StatusCode::Paused, 4);
  Profiler->Initialize();
  EXPECT_EQ(Profiler->get_TotalTasks(), 1);
  EXPECT_EQ(Profiler->get_IgnoredTasks(), 1);
}

TEST_F(LoadFactorProfilerTest, StartedTaskLoadsItsRemainingWork) {
  Ref<ITask> started = NewTask(StatusCode::Started, 0);
  started->set_ActualStart(At(2, 9));
  Query<IS95ResourceRequirement>(P.Project->TaskResourceRequirements(CObject(started))->get_Item_requirement(0))
      ->set_Duration(Hours(4));
  Query<IS95ResourceRequirement>(P.Project->TaskResourceRequirements(CObject(started))->get_Item_requirement(0))
      ->set_WorkRemaining(Hours(1));
  NewTask(StatusCode::Released, 4, B);
  Profiler->Initialize();
  EXPECT_EQ(Profiler->get_TotalTasks(), 2);
  EXPECT_EQ(Profiler->get_TotalWork(), Hours(1 + 4));
}

// A started task is pinned where it runs (its actual start moved on by whole progress
// intervals up to the run's hour) and its end kept on the grid of progress intervals from
// where it stopped reporting.
TEST_F(LoadFactorProfilerTest, StartedTaskEndsOnItsProgressGrid) {
  P.Project->set_ProgressUpdateInterval(CTimeSpan(3 * CTimeSpan::TicksPerHour));
  Ref<ITask> started = NewTask(StatusCode::Started, 4, A);
  started->set_ActualStart(At(2, 9));
  started->set_ActualStop(At(2, 10));
  Query<IS95ResourceRequirement>(P.Project->TaskResourceRequirements(CObject(started))->get_Item_requirement(0))
      ->set_WorkRemaining(Hours(2));
  Profiler->Initialize();
  // Pinned at 09:00 + 3 h, 2 hours of work to 14:00, whose end rounds to 10:00 + 3 h.
  EXPECT_EQ(Information(started)->get_MakeSpan(), TimeInterval::Create(At(2, 12), At(2, 13)));
}

TEST_F(LoadFactorProfilerTest, TaskWindowsRunFromTheEarliestStartToTheLatestFinish) {
  Ref<ITask> first = NewTask(StatusCode::Released, 4, A);
  Ref<ITask> second = NewTask(StatusCode::Released, 4, A);
  Profiler->set_ProfileType(ProfileType(ProfileType::TaskWindow));
  Profiler->Initialize();
  // Nothing is booked: both tasks could use A all day, 4 hours of 24 each.
  for (const Ref<ITask>& t : {first, second}) {
    Ref<ITaskScheduleInformation> info = Information(t);
    EXPECT_EQ(info->get_Window(), TimeInterval::Create(At(2, 0), At(3, 0)));
    EXPECT_EQ(info->get_MakeSpan(), info->get_Window());
    EXPECT_EQ(info->get_ScheduledIntervals()->Count(), 0);
  }
  EXPECT_DOUBLE_EQ(LoadAt(ProfileOf(A), At(2, 12)), 8.0 / 24);
}

// Released tasks are placed forwards by the base loader; in the backward pass they must be
// placed backwards, or their latest finish would be their earliest.
TEST_F(LoadFactorProfilerTest, ChainWindowsRunFromTheEarliestStartToTheLatestFinish) {
  Ref<ITask> a = NewTask(StatusCode::Released, 4, A), b = NewTask(StatusCode::Released, 4, A);
  P.Link(a, b);
  Profiler->set_ProfileType(ProfileType(ProfileType::TaskWindow));
  Profiler->Initialize();
  EXPECT_EQ(Information(a)->get_Window(), TimeInterval::Create(At(2, 0), At(2, 20)));
  EXPECT_EQ(Information(b)->get_Window(), TimeInterval::Create(At(2, 4), At(3, 0)));
  // a asks 4 of 20 hours, b 4 of 20: both between 04:00 and 20:00.
  EXPECT_DOUBLE_EQ(LoadAt(ProfileOf(A), At(2, 2)), 4.0 / 20);
  EXPECT_DOUBLE_EQ(LoadAt(ProfileOf(A), At(2, 12)), 8.0 / 20);
}

// A chain that cannot fit the project: the last task's earliest start lies after its latest
// finish. A task without a window is failed and ignored, not an internal error; no task is
// left with a window that ends before it starts.
TEST_F(LoadFactorProfilerTest, TaskWithoutRoomBetweenBothPassesIsIgnored) {
  P.Project->set_Window(TimeInterval::Create(At(2, 0), At(2, 5)));
  // A does not work in the window, so crunching cannot make room either.
  Ref<ICalendar> away = Factory::Instance()->CreateCalendar(CObject(int64_t{7}));
  away->get_Rules()->Add(TCalendarRule::EncodeRule(At(2, 0), At(2, 6), false, CalendarRuleType_FixedPeriod));
  A->set_Calendar(away);
  Ref<ITask> a = NewTask(StatusCode::Released, 3, A), b = NewTask(StatusCode::Released, 3, A),
             c = NewTask(StatusCode::Released, 3, A);
  P.Link(a, b);
  P.Link(b, c);
  Profiler->set_ProfileType(ProfileType(ProfileType::TaskWindow));
  Profiler->Initialize();
  EXPECT_TRUE(Information(c)->get_Flags().Contains(ScheduleResult_Failed));
  for (const Ref<ITask>& t : {a, b, c}) {
    Ref<ITaskScheduleInformation> info = Information(t);
    EXPECT_TRUE(info->get_Flags().Contains(ScheduleResult_Failed) ||
                !(info->get_Window().Stop() < info->get_Window().Start()));
  }
  EXPECT_EQ(Profiler->get_IgnoredTasks(), 3);
  EXPECT_EQ(Profiler->get_TotalWork(), CTimeSpan());
}

TEST_F(LoadFactorProfilerTest, ProjectFiguresComeFromTheRun) {
  NewTask(StatusCode::Released, 4);
  NewTask(StatusCode::Released, 2, A);
  Profiler->Initialize();
  Ref<IProjectStatistics> statistics = Profiler->ProjectStatistics(P.Project);
  ASSERT_TRUE(statistics);
  EXPECT_EQ(statistics->get_TotalWork(), Hours(6));
  EXPECT_EQ(Profiler->ProjectMakeSpan(P.Project), statistics->get_MakeSpan());
  EXPECT_EQ(statistics->get_MakeSpan().Start(), At(2, 0));
  TestProject other{2};
  EXPECT_EQ(Profiler->ProjectMakeSpan(other.Project), TimeInterval::Create(CDateTime::MaxValue(), CDateTime()));
}

TEST_F(LoadFactorProfilerTest, EachInitializeStartsAfresh) {
  NewTask(StatusCode::Released, 4);
  Profiler->Initialize();
  Ref<ICCRProfileList> before = Profiler->ProfileList(TimeInterval());
  Profiler->Initialize();
  EXPECT_EQ(Profiler->get_TotalTasks(), 1);
  EXPECT_NE(Profiler->ProfileList(TimeInterval())->get_Item_profile(0).get(), before->get_Item_profile(0).get());
}

}  // namespace
}  // namespace zelqo
