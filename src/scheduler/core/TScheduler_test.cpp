/*
 * Checks the engine with strategies cut down to almost nothing, so what is seen is the engine's
 * own work. The fixture fixes the clock at noon and gives each test a new engine, loader and
 * listener. The tests go from events and messages through date rounding to loading, where links
 * between summaries are checked as links between their leaves. The last one follows the order list
 * from Sort into Schedule. Load has to run before a test asks for task information, since the
 * loader creates it.
 */
#include "scheduler/core/TScheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/TProjectList.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/TTaskList.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/ScheduleMessage.h"
#include "scheduler/core/TTaskScheduleInformation.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::TestProject;

CDateTime Mid() { return CDateTime::Create(2026, 3, 2, 12, 0, 0, 0); }
CTimeSpan Hours(double h) { return CTimeSpan::Create(static_cast<int64_t>(h * CTimeSpan::TicksPerHour)); }

// A loader that gives every leaf task an information and remembers the projects it loaded.
class LeafLoader : public Implements<TBaseInterfacedObject, ITaskLoader> {
 public:
  // Walks the tasks in list order and skips summaries, which therefore get no information.
  // LoadTask reads only the engine and the task, so the other arguments are left empty.
  void Load(const Ref<IScheduler>& scheduler, const Ref<IProjectScheduleInformation>& information) override {
    Loaded.push_back(information->get_Project());
    Ref<ITaskList> tasks = information->get_Project()->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i) {
      Ref<ITask> task = tasks->get_Item_task(i);
      if (!task->HasChildren()) LoadTask(CString(), scheduler, nullptr, TimeInterval(), task, i);
    }
  }
  void LoadTask(const CString&, const Ref<IScheduler>& scheduler, const Ref<IProject>&, const TimeInterval&,
                const Ref<ITask>& task, int32_t) override {
    // The task itself is the key under which TaskInformation later finds the entry.
    scheduler->get_ScheduleData()->Add(CObject(task), CObject(MakeRef<TTaskScheduleInformation>(CObject(task))));
  }

  std::vector<Ref<IProject>> Loaded;
};

// Records what the engine's events carry and answers with Answer.
class Listener {
 public:
  void OnMessage(TObject*, ScheduleMessageEventArgs* e) { Messages.push_back(e->Message()); }
  void OnProgress(TObject* sender, ScheduleProgressEventArgs* e) {
    Sender = sender;
    Positions.push_back({e->Phase(), e->Position(), e->MaxPos()});
    e->SetContinue(Answer);
  }
  void OnRescheduled(TObject*, TaskRescheduledEventArgs* e) { e->SetContinue(Answer); }

  bool Answer = true;
  TObject* Sender = nullptr;
  std::vector<Ref<IScheduleMessage>> Messages;
  std::vector<std::vector<int32_t>> Positions;
};

class SchedulerTest : public ::testing::Test {
 protected:
  // Successors of task as the ids of their successor tasks.
  std::vector<CObject> SuccessorIDs(const Ref<ITask>& task) {
    std::vector<CObject> ids;
    // The task must have been loaded, as its information is used without a check. Its list may
    // still be null when nothing follows the task, which the loop condition turns into an empty
    // result.
    Ref<ITaskDependencyList> successors = Engine->TaskInformation(task)->get_Successors();
    for (int32_t i = 0; successors && i < successors->Count(); ++i)
      ids.push_back(successors->get_Item_dependency(i)->get_Successor()->get_ID());
    return ids;
  }

  // Members are built in this order: the clock has to be installed before the engine, whose
  // constructor takes Now from it.
  FixedClock Clock{Mid(), CTimeSpan()};
  ScopedClock Installed{Clock};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<LeafLoader> Loader = MakeRef<LeafLoader>();
  Listener Events;
};

// --- events and messages -------------------------------------------------------------------------

TEST_F(SchedulerTest, EventsWithoutHandlersAnswerContinue) {
  EXPECT_TRUE(Engine->DoScheduleProgress(0, 0, 10));
  EXPECT_TRUE(Engine->DoTaskRescheduled(nullptr, nullptr));
}

TEST_F(SchedulerTest, TheLastHandlersAnswerIsTheOneReadAndAllHandlersRun) {
  Listener second;
  Events.Answer = false;
  Engine->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&Listener::OnProgress>(&Events));
  Engine->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&Listener::OnProgress>(&second));
  // The first handler says stop and the second says continue; the second was registered last, so
  // the result is true.
  EXPECT_TRUE(Engine->DoScheduleProgress(1, 0, -1));
  EXPECT_EQ(Events.Sender, static_cast<TObject*>(Engine.get()));
  EXPECT_EQ(second.Positions, (std::vector<std::vector<int32_t>>{{1, 0, -1}}));
  second.Answer = false;
  EXPECT_FALSE(Engine->DoScheduleProgress(1, 20, 40));
}

TEST_F(SchedulerTest, ARescheduledListenerCanAskToStop) {
  Events.Answer = false;
  Engine->get_TaskRescheduled()->Add(TaskRescheduledEventHandler::Of<&Listener::OnRescheduled>(&Events));
  EXPECT_FALSE(Engine->DoTaskRescheduled(nullptr, nullptr));
}

TEST_F(SchedulerTest, AWarningWithoutHandlerIsDroppedAndAFatalMessageStillRaises) {
  EXPECT_NO_THROW(Engine->AddScheduleMessage(nullptr, CObject(u"PushOutEnd"), u"moved", Severity_Warning));
  // Error severity does not raise either; the run ends only at Severity_Fatal.
  EXPECT_NO_THROW(Engine->AddScheduleMessage(nullptr, CObject(u"UnitsMustBeSet"), u"units", Severity_Error));
  ExpectThrow<EScheduleException>(
      [&] { Engine->AddScheduleMessage(nullptr, CObject(u"CircularDependencies"), u"a circle", Severity_Fatal); },
      u"a circle");
}

TEST_F(SchedulerTest, HandlersSeeEveryMessageBeforeAFatalOneEndsTheRun) {
  Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&Listener::OnMessage>(&Events));
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(int64_t{3}), nullptr);
  Engine->AddScheduleMessage(task, CObject(u"PushOutEnd"), u"moved", Severity_Warning);
  EXPECT_THROW(Engine->AddScheduleMessage(task, CObject(u"CircularDependencies"), u"a circle", Severity_Fatal),
               EScheduleException);
  // The fatal message is counted too: it was delivered before the exception left the engine.
  ASSERT_EQ(Events.Messages.size(), 2u);
  EXPECT_EQ(Events.Messages[0]->get_Task().get(), task.get());
  EXPECT_EQ(Events.Messages[0]->get_Severity(), Severity_Warning);
  EXPECT_EQ(Events.Messages[0]->get_ID().ToString().ToNativeString(), u"PushOutEnd");
  EXPECT_EQ(Events.Messages[1]->get_MessageText().ToNativeString(), u"a circle");
  EXPECT_FALSE(Events.Messages[1]->get_Resource());
}

// --- dates -----------------------------------------------------------------------------------------

TEST_F(SchedulerTest, StartDatesMoveForwardByWholeIntervalsUpToNow) {
  Engine->set_Now(Mid());
  // From 09:30 two whole hours lead to 11:30; a third would give 12:30, which is past Now.
  EXPECT_EQ(Engine->RoundStartDate(Mid() + Hours(-2.5), Hours(1)), Mid() + Hours(-0.5));
  EXPECT_EQ(Engine->RoundStartDate(Mid() + Hours(-0.5), Hours(1)), Mid() + Hours(-0.5));
  EXPECT_EQ(Engine->RoundStartDate(Mid() + Hours(3), Hours(1)), Mid() + Hours(3));
  EXPECT_EQ(Engine->RoundStartDate(Mid() + Hours(-2.5), CTimeSpan::Create(int64_t{-1})), Mid());
  // No interval to divide by: as without one.
  EXPECT_EQ(Engine->RoundStartDate(Mid() + Hours(-2.5), CTimeSpan()), Mid());
}

TEST_F(SchedulerTest, DatesRoundTowardTheMidPoint) {
  // 14:30 goes back to 14:00, while 09:30 on the next line goes forward to 10:00: the direction
  // depends on the side of the midpoint, so this is neither a floor nor a ceiling.
  EXPECT_EQ(Engine->RoundDate(Mid() + Hours(2.5), Mid(), Hours(1)), Mid() + Hours(2));
  EXPECT_EQ(Engine->RoundDate(Mid() + Hours(-2.5), Mid(), Hours(1)), Mid() + Hours(-2));
  EXPECT_EQ(Engine->RoundDate(Mid() + Hours(0.5), Mid(), Hours(1)), Mid());
  // Without an interval the value comes back unchanged, where RoundStartDate would give Now for a
  // past one.
  EXPECT_EQ(Engine->RoundDate(Mid() + Hours(2.5), Mid(), CTimeSpan::Create(int64_t{-1})), Mid() + Hours(2.5));
  EXPECT_EQ(Engine->RoundDate(Mid() + Hours(2.5), Mid(), CTimeSpan()), Mid() + Hours(2.5));
}

TEST_F(SchedulerTest, AMilestoneHasNoEstimate) {
  auto info = MakeRef<TTaskScheduleInformation>(CObject());
  EXPECT_TRUE(Engine->IsMileStone(info));
  // A single tick of work is enough to make it an ordinary task; there is no tolerance around
  // zero.
  info->set_EstimatedTaskDuration(CTimeSpan::Create(int64_t{1}));
  EXPECT_FALSE(Engine->IsMileStone(info));
}

// --- loading and resolving dependencies --------------------------------------------------------

TEST_F(SchedulerTest, CreationAndResetTakeNowFromTheClock) {
  EXPECT_EQ(Engine->get_Now(), Mid());
  // Now and the make span are moved off their starting values so that Reset has something to undo.
  Engine->set_Now(Mid() + Hours(5));
  Engine->set_MakeSpan(TimeInterval::Create(Mid(), Mid() + Hours(1)));
  Engine->Reset();
  EXPECT_EQ(Engine->get_Now(), Mid());
  EXPECT_TRUE(Engine->get_MakeSpan().IsEmpty());
  EXPECT_FALSE(Engine->get_Projects());
}

TEST_F(SchedulerTest, LoadingOneProjectResolvesOnlyItsLinks) {
  TestProject one(1), two(2);
  Ref<ITask> a = one.Task(), b = one.Task();
  one.Link(a, b);
  Ref<ITask> c = two.Task(), d = two.Task();
  two.Link(c, d);
  auto app = MakeRef<TScheduleApplication>();
  // Both projects need the application, because the later Load with a null list finds its projects
  // through it.
  one.Project->set_Application(app);
  two.Project->set_Application(app);
  Engine->set_Application(app);

  Engine->Load(Loader, one.Project);
  EXPECT_EQ(Loader->Loaded.size(), 1u);
  EXPECT_EQ(Engine->get_ScheduleData()->Count(), 2);
  ASSERT_TRUE(Engine->ProjectInformation(one.Project));
  EXPECT_FALSE(Engine->ProjectInformation(two.Project));
  EXPECT_EQ(SuccessorIDs(a), std::vector<CObject>{b->get_ID()});
  EXPECT_FALSE(Engine->TaskInformation(c));

  // Load adds to the schedule data, so without this Reset the second Load would meet the tasks of
  // the first project again as duplicates.
  Engine->Reset();
  Loader->Loaded.clear();
  Engine->Load(Loader, Ref<IProjectList>());
  EXPECT_EQ(Loader->Loaded.size(), 2u);
  EXPECT_EQ(Engine->get_ScheduleData()->Count(), 4);
  EXPECT_EQ(SuccessorIDs(c), std::vector<CObject>{d->get_ID()});
  // A link is registered at both ends, so the same one must show up from the successor's side.
  Ref<ITaskDependencyList> predecessors = Engine->TaskInformation(d)->get_Predecessors();
  ASSERT_TRUE(predecessors);
  EXPECT_EQ(predecessors->get_Item_dependency(0)->get_Predecessor().get(), c.get());
}

TEST_F(SchedulerTest, MissingProjectsAndStrategiesAreRefused) {
  // The fixture sets no application, so a null list has nothing to fall back on.
  EXPECT_THROW(Engine->Load(Loader, Ref<IProjectList>()), ArgumentNullException);
  EXPECT_THROW(Engine->Load(Loader, Ref<IProject>()), ArgumentNullException);
  TestProject p(1);
  EXPECT_THROW(Engine->Load(Ref<ITaskLoader>(), p.Project), ArgumentNullException);
  EXPECT_THROW(Engine->Sort(Ref<ITaskSorter>(), SortDirection()), ArgumentNullException);
  // No Sort has run either, yet the missing strategy is what gets reported: that check comes
  // before the one for an order.
  EXPECT_THROW(Engine->Schedule(Ref<ITaskScheduler>()), ArgumentNullException);
}

TEST_F(SchedulerTest, ALinkFromASummaryRegistersOneLinkPerLeafWithItsRelationAndLag) {
  TestProject p(1);
  Ref<ITask> summary = p.Task();
  Ref<ITask> first = p.Task(summary), second = p.Task(summary);
  Ref<ITask> after = p.Task();
  p.Link(summary, after, DependencyType(Relation_StartStart), Hours(2));
  Engine->Load(Loader, p.Project);

  EXPECT_FALSE(Engine->TaskInformation(summary));
  EXPECT_EQ(SuccessorIDs(first), std::vector<CObject>{after->get_ID()});
  EXPECT_EQ(SuccessorIDs(second), std::vector<CObject>{after->get_ID()});
  Ref<ITaskDependencyList> predecessors = Engine->TaskInformation(after)->get_Predecessors();
  // Two leaves before and one after make 2 x 1 = 2 links, each with the relation and lag of the
  // original.
  ASSERT_EQ(predecessors->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(predecessors->get_Item_dependency(i)->get_Relation(), DependencyType(Relation_StartStart));
    EXPECT_EQ(predecessors->get_Item_dependency(i)->get_Lag().Ticks(), Hours(2).Ticks());
    // The links made by the expansion carry no ID of their own.
    EXPECT_TRUE(predecessors->get_Item_dependency(i)->get_ID().IsNull());
  }
  // The project's own list is left as it was.
  EXPECT_EQ(p.Project->get_Dependencies()->Count(), 1);
}

TEST_F(SchedulerTest, SummariesOnBothSidesLinkEveryPairOfLeavesInOutlineOrder) {
  TestProject p(1);
  Ref<ITask> from = p.Task(), p1 = p.Task(from), p2 = p.Task(from);
  Ref<ITask> to = p.Task(), s1 = p.Task(to), s2 = p.Task(to);
  p.Link(from, to);
  Engine->Load(Loader, p.Project);
  // Two leaves on each side give 2 x 2 = 4 links; each list follows the order of the successor's
  // leaves, s1 before s2.
  EXPECT_EQ(SuccessorIDs(p1), (std::vector<CObject>{s1->get_ID(), s2->get_ID()}));
  EXPECT_EQ(SuccessorIDs(p2), (std::vector<CObject>{s1->get_ID(), s2->get_ID()}));
}

TEST_F(SchedulerTest, ARepeatedExpansionRegistersOnce) {
  TestProject p(1);
  Ref<ITask> summary = p.Task(), leaf = p.Task(summary);
  Ref<ITask> outer = p.Task(), inner = p.Task(outer), after = p.Task();
  p.Link(summary, after);
  p.Link(outer, after);  // the summary nests in neither: two links to "after", one per leaf
  p.Link(leaf, inner);
  p.Link(summary, outer);  // repeats leaf -> inner
  // The four links expand to leaf -> after, inner -> after, leaf -> inner and once more leaf ->
  // inner. The last is dropped as a repeat, which leaves three.
  Engine->Load(Loader, p.Project);
  // The order is that in which the project's links were added, so after comes before inner.
  EXPECT_EQ(SuccessorIDs(leaf), (std::vector<CObject>{after->get_ID(), inner->get_ID()}));
  EXPECT_EQ(SuccessorIDs(inner), std::vector<CObject>{after->get_ID()});
}

TEST_F(SchedulerTest, ALinkToATaskThatWasNotLoadedIsSkipped) {
  TestProject one(1), two(2);
  Ref<ITask> a = one.Task(), b = one.Task();
  Ref<ITask> foreign = two.Task();
  one.Link(foreign, b);
  one.Link(a, b);
  // Only project one is loaded, so foreign has no information to hang a link on; its link is
  // passed over without an error and a -> b stays.
  Engine->Load(Loader, one.Project);
  Ref<ITaskDependencyList> predecessors = Engine->TaskInformation(b)->get_Predecessors();
  ASSERT_EQ(predecessors->Count(), 1);
  EXPECT_EQ(predecessors->get_Item_dependency(0)->get_Predecessor().get(), a.get());
}

TEST_F(SchedulerTest, SortRunsTheSorterAndScheduleHandsItTheOrder) {
  class OneTaskSorter : public Implements<TBaseInterfacedObject, ITaskSorter> {
   public:
    void Sort(const Ref<IScheduler>&, SortDirection mode, Ref<ITaskList>& order) override {
      Mode = mode;
      // An empty list will do: Schedule needs an order that is not null, not one with tasks in it.
      order = MakeRef<TTaskList>();
    }
    void MarkCriticalPath(const Ref<IScheduler>&) override {}
    SortDirection Mode;
  };
  class OrderTaker : public Implements<TBaseInterfacedObject, ITaskScheduler> {
   public:
    bool IsFixedPoint(const Ref<ITaskScheduleInformation>&, ScheduleDirection) override { return false; }
    void Schedule(const Ref<IScheduler>&, const Ref<ITaskList>& order) override { Order = order; }
    Ref<ITaskList> Order;
  };
  auto placement = MakeRef<OrderTaker>();
  // No Sort has run, so there is no order and the call fails an assertion even with a strategy in
  // hand.
  EXPECT_THROW(Engine->Schedule(placement), EAssertionFailed);
  auto sorter = MakeRef<OneTaskSorter>();
  Engine->Sort(sorter, SortDirection(1));
  EXPECT_EQ(sorter->Mode, SortDirection(1));
  Engine->Schedule(placement);
  // Compares pointers: the strategy gets the engine's own list and not a copy.
  EXPECT_EQ(placement->Order.get(), Engine->ScheduleOrder().get());
}

}  // namespace
}  // namespace zelqo
