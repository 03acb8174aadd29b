/*
 * Checks the sorter on small task networks built in memory: how long each critical path comes out,
 * how a cycle is reported, in which order tasks are taken, and which of them end up typed as
 * critical. Most tests follow one path: add tasks and links to a builder, run a sorter over the
 * builder's engine, then read the results back from each task's schedule information. Lengths and
 * types stay in that information, so a test that compares directions or modes builds fresh data
 * for each. Marking reads the lengths that measuring left behind, so it comes after the sort or
 * the direct measuring call. The standard order is compared with a list sorted by the standard
 * comparer itself.
 */
#include "scheduler/core/TTaskSorter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/TTaskList.h"
#include "scheduler/core/ScheduleOrderComparers.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TTaskLoader.h"
#include "scheduler/testing/ScheduleDataBuilder.h"
#include "scheduler/testing/TestDates.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::Hours;
using testing::ScheduleDataBuilder;

// Base of most tests here. GoogleTest makes a new instance for each test, so neither the schedule
// data nor the collected messages carry over from one test to the next.
class SorterTest : public ::testing::Test {
 public:
  // Keeps a reference to each message rather than checking it on the spot, so a test can inspect
  // the messages after Sort has thrown.
  void OnMessage(TObject*, ScheduleMessageEventArgs* e) { Messages.push_back(e->Message()); }

 protected:
  // Each call makes a new sorter with its own loader. This matters because a sorter keeps its
  // first order: a test that needs the same run twice, or marking after sorting, must hold on to
  // the returned reference.
  Ref<TTaskSorter> Sorter(ScheduleDirection direction = Direction_Forwards) {
    return MakeRef<TTaskSorter>(MakeRef<TTaskLoader>(), direction);
  }
  // Integer division drops any part of an hour, so this is exact only for the whole-hour estimates
  // used here.
  int64_t LengthHours(const Ref<ITask>& task) {
    return Data.Info(task)->get_CriticalPathLength().Ticks() / CTimeSpan::TicksPerHour;
  }
  bool Marked(const Ref<ITask>& task) { return Data.Info(task)->get_TaskType() == TaskType(TaskType::CriticalPath); }
  // The text of the cycle the critical-path walk from task meets.
  std::u16string CycleText(const Ref<ITask>& task) {
    // Calls the walk directly at depth 0 instead of going through Sort, because Sort reports a
    // cycle as EScheduleException and the cycle's trace would no longer be at hand.
    try {
      Sorter()->CalculateCriticalPath(Data.Engine, task, Data.Info(task), Direction_Forwards, 0);
    } catch (const ECircularDependency& e) {
      // The task passed in supplies the name in the first half of the text, and the exception's
      // trace supplies the chain in brackets. The two can differ when the walk starts outside the
      // cycle.
      return ECircularDependency::FormatCircularDependencyMessage(task, e).ToNativeString();
    }
    // Matches no expected text, so a walk that ends normally fails the comparison with a readable
    // reason.
    return u"nothing was raised";
  }

  ScheduleDataBuilder Data;
  std::vector<Ref<IScheduleMessage>> Messages;
};

// --- critical-path lengths -----------------------------------------------------------------------

TEST_F(SorterTest, AChainIsMeasuredAlongSuccessorsForwardsAndPredecessorsBackwards) {
  struct Case {
    ScheduleDirection Direction;
    std::vector<int64_t> Expected;
  };
  // With estimates of 1, 2 and 3 hours, forwards gives C 3, B 2+3=5 and A 1+5=6. Backwards gives A
  // 1, B 2+1=3 and C 3+3=6.
  for (const Case& c : {Case{Direction_Forwards, {6, 5, 3}}, Case{Direction_Backwards, {1, 3, 6}}}) {
    // Built anew for each direction: a length is computed once and kept, so the forwards values
    // would otherwise be found again by the backwards run.
    ScheduleDataBuilder data;
    Ref<ITask> a = data.Task(CObject(u"A"), Hours(1)), b = data.Task(CObject(u"B"), Hours(2)),
               d = data.Task(CObject(u"C"), Hours(3));
    data.Link(a, b);
    data.Link(b, d);
    Ref<ITaskList> order;
    MakeRef<TTaskSorter>(MakeRef<TTaskLoader>(), c.Direction)->Sort(data.Engine, SortDirection(1), order);
    std::vector<int64_t> lengths;
    for (const Ref<ITask>& t : {a, b, d})
      lengths.push_back(data.Info(t)->get_CriticalPathLength().Ticks() / CTimeSpan::TicksPerHour);
    EXPECT_EQ(lengths, c.Expected) << c.Direction.ToFlag();
  }
}

TEST_F(SorterTest, TheLongestOfSeveralSuccessorsCounts) {
  Ref<ITask> start = Data.Task(CObject(u"S"), Hours(1));
  Ref<ITask> four = Data.Task(CObject(u"F"), Hours(4)), five = Data.Task(CObject(u"V"), Hours(5));
  // The two successors run side by side, so only the longer counts: 1+5=6 hours, neither 1+4=5 nor
  // the sum 10.
  Data.Link(start, four);
  Data.Link(start, five);
  EXPECT_EQ(Sorter()->CalculateCriticalPath(Data.Engine, start, Data.Info(start), Direction_Forwards, 0).Ticks(),
            Hours(6).Ticks());
}

TEST_F(SorterTest, ALinkToATaskWithoutInformationIsSkipped) {
  Ref<ITask> a = Data.Task(CObject(u"A"), Hours(1));
  // Made by the factory and not by the builder, so the schedule data holds no information for it
  // although a link leads to it.
  Ref<ITask> outside = Factory::Instance()->CreateTask(CObject(u"X"), nullptr);
  Data.Link(a, outside);
  Ref<ITaskList> order;
  Sorter()->Sort(Data.Engine, SortDirection(1), order);
  EXPECT_EQ(LengthHours(a), 1);
}

TEST_F(SorterTest, ACycleReachedFromItsFirstTaskIsNamedFromThatTaskAndClosed) {
  Ref<ITask> a = Data.Task(CObject(u"A")), b = Data.Task(CObject(u"B")), c = Data.Task(CObject(u"C"));
  Data.Link(a, b);
  Data.Link(b, c);
  Data.Link(c, a);
  EXPECT_EQ(CycleText(a), u"Dependencies set for task 'A' create a circular relation (A -> B -> C -> A).");
}

// Mended: the text named X, which only led into the cycle, as if it were part of it.
TEST_F(SorterTest, ThePathIntoTheCycleIsNotPartOfItsName) {
  Ref<ITask> x = Data.Task(CObject(u"X")), a = Data.Task(CObject(u"A")), b = Data.Task(CObject(u"B"));
  // X has a way into the cycle but none back to it, so the text starts with X as the task asked
  // about while the chain names only A and B.
  Data.Link(x, a);
  Data.Link(a, b);
  Data.Link(b, a);
  EXPECT_EQ(CycleText(x), u"Dependencies set for task 'X' create a circular relation (A -> B -> A).");
}

TEST_F(SorterTest, ACycleInCriticalPathModeIsAFatalMessage) {
  Ref<ITask> a = Data.Task(CObject(u"A")), b = Data.Task(CObject(u"B")), c = Data.Task(CObject(u"C"));
  Data.Link(a, b);
  Data.Link(b, c);
  Data.Link(c, a);
  // Attached before the sort, since the message is sent while Sort is still running.
  Data.Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&SorterTest::OnMessage>(this));
  // The walk starts at the schedule data's first task; the text names the cycle from there.
  const std::map<std::u16string, std::u16string> expected = {
      {u"A", u"Dependencies set for task 'A' create a circular relation (A -> B -> C -> A)."},
      {u"B", u"Dependencies set for task 'B' create a circular relation (B -> C -> A -> B)."},
      {u"C", u"Dependencies set for task 'C' create a circular relation (C -> A -> B -> C)."}};
  // The test does not assume in which order the schedule data lists its tasks. It reads the first
  // key and picks the expected text by it, as the same cycle reads differently from each starting
  // task.
  Ref<IDictionaryEnumerator> first = Query<IDictionaryEnumerator>(Data.Engine->get_ScheduleData()->GetEnumerator());
  ASSERT_TRUE(first->MoveNext());
  const std::u16string start = Query<ITask>(first->Key().ToInterface())->get_ID().ToString().ToNativeString();
  // Lets go of the enumerator before Sort goes through the same schedule data.
  first = nullptr;

  Ref<ITaskList> order;
  ExpectThrow<EScheduleException>([&] { Sorter()->Sort(Data.Engine, SortDirection(1), order); },
                                  expected.at(start).c_str());
  // An ASSERT, because the lines below index the first message and must not run when there is
  // none.
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0]->get_Severity(), Severity_Fatal);
  EXPECT_EQ(Messages[0]->get_ID().ToString().ToNativeString(), u"CircularDependencies");
  EXPECT_EQ(Messages[0]->get_Task()->get_ID().ToString().ToNativeString(), start);
}

TEST_F(SorterTest, AStandardSortLeavesCyclesAndLengthsAlone) {
  Ref<ITask> a = Data.Task(CObject(u"A"), Hours(1)), b = Data.Task(CObject(u"B"), Hours(1));
  Data.Link(a, b);
  Data.Link(b, a);
  Ref<ITaskList> order;
  // Mode 0 does not measure, so the walk that would run into the cycle never starts and both tasks
  // still get a place in the order.
  Sorter()->Sort(Data.Engine, SortDirection(0), order);
  EXPECT_EQ(order->Count(), 2);
  EXPECT_FALSE(Data.Info(a)->get_CriticalPathIsSet());
}

// A chain as long as a big project has tasks: the walks keep their own stack.
TEST_F(SorterTest, AHundredThousandTaskChainIsMeasuredAndMarked) {
  constexpr int64_t n = 100000;
  std::vector<Ref<ITask>> chain;
  chain.reserve(n);
  for (int64_t i = 0; i < n; ++i) {
    chain.push_back(Data.Task(CObject(i), Hours(1)));
    if (i > 0) Data.Link(chain[i - 1], chain[i]);
  }
  Ref<TTaskSorter> sorter = Sorter();
  // One walk from the head measures the whole chain: the last task gets 1 hour, the one before it
  // 2, and so on up to 100000 at the head.
  sorter->CalculateCriticalPath(Data.Engine, chain.front(), Data.Info(chain.front()), Direction_Forwards, 0);
  EXPECT_EQ(LengthHours(chain.front()), n);
  EXPECT_EQ(LengthHours(chain.back()), 1);
  // Only the head has the greatest length, so the last task can be marked only by following the
  // chain through all its links. No Sort is needed first, as the lengths are already there.
  sorter->MarkCriticalPath(Data.Engine);
  EXPECT_TRUE(Marked(chain.back()));
}

// --- the order ---------------------------------------------------------------------------------------

TEST_F(SorterTest, ASorterSortsOnceAndAnswersTheSameListAfterwards) {
  Ref<ITask> a = Data.Task(CObject(u"A"), Hours(1));
  Ref<TTaskSorter> sorter = Sorter();
  Ref<ITaskList> first, second;
  sorter->Sort(Data.Engine, SortDirection(1), first);
  // Added between the two sorts: a second real sort would list two tasks, so the count of 1 shows
  // that the first list was handed back.
  Data.Task(CObject(u"B"), Hours(2));
  sorter->Sort(Data.Engine, SortDirection(1), second);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(second->Count(), 1);
}

TEST_F(SorterTest, CriticalPathModeTakesTheLongestChainFirst) {
  Ref<ITask> shortTask = Data.Task(CObject(u"A"), Hours(1));
  Ref<ITask> head = Data.Task(CObject(u"B"), Hours(1)), tail = Data.Task(CObject(u"C"), Hours(3));
  // The link makes the head 1+3=4 hours long, against 3 for the tail and 1 for the lone task.
  // Without it the tail would come first.
  Data.Link(head, tail);
  Ref<ITaskList> order;
  Sorter()->Sort(Data.Engine, SortDirection(1), order);
  ASSERT_EQ(order->Count(), 3);
  EXPECT_EQ(order->get_Item_task(0).get(), head.get());
  EXPECT_EQ(order->get_Item_task(1).get(), tail.get());
  EXPECT_EQ(order->get_Item_task(2).get(), shortTask.get());
}

TEST_F(SorterTest, OtherModesMeasureButSortInTheStandardOrder) {
  Ref<ITask> first = Data.Task(CObject(u"A"), Hours(1)), longer = Data.Task(CObject(u"B"), Hours(5));
  Ref<ITaskList> order;
  // Mode 2 shows that measuring and ordering are chosen separately: the lengths of 1 and 5 hours
  // are computed, yet the longer task does not move to the front.
  Sorter()->Sort(Data.Engine, SortDirection(2), order);
  EXPECT_TRUE(Data.Info(longer)->get_CriticalPathIsSet());
  EXPECT_EQ(order->get_Item_task(0).get(), first.get());  // by index
}

// --- the standard order, read once per task -------------------------------------------------------

// A standard sort reads each task's keys once and sorts a table of them; the order must be the
// one the standard comparer gives when the list of tasks is sorted with it.
struct StandardSortCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the table capture nothing and put all they create
  // into the two arguments.
  void (*Fill)(ScheduleDataBuilder& data, std::vector<Ref<IProject>>& projects);
};

// A fixed pseudo-random sequence, so every run sorts the same tasks.
int32_t Pick(int64_t i, int32_t bound) { return static_cast<int32_t>((i * 7919 + 13) % 104729 % bound); }

const StandardSortCase StandardSortCases[] = {
    {"one project with priorities, constraint classes and pinned tasks",
     [](ScheduleDataBuilder& data, std::vector<Ref<IProject>>& projects) {
       projects.push_back(Factory::Instance()->CreateProject(CObject(int64_t{1})));
       const ConstraintFlag constraints[] = {Constraint_ASAP, Constraint_MSO, Constraint_MFO, Constraint_SNET};
       for (int64_t i = 0; i < 400; ++i) {
         Ref<ITaskScheduleInformation> info = data.Info(data.Task(CObject(i), Hours(1), projects[0]));
         // Each property draws from a shifted index and its own bound, so the values mix instead
         // of moving in step. For i = 0, Pick gives 13 % 3 = 1 and so priority 100, then 7932 % 4
         // = 0 for the first constraint, then 15851 % 5 = 1, which allows rescheduling.
         info->set_Priority(100 * Pick(i, 3));
         info->set_Constraint(constraints[Pick(i + 1, 4)]);
         info->set_AllowTaskReschedule(Pick(i + 2, 5) != 0);
       }
     }},
    {"three projects whose released tasks compare by start and run in circles",
     [](ScheduleDataBuilder& data, std::vector<Ref<IProject>>& projects) {
       for (int64_t p = 1; p <= 3; ++p) projects.push_back(Factory::Instance()->CreateProject(CObject(p)));
       for (int64_t i = 0; i < 300; ++i) {
         Ref<ITask> t = data.Task(CObject(i), Hours(1), projects[static_cast<size_t>(i % 3)]);
         Ref<ITaskScheduleInformation> info = data.Info(t);
         info->set_AllowTaskReschedule(true);
         info->set_Status(StatusCode(Pick(i, 4) != 0 ? StatusCode::Released : StatusCode::Scheduling));
         info->set_Priority(Pick(i + 3, 2));
         // Pick gives 0 to 26, so the day is 1 to 27 and always valid in March. With 300 tasks on
         // 27 days, many share a start, which brings ties into the comparison.
         t->set_Start(CDateTime::Create(2026, 3, 1 + Pick(i, 27)));
       }
     }},
    {"tasks of no project beside tasks of one, with equal priorities",
     [](ScheduleDataBuilder& data, std::vector<Ref<IProject>>& projects) {
       projects.push_back(Factory::Instance()->CreateProject(CObject(int64_t{7})));
       for (int64_t i = 0; i < 200; ++i) data.Task(CObject(i), Hours(1), Pick(i, 2) ? projects[0] : nullptr);
     }},
};

class StandardSortTest : public ::testing::TestWithParam<StandardSortCase> {};

TEST_P(StandardSortTest, TheOrderIsTheStandardComparersOrder) {
  ScheduleDataBuilder data;
  std::vector<Ref<IProject>> projects;
  GetParam().Fill(data, projects);
  // The comparer sorts the schedule data's tasks in the data's own order.
  Ref<ITaskList> expected = MakeRef<TTaskList>();
  // Both sorts must begin from the same sequence. Where tasks tie, or comparisons run in circles,
  // the result depends on the starting order too, so filling this list in creation order could
  // give a different outcome.
  Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(data.Engine->get_ScheduleData()->GetEnumerator());
  while (e->MoveNext()) expected->Add(e->Key());
  expected->Sort(MakeRef<TStandardScheduleOrderSorter>(data.Engine, Direction_Forwards));

  Ref<ITaskList> order;
  MakeRef<TTaskSorter>(MakeRef<TTaskLoader>(), Direction_Forwards)->Sort(data.Engine, SortDirection(0), order);
  ASSERT_EQ(order->Count(), expected->Count());
  // Compares identity at each position, so two tasks with equal keys that changed places also
  // count as a difference.
  for (int32_t k = 0; k < order->Count(); ++k)
    ASSERT_EQ(order->get_Item_task(k).get(), expected->get_Item_task(k).get()) << k;
}

// GoogleTest does not accept spaces or commas in a parameter name, so just the letters and digits
// of the case's name are kept. What remains must still differ from case to case.
INSTANTIATE_TEST_SUITE_P(Shapes, StandardSortTest, ::testing::ValuesIn(StandardSortCases), [](const auto& info) {
  std::string name;
  // The cast to unsigned char is needed because std::isalnum is undefined for negative values
  // other than EOF, which a signed char can hold.
  for (const char* c = info.param.Name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
});

// --- marking ---------------------------------------------------------------------------------------

TEST_F(SorterTest, EveryChainOfTheGreatestLengthIsMarked) {
  Ref<ITask> a1 = Data.Task(CObject(u"A1"), Hours(2)), a2 = Data.Task(CObject(u"A2"), Hours(2));
  Ref<ITask> b1 = Data.Task(CObject(u"B1"), Hours(1)), b2 = Data.Task(CObject(u"B2"), Hours(3));
  Ref<ITask> c1 = Data.Task(CObject(u"C1"), Hours(1)), c2 = Data.Task(CObject(u"C2"), Hours(1));
  Ref<ITask> side = Data.Task(CObject(u"S"), Hours(1));
  // The chains measure 2+2=4, 1+3=4 and 1+1=2 hours, so the first two tie for the greatest length
  // although their estimates are split differently.
  Data.Link(a1, a2);
  Data.Link(b1, b2);
  Data.Link(c1, c2);
  // A side branch off a longest chain: through it a1 would reach only 2+1=3 hours, less than its
  // 4, so marking must not follow this link.
  Data.Link(a1, side);
  Ref<TTaskSorter> sorter = Sorter();
  Ref<ITaskList> order;
  sorter->Sort(Data.Engine, SortDirection(1), order);
  sorter->MarkCriticalPath(Data.Engine);
  for (const Ref<ITask>& t : {a1, a2, b1, b2}) EXPECT_TRUE(Marked(t));
  for (const Ref<ITask>& t : {c1, c2, side}) EXPECT_FALSE(Marked(t));
}

TEST_F(SorterTest, WithoutMeasuringEveryTaskIsMarked) {
  Ref<ITask> a = Data.Task(CObject(u"A"), Hours(1)), b = Data.Task(CObject(u"B"), Hours(7));
  Ref<TTaskSorter> sorter = Sorter();
  Ref<ITaskList> order;
  // No lengths are measured in mode 0, so all tasks share the same one and count as longest, even
  // with estimates of 1 and 7 hours.
  sorter->Sort(Data.Engine, SortDirection(0), order);
  sorter->MarkCriticalPath(Data.Engine);
  EXPECT_TRUE(Marked(a));
  EXPECT_TRUE(Marked(b));
}

// A buffer that a critical-chain run made stays one on the longest chain, measured or not: the
// next critical-chain run finds it by its type.
TEST_F(SorterTest, ABufferOnTheLongestChainKeepsItsType) {
  // The buffer is reached in two ways: in mode 0 because all lengths are equal, in mode 1 as the
  // follower of a task of 2+1=3 hours. Its type must survive both.
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ScheduleDataBuilder data;
    Ref<ITask> a = data.Task(CObject(u"A"), Hours(2)), buffer = data.Task(CObject(u"PB"), Hours(1));
    data.Info(buffer)->set_TaskType(TaskType(TaskType::ProjectBuffer));
    data.Link(a, buffer);
    Ref<TTaskSorter> sorter = Sorter();
    Ref<ITaskList> order;
    sorter->Sort(data.Engine, SortDirection(mode), order);
    sorter->MarkCriticalPath(data.Engine);
    EXPECT_EQ(data.Info(a)->get_TaskType(), TaskType(TaskType::CriticalPath));
    EXPECT_EQ(data.Info(buffer)->get_TaskType(), TaskType(TaskType::ProjectBuffer));
  }
}

// Which tasks are marked: every task when all share the greatest length (as after a standard
// sort), else the longest and what their longest links lead to.
TEST(SorterMarking, TheTasksOfTheGreatestLengthAndTheirLongestFollowersAreMarked) {
  struct Case {
    const char* Name;
    int32_t Mode;
    std::vector<int64_t> Hours;                   // task i is named by its index
    std::vector<std::pair<size_t, size_t>> Links;  // predecessor, successor
    std::vector<bool> Marked;
  };
  // In the third case task 1 measures 1+1=2, the same as task 0, and task 2 is marked as its
  // follower. In the fourth, tasks 0 (2+1) and 1 both measure 3, so task 2 is marked through its
  // link while task 3, just as short, is not. In the last, the chain reaches only 2 against 3.
  const std::vector<Case> cases = {
      {"standard order: a chain and a lone task", 0, {1, 2, 3, 4}, {{0, 1}, {1, 2}}, {true, true, true, true}},
      {"measured, equal and unlinked", 1, {2, 2, 2}, {}, {true, true, true}},
      {"measured, a chain as long as a lone task", 1, {2, 1, 1}, {{1, 2}}, {true, true, true}},
      {"measured, a shorter follower of a longest task", 1, {2, 3, 1, 1}, {{0, 2}}, {true, true, true, false}},
      {"measured, one longest task", 1, {3, 1, 1}, {{1, 2}}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ScheduleDataBuilder data;
    std::vector<Ref<ITask>> tasks;
    for (size_t i = 0; i < c.Hours.size(); ++i)
      tasks.push_back(data.Task(CObject(static_cast<int64_t>(i)), Hours(c.Hours[i])));
    // Links name tasks by index, so they are added once all the tasks exist.
    for (const auto& [from, to] : c.Links) data.Link(tasks[from], tasks[to]);
    Ref<TTaskSorter> sorter = MakeRef<TTaskSorter>(MakeRef<TTaskLoader>(), ScheduleDirection(Direction_Forwards));
    Ref<ITaskList> order;
    sorter->Sort(data.Engine, SortDirection(c.Mode), order);
    sorter->MarkCriticalPath(data.Engine);
    for (size_t i = 0; i < tasks.size(); ++i)
      EXPECT_EQ(data.Info(tasks[i])->get_TaskType() == TaskType(TaskType::CriticalPath), c.Marked[i]) << "task " << i;
  }
}

// Sixty levels of two tasks, each linked to both of the next level: 2^60 longest paths, one
// visit per task.
TEST_F(SorterTest, ALatticeOfEqualPathsIsMarkedOncePerTask) {
  std::vector<Ref<ITask>> previous;
  std::vector<Ref<ITask>> all;
  for (int32_t level = 0; level < 60; ++level) {
    std::vector<Ref<ITask>> current = {Data.Task(CObject(int64_t{2 * level}), Hours(1)),
                                       Data.Task(CObject(int64_t{2 * level + 1}), Hours(1))};
    // On the first level previous is still empty, so no links are made. Each later level adds
    // four.
    for (const Ref<ITask>& p : previous)
      for (const Ref<ITask>& s : current) Data.Link(p, s);
    all.insert(all.end(), current.begin(), current.end());
    previous = current;
  }
  // Backwards, the walk follows predecessors, so the last level is the longest: 60 levels of 1
  // hour each. Marking starts from its two tasks and must work back to the first level.
  Ref<TTaskSorter> sorter = Sorter(Direction_Backwards);
  Ref<ITaskList> order;
  sorter->Sort(Data.Engine, SortDirection(1), order);
  sorter->MarkCriticalPath(Data.Engine);
  for (const Ref<ITask>& t : all) EXPECT_TRUE(Marked(t));
  EXPECT_EQ(LengthHours(all.back()), 60);
}

}  // namespace
}  // namespace zelqo
