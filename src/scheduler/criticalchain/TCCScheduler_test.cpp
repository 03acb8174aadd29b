// The critical-chain placement by phase: the first phase places without checks or events,
// the second moves placed tasks forward from the earliest first-phase start and marks the
// ones that stay put as the chain.
#include "scheduler/criticalchain/TCCScheduler.h"

#include <gtest/gtest.h>

#include "framework/testing/FixedClock.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/criticalchain/TCCTaskLoader.h"
#include "scheduler/criticalchain/TCCTaskSorter.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

class CCSchedulerTest : public ::testing::Test {
 public:
  CCSchedulerTest() {
    P.ReadyToSchedule(TimeInterval::Create(At(2, 8), At(2, 16)), Model.Application);
    Engine->set_Application(Model.Application);
    Engine->get_TaskRescheduled()->Add(TaskRescheduledEventHandler::Of<&CCSchedulerTest::OnRescheduled>(this));
  }
  void OnRescheduled(TObject*, TaskRescheduledEventArgs*) { ++Rescheduled; }

 protected:
  Ref<ITask> Task(int64_t hours, const Ref<IS95Resource>& resource) {
    Ref<ITask> t = P.Task(nullptr, Hours(hours));
    t->set_Constraint(Constraint_ASAP);
    P.Require(t, nullptr, resource, Hours(hours));
    return t;
  }
  void Fase(int32_t fase) {
    if (fase == 0) {
      Engine->Load(Loader, Ref<IProjectList>());
    } else {
      Loader->SetFase(Engine, fase);
      Sorter->SetFase(Engine, fase);
    }
    Engine->Sort(Sorter, SortDirection(0));
    Placement->SetFase(Engine, fase);
    Engine->Schedule(Placement);
  }
  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) { return Engine->TaskInformation(task); }

  FixedClock Clock{At(2, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  S95TestModel Model;
  Ref<IS95Resource> Saw = Model.AddResource(100, u"Saw", nullptr), Lathe = Model.AddResource(101, u"Lathe", nullptr);
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<TCCTaskLoader> Loader = MakeRef<TCCTaskLoader>();
  Ref<TCCTaskSorter> Sorter = MakeRef<TCCTaskSorter>(Loader);
  Ref<TCCScheduler> Placement = MakeRef<TCCScheduler>();
  int32_t Rescheduled = 0;
};

TEST_F(CCSchedulerTest, TheFirstPhasePlacesBackwardsQuietly) {
  Ref<ITask> a = Task(4, Saw);
  Fase(0);
  EXPECT_EQ(Info(a)->get_MakeSpan(), TimeInterval::Create(At(2, 12), At(2, 16)));
  EXPECT_TRUE(Info(a)->get_Flags().Contains(ScheduleResult_OK));
  EXPECT_EQ(Rescheduled, 0);
  EXPECT_TRUE(Engine->get_MakeSpan().IsEmpty());
}

TEST_F(CCSchedulerTest, TasksThatStayPutFromTheEarliestStartAreTheChain) {
  // Backwards, both end at 16:00; forwards from 12:00, the earliest start of the first
  // phase, the long one stays where it was and the short one moves.
  Ref<ITask> longer = Task(4, Saw), shorter = Task(2, Lathe);
  Fase(0);
  Fase(1);
  EXPECT_EQ(Info(longer)->get_TaskType(), TaskType(TaskType::CriticalChain));
  EXPECT_EQ(Info(shorter)->get_TaskType(), TaskType(TaskType::Normal));
  EXPECT_EQ(Info(shorter)->get_MakeSpan(), TimeInterval::Create(At(2, 12), At(2, 14)));
  EXPECT_EQ(Rescheduled, 0);
}

TEST_F(CCSchedulerTest, ATaskWaitsForItsPredecessorsAndTheResourcesLeftOver) {
  // a -> b on the saw, c on the saw too: backwards b [14,16], a [10,14], c [8,10]; forwards
  // from 8:00, c keeps [8,10] and the saw is free again for a and b exactly where they were.
  Ref<ITask> a = Task(4, Saw), b = Task(2, Saw), c = Task(2, Saw);
  P.Link(a, b);
  Fase(0);
  ASSERT_EQ(Info(c)->get_MakeSpan(), TimeInterval::Create(At(2, 8), At(2, 10)));
  Fase(1);
  for (const Ref<ITask>& t : {a, b, c}) EXPECT_EQ(Info(t)->get_TaskType(), TaskType(TaskType::CriticalChain));
  EXPECT_EQ(Info(a)->get_MakeSpan(), TimeInterval::Create(At(2, 10), At(2, 14)));
}

TEST_F(CCSchedulerTest, WhatTheFirstPhaseCouldNotPlaceIsLeftAlone) {
  Ref<ITask> placed = Task(2, Saw), failed = Task(2, Lathe);
  Fase(0);
  Ref<ITaskScheduleInformation> info = Info(failed);
  info->set_Window(info->get_Window());  // no make span
  info->set_Flags(ScheduleResult(ScheduleResult_Failed));
  Fase(1);
  EXPECT_FALSE(info->IsScheduled());
  EXPECT_EQ(info->get_TaskType(), TaskType(TaskType::Normal));
  EXPECT_EQ(Info(placed)->get_TaskType(), TaskType(TaskType::CriticalChain));
}

TEST_F(CCSchedulerTest, OnlyTheLastPhaseReportsTasksAndSpansTheRun) {
  Task(4, Saw);
  Fase(0);
  Fase(1);
  Loader->SetFase(Engine, 2);
  Fase(3);
  EXPECT_EQ(Rescheduled, 1);
  EXPECT_EQ(Engine->get_MakeSpan(), TimeInterval::Create(At(2, 12), At(2, 16)));
}

}  // namespace
}  // namespace zelqo
