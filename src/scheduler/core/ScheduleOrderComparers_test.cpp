#include "scheduler/core/ScheduleOrderComparers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "projectmodel/TTaskList.h"
#include "scheduler/testing/ScheduleDataBuilder.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::ScheduleDataBuilder;

CDateTime Day(int32_t d) { return CDateTime::Create(2026, 3, d); }

class ComparerTest : public ::testing::Test {
 protected:
  Ref<ITask> Task(int64_t id, const Ref<IProject>& project = nullptr) {
    Ref<ITask> t = Data.Task(CObject(id), Hours(1), project ? project : Home);
    Data.Info(t)->set_Constraint(Constraint_ASAP);
    Data.Info(t)->set_AllowTaskReschedule(true);
    Data.Info(t)->set_Status(StatusCode(StatusCode::Scheduling));
    return t;
  }
  int32_t Standard(const Ref<ITask>& x, const Ref<ITask>& y) {
    return MakeRef<TStandardScheduleOrderSorter>(Data.Engine, Direction_Forwards)->Compare(CObject(x), CObject(y));
  }
  int32_t CriticalPath(const Ref<ITask>& x, const Ref<ITask>& y, ScheduleDirection direction = Direction_Forwards) {
    return MakeRef<TCriticalPathScheduleOrderSorter>(Data.Engine, direction)->Compare(CObject(x), CObject(y));
  }
  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& t) { return Data.Info(t); }

  ScheduleDataBuilder Data;
  Ref<IProject> Home = Factory::Instance()->CreateProject(CObject(int64_t{1}));
  Ref<IProject> Away = Factory::Instance()->CreateProject(CObject(int64_t{2}));
};

// --- the standard order ------------------------------------------------------------------------------

TEST_F(ComparerTest, TasksThatMayNotMoveComeFirstWhateverTheirPriority) {
  Ref<ITask> pinned = Task(1), free = Task(2);
  Info(pinned)->set_AllowTaskReschedule(false);
  Info(free)->set_Priority(9);
  EXPECT_LT(Standard(pinned, free), 0);
  EXPECT_GT(Standard(free, pinned), 0);
}

TEST_F(ComparerTest, MustConstraintsComeBeforeTheOthers) {
  Ref<ITask> fixed = Task(1), loose = Task(2);
  Info(fixed)->set_Constraint(Constraint_MFO);
  Info(loose)->set_Priority(9);
  Info(loose)->set_Constraint(Constraint_SNET);
  EXPECT_LT(Standard(fixed, loose), 0);
}

TEST_F(ComparerTest, WithinAProjectTheHigherPriorityThenTheRowComesFirst) {
  Ref<ITask> first = Task(1), second = Task(2), urgent = Task(3);
  Info(urgent)->set_Priority(5);
  EXPECT_LT(Standard(urgent, first), 0);
  EXPECT_LT(Standard(first, second), 0);
  EXPECT_GT(Standard(second, first), 0);
  EXPECT_EQ(Standard(first, first), 0);
}

TEST_F(ComparerTest, AcrossProjectsReleasedTasksGoByStartThenPriorityThenStatus) {
  Ref<ITask> late = Task(1), early = Task(2, Away);
  for (const Ref<ITask>& t : {late, early}) Info(t)->set_Status(StatusCode(StatusCode::Released));
  late->set_Start(Day(9));
  early->set_Start(Day(3));
  Info(late)->set_Priority(9);
  EXPECT_GT(Standard(late, early), 0);

  Ref<ITask> released = Task(3), scheduling = Task(4, Away);
  Info(released)->set_Status(StatusCode(StatusCode::Released));
  EXPECT_LT(Standard(released, scheduling), 0);
  Info(scheduling)->set_Priority(1);
  EXPECT_GT(Standard(released, scheduling), 0);
  Info(scheduling)->set_Priority(0);
  Info(scheduling)->set_Status(StatusCode(StatusCode::Released));
  EXPECT_EQ(Standard(released, scheduling), 0);
}

// --- the critical-path order ----------------------------------------------------------------------

TEST_F(ComparerTest, TasksFixedInTheRunsDirectionComeFirstByConstraint) {
  struct Case {
    ConstraintFlag Constraint;
    ScheduleDirectionFlag Direction;
    bool Fixed;
  };
  const Case cases[] = {
      {Constraint_DNL, Direction_Forwards, true},    {Constraint_MSO, Direction_Forwards, true},
      {Constraint_MFO, Direction_Forwards, false},   {Constraint_MFO, Direction_Backwards, true},
      {Constraint_FAB, Direction_Backwards, true},   {Constraint_MSO, Direction_Backwards, false},
      {Constraint_SNET, Direction_Forwards, false},  {Constraint_Ignore, Direction_Forwards, false},
      {Constraint_DNL, Direction_Undefined, false},
  };
  for (const Case& c : cases) {
    ScheduleDataBuilder data;
    Ref<ITask> t = data.Task(CObject(int64_t{1}));
    data.Info(t)->set_Constraint(c.Constraint);
    EXPECT_EQ(TCriticalPathScheduleOrderSorter::IsFixed(data.Info(t), c.Direction), c.Fixed)
        << c.Constraint << " " << c.Direction;
  }
  Ref<ITask> mso = Task(1), loose = Task(2), dnl = Task(3);
  Info(mso)->set_Constraint(Constraint_MSO);
  Info(dnl)->set_Constraint(Constraint_DNL);
  Info(loose)->set_CriticalPathLength(Hours(50));
  EXPECT_LT(CriticalPath(mso, loose), 0);
  EXPECT_LT(CriticalPath(dnl, mso), 0);
  EXPECT_GT(CriticalPath(mso, loose, Direction_Backwards), 0);
}

TEST_F(ComparerTest, PriorityThenTheLongerPathThenTheRowDecide) {
  Ref<ITask> first = Task(1), second = Task(2), urgent = Task(3);
  Info(urgent)->set_Priority(1);
  Info(urgent)->set_Constraint(Constraint_ALAP);
  Info(first)->set_Constraint(Constraint_MSO);
  EXPECT_LT(CriticalPath(urgent, first), 0);
  Info(first)->set_Constraint(Constraint_ASAP);
  Info(second)->set_CriticalPathLength(Hours(3));
  Info(first)->set_CriticalPathLength(Hours(2));
  EXPECT_LT(CriticalPath(second, first), 0);
  Info(first)->set_CriticalPathLength(Hours(3));
  EXPECT_LT(CriticalPath(first, second), 0);
  // Never equal: a task against itself answers 1.
  EXPECT_EQ(CriticalPath(first, first), 1);
}

// --- sorting with comparers that are no strict order --------------------------------------------

// Tasks of three projects whose released tasks compare by start across projects and by row
// within one: the comparisons run in circles. The sort ends with every task once.
TEST_F(ComparerTest, TheFrameworkSortCopesWithCircularAnswers) {
  Ref<IProject> third = Factory::Instance()->CreateProject(CObject(int64_t{3}));
  const Ref<IProject> projects[] = {Home, Away, third};
  auto list = MakeRef<TTaskList>();
  for (int64_t i = 0; i < 300; ++i) {
    Ref<ITask> t = Task(i, projects[i % 3]);
    Info(t)->set_Status(StatusCode(StatusCode::Released));
    t->set_Start(Day(1 + static_cast<int32_t>((i * 7919) % 27)));
    list->Add(CObject(t));
  }
  for (const SortDirection mode : {SortDirection(0), SortDirection(1)}) {
    Ref<IComparer> comparer;
    if (mode.ToInteger() == 0)
      comparer = MakeRef<TStandardScheduleOrderSorter>(Data.Engine, Direction_Forwards);
    else
      comparer = MakeRef<TCriticalPathScheduleOrderSorter>(Data.Engine, Direction_Forwards);
    list->Sort(comparer);
    std::vector<int64_t> ids;
    for (int32_t k = 0; k < list->Count(); ++k) ids.push_back(list->get_Item_task(k)->get_ID().ToInt64());
    std::sort(ids.begin(), ids.end());
    for (int64_t k = 0; k < 300; ++k) ASSERT_EQ(ids[k], k) << mode.ToInteger();
  }
}

}  // namespace
}  // namespace zelqo
