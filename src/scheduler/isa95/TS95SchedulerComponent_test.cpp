// The ISA-95 engine reached through its component.
#include "scheduler/isa95/TS95SchedulerComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/testing/FixedClock.h"
#include "projectmodel/RequirementInterfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"
#include "scheduler/isa95/TS95Scheduler.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

class S95ComponentTest : public ::testing::Test {
 public:
  S95ComponentTest() {
    P.ReadyToSchedule(TimeInterval::Create(At(2, 0), At(3, 0)), Model.Application);
    Engine->set_Application(Model.Application);
    first = P.Task();
    second = P.Task();
    P.Link(first, second);
    // Both tasks ask for four hours of the class Machine, to which this fixture adds the one
    // resource A, so they have to share it.
    for (const Ref<ITask>& t : {first, second}) P.Require(t, Model.Machine, nullptr, Hours(4));
  }

 protected:
  TimeInterval Span(const Ref<ITask>& t) { return Engine->Scheduler()->TaskInformation(t)->get_MakeSpan(); }
  int32_t Type(const Ref<ITask>& t) {
    return Engine->Scheduler()->TaskInformation(t)->get_TaskType().ToInteger();
  }

  // Members are built in the order declared: the clock must exist before ScopedClock installs it,
  // and Master before Model takes its application.
  FixedClock Clock{At(1, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  std::unique_ptr<TS95ScheduleApplicationComponent> Master = std::make_unique<TS95ScheduleApplicationComponent>(nullptr);
  S95TestModel Model{Master->Application()};
  Ref<IS95Resource> A = Model.AddResource(100, u"A", Model.Machine);
  TestProject P{1};
  std::unique_ptr<TS95SchedulerComponent> Engine = std::make_unique<TS95SchedulerComponent>(nullptr);
  Ref<ITask> first, second;
};

TEST_F(S95ComponentTest, RescheduleRunsTheIsa95EngineInTheComponentsDirection) {
  Engine->Reschedule(P.Project);
  // Forwards from the window's start at 00:00, the linked tasks run 0-4 and 4-8.
  EXPECT_EQ(Span(first), TimeInterval::Create(At(2, 0), At(2, 4)));
  EXPECT_EQ(Span(second), TimeInterval::Create(At(2, 4), At(2, 8)));
  EXPECT_EQ(Type(first), 0);  // the standard order marks no critical path
  // A new engine takes over, so the spans and types read below come from the backwards run alone.
  Engine = std::make_unique<TS95SchedulerComponent>(nullptr);
  Engine->set_Application(Model.Application);
  Engine->set_DefaultDirection(ScheduleDirection(Direction_Backwards));
  Engine->set_SortDirection(SortDirection(1));
  Engine->Reschedule(P.Project);
  // Backwards, the successor is placed against the window's stop: 20-24, shown as 00:00 on day 3.
  // Its predecessor then ends where it starts: 16-20.
  EXPECT_EQ(Span(second), TimeInterval::Create(At(2, 20), At(3, 0)));
  EXPECT_EQ(Span(first), TimeInterval::Create(At(2, 16), At(2, 20)));
  // SortDirection 1 makes Reschedule mark the critical path. The two linked tasks form the
  // project's single chain, so both are on it.
  EXPECT_EQ(Type(first), 1);
  EXPECT_EQ(Type(second), 1);
}

TEST_F(S95ComponentTest, TheTaskSchedulerIsTheIsa95One) {
  Ref<ITaskScheduler> scheduler = Engine->CreateTaskScheduler(ScheduleDirection(Direction_Forwards));
  // The cast gives null for a scheduler of another type.
  EXPECT_NE(dynamic_cast<TS95Scheduler*>(scheduler.get()), nullptr);
}

}  // namespace
}  // namespace zelqo
