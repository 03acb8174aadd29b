// A project window that moves out to hold its tasks, where the project allows it, in the
// engines that place through the base placement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/resources/ZelqoResources.h"
#include "framework/testing/FixedClock.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"
#include "scheduler/components/TSchedulerComponent.h"
#include "scheduler/core/ScheduleMessageKeys.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/isa95/TS95SchedulerComponent.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

// One engine configuration of the parameterised tests: Isa95 picks the component that Run creates
// and whether the tasks require the machine, Direction is set as the default direction, and Name
// becomes the suffix of the test's name, so it must be unique among the values and hold only
// characters gtest accepts there.
struct Engine {
  const char* Name;
  bool Isa95;
  ScheduleDirectionFlag Direction;
};

// A received message reduced to its key and finished text, so that whole lists compare with
// EXPECT_EQ; the defaulted equality makes that possible.
struct Message {
  std::string Key, Text;
  bool operator==(const Message&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in Message's namespace; without
// it a failed comparison would print raw bytes.
void PrintTo(const Message& m, std::ostream* os) { *os << m.Key << ": " << m.Text; }

// Builds an expected text from the same resource string the message uses, so the tests hold no
// wording of their own.
std::string Text(const CString& format, const CDateTime& date) {
  return CString::Format(format, CObject(date)).ToUtf8();
}

class PushOutTest : public ::testing::TestWithParam<Engine> {
 public:
  // A chain of ten one-day tasks in a project window of one week, from Monday 06:00.
  PushOutTest() {
    // Seven days for ten days of work, so a run in either direction overshoots by three. Tests may
    // replace this window or the leave flags until they call Run.
    P.ReadyToSchedule(TimeInterval::Create(At(2, 6), At(9, 6)), Model.Application);
    for (int32_t i = 0; i < 10; ++i) {
      Ref<ITask> task = P.Task(nullptr, Hours(24));
      if (GetParam().Isa95) P.Require(task, nullptr, Machine, Hours(24));
      // Each task is linked to the one before it, which makes Chain's index the order in time for
      // both directions: Chain[0] is earliest even when placing starts from the last.
      if (!Chain.empty()) P.Link(Chain.back(), task);
      Chain.push_back(task);
    }
  }

  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    Messages.push_back({e->Message()->get_ID().ToString().ToUtf8(), e->Message()->get_MessageText().ToUtf8()});
  }

 protected:
  // Call once per test, after the project is set up. The component stays alive afterwards because
  // RunWindow and Info read the engine's own results through it; before Run they would dereference
  // a null pointer.
  void Run() {
    if (GetParam().Isa95)
      Component = std::make_unique<TS95SchedulerComponent>(nullptr);
    else
      Component = std::make_unique<TSchedulerComponent>(nullptr);
    Component->set_Application(Model.Application);
    Component->set_DefaultDirection(ScheduleDirection(GetParam().Direction));
    // Must be attached before Reschedule, as messages raised during the run would otherwise be
    // lost and the checks for empty lists would pass for nothing.
    Component->set_OnScheduleMessage(ScheduleMessageEventHandler::Of<&PushOutTest::OnMessage>(this));
    Component->Reschedule(P.Project);
  }
  bool Forwards() const { return GetParam().Direction == Direction_Forwards; }
  TimeInterval RunWindow() { return Component->Scheduler()->ProjectInformation(P.Project)->get_Window(); }
  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) {
    return Component->Scheduler()->TaskInformation(task);
  }
  // Returns the messages with this key in order of arrival, text included, so a caller can check
  // how many came as well as what they said.
  std::vector<Message> Only(const char16_t* key) {
    std::vector<Message> found;
    for (const Message& m : Messages)
      if (m.Key == CString(key).ToUtf8()) found.push_back(m);
    return found;
  }
  // Compares with the run's window rather than the project's, since a window that moved out is
  // still unchanged in the project at this point. Touching an edge counts as inside.
  void AllPlacedInside() {
    for (const Ref<ITask>& task : Chain) {
      const ScheduleResult flags = Info(task)->get_Flags();
      EXPECT_TRUE(flags.Contains(ScheduleResult_OK));
      EXPECT_FALSE(flags.Contains(ScheduleResult_ScheduledOutsideWindow));
      const TimeInterval span = Info(task)->get_MakeSpan();
      EXPECT_GE(span.Start(), RunWindow().Start());
      EXPECT_LE(span.Stop(), RunWindow().Stop());
    }
  }

  FixedClock Clock{At(1, 0), CTimeSpan()};
  // Declared after Clock, which it refers to, so it is destroyed first. The members below build on
  // each other in the same way: Model needs Master, and Machine needs Model.
  ScopedClock Installed{Clock};
  std::unique_ptr<TS95ScheduleApplicationComponent> Master =
      std::make_unique<TS95ScheduleApplicationComponent>(nullptr);
  S95TestModel Model{Master->Application()};
  Ref<IS95Resource> Machine = Model.AddResource(100, u"Machine", Model.Machine);
  TestProject P{1};
  std::vector<Ref<ITask>> Chain;
  std::unique_ptr<TSchedulerComponent> Component;
  std::vector<Message> Messages;
};

TEST_P(PushOutTest, TheWindowMovesOutToTheMidnightAroundTheChain) {
  P.Project->set_AllowPushOutStart(true);
  P.Project->set_AllowPushOutEnd(true);
  Run();
  // Forwards the chain runs from Monday 2 March 06:00 to Thursday 12 March 06:00; backwards
  // from Friday 27 February 06:00 to Monday 9 March 06:00.
  const TimeInterval expected = Forwards() ? TimeInterval::Create(At(2, 6), At(13, 0))
                                           : TimeInterval::Create(CDateTime::Create(2026, 2, 27), At(9, 6));
  EXPECT_EQ(RunWindow(), expected);
  EXPECT_TRUE(Only(ScheduleMessageKey::TaskScheduledOutsideWindow).empty());
  if (Forwards()) {
    // Tasks 8, 9 and 10 end on 10, 11 and 12 March at 06:00, which would take the stop to midnight
    // of 11, 12 and 13 March in turn; still a single message is expected, with the final date.
    EXPECT_EQ(Only(ScheduleMessageKey::PushOutEnd),
              (std::vector<Message>{{"PushOutEnd", Text(ZelqoResources::PushOutEnd(), At(13, 0))}}));
    EXPECT_TRUE(Only(ScheduleMessageKey::PushOutStart).empty());
  } else {
    EXPECT_EQ(Only(ScheduleMessageKey::PushOutStart),
              (std::vector<Message>{
                  {"PushOutStart", Text(ZelqoResources::PushOutStart(), CDateTime::Create(2026, 2, 27))}}));
    EXPECT_TRUE(Only(ScheduleMessageKey::PushOutEnd).empty());
  }
  AllPlacedInside();
  // The run keeps to itself: the project's window changes only when the results are saved.
  EXPECT_EQ(P.Project->get_Window(), TimeInterval::Create(At(2, 6), At(9, 6)));
}

TEST_P(PushOutTest, WithoutLeaveTheTasksOutsideAreReportedAndTheWindowStays) {
  P.Project->set_AllowPushOutStart(false);
  P.Project->set_AllowPushOutEnd(false);
  Run();
  EXPECT_EQ(RunWindow(), TimeInterval::Create(At(2, 6), At(9, 6)));
  EXPECT_TRUE(Only(ScheduleMessageKey::PushOutStart).empty());
  EXPECT_TRUE(Only(ScheduleMessageKey::PushOutEnd).empty());
  // Three of the ten days lie outside the week: tasks 8 to 10 forwards, 1 to 3 backwards.
  EXPECT_EQ(Only(ScheduleMessageKey::TaskScheduledOutsideWindow).size(), 3u);
  for (size_t i = 0; i < Chain.size(); ++i) {
    // Task 7 forwards ends exactly at the stop, 9 March 06:00, and task 4 backwards starts exactly
    // at the start, 2 March 06:00; both count as inside.
    const bool outside = Forwards() ? i >= 7 : i < 3;
    EXPECT_EQ(Info(Chain[i])->get_Flags().Contains(ScheduleResult_ScheduledOutsideWindow), outside) << i;
  }
}

TEST_P(PushOutTest, LeaveForTheOtherSideOnlyChangesNothing) {
  // A forward run may only move the start, a backward run only the end.
  P.Project->set_AllowPushOutStart(Forwards());
  // The side that overflows is the one without leave, so the three tasks are reported just as if
  // neither flag were set.
  P.Project->set_AllowPushOutEnd(!Forwards());
  Run();
  EXPECT_EQ(RunWindow(), TimeInterval::Create(At(2, 6), At(9, 6)));
  EXPECT_EQ(Only(ScheduleMessageKey::TaskScheduledOutsideWindow).size(), 3u);
}

TEST_P(PushOutTest, AChainInsideTheWindowMovesNothing) {
  // Fourteen days hold the chain with four to spare: forwards it ends on 12 March 06:00, backwards
  // it starts on 6 March 06:00.
  P.Project->set_Window(TimeInterval::Create(At(2, 6), At(16, 6)));
  Run();
  EXPECT_EQ(RunWindow(), TimeInterval::Create(At(2, 6), At(16, 6)));
  // Checks the whole list, not one key, so a message of any kind fails the test.
  EXPECT_TRUE(Messages.empty());
  AllPlacedInside();
}

TEST_P(PushOutTest, AStopAtMidnightStaysAtThatMidnight) {
  // From Monday 00:00 the chain ends (or, backwards, starts) at a midnight.
  P.Project->set_Window(TimeInterval::Create(At(2, 0), At(9, 0)));
  Run();
  // Ten days from 2 March end at 12 March 00:00. Rounding up must leave that alone; always going
  // to the next midnight would give 13 March. The flags are not set here, so the result also
  // relies on the project allowing both moves from the outset.
  EXPECT_EQ(RunWindow(), Forwards() ? TimeInterval::Create(At(2, 0), At(12, 0))
                                    : TimeInterval::Create(CDateTime::Create(2026, 2, 27), At(9, 0)));
  AllPlacedInside();
}

INSTANTIATE_TEST_SUITE_P(Engines, PushOutTest,
                         ::testing::Values(Engine{"BaseForwards", false, Direction_Forwards},
                                           Engine{"BaseBackwards", false, Direction_Backwards},
                                           Engine{"Isa95Forwards", true, Direction_Forwards},
                                           Engine{"Isa95Backwards", true, Direction_Backwards}),
                         [](const ::testing::TestParamInfo<Engine>& info) { return std::string(info.param.Name); });

// Tasks of their own, placed one after the other: the window only ever grows.
class PushOutOrder : public ::testing::Test {
 protected:
  FixedClock Clock{At(1, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  TestProject P{1};
};

TEST_F(PushOutOrder, ATaskThatEndsEarlierDoesNotPullTheWindowBack) {
  P.ReadyToSchedule(TimeInterval::Create(At(2, 0), At(3, 0)));
  // Ends on 6 March 00:00, three days past the stop. The next task, 53 hours long, ends on 4 March
  // 05:00 and by itself would need only 5 March 00:00, so a stop overwritten by the latest
  // placement would show up as 5 March.
  P.Task(nullptr, Hours(4 * 24));
  P.Task(nullptr, Hours(2 * 24 + 5));
  TSchedulerComponent engine(nullptr);
  engine.Reschedule(P.Project);
  EXPECT_EQ(engine.Scheduler()->ProjectInformation(P.Project)->get_Window(), TimeInterval::Create(At(2, 0), At(6, 0)));
}

TEST_F(PushOutOrder, AConstraintBeforeTheStartMovesTheStartOut) {
  // Must finish on Tuesday 12:00 but needs two days: it starts before the project.
  P.ReadyToSchedule(TimeInterval::Create(At(2, 6), At(9, 0)));
  Ref<ITask> task = P.Task(nullptr, Hours(48));
  // Finishing on 3 March 12:00 after 48 hours means starting on 1 March 12:00, so the start moves
  // to midnight of 1 March, while the stop stays at 9 March.
  task->set_Constraint(Constraint_MFO);
  task->set_ConstraintDate(At(3, 12));
  TSchedulerComponent engine(nullptr);
  engine.Reschedule(P.Project);
  // Its window, ending at the constraint date, still starts where the project does.
  EXPECT_EQ(engine.Scheduler()->ProjectInformation(P.Project)->get_Window(),
            TimeInterval::Create(CDateTime::Create(2026, 3, 1), At(9, 0)));
}

}  // namespace
}  // namespace zelqo
