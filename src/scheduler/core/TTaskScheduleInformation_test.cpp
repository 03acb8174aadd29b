/*
 * Checks a single task information on its own, with no engine or loader involved. The tests
 * concentrate on the side effects between fields: what a write to the window, an Assign or a Reset
 * clears, what it keeps, and which lists exist only after first use. Each test starts from a new
 * task and a new information whose ID is that task.
 */
#include "scheduler/core/TTaskScheduleInformation.h"

#include <gtest/gtest.h>

#include "framework/system/Exception.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"

namespace zelqo {
namespace {

// An hour on 2 March 2026; the tests need only one day.
CDateTime At(int32_t hour) { return CDateTime::Create(2026, 3, 2, hour, 0, 0, 0); }

class TaskScheduleInformationTest : public ::testing::Test {
 protected:
  Ref<ITask> Task = Factory::Instance()->CreateTask(CObject(int64_t{7}), nullptr);
  // Declared after Task because its initializer reads it, and members are initialized in the order
  // of their declaration.
  Ref<TTaskScheduleInformation> Info = MakeRef<TTaskScheduleInformation>(CObject(Task));
};

TEST_F(TaskScheduleInformationTest, ANewInformationHasItsDefaults) {
  EXPECT_FALSE(Info->IsScheduled());
  EXPECT_EQ(Info->get_SpeedFactor(), 1.0);
  EXPECT_EQ(Info->get_Direction(), ScheduleDirection(Direction_Undefined));
  // Null, not an empty list: dependency lists do not exist before something is added.
  EXPECT_FALSE(Info->get_Predecessors());
  EXPECT_FALSE(Info->get_Successors());
  EXPECT_FALSE(Info->get_CriticalPathIsSet());
  EXPECT_EQ(Info->get_Constraint(), Constraint(Constraint_DNL));
  EXPECT_TRUE(Info->get_Flags().IsEmpty());
  EXPECT_EQ(Info->get_TaskType(), TaskType(TaskType::Normal));
  EXPECT_EQ(Info->get_LeftBoundaryType(), ScheduleWindowBoundary(Boundary_Empty));
  EXPECT_TRUE(Info->get_Window().IsEmpty());
}

TEST_F(TaskScheduleInformationTest, TheIdentifierGivesTheTaskBack) {
  Ref<ITask> back = Query<ITask>(Info->get_ID().ToInterface());
  EXPECT_EQ(back.get(), Task.get());
}

TEST_F(TaskScheduleInformationTest, ReadingTheMakeSpanOfAnUnscheduledInformationFails) {
  // The failed assertion surfaces as an exception, so a caller that skips IsScheduled gets an
  // error instead of an empty interval.
  EXPECT_THROW(Info->get_MakeSpan(), EAssertionFailed);
}

TEST_F(TaskScheduleInformationTest, WritingTheWindowUnschedules) {
  Info->set_MakeSpan(TimeInterval::Create(At(8), At(9)));
  ASSERT_TRUE(Info->IsScheduled());
  EXPECT_EQ(Info->get_MakeSpan(), TimeInterval::Create(At(8), At(9)));
  // The new window still contains the old make span of 8 to 9, yet the make span is dropped: the
  // setter does not compare the two.
  Info->set_Window(TimeInterval::Create(At(8), At(17)));
  EXPECT_FALSE(Info->IsScheduled());
}

TEST_F(TaskScheduleInformationTest, WritingTheLengthSetsTheFlagButNotTheOtherWayRound) {
  Info->set_CriticalPathIsSet(true);
  // Raising the flag by hand leaves the length at zero, which readers will then take as the
  // computed value.
  EXPECT_EQ(Info->get_CriticalPathLength().Ticks(), 0);
  // Lowered first, so that the check below can only pass if writing the length raises it again.
  Info->set_CriticalPathIsSet(false);
  Info->set_CriticalPathLength(CTimeSpan::Create(2, 0, 0));
  EXPECT_TRUE(Info->get_CriticalPathIsSet());
}

TEST_F(TaskScheduleInformationTest, TheScheduledSpanIsTheHullOfTheIntervalsOrElseTheWindow) {
  // With neither intervals nor a window the result is the empty window.
  EXPECT_TRUE(Info->GetScheduledSpan().IsEmpty());
  Info->set_Window(TimeInterval::Create(At(6), At(20)));
  EXPECT_EQ(Info->GetScheduledSpan(), TimeInterval::Create(At(6), At(20)));
  // The later piece is added first to show that the order of adding does not matter. The result
  // runs from 8 to 15 and covers the gap between 10 and 13.
  Info->get_ScheduledIntervals()->Add(TimeInterval::Create(At(13), At(15)));
  Info->get_ScheduledIntervals()->Add(TimeInterval::Create(At(8), At(10)));
  EXPECT_EQ(Info->GetScheduledSpan(), TimeInterval::Create(At(8), At(15)));
}

TEST_F(TaskScheduleInformationTest, TheIntervalListIsMadeOnceAndDroppedByReset) {
  // Holding this reference keeps the old list alive during Reset, so a new list cannot turn up at
  // the same address and the inequality below is meaningful.
  Ref<IScheduledIntervalList> first = Info->get_ScheduledIntervals();
  EXPECT_EQ(Info->get_ScheduledIntervals().get(), first.get());
  Info->set_Constraint(Constraint_MSO);
  Info->set_Direction(Direction_Forwards);
  Info->set_LeftTask(Task);
  Info->set_Window(TimeInterval::Create(At(6), At(20)));
  Info->set_MakeSpan(TimeInterval::Create(At(8), At(9)));
  Info->Reset();
  EXPECT_NE(Info->get_ScheduledIntervals().get(), first.get());
  EXPECT_FALSE(Info->IsScheduled());
  EXPECT_TRUE(Info->get_Window().IsEmpty());
  EXPECT_EQ(Info->get_Direction(), ScheduleDirection(Direction_Undefined));
  EXPECT_FALSE(Info->get_LeftTask());
  // Of the values set above, the constraint is an input and outlives Reset, while the placement is
  // gone.
  EXPECT_EQ(Info->get_Constraint(), Constraint(Constraint_MSO));
}

TEST_F(TaskScheduleInformationTest, DependencyListsAreMadeOnFirstAdd) {
  Ref<ITask> other = Factory::Instance()->CreateTask(CObject(int64_t{8}), nullptr);
  // The dependency runs from Task to other, so it is a successor link for Info. Adding it must
  // leave the predecessor side null.
  Info->AddSuccessor(Factory::Instance()->CreateTaskDependency(CObject(), CObject(Task), CObject(other),
                                                               DependencyType(), CTimeSpan()));
  ASSERT_TRUE(Info->get_Successors());
  EXPECT_EQ(Info->get_Successors()->Count(), 1);
  EXPECT_FALSE(Info->get_Predecessors());
}

TEST_F(TaskScheduleInformationTest, AssignCopiesTheInputsAndAFreshIntervalListButNoMakeSpan) {
  Info->set_Constraint(Constraint_SNET);
  Info->set_ConstraintDate(At(9));
  Info->set_Priority(5);
  // Index, permission and critical-path length are given values other than their defaults only so
  // that the checks at the end can show that Assign does not carry them over.
  Info->set_Index(3);
  Info->set_AllowTaskReschedule(true);
  Info->set_CriticalPathLength(CTimeSpan::Create(4, 0, 0));
  Info->set_Window(TimeInterval::Create(At(6), At(20)));
  Info->get_ScheduledIntervals()->Add(TimeInterval::Create(At(8), At(10)));
  Info->get_ScheduledIntervals()->Add(TimeInterval::Create(At(11), At(12)));
  Info->set_MakeSpan(TimeInterval::Create(At(8), At(12)));

  auto copy = MakeRef<TTaskScheduleInformation>(CObject(Task));
  copy->Assign(Info);
  EXPECT_EQ(copy->get_Constraint(), Constraint(Constraint_SNET));
  EXPECT_EQ(copy->get_ConstraintDate(), At(9));
  EXPECT_EQ(copy->get_Priority(), 5);
  EXPECT_EQ(copy->get_Window(), TimeInterval::Create(At(6), At(20)));
  // Different list objects with equal contents: intervals added to the copy later do not appear in
  // the source.
  EXPECT_NE(copy->get_ScheduledIntervals().get(), Info->get_ScheduledIntervals().get());
  ASSERT_EQ(copy->get_ScheduledIntervals()->Count(), 2);
  EXPECT_EQ(copy->get_ScheduledIntervals()->get_Item_interval(1)->get_Interval(),
            TimeInterval::Create(At(11), At(12)));
  // The source was scheduled from 8 to 12, but the copy has to be placed anew.
  EXPECT_FALSE(copy->IsScheduled());
  // Left as they were.
  EXPECT_EQ(copy->get_Index(), 0);
  EXPECT_FALSE(copy->get_AllowTaskReschedule());
  EXPECT_FALSE(copy->get_CriticalPathIsSet());
}

TEST_F(TaskScheduleInformationTest, ACloneIsANewInformationOfTheSameTask) {
  Info->set_Priority(9);
  Ref<ITaskScheduleInformation> clone = Query<ITaskScheduleInformation>(Info->Clone().ToInterface());
  ASSERT_TRUE(clone);
  // Both sides are compared as pointers to the same interface, since the address of an object with
  // several bases depends on the type it is seen through.
  EXPECT_NE(clone.get(), static_cast<ITaskScheduleInformation*>(Info.get()));
  EXPECT_EQ(clone->get_Priority(), 9);
  // The ID still refers to the original task: cloning an information does not clone the task.
  EXPECT_TRUE(clone->get_ID() == CObject(Task));
}

}  // namespace
}  // namespace zelqo
