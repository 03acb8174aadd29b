#include "scheduler/ccr/TCCRProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/system/CException.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/StubModelObjects.h"
#include "scheduler/ccr/TCCRTask.h"
#include "scheduler/ccr/testing/CCRTestFixture.h"

namespace zelqo {
namespace {

using testing::ccr::At;
using testing::ccr::First;
using testing::ccr::Hour;
using testing::ccr::Hours;
using testing::ccr::IDsOf;
using testing::ccr::Step;
using testing::ccr::StepsOf;

const ScheduleResult CanStart{ScheduleResult_TaskCanStart};

class CCRProfileTest : public ::testing::Test, protected testing::ccr::CCRTasks {
 protected:
  // Loads task with loadFactor over hours [from, to) of a resource that works all the time.
  void Load(const Ref<ITask>& task, int32_t from, int32_t to, double loadFactor, ScheduleResult flags = {}) {
    profile->AddTask(task, Hours(from, to), Hours(to - from), Hours(loadFactor * (to - from)), flags);
  }
  std::vector<Step> Steps() { return StepsOf(profile->get_Points()); }

  // One full unit at every moment.
  Ref<IAvailabilityProfile> availability = MakeRef<AvailabilityProfile>(1.0);
  Ref<IBaseInterface> resource = MakeRef<testing::StubResource>(7);
  Ref<ICCRProfile> profile = MakeRef<TCCRProfile>(resource, availability);
  Ref<ITask> a = NewTask(1), b = NewTask(2), c = NewTask(3);
};

TEST_F(CCRProfileTest, StartsWithOneEmptyStepAndKnowsItsResource) {
  EXPECT_EQ(Steps(), (std::vector<Step>{First()}));
  EXPECT_EQ(profile->get_Resource_or_Class().get(), resource.get());
  EXPECT_EQ(profile->get_ResourceAvailability().get(), availability.get());
  EXPECT_FALSE(profile->get_RequiresPrepare());
}

TEST_F(CCRProfileTest, MissingAvailabilityIsRefused) {
  EXPECT_THROW(MakeRef<TCCRProfile>(resource, nullptr), ArgumentNullException);
}

TEST_F(CCRProfileTest, ZeroDurationAddsNothingAtAll) {
  profile->AddTask(a, Hours(10, 20), Hours(10), CTimeSpan(), {});
  EXPECT_EQ(Steps(), (std::vector<Step>{First()}));
  EXPECT_EQ(profile->get_Tasks()->Count(), 0);
}

// No working time in the window: the quotient has no value, and an infinite step would
// poison every sum and statistic.
TEST_F(CCRProfileTest, WindowWithoutWorkingTimeAddsNothing) {
  profile->AddTask(a, Hours(10, 20), CTimeSpan(), Hours(4), {});
  EXPECT_EQ(Steps(), (std::vector<Step>{First()}));
  EXPECT_EQ(profile->get_Tasks()->Count(), 0);
}

TEST_F(CCRProfileTest, LoadFactorIsWorkOverAvailableTime) {
  // 6 hours of work in a window offering 8 hours of working time.
  profile->AddTask(a, Hours(10, 20), Hours(8), Hours(6), {});
  EXPECT_EQ(Steps(), (std::vector<Step>{First(), At(10, 0.75, {1}), At(20, 0)}));
  Ref<ICCRTask> added = Query<ICCRPointList>(profile->get_Points())->get_CurrentTask();
  EXPECT_EQ(added->get_LoadFactor(), 0.75);
  EXPECT_EQ(added->get_Window(), Hours(10, 20));
}

struct LoadCase {
  const char* name;
  struct Add {
    int32_t task, from, to;
    double factor;
  };
  std::vector<Add> adds;
  std::vector<Step> steps;
};

class CCRProfileSteps : public CCRProfileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(CCRProfileSteps, EachStepListsTheTasksThatLoadItInOrderOfAddition) {
  for (const LoadCase::Add& add : GetParam().adds)
    Load(add.task == 1 ? a : add.task == 2 ? b : c, add.from, add.to, add.factor);
  EXPECT_EQ(Steps(), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, CCRProfileSteps,
    ::testing::Values(
        LoadCase{"Overlapping", {{1, 10, 20, 0.5}, {2, 15, 25, 0.75}},
                 {First(), At(10, 0.5, {1}), At(15, 1.25, {1, 2}), At(20, 0.75, {2}), At(25, 0)}},
        LoadCase{"Enclosing", {{1, 10, 20, 0.5}, {2, 5, 30, 0.25}},
                 {First(), At(5, 0.25, {2}), At(10, 0.75, {1, 2}), At(20, 0.25, {2}), At(30, 0)}},
        LoadCase{"Inside", {{1, 10, 30, 0.5}, {2, 15, 20, 0.25}},
                 {First(), At(10, 0.5, {1}), At(15, 0.75, {1, 2}), At(20, 0.5, {1}), At(30, 0)}},
        LoadCase{"SameWindow", {{1, 10, 20, 0.5}, {2, 10, 20, 0.5}}, {First(), At(10, 1.0, {1, 2}), At(20, 0)}},
        // Equal neighbouring steps are not merged: each keeps its own tasks.
        LoadCase{"Adjacent", {{1, 10, 20, 0.5}, {2, 20, 30, 0.5}},
                 {First(), At(10, 0.5, {1}), At(20, 0.5, {2}), At(30, 0)}},
        LoadCase{"ThreeAcross",
                 {{1, 10, 20, 0.5}, {2, 15, 25, 0.25}, {3, 12, 22, 0.25}},
                 {First(), At(10, 0.5, {1}), At(12, 0.75, {1, 3}), At(15, 1.0, {1, 2, 3}), At(20, 0.5, {2, 3}),
                  At(22, 0.25, {2}), At(25, 0)}},
        // Two requirements of one task on the same resource.
        LoadCase{"SameTaskTwice", {{1, 10, 20, 0.5}, {1, 10, 20, 0.25}}, {First(), At(10, 0.75, {1, 1}), At(20, 0)}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// AddTask lays its load directly; the profile's generic add-to-interval reaches the same
// points and task lists through the point list's insert and replace.
TEST_F(CCRProfileTest, AddTaskMatchesTheGenericAddThroughThePointList) {
  Ref<ICCRProfile> generic = MakeRef<TCCRProfile>(resource, availability);
  Ref<ICCRPointList> genericPoints = Query<ICCRPointList>(generic->get_Points());
  std::mt19937 random(7);  // fixed seed: the same windows every run
  std::vector<Ref<ITask>> tasks;
  for (int32_t i = 0; i < 60; ++i) {
    tasks.push_back(NewTask(10 + i));
    const int32_t from = static_cast<int32_t>(random() % 48), to = from + 1 + static_cast<int32_t>(random() % 24);
    // Quarters add exactly, so equal units are met often.
    const double factor = 0.25 * static_cast<double>(1 + random() % 4);
    Load(tasks.back(), from, to, factor);
    genericPoints->set_CurrentTask(MakeRef<TCCRTask>(tasks.back(), factor, Hours(from, to), ScheduleResult()));
    generic->SumInterval(Hour(from), Hour(to), factor, false);
  }
  EXPECT_EQ(Steps(), StepsOf(generic->get_Points()));
}

TEST_F(CCRProfileTest, TasksListEveryAdditionAndLateTasksThoseEndingAfterTheirStop) {
  Ref<ITask> late = NewTask(4, 18);
  Load(a, 10, 20, 0.5);
  Load(late, 10, 20, 0.5);
  Load(a, 30, 40, 0.5);
  EXPECT_EQ(IDsOf(profile->get_Tasks()), (std::vector<int64_t>{1, 4, 1}));
  EXPECT_EQ(IDsOf(profile->get_LateTasks()), (std::vector<int64_t>{4}));
}

TEST_F(CCRProfileTest, WindowNotStartingBeforeItsStopRaisesWithTheTaskNotAdded) {
  testing::ExpectThrow<ArgumentException>(
      [&] { profile->AddTask(a, Hours(20, 20), Hours(10), Hours(5), {}); }, u"Startdate must lie before stopdate.");
  EXPECT_EQ(Query<ICCRPointList>(profile->get_Points())->get_CurrentTask()->get_Task().get(), a.get());
  EXPECT_EQ(profile->get_Tasks()->Count(), 0);
  EXPECT_EQ(Steps(), (std::vector<Step>{First()}));
}

// Statistics over hours [12, 35) of:
//   a  0.5  [10, 20)  Released
//   b  0.75 [15, 25)  Started
//   c  0.25 [30, 40)  Released, can start
class CCRStatisticsTest : public CCRProfileTest {
 protected:
  void SetUp() override {
    b->set_Status(StatusCode::Started);
    Load(a, 10, 20, 0.5);
    Load(b, 15, 25, 0.75);
    Load(c, 30, 40, 0.25, CanStart);
  }
};

TEST_F(CCRStatisticsTest, CountsEachTaskOnceWithTheWorkOfItsWindowWithinThePeriod) {
  Ref<IProfileStatistics> s = profile->Statistics(Hours(12, 35));
  // a 8h x 0.5 + b 10h x 0.75 + c 5h x 0.25, although a and b each load two steps.
  EXPECT_EQ(s->get_WorkHours(), Hours(4 + 7.5 + 1.25));
  EXPECT_DOUBLE_EQ(s->get_AverageLoad(), 12.75 / 23);
  EXPECT_EQ(IDsOf(s->get_TasksToStart()), (std::vector<int64_t>{3}));
  // c's window ends after the period.
  EXPECT_EQ(IDsOf(s->get_TasksToComplete()), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(IDsOf(s->get_TasksInProgress()), (std::vector<int64_t>{2}));
  EXPECT_EQ(s->get_PeakLoad(), 1.25);
  EXPECT_EQ(s->get_PeakLoadInterval(), Hours(15, 20));
  EXPECT_EQ(s->get_Period(), Hours(12, 35));
}

TEST_F(CCRStatisticsTest, SharesTheProfilesTaskListsAndNamesItsProfile) {
  Ref<IProfileStatistics> s = profile->Statistics(Hours(12, 35));
  EXPECT_EQ(s->get_Tasks().get(), profile->get_Tasks().get());
  EXPECT_EQ(s->get_LateTasks().get(), profile->get_LateTasks().get());
  EXPECT_EQ(s->get_Profile().get(), profile.get());
  EXPECT_EQ(s->get_Resource_Or_Class().get(), resource.get());
}

TEST_F(CCRStatisticsTest, APointAtThePeriodsStopEndsTheWalk) {
  Ref<IProfileStatistics> s = profile->Statistics(Hours(12, 30));
  EXPECT_EQ(IDsOf(s->get_TasksToStart()), (std::vector<int64_t>{}));
  EXPECT_EQ(s->get_WorkHours(), Hours(4 + 7.5));
}

TEST_F(CCRStatisticsTest, TheEmptyPeriodHasNoBounds) {
  Ref<IProfileStatistics> s = profile->Statistics(TimeInterval::Empty());
  EXPECT_EQ(IDsOf(s->get_TasksToComplete()), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(IDsOf(s->get_TasksToStart()), (std::vector<int64_t>{3}));
  // Nothing lies within an empty period, and no working time relates to it.
  EXPECT_EQ(s->get_WorkHours(), CTimeSpan());
  EXPECT_EQ(s->get_AverageLoad(), 0.0);
  // The peak step whole, not cut to nothing.
  EXPECT_EQ(s->get_PeakLoadInterval(), Hours(15, 20));
}

TEST_F(CCRProfileTest, TaskAddedTwiceCountsOnceWithTheFirstContribution) {
  Load(a, 10, 20, 0.5);
  Load(a, 15, 25, 0.25);
  Ref<IProfileStatistics> s = profile->Statistics(Hours(0, 50));
  EXPECT_EQ(s->get_WorkHours(), Hours(5));
  EXPECT_EQ(IDsOf(s->get_TasksToComplete()), (std::vector<int64_t>{1}));
}

TEST_F(CCRProfileTest, EqualPeaksKeepTheEarlierStep) {
  Load(a, 10, 20, 0.5);
  Load(b, 30, 40, 0.5);
  Ref<IProfileStatistics> s = profile->Statistics(Hours(0, 50));
  EXPECT_EQ(s->get_PeakLoad(), 0.5);
  EXPECT_EQ(s->get_PeakLoadInterval(), Hours(10, 20));
}

TEST_F(CCRProfileTest, ProfileWithoutLoadHasNoPeak) {
  Ref<IProfileStatistics> s = profile->Statistics(Hours(0, 50));
  EXPECT_EQ(s->get_PeakLoad(), 0.0);
  EXPECT_TRUE(s->get_PeakLoadInterval().IsEmpty());
  EXPECT_EQ(s->get_AverageLoad(), 0.0);
}

TEST_F(CCRProfileTest, PeakOnTheLastPointEndsAtThePeriodsStop) {
  profile->AddTask(a, TimeInterval::Create(Hour(10), CDateTime::MaxValue()), Hours(10), Hours(5), {});
  Ref<IProfileStatistics> s = profile->Statistics(Hours(0, 50));
  EXPECT_EQ(s->get_PeakLoad(), 0.5);
  EXPECT_EQ(s->get_PeakLoadInterval(), Hours(10, 50));
}

// A resource without working time in the period: the average is 0, never NaN.
TEST_F(CCRProfileTest, AverageOverNoWorkingTimeIsZero) {
  Ref<ICCRProfile> idle = MakeRef<TCCRProfile>(resource, MakeRef<AvailabilityProfile>(0.0));
  idle->AddTask(a, Hours(10, 20), Hours(10), Hours(5), {});
  Ref<IProfileStatistics> s = idle->Statistics(Hours(0, 50));
  EXPECT_EQ(s->get_WorkHours(), CTimeSpan());
  EXPECT_EQ(s->get_AverageLoad(), 0.0);
  EXPECT_EQ(s->get_PeakLoad(), 0.5);
}

TEST_F(CCRProfileTest, WorkFollowsTheResourcesWorkingTime) {
  // Half a unit available: 10 hours of window are 5 hours of working time.
  Ref<ICCRProfile> half = MakeRef<TCCRProfile>(resource, MakeRef<AvailabilityProfile>(0.5));
  half->AddTask(a, Hours(10, 20), Hours(5), Hours(5), {});
  Ref<IProfileStatistics> s = half->Statistics(Hours(0, 40));
  EXPECT_EQ(s->get_WorkHours(), Hours(5));
  EXPECT_DOUBLE_EQ(s->get_AverageLoad(), 5.0 / 20);
}

}  // namespace
}  // namespace zelqo
