#include "scheduler/placement/TTaskScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/TTaskList.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskLoader.h"
#include "projectmodel/testing/WeekdayCalendar.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::TestProject;
using testing::WeekdayCalendar;

// March 2010: the 1st is a Monday, the 5th a Friday.
CDateTime At(int32_t day, int32_t hour, int32_t minute = 0) {
  return CDateTime::Create(2010, 3, day, hour, minute, 0, 0);
}
TimeInterval Between(const CDateTime& a, const CDateTime& b) { return TimeInterval::Create(a, b); }

std::string Text(const TimeInterval& t) {
  return t.Start().ToString().ToUtf8() + " - " + t.Stop().ToString().ToUtf8();
}

class TaskPlacementTest : public ::testing::Test {
 public:
  TaskPlacementTest() {
    P.Project->set_Status(StatusCode(StatusCode::Scheduling));
    P.Project->set_Application(App);
    App->get_Projects()->Add(CObject(P.Project));
    Engine->set_Application(App);
    Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&TaskPlacementTest::OnMessage>(this));
    Engine->get_TaskRescheduled()->Add(TaskRescheduledEventHandler::Of<&TaskPlacementTest::OnRescheduled>(this));
  }

  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    Messages.push_back(e->Message()->get_ID().ToString().ToUtf8());
    MessageTexts.push_back(e->Message()->get_MessageText().ToUtf8());
  }
  void OnRescheduled(TObject*, TaskRescheduledEventArgs* e) { Rescheduled.push_back(e->Task()); }

 protected:
  // Loads the project and places its tasks in row order (the standard order of one project
  // whose tasks share priority and constraint class).
  void Run(ScheduleDirectionFlag direction) {
    Engine->Load(MakeRef<TTaskLoader>(), P.Project);
    Ref<ITaskList> order = MakeRef<TTaskList>();
    Ref<ITaskList> tasks = P.Project->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i)
      if (Engine->TaskInformation(tasks->get_Item_task(i))) order->Add(CObject(tasks->get_Item_task(i)));
    BeforeSchedule();
    MakeRef<TTaskScheduler>(ScheduleDirection(direction))->Schedule(Engine, order);
  }
  virtual void BeforeSchedule() {}

  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) { return Engine->TaskInformation(task); }
  std::string Span(const Ref<ITask>& task) {
    Ref<ITaskScheduleInformation> i = Info(task);
    return i->IsScheduled() ? Text(i->get_MakeSpan()) : "not scheduled";
  }
  std::vector<std::string> Pieces(const Ref<ITask>& task) {
    Ref<IScheduledIntervalList> list = Info(task)->get_ScheduledIntervals();
    std::vector<TimeInterval> pieces;
    for (int32_t i = 0; i < list->Count(); ++i) pieces.push_back(list->get_Item_interval(i)->get_Interval());
    std::sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.Start() < b.Start(); });
    std::vector<std::string> texts;
    for (const TimeInterval& t : pieces) texts.push_back(Text(t));
    return texts;
  }
  Ref<IResource> Resource(double capacity, const Ref<ICalendar>& calendar = nullptr) {
    Ref<IResource> r = Factory::Instance()->CreateResource(CObject(int64_t{++ResourceCount}));
    if (calendar) r->set_Calendar(calendar);
    r->get_Profile()->set_DefaultAllocation(capacity);
    r->get_Profile()->Clear();
    App->get_Resources()->Add(CObject(r));
    return r;
  }
  void Require(const Ref<ITask>& task, const Ref<IResource>& resource, double units) {
    Ref<IResourceRequirement> r =
        Factory::Instance()->CreateResourceRequirement(CObject(int64_t{++RequirementCount}), CObject(task), resource);
    r->set_Units(units);
    P.Project->get_ResourceRequirements()->Add(CObject(r));
  }
  void Pin(const Ref<ITask>& task, ConstraintFlag constraint, const CDateTime& date) {
    task->set_Constraint(constraint);
    task->set_ConstraintDate(date);
  }

  FixedClock Clock{At(1, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  TestProject P{1};
  Ref<TScheduleApplication> App = MakeRef<TScheduleApplication>();
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  std::vector<std::string> Messages, MessageTexts;
  std::vector<Ref<ITask>> Rescheduled;
  int64_t ResourceCount = 0, RequirementCount = 0;
};

// --- networks without resources ------------------------------------------------------------------

// A 8h, B 4h, C 6h, D a milestone; A->B FS +2h, A->C SS +1h, B->D FS, C->D FS.
class TaskNetworkTest : public TaskPlacementTest {
 protected:
  Ref<ITask> A = P.Task(nullptr, Hours(8)), B = P.Task(nullptr, Hours(4)), C = P.Task(nullptr, Hours(6)),
             D = P.Task(nullptr, Hours(0));
  TaskNetworkTest() {
    P.Link(A, B, Relation_FinishStart, Hours(2));
    P.Link(A, C, Relation_StartStart, Hours(1));
    P.Link(B, D);
    P.Link(C, D);
  }
};

TEST_F(TaskNetworkTest, ForwardsEachTaskStartsAtItsEarliestDate) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Run(Direction_Forwards);
  EXPECT_EQ(Span(A), Text(Between(At(1, 0), At(1, 8))));
  EXPECT_EQ(Span(C), Text(Between(At(1, 1), At(1, 7))));
  EXPECT_EQ(Span(B), Text(Between(At(1, 10), At(1, 14))));
  EXPECT_EQ(Span(D), Text(Between(At(1, 14), At(1, 14))));
  EXPECT_EQ(Text(Engine->get_MakeSpan()), Text(Between(At(1, 0), At(1, 14))));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Rescheduled.size(), 4u);
}

// Backwards the first task walks its successors and places them from the window's end. A's
// end is lowered by B (FS: B's start less the lag) but not by C: a start-start successor
// lowers its predecessor's end only to its own start plus the lag.
TEST_F(TaskNetworkTest, BackwardsEachTaskEndsAtItsLatestDate) {
  P.Project->set_Window(Between(At(1, 0), At(5, 0)));
  Run(Direction_Backwards);
  EXPECT_EQ(Span(D), Text(Between(At(5, 0), At(5, 0))));
  EXPECT_EQ(Span(B), Text(Between(At(4, 20), At(5, 0))));
  EXPECT_EQ(Span(C), Text(Between(At(4, 18), At(5, 0))));
  EXPECT_EQ(Span(A), Text(Between(At(4, 10), At(4, 18))));
  EXPECT_EQ(Text(Engine->get_MakeSpan()), Text(Between(At(4, 10), At(5, 0))));
  EXPECT_TRUE(Info(A)->get_RightTask()->Equals(CObject(B)));
  EXPECT_EQ(Info(A)->get_RightBoundaryType(), ScheduleWindowBoundary(Boundary_TaskStartDate));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(TaskNetworkTest, AForwardRunWithoutProjectStartPlacesNothing) {
  P.Project->set_Window(Between(CDateTime(), At(31, 0)));
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, std::vector<std::string>{"ProjectStartDateInvalid"});
  for (const Ref<ITask>& t : {A, B, C, D}) {
    EXPECT_FALSE(Info(t)->IsScheduled());
    EXPECT_TRUE(Info(t)->get_Flags() == ScheduleResult());
  }
  EXPECT_TRUE(Rescheduled.empty());
}

TEST_F(TaskNetworkTest, AProjectEndingBeforeItStartsPlacesNothing) {
  P.Project->set_Window(Between(At(5, 0), At(1, 0)));
  Run(Direction_Backwards);
  EXPECT_EQ(Messages, std::vector<std::string>{"ProjectDatesAreInvalid"});
  EXPECT_FALSE(Info(A)->IsScheduled());
}

TEST_F(TaskNetworkTest, ABackwardRunWithoutProjectEndFailsEveryUnconstrainedTask) {
  P.Project->set_Window(Between(At(1, 0), CDateTime()));
  Run(Direction_Backwards);
  EXPECT_EQ(Messages, std::vector<std::string>(4, "TaskHasNoEndDate"));
  for (const Ref<ITask>& t : {A, B, C, D}) EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_Failed));
  EXPECT_TRUE(Engine->get_MakeSpan().IsEmpty());
}

// Once A is placed from its date, every other task has a placed predecessor and follows it
// forwards, so none needs the missing end.
TEST_F(TaskNetworkTest, ATaskPlacedFromItsDateCarriesItsSuccessorsInABackwardRunWithoutEnd) {
  P.Project->set_Window(Between(At(1, 0), CDateTime()));
  Pin(A, Constraint_MSO, At(2, 6));
  Run(Direction_Backwards);
  EXPECT_EQ(Span(A), Text(Between(At(2, 6), At(2, 14))));
  EXPECT_EQ(Span(B), Text(Between(At(2, 16), At(2, 20))));
  EXPECT_EQ(Span(D), Text(Between(At(2, 20), At(2, 20))));
  EXPECT_TRUE(Messages.empty());
}

struct ConstraintCase {
  const char* name;
  ScheduleDirectionFlag run;
  ConstraintFlag constraint;
  int32_t day, hour;
  TimeInterval expected;  // of task A
};

class TaskConstraintTest : public TaskNetworkTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(TaskConstraintTest, PlacesTheTaskByItsConstraint) {
  const ConstraintCase& c = GetParam();
  P.Project->set_Window(Between(At(1, 0), At(5, 0)));
  Pin(A, c.constraint, At(c.day, c.hour));
  Run(c.run);
  EXPECT_EQ(Span(A), Text(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, TaskConstraintTest,
    ::testing::Values(
        // A start-on date is kept in either direction, forwards from the date.
        ConstraintCase{"MSO forwards", Direction_Forwards, Constraint_MSO, 2, 6, Between(At(2, 6), At(2, 14))},
        ConstraintCase{"MSO backwards", Direction_Backwards, Constraint_MSO, 2, 6, Between(At(2, 6), At(2, 14))},
        // A finish-on date is placed backwards from it, also in a forwards run.
        ConstraintCase{"MFO forwards", Direction_Forwards, Constraint_MFO, 3, 12, Between(At(3, 4), At(3, 12))},
        ConstraintCase{"FAB forwards", Direction_Forwards, Constraint_FAB, 3, 12, Between(At(3, 4), At(3, 12))},
        // Start-no-earlier-than moves a forwards task; a backwards run ignores it.
        ConstraintCase{"SNET forwards", Direction_Forwards, Constraint_SNET, 2, 6, Between(At(2, 6), At(2, 14))},
        // Finish-no-later-than lowers a backwards task's end.
        ConstraintCase{"FNLT backwards", Direction_Backwards, Constraint_FNLT, 3, 12, Between(At(3, 4), At(3, 12))},
        // Start-no-later-than lets a backwards task end the estimate after the date.
        ConstraintCase{"SNLT backwards", Direction_Backwards, Constraint_SNLT, 2, 6, Between(At(2, 6), At(2, 14))}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// A's walk over its successors meets no fixed point and remembers so for C and E; once E is
// placed on its date, B's walk must see it through C: C is placed first (forwards after A, in
// the run's direction) and B backwards against C, instead of forwards from the project start.
// Computes a placed task's window from its placed predecessors again, as an engine that
// places tasks anew after a run does.
class WindowProbe : public TTaskScheduler {
 public:
  using TTaskScheduler::TTaskScheduler;
  CDateTime StartAfterPredecessors(const Ref<IScheduler>& engine, const Ref<ITask>& task) {
    Scheduler_ = engine;
    Ref<ITaskScheduleInformation> information = engine->TaskInformation(task);
    UpdateTaskCanStart(task, information);
    Scheduler_ = nullptr;
    return information->get_Window().Start();
  }
};

// A link added to placed tasks between two such computations (as the critical-chain engine
// adds its buffers) bounds the second one.
TEST_F(TaskPlacementTest, ALinkAddedAfterAWindowWasComputedBoundsTheNextOne) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> a = P.Task(nullptr, Hours(2)), b = P.Task(nullptr, Hours(6)), c = P.Task(nullptr, Hours(1));
  P.Link(a, c);
  Run(Direction_Forwards);
  const CDateTime aEnd = Info(a)->get_MakeSpan().Stop(), bEnd = Info(b)->get_MakeSpan().Stop();
  ASSERT_LT(aEnd, bEnd);
  Ref<WindowProbe> probe = MakeRef<WindowProbe>(ScheduleDirection(Direction_Forwards));
  EXPECT_EQ(probe->StartAfterPredecessors(Engine, c).ToString().ToUtf8(), aEnd.ToString().ToUtf8());

  Ref<ITaskDependency> added =
      Factory::Instance()->CreateTaskDependency(CObject(), CObject(b), CObject(c), DependencyType(), CTimeSpan());
  added->set_Predecessor(b);
  added->set_Successor(c);
  Info(b)->AddSuccessor(added);
  Info(c)->AddPredecessor(added);
  EXPECT_EQ(probe->StartAfterPredecessors(Engine, c).ToString().ToUtf8(), bEnd.ToString().ToUtf8());
}

TEST_F(TaskPlacementTest, AWalkSeesATaskPlacedAfterAnEarlierWalkPassedIt) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> a = P.Task(nullptr, Hours(4)), e = P.Task(nullptr, Hours(1)), b = P.Task(nullptr, Hours(2)),
             c = P.Task(nullptr, Hours(2));
  P.Link(a, c);
  P.Link(b, c);
  P.Link(c, e);
  Pin(e, Constraint_MSO, At(3, 12));
  Run(Direction_Forwards);
  EXPECT_EQ(Span(a), Text(Between(At(1, 0), At(1, 4))));
  EXPECT_EQ(Span(e), Text(Between(At(3, 12), At(3, 13))));
  EXPECT_EQ(Span(c), Text(Between(At(1, 4), At(1, 6))));
  EXPECT_EQ(Span(b), Text(Between(At(1, 2), At(1, 4))));
  EXPECT_EQ(Info(b)->get_Direction(), ScheduleDirection(Direction_Backwards));
}

// A run gathers the links of every loaded task before it places the first one, finding the
// tasks at their ends by the objects the schedule data holds. Links that hold other objects
// leave their tasks to be gathered when the placement reaches them, with the same result.
struct GatheringCase {
  const char* Name;
  // Changes the loaded links of the chain a -> b -> c and of z, which no walk reaches.
  void (*Change)(TScheduler& engine, const Ref<ITask>& a, const Ref<ITask>& b, const Ref<ITask>& z);
};

Ref<ITask> OtherObjectOf(const Ref<ITask>& task) {
  return Factory::Instance()->CreateTask(task->get_ID(), task->get_Project());
}

// The only link the run loaded into successor's predecessors.
Ref<ITaskDependency> LoadedLink(TScheduler& engine, const Ref<ITask>& successor) {
  return engine.TaskInformation(successor)->get_Predecessors()->get_Item_dependency(0);
}

const GatheringCase GatheringCases[] = {
    {"the schedule data's own task objects",
     [](TScheduler&, const Ref<ITask>&, const Ref<ITask>&, const Ref<ITask>&) {}},
    {"another object of the predecessor's row",
     [](TScheduler& engine, const Ref<ITask>& a, const Ref<ITask>& b, const Ref<ITask>&) {
       LoadedLink(engine, b)->set_Predecessor(OtherObjectOf(a));
     }},
    {"another object of the successor's row",
     [](TScheduler& engine, const Ref<ITask>&, const Ref<ITask>& b, const Ref<ITask>&) {
       LoadedLink(engine, b)->set_Successor(OtherObjectOf(b));
     }},
    {"a link to a task that was never loaded, on a task no walk reaches",
     [](TScheduler& engine, const Ref<ITask>&, const Ref<ITask>&, const Ref<ITask>& z) {
       Ref<ITask> unloaded = Factory::Instance()->CreateTask(CObject(int64_t{-99}), z->get_Project());
       Ref<ITaskDependency> link = Factory::Instance()->CreateTaskDependency(CObject(), CObject(z), CObject(unloaded),
                                                                             DependencyType(), CTimeSpan());
       link->set_Predecessor(z);
       link->set_Successor(unloaded);
       engine.TaskInformation(z)->AddSuccessor(link);
     }},
};

class LinkGatheringTest : public TaskPlacementTest, public ::testing::WithParamInterface<GatheringCase> {};

TEST_P(LinkGatheringTest, TheChainIsPlacedAsThroughTheScheduleDatasOwnTasks) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> a = P.Task(nullptr, Hours(4)), b = P.Task(nullptr, Hours(2)), c = P.Task(nullptr, Hours(1)),
             z = P.Task(nullptr, Hours(3));
  P.Link(a, b, Relation_FinishStart, Hours(1));
  P.Link(b, c);
  Engine->Load(MakeRef<TTaskLoader>(), P.Project);
  GetParam().Change(*Engine, a, b, z);
  Ref<ITaskList> order = MakeRef<TTaskList>();
  for (const Ref<ITask>& t : {c, b, a}) order->Add(CObject(t));
  MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Forwards))->Schedule(Engine, order);
  EXPECT_EQ(Span(a), Text(Between(At(1, 0), At(1, 4))));
  EXPECT_EQ(Span(b), Text(Between(At(1, 5), At(1, 7))));
  EXPECT_EQ(Span(c), Text(Between(At(1, 7), At(1, 8))));
  EXPECT_EQ(Span(z), "not scheduled");
  EXPECT_TRUE(Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Links, LinkGatheringTest, ::testing::ValuesIn(GatheringCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.Name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(TaskNetworkTest, AnIgnoredTaskBecomesZeroLengthWithoutAnEvent) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  A->set_Constraint(Constraint_Ignore);
  Run(Direction_Forwards);
  EXPECT_EQ(Span(A), Text(Between(At(1, 0), At(1, 0))));
  EXPECT_TRUE(std::none_of(Rescheduled.begin(), Rescheduled.end(), [&](auto& t) { return t.get() == A.get(); }));
}

TEST_F(TaskNetworkTest, ADoNotLevelTaskKeepsItsOwnDates) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  A->set_Constraint(Constraint_DNL);
  A->set_Start(At(3, 9));
  A->set_Stop(At(3, 11));
  Run(Direction_Forwards);
  EXPECT_EQ(Span(A), Text(Between(At(3, 9), At(3, 11))));
  // Its successors follow it.
  EXPECT_EQ(Span(B), Text(Between(At(3, 13), At(3, 17))));
}

TEST(TaskPlacementCycle, ACycleEndsTheRunWithTheChainOfItsTasks) {
  FixedClock clock{At(1, 0), CTimeSpan()};
  ScopedClock installed{clock};
  TestProject p{2};
  p.ReadyToSchedule(Between(At(1, 0), At(31, 0)));
  Ref<ITask> a = p.Task(), b = p.Task(), c = p.Task();
  p.Link(a, b);
  p.Link(b, c);
  p.Link(c, a);
  Ref<TScheduleApplication> app = MakeRef<TScheduleApplication>();
  Ref<TScheduler> engine = MakeRef<TScheduler>();
  engine->set_Application(app);
  engine->Load(MakeRef<TTaskLoader>(), p.Project);
  Ref<ITaskList> order = MakeRef<TTaskList>();
  for (const Ref<ITask>& t : {a, b, c}) order->Add(CObject(t));
  // The walk from a over predecessors meets c, b and a again; the text names the cycle from a
  // in the order of its links, closed.
  auto id = [](const Ref<ITask>& t) { return t->get_ID().ToString().ToUtf8(); };
  const std::string chain = id(a) + " -> " + id(b) + " -> " + id(c) + " -> " + id(a);
  try {
    MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Forwards))->Schedule(engine, order);
    FAIL() << "no exception";
  } catch (const EScheduleException& e) {
    const std::string text = e.GetMessage().ToUtf8();
    EXPECT_NE(text.find("(" + chain + ")"), std::string::npos) << text;
  }
}

// The chain also spans more than the year a placement may search beyond the project window:
// backwards the search reaches back from the window's start, not only a year from its end.
TEST(TaskPlacementChain, ALongChainIsWalkedWithoutDeepRecursionAndPlacedBackwardsOverItsWholeWindow) {
  FixedClock clock{At(1, 0), CTimeSpan()};
  ScopedClock installed{clock};
  TestProject p{3};
  p.ReadyToSchedule(Between(At(1, 0), At(1, 0) + CTimeSpan(int64_t{4000} * CTimeSpan::TicksPerDay)));
  // Backwards in row order the first task walks all its successors before anything is placed.
  constexpr int32_t Length = 10000;  // hours: longer than the one-year search margin
  std::vector<Ref<ITask>> chain;
  for (int32_t i = 0; i < Length; ++i) {
    chain.push_back(p.Task());
    if (i > 0) p.Link(chain[i - 1], chain[i]);
  }
  Ref<TScheduleApplication> app = MakeRef<TScheduleApplication>();
  Ref<TScheduler> engine = MakeRef<TScheduler>();
  engine->set_Application(app);
  engine->Load(MakeRef<TTaskLoader>(), p.Project);
  Ref<ITaskList> order = MakeRef<TTaskList>();
  for (const Ref<ITask>& t : chain) order->Add(CObject(t));
  MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Backwards))->Schedule(engine, order);
  const CDateTime end = p.Project->get_Window().Stop();
  EXPECT_EQ(engine->TaskInformation(chain.back())->get_MakeSpan().Stop(), end);
  EXPECT_EQ(engine->TaskInformation(chain.front())->get_MakeSpan().Start(),
            end.Subtract(CTimeSpan(int64_t{Length} * CTimeSpan::TicksPerHour)));
}

// --- resources -------------------------------------------------------------------------------------

TEST_F(TaskPlacementTest, WorkFollowsTheResourceCalendarAndIsBookedExactly) {
  P.Project->set_Window(Between(At(5, 0), At(31, 0)));
  Ref<IResource> r = Resource(1.0, WeekdayCalendar({{8, 12}, {13, 17}}));
  Ref<ITask> t = P.Task(nullptr, Hours(12));
  Require(t, r, 1.0);
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(t), (std::vector<std::string>{Text(Between(At(5, 8), At(5, 12))), Text(Between(At(5, 13), At(5, 17))),
                                                  Text(Between(At(8, 8), At(8, 12)))}));
  EXPECT_EQ(Span(t), Text(Between(At(5, 8), At(8, 12))));
  EXPECT_EQ(Text(Engine->get_MakeSpan()), Text(Between(At(5, 8), At(8, 12))));
  // The booking is 1.0 exactly on the three pieces and nothing elsewhere.
  Ref<IAvailabilityProfile> booked = r->get_AllocatedProfile();
  EXPECT_EQ(booked->CalcWorkingHours(At(1, 0), At(31, 0)).Ticks(), Hours(12).Ticks());
  for (const TimeInterval& piece :
       {Between(At(5, 8), At(5, 12)), Between(At(5, 13), At(5, 17)), Between(At(8, 8), At(8, 12))})
    EXPECT_EQ(booked->CalcWorkingHours(piece).Ticks(), piece.Duration().Ticks());
  EXPECT_TRUE(Messages.empty());
}

struct DayCase {
  const char* name;
  std::initializer_list<std::pair<int32_t, int32_t>> hours;
  std::vector<TimeInterval> pieces;
};

TEST_F(TaskPlacementTest, EightHoursTakeAsManyDaysAsTheFreeHoursAsk) {
  const DayCase cases[] = {
      {"8 free hours a day", {{8, 16}}, {Between(At(1, 8), At(1, 16))}},
      {"4 free hours a day", {{8, 12}}, {Between(At(1, 8), At(1, 12)), Between(At(2, 8), At(2, 12))}},
  };
  P.Project->set_Window(Between(At(1, 8), At(31, 0)));
  std::vector<Ref<ITask>> tasks;
  for (const DayCase& c : cases) {
    tasks.push_back(P.Task(nullptr, Hours(8)));
    Require(tasks.back(), Resource(1.0, WeekdayCalendar(c.hours)), 1.0);
  }
  Run(Direction_Forwards);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> expected;
    for (const TimeInterval& t : cases[i].pieces) expected.push_back(Text(t));
    EXPECT_EQ(Pieces(tasks[i]), expected) << cases[i].name;
  }
}

TEST_F(TaskPlacementTest, TwoRequirementsArePlacedWhereBothResourcesAreFree) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  Require(t, Resource(1.0, WeekdayCalendar({{8, 12}})), 1.0);
  Require(t, Resource(1.0, WeekdayCalendar({{10, 16}})), 1.0);
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(t), std::vector<std::string>{Text(Between(At(1, 10), At(1, 12)))});
}

// An earlier task holds the resource from 10:00 to 12:00.
class TaskOnBookedResourceTest : public TaskPlacementTest {
 protected:
  TaskOnBookedResourceTest() {
    P.Project->set_Window(Between(At(1, 8), At(31, 0)));
    Pin(Earlier, Constraint_MSO, At(1, 10));
    Require(Earlier, R, 1.0);
    Require(Later, R, 1.0);
  }
  Ref<IResource> R = Resource(1.0);
  Ref<ITask> Earlier = P.Task(nullptr, Hours(2)), Later = P.Task(nullptr, Hours(4));
};

TEST_F(TaskOnBookedResourceTest, AResourceWithoutMultitaskingRestartsTheWorkAfterTheBooking) {
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(Later), std::vector<std::string>{Text(Between(At(1, 12), At(1, 16)))});
}

TEST_F(TaskOnBookedResourceTest, AMultitaskingResourceSplitsTheWorkAroundTheBooking) {
  R->set_AllowMultiTasking(true);
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(Later),
            (std::vector<std::string>{Text(Between(At(1, 8), At(1, 10))), Text(Between(At(1, 12), At(1, 14)))}));
}

// A restart places the same work as the first attempt: the estimate divided by the speed
// factor, not the task's whole duration.
class FastTaskPlacementTest : public TaskOnBookedResourceTest {
 protected:
  FastTaskPlacementTest() { Pin(Earlier, Constraint_MSO, At(1, 9)); }
  void BeforeSchedule() override { Info(Later)->set_SpeedFactor(2.0); }
};

TEST_F(FastTaskPlacementTest, ARestartKeepsTheSpeedFactor) {
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(Later), std::vector<std::string>{Text(Between(At(1, 11), At(1, 13)))});
}

TEST_F(TaskPlacementTest, UnitsNoResourceEverHasFailInBothDirectionsWithoutHanging) {
  for (ScheduleDirectionFlag direction : {Direction_Forwards, Direction_Backwards}) {
    Engine->Reset();
    Messages.clear();
    TestProject p{10 + direction};
    p.ReadyToSchedule(Between(At(1, 0), At(31, 0)));
    Ref<ITask> t = p.Task(nullptr, Hours(4));
    Ref<IResourceRequirement> r =
        Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), Resource(1.0, WeekdayCalendar({{8, 16}})));
    r->set_Units(2.0);
    p.Project->get_ResourceRequirements()->Add(CObject(r));
    Engine->Load(MakeRef<TTaskLoader>(), p.Project);
    Ref<ITaskList> order = MakeRef<TTaskList>();
    order->Add(CObject(t));
    MakeRef<TTaskScheduler>(ScheduleDirection(direction))->Schedule(Engine, order);
    EXPECT_EQ(Messages, std::vector<std::string>{"ResourceRequirementScheduleFailed"}) << direction;
    EXPECT_TRUE(Engine->TaskInformation(t)->get_Flags().Contains(ScheduleResult_Failed));
    EXPECT_FALSE(Engine->TaskInformation(t)->get_Flags().Contains(ScheduleResult_OK));
    EXPECT_FALSE(r->get_Resource()->get_AllocatedProfile()->HasAvailability(At(1, 0), At(31, 0)));
  }
}

// Ten years of work on a calendar of forty hours a week: the search prepares the resource's
// availability about as far as the work reaches (a year of slack at most), not as far again as
// it held at each shortfall, which came to some nineteen years.
TEST_F(TaskPlacementTest, ALongTaskPreparesItsResourceAboutAsFarAsItsWorkReaches) {
  constexpr int64_t WorkHours = 10 * 52 * 40;
  const CTimeSpan slack(366 * CTimeSpan::TicksPerDay);
  const TimeInterval window = Between(At(1, 0), CDateTime::Create(2030, 3, 1));
  for (ScheduleDirectionFlag direction : {Direction_Forwards, Direction_Backwards}) {
    SCOPED_TRACE(direction);
    Engine->Reset();
    TestProject p{40 + direction};
    p.ReadyToSchedule(window);
    Ref<ITask> t = p.Task(nullptr, Hours(WorkHours));
    Ref<IResource> resource = Resource(1.0, WeekdayCalendar({{8, 12}, {13, 17}}));
    Ref<IResourceRequirement> r =
        Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), resource);
    r->set_Units(1.0);
    p.Project->get_ResourceRequirements()->Add(CObject(r));
    Engine->Load(MakeRef<TTaskLoader>(), p.Project);
    Ref<ITaskList> order = MakeRef<TTaskList>();
    order->Add(CObject(t));
    MakeRef<TTaskScheduler>(ScheduleDirection(direction))->Schedule(Engine, order);
    const TimeInterval span = Engine->TaskInformation(t)->get_MakeSpan();
    ASSERT_EQ(resource->get_AllocatedProfile()->CalcWorkingHours(window), Hours(WorkHours));
    const TimeInterval prepared = resource->get_Profile()->get_PreparedRange();
    if (direction == Direction_Forwards)
      EXPECT_LE(prepared.Stop(), span.Stop() + slack);
    else
      EXPECT_GE(prepared.Start(), span.Start().Subtract(slack));
  }
}

TEST_F(TaskPlacementTest, WorkThatDoesNotFitBeforeTheSearchEndFails) {
  // One hour of availability at the very end of the year-long search beyond the window.
  P.Project->set_Window(Between(At(1, 0), At(2, 0)));
  Ref<IResource> r = Resource(0.0);
  const CDateTime searchEnd = At(2, 0) + CTimeSpan(365 * CTimeSpan::TicksPerDay);
  r->get_Profile()->SetInterval(searchEnd.Subtract(Hours(1)), searchEnd + Hours(10), 1.0, AvailabilityPointFlags{});
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  Require(t, r, 1.0);
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, std::vector<std::string>{"ResourceRequirementScheduleFailed"});
}

TEST_F(TaskPlacementTest, AReleasedTaskWithoutPredecessorsCanStart) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> released = P.Task(), waiting = P.Task();
  P.Link(released, waiting);
  // Tasks take the project's status.
  P.Project->set_Status(StatusCode(StatusCode::Released));
  Run(Direction_Forwards);
  EXPECT_TRUE(Info(released)->get_Flags().Contains(ScheduleResult_TaskCanStart));
  EXPECT_FALSE(Info(waiting)->get_Flags().Contains(ScheduleResult_TaskCanStart));
}

TEST_F(TaskPlacementTest, ADoNotLevelTaskWithoutDatesBooksNothing) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  t->set_Constraint(Constraint_DNL);
  Ref<IResource> r = Resource(1.0, WeekdayCalendar({{8, 16}}));
  Require(t, r, 1.0);
  Run(Direction_Forwards);
  EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_OK));
  EXPECT_FALSE(r->get_AllocatedProfile()->HasAvailability(At(1, 0), At(31, 0)));
}

TEST_F(TaskPlacementTest, AResourceOutsideTheApplicationStartsEachRunWithoutBookings) {
  P.Project->set_Window(Between(At(1, 8), At(31, 0)));
  Engine->set_Application(nullptr);
  Ref<IResource> outside = Factory::Instance()->CreateResource(CObject(int64_t{99}));
  Ref<ITask> first = P.Task(nullptr, Hours(2)), second = P.Task(nullptr, Hours(2));
  Require(first, outside, 1.0);
  Require(second, outside, 1.0);
  for (int32_t run = 0; run < 2; ++run) {
    Engine->Reset();
    Run(Direction_Forwards);
    EXPECT_EQ(Span(first), Text(Between(At(1, 8), At(1, 10)))) << run;
    EXPECT_EQ(Span(second), Text(Between(At(1, 10), At(1, 12)))) << run;
  }
}


// --- bad input ---------------------------------------------------------------------------------

bool NotPlaced(const Ref<ITaskScheduleInformation>& information) {
  return information->get_Flags().Contains(ScheduleResult_Failed) && !information->get_Flags().Contains(ScheduleResult_OK);
}

TEST_F(TaskPlacementTest, WorkNoScheduleCanHoldIsRefusedAtLoadWithAMessage) {
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  // Ten thousand years, as a file may give it: five times that overflows the search window.
  Ref<ITask> t = P.Task(nullptr, Hours(87600000));
  t->set_Description(CString(u"Forever"));
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, std::vector<std::string>{"TaskDurationTooLong"});
  EXPECT_EQ(MessageTexts, std::vector<std::string>{"Task 'Forever' lasts 3650000 days, longer than a schedule can hold "
                                                   "(730411 days at most). Scheduler will ignore this task."});
  EXPECT_TRUE(NotPlaced(Info(t)));
}

TEST_F(TaskPlacementTest, RequirementsWithoutUnitsLeaveTheTaskNotPlaced) {
  for (double units : {0.0, -1.0}) {
    SCOPED_TRACE(units);
    Engine->Reset();
    Messages.clear();
    TestProject p{20};
    p.ReadyToSchedule(Between(At(1, 0), At(31, 0)));
    Ref<ITask> t = p.Task(nullptr, Hours(4));
    Ref<IResourceRequirement> r =
        Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), Resource(1.0, WeekdayCalendar({{8, 16}})));
    r->set_Units(units);
    p.Project->get_ResourceRequirements()->Add(CObject(r));
    Engine->Load(MakeRef<TTaskLoader>(), p.Project);
    Ref<ITaskList> order = MakeRef<TTaskList>();
    order->Add(CObject(t));
    MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Forwards))->Schedule(Engine, order);
    EXPECT_EQ(Messages, std::vector<std::string>{"UnitsMustBeSet"});
    EXPECT_TRUE(NotPlaced(Engine->TaskInformation(t)));
  }
}

// Searches clamp at the ends of the date range instead of raising a range error.
TEST_F(TaskPlacementTest, AWindowAtTheEndsOfTheDateRangeIsSearchedUpToThem) {
  const CDateTime last = CDateTime::Create(9999, 12, 31);
  const struct {
    ScheduleDirectionFlag direction;
    TimeInterval window;
    int64_t hours;
    const char* message;
  } cases[] = {
      {Direction_Forwards, Between(last, CDateTime::MaxValue()), 8, ""},
      {Direction_Forwards, Between(last, CDateTime::MaxValue()), 48, "ResourceRequirementScheduleFailed"},
      {Direction_Backwards, Between(CDateTime::Create(1, 1, 1, 8, 0, 0, 0), CDateTime::Create(1, 1, 2)), 8, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    Engine->Reset();
    Messages.clear();
    TestProject p{30};
    p.ReadyToSchedule(c.window);
    Ref<ITask> t = p.Task(nullptr, Hours(c.hours));
    Ref<IResourceRequirement> r =
        Factory::Instance()->CreateResourceRequirement(CObject(int64_t{1}), CObject(t), Resource(1.0));
    r->set_Units(1.0);
    p.Project->get_ResourceRequirements()->Add(CObject(r));
    Engine->Load(MakeRef<TTaskLoader>(), p.Project);
    Ref<ITaskList> order = MakeRef<TTaskList>();
    order->Add(CObject(t));
    MakeRef<TTaskScheduler>(ScheduleDirection(c.direction))->Schedule(Engine, order);
    if (*c.message) {
      EXPECT_EQ(Messages, std::vector<std::string>{c.message});
      EXPECT_TRUE(NotPlaced(Engine->TaskInformation(t)));
    } else {
      EXPECT_TRUE(Messages.empty());
      EXPECT_EQ(Engine->TaskInformation(t)->get_MakeSpan().Stop() - Engine->TaskInformation(t)->get_MakeSpan().Start(),
                Hours(c.hours));
    }
  }
}

// Sixty tasks of ten days in a row need more than the month's window and the year searched
// beyond it: the first that does not fit fails, and every task after it is not placed either,
// each naming its predecessor, instead of being placed from the project start.
TEST_F(TaskPlacementTest, TasksAfterOneThatCouldNotBePlacedAreNotPlacedAndNameIt) {
  // A window that may not move out bounds the search.
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  P.Project->set_AllowPushOutEnd(false);
  std::vector<Ref<ITask>> chain;
  for (int32_t i = 0; i < 60; ++i) {
    chain.push_back(P.Task(nullptr, Hours(240)));
    chain.back()->set_Description(CString(("T" + std::to_string(i)).c_str()));
    if (i > 0) P.Link(chain[i - 1], chain[i]);
  }
  Run(Direction_Forwards);

  auto placed = [&](int32_t i) { return Info(chain[i])->get_Flags().Contains(ScheduleResult_OK); };
  int32_t first = 0;
  while (first < 60 && placed(first)) ++first;
  ASSERT_GT(first, 0);
  ASSERT_LT(first, 59);
  // Placed tasks beyond the month are reported outside the window besides.
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), "PredecessorNotScheduled"), 59 - first);
  EXPECT_NE(std::find(MessageTexts.begin(), MessageTexts.end(),
                      "Task 'T" + std::to_string(first + 1) + "' was not scheduled because its predecessor 'T" +
                          std::to_string(first) + "' could not be scheduled."),
            MessageTexts.end());
  for (int32_t i = first; i < 60; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(NotPlaced(Info(chain[i])));
  }
}

// The progress of the placing phase follows the tasks placed: the first task of a reversed
// chain places the whole chain before it, and the listeners hear of it meanwhile, never more
// than one report step (20 tasks) behind the tasks the run has placed.
class PlacementProgressTest : public TaskPlacementTest {
 public:
  void OnProgress(TObject*, ScheduleProgressEventArgs* e) {
    if (e->Phase() == 1 && e->MaxPos() > 0) Reports.push_back({e->Position(), Rescheduled.size()});
  }
  struct Report {
    int32_t Position;
    size_t PlacedThen;
  };
  std::vector<Report> Reports;
};

TEST_F(PlacementProgressTest, CountsTheTasksPlacedBeforeTheirTurnInTheOrder) {
  constexpr int32_t Count = 100;
  std::vector<Ref<ITask>> chain;
  for (int32_t i = 0; i < Count; ++i) {
    chain.push_back(P.Task(nullptr, Hours(1)));
    if (i > 0) P.Link(chain[i - 1], chain[i]);
  }
  P.Project->set_Window(Between(At(1, 0), At(31, 0)));
  Engine->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&PlacementProgressTest::OnProgress>(this));
  Engine->Load(MakeRef<TTaskLoader>(), P.Project);
  Ref<ITaskList> order = MakeRef<TTaskList>();
  for (int32_t i = Count - 1; i >= 0; --i) order->Add(CObject(chain[static_cast<size_t>(i)]));
  MakeRef<TTaskScheduler>(ScheduleDirection(Direction_Forwards))->Schedule(Engine, order);

  ASSERT_EQ(Rescheduled.size(), static_cast<size_t>(Count));
  ASSERT_FALSE(Reports.empty());
  int32_t last = 0;
  for (const Report& report : Reports) {
    SCOPED_TRACE(report.Position);
    EXPECT_GE(report.Position, last);
    EXPECT_LE(report.Position, Count);
    EXPECT_GE(report.Position + 20, static_cast<int32_t>(report.PlacedThen));
    last = report.Position;
  }
  EXPECT_EQ(last, Count);
}

}  // namespace
}  // namespace zelqo
