// Late tasks in the load-factor profiler: crunched once so that their chains fit their
// windows, then scheduled again; what is still late stays where it falls, without a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/isa95/TS95TaskSorter.h"
#include "scheduler/profiler/TLoadFactorLoader.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"
#include "scheduler/profiler/TLoadFactorScheduler.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

constexpr int64_t Day = 24;

// Released projects with a window of 16 days from Monday 2 March; machines that work all the
// time; the clock reads 2 March 00:30.
class CrunchTest : public ::testing::Test {
 protected:
  CrunchTest() {
    for (TestProject* p : {&Late, &OnTime}) {
      p->Project->set_Status(StatusCode(StatusCode::Released));
      p->Project->set_Window(Window);
      p->Project->set_Application(Model.Application);
      Profiler->get_Projects()->Add(CObject(p->Project));
    }
    Profiler->set_Application(Model.Application);
    Profiler->set_OnProgress(ScheduleProgressEventHandler::Of<&CrunchTest::OnProgress>(this));
    Profiler->set_OnScheduleMessage(ScheduleMessageEventHandler::Of<&CrunchTest::OnMessage>(this));
  }

  void OnProgress(TObject*, ScheduleProgressEventArgs* e) {
    if (e->Phase() == 1 && e->MaxPos() == -1) ++Runs;
  }
  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    Messages.push_back(e->Message()->get_ID().ToString().ToUtf8());
  }

  // A released task of days on machine, after the task before it when one is given.
  Ref<ITask> NewTask(TestProject& p, int64_t days, const Ref<IS95Resource>& machine,
                     const Ref<ITask>& after = nullptr) {
    Ref<ITask> task = p.Task(nullptr, Hours(days * Day));
    task->set_Status(StatusCode(StatusCode::Released));
    p.Require(task, nullptr, machine, Hours(days * Day));
    if (after) p.Link(after, task);
    return task;
  }
  std::vector<Ref<ITask>> NewChain(TestProject& p, int32_t count, int64_t days, const Ref<IS95Resource>& machine) {
    std::vector<Ref<ITask>> chain;
    for (int32_t i = 0; i < count; ++i)
      chain.push_back(NewTask(p, days, machine, chain.empty() ? nullptr : chain.back()));
    return chain;
  }
  Ref<ITaskScheduleInformation> Information(const Ref<ITask>& task) {
    return Profiler->Scheduler()->TaskInformation(task);
  }
  bool Crunched(const Ref<ITask>& task) {
    return Query<ILoadFactorTaskInformation>(Information(task))->get_CrunchFactorIsSet();
  }
  size_t Count(const char16_t* key) {
    return static_cast<size_t>(std::count(Messages.begin(), Messages.end(), CString(key).ToUtf8()));
  }

  const TimeInterval Window = TimeInterval::Create(At(2, 0), At(18, 0));
  FixedClock Clock{At(2, 0, 30), CTimeSpan()};
  ScopedClock Installed{Clock};
  std::unique_ptr<TS95ScheduleApplicationComponent> Master =
      std::make_unique<TS95ScheduleApplicationComponent>(nullptr);
  S95TestModel Model{Master->Application()};
  Ref<IS95Resource> A = Model.AddResource(100, u"A", Model.Machine);
  Ref<IS95Resource> B = Model.AddResource(101, u"B", Model.Machine);
  TestProject Late{1}, OnTime{2};
  std::unique_ptr<TLoadFactorProfiler> Profiler = std::make_unique<TLoadFactorProfiler>(nullptr);
  int32_t Runs = 0;
  std::vector<std::string> Messages;
};

TEST_F(CrunchTest, AChainThatOverrunsItsWindowIsSpedUpToFitIt) {
  // Five tasks of four days: 20 days in 16, a quarter too many.
  const std::vector<Ref<ITask>> chain = NewChain(Late, 5, 4, A);
  const Ref<ITask> fits = NewTask(OnTime, 2, B);
  Profiler->Initialize();
  EXPECT_EQ(Runs, 2);
  for (const Ref<ITask>& task : chain) {
    EXPECT_NEAR(Information(task)->get_SpeedFactor(), 1.25, 1e-12);
    EXPECT_TRUE(Crunched(task));
  }
  EXPECT_EQ(Information(chain.front())->get_MakeSpan().Start(), At(2, 0));
  EXPECT_LE(std::llabs((Information(chain.back())->get_MakeSpan().Stop() - At(18, 0)).Ticks()), 1);
  EXPECT_EQ(Information(fits)->get_SpeedFactor(), 1.0);
  EXPECT_FALSE(Crunched(fits));
  EXPECT_EQ(Information(fits)->get_MakeSpan(), TimeInterval::Create(At(2, 0), At(4, 0)));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(CrunchTest, TheCrunchedTasksAreTheLatePathAndTheSecondRunReschedules) {
  // The scheduler's own steps, as the profiler takes them.
  const std::vector<Ref<ITask>> chain = NewChain(Late, 5, 4, A);
  Ref<IScheduler> engine = Profiler->Scheduler();
  engine->set_Now(At(2, 0));
  Ref<ITaskLoader> loader = MakeRef<TLoadFactorLoader>(StatusCode(StatusCode::Released));
  engine->Load(loader, Profiler->get_Projects());
  engine->Sort(MakeRef<TS95TaskSorter>(loader, ScheduleDirection(Direction_Forwards)), SortDirection());
  auto placement = MakeRef<TLoadFactorScheduler>(ScheduleDirection(Direction_Forwards));
  EXPECT_FALSE(placement->get_CrunchedTasks());
  engine->Schedule(placement);
  ASSERT_TRUE(placement->get_TasksAreLate());
  placement->CrunchTasks(engine);
  EXPECT_FALSE(placement->get_TasksAreLate());
  ASSERT_TRUE(placement->get_CrunchedTasks());
  EXPECT_EQ(placement->get_CrunchedTasks()->Count(), 5);
  for (const Ref<ITask>& task : chain) EXPECT_TRUE(placement->get_CrunchedTasks()->get_Item_information(task));
  // A second run finds the chain late no more, and crunches nothing again.
  engine->Reset();
  engine->set_Now(At(2, 0));
  engine->Load(loader, Profiler->get_Projects());
  engine->Sort(MakeRef<TS95TaskSorter>(loader, ScheduleDirection(Direction_Forwards)), SortDirection());
  for (const Ref<ITask>& task : chain) engine->TaskInformation(task)->set_SpeedFactor(1.25);
  placement->set_IsRescheduling(true);
  engine->Schedule(placement);
  EXPECT_FALSE(placement->get_TasksAreLate());
  EXPECT_LE(engine->TaskInformation(chain.back())->get_MakeSpan().Stop(), At(18, 0) + CTimeSpan(1));
}

TEST_F(CrunchTest, LateTasksOfOnePathAreCrunchedOnIt) {
  // Three tasks of seven days: the second and the third end late, and the latest one's path
  // holds both; one factor, 21 / 16, for all three.
  const std::vector<Ref<ITask>> chain = NewChain(Late, 3, 7, A);
  Profiler->Initialize();
  for (const Ref<ITask>& task : chain) EXPECT_NEAR(Information(task)->get_SpeedFactor(), 21.0 / 16.0, 1e-12);
}

TEST_F(CrunchTest, ALoneLateTaskIsItsOwnPath) {
  const Ref<ITask> alone = NewTask(Late, 20, A);
  Profiler->Initialize();
  EXPECT_NEAR(Information(alone)->get_SpeedFactor(), 1.25, 1e-12);
  EXPECT_TRUE(Crunched(alone));
  EXPECT_EQ(Information(alone)->get_MakeSpan(), Window);
}

// Mended: the second run reported the late task as scheduled outside its window.
TEST_F(CrunchTest, APathWithoutWorkingTimeInItsWindowStaysLateWithoutAMessage) {
  // Machine A does not work until April: its task ends late whatever its speed.
  Ref<ICalendar> away = Factory::Instance()->CreateCalendar(CObject(int64_t{7}));
  away->get_Rules()->Add(TCalendarRule::EncodeRule(At(1, 0), CDateTime::Create(2026, 4, 1), false,
                                                   CalendarRuleType_FixedPeriod));
  A->set_Calendar(away);
  Late.Project->set_AllowPushOutEnd(false);
  const Ref<ITask> task = NewTask(Late, 2, A);
  Profiler->Initialize();
  EXPECT_EQ(Runs, 2);
  EXPECT_EQ(Information(task)->get_SpeedFactor(), 1.0);
  EXPECT_FALSE(Crunched(task));
  EXPECT_GT(Information(task)->get_MakeSpan().Stop(), Window.Stop());
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Information(task)->get_Flags().Contains(ScheduleResult_ScheduledOutsideWindow));
}

// Mended: the second run moved the project's window out and said so.
TEST_F(CrunchTest, WhatStaysLateNeverMovesTheWindowOut) {
  Ref<ICalendar> away = Factory::Instance()->CreateCalendar(CObject(int64_t{7}));
  away->get_Rules()->Add(TCalendarRule::EncodeRule(At(1, 0), CDateTime::Create(2026, 4, 1), false,
                                                   CalendarRuleType_FixedPeriod));
  A->set_Calendar(away);
  NewTask(Late, 2, A);
  Profiler->Initialize();
  EXPECT_EQ(Runs, 2);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Profiler->Scheduler()->ProjectInformation(Late.Project)->get_Window(), Window);
}

// The second run loads the projects again: the loader's checks find what they found, and say
// it once.
TEST_F(CrunchTest, ALoadersMessageIsGivenOnceInARunThatCrunches) {
  const std::vector<Ref<ITask>> chain = NewChain(Late, 5, 4, A);
  const Ref<ITask> unset = NewTask(OnTime, 1, B);
  Query<IS95ResourceRequirement>(unset->get_ResourceRequirements()->get_Item_requirement(0))
      ->set_Duration(CTimeSpan());
  Profiler->Initialize();
  ASSERT_EQ(Runs, 2);
  EXPECT_TRUE(Crunched(chain.front()));
  EXPECT_EQ(Messages, (std::vector<std::string>{"NoRequirementDuration"}));
}

TEST_F(CrunchTest, WorkThatFitsItsWindowIsNeverSlowedDown) {
  // The second task waits 20 days behind the first: late, but its path's three days of work
  // fit the 16 days, so there is nothing to crunch (a factor of 3/16 would slow it down).
  const Ref<ITask> first = NewTask(Late, 2, A);
  const Ref<ITask> waits = NewTask(Late, 1, A);
  Late.Link(first, waits, DependencyType(), Hours(20 * Day));
  Late.Project->set_AllowPushOutEnd(false);
  Profiler->Initialize();
  for (const Ref<ITask>& task : {first, waits}) {
    EXPECT_EQ(Information(task)->get_SpeedFactor(), 1.0);
    EXPECT_FALSE(Crunched(task));
  }
  EXPECT_EQ(Count(ScheduleMessageKey::TaskScheduledOutsideWindow), 0u);
}

TEST_F(CrunchTest, ACycleIsStillRefused) {
  const std::vector<Ref<ITask>> chain = NewChain(Late, 5, 4, A);
  Late.Link(chain.back(), chain.front());
  EXPECT_THROW(Profiler->Initialize(), EScheduleException);
}

TEST_F(CrunchTest, NothingLateRunsOnce) {
  const std::vector<Ref<ITask>> chain = NewChain(Late, 4, 4, A);
  Profiler->Initialize();
  EXPECT_EQ(Runs, 1);
  for (const Ref<ITask>& task : chain) {
    EXPECT_EQ(Information(task)->get_SpeedFactor(), 1.0);
    EXPECT_FALSE(Crunched(task));
  }
}

TEST_F(CrunchTest, TheWindowPassCarriesTheSpeedFactors) {
  const std::vector<Ref<ITask>> chain = NewChain(Late, 5, 4, A);
  Profiler->set_ProfileType(ProfileType(ProfileType::TaskWindow));
  Profiler->Initialize();
  for (const Ref<ITask>& task : chain) EXPECT_NEAR(Information(task)->get_SpeedFactor(), 1.25, 1e-12);
}

}  // namespace
}  // namespace zelqo
