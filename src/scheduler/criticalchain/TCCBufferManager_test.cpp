// Buffers of the critical chain: feeding buffers where side chains join the chain, one
// project buffer behind the chain ends that finish last, and the links that bind them.
#include "scheduler/criticalchain/TCCBufferManager.h"

#include <gtest/gtest.h>

#include "framework/testing/FixedClock.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskSorter.h"
#include "scheduler/criticalchain/TCCTaskLoader.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;
using testing::TestProject;

// Runs the buffer phase without the placement phases before it. A test makes its tasks and links,
// calls Load, marks chain tasks by hand with Chain, then calls Create. Chain has to follow Load,
// because it writes to the information the run holds for a task.
class CCBufferManagerTest : public ::testing::Test {
 public:
  CCBufferManagerTest() {
    // The window runs from day 2 to day 9, so the chain ends the tests place on days 3 to 8 fall
    // inside it.
    for (TestProject* p : {&P, &Other}) p->ReadyToSchedule(TimeInterval::Create(At(2, 0), At(9, 0)), Application);
    Engine->set_Application(Application);
  }

 protected:
  Ref<ITask> Task(const char16_t* name, int64_t hours, TestProject& project) {
    Ref<ITask> t = project.Task(nullptr, Hours(hours));
    // The fatal schedule messages quote tasks by description, so the tests that expect one depend
    // on this name.
    t->set_Description(CString(name));
    t->set_Constraint(Constraint_ASAP);
    return t;
  }
  Ref<ITask> Task(const char16_t* name, int64_t hours) { return Task(name, hours, P); }

  // Loads every project as phase 0 does and sorts in the given mode.
  void Load(int32_t sortMode = 0) {
    // The null project list stands for no selection, so tasks of P and Other end up in the same
    // run.
    Engine->Load(Loader, Ref<IProjectList>());
    Engine->Sort(Sorter, SortDirection(sortMode));
  }
  // As phase 1 leaves a task of the chain: placed, ending at stop.
  void Chain(const Ref<ITask>& task, const CDateTime& stop) {
    Ref<ITaskScheduleInformation> info = Engine->TaskInformation(task);
    // Only the run's information is marked; the project's own task keeps its type.
    info->set_TaskType(TaskType(TaskType::CriticalChain));
    // The start is counted back from the stop by the estimated duration: a 3 h task stopping at
    // day 5, 0:00 starts at day 4, 21:00. Which tasks count as chain ends depends on the stop.
    info->set_MakeSpan(TimeInterval::Create(stop.Subtract(info->get_EstimatedTaskDuration()), stop));
  }
  Ref<TCCBufferManager> Create(int32_t bufferTypes) {
    // The loader is moved to phase 2 first, the same step a full run takes between marking the
    // chain and the last placement.
    Loader->SetFase(Engine, 2);
    // Each call makes its own manager, so the list of created buffers covers this call alone.
    auto manager = MakeRef<TCCBufferManager>(Loader, Sorter);
    manager->CreateBuffers(Engine, BufferType(bufferTypes));
    return manager;
  }
  std::vector<Ref<ITask>> Created(const Ref<TCCBufferManager>& manager) {
    std::vector<Ref<ITask>> tasks;
    for (int32_t i = 0; i < manager->get_BuffersCreated()->Count(); ++i)
      tasks.push_back(manager->get_BuffersCreated()->get_Item_task(i));
    return tasks;
  }
  // The project's link predecessor -> successor; null when there is none.
  static Ref<ITaskDependency> LinkOf(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
    // The lookup goes through the successor's project, so a link kept in another project would not
    // be found.
    return testing::LinkOf(successor->get_Project(), predecessor, successor);
  }
  // Whether the run knows the link, on both ends.
  bool RunKnows(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
    // Either list may be null for a task without links, which the loop conditions treat as not
    // found. Tasks are matched by ID, and the link has to turn up in both lists, since finding it
    // at one end says nothing about the other.
    Ref<ITaskDependencyList> before = Engine->TaskInformation(predecessor)->get_Successors();
    Ref<ITaskDependencyList> after = Engine->TaskInformation(successor)->get_Predecessors();
    bool found = false;
    for (int32_t i = 0; before && i < before->Count(); ++i)
      found = found || before->get_Item_dependency(i)->get_Successor()->get_ID() == successor->get_ID();
    bool back = false;
    for (int32_t i = 0; after && i < after->Count(); ++i)
      back = back || after->get_Item_dependency(i)->get_Predecessor()->get_ID() == predecessor->get_ID();
    return found && back;
  }

  // Declaration order matters from here on: Installed refers to Clock and so must be built after
  // it and destroyed before it, and Sorter is constructed from Loader.
  FixedClock Clock{At(2, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  Ref<IScheduleApplication> Application = MakeRef<TScheduleApplication>();
  TestProject P{1}, Other{2};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<TCCTaskLoader> Loader = MakeRef<TCCTaskLoader>();
  Ref<TTaskSorter> Sorter = MakeRef<TTaskSorter>(Loader, ScheduleDirection(Direction_Backwards));
};

TEST_F(CCBufferManagerTest, NoBufferKindsCreateNothing) {
  Ref<ITask> f = Task(u"F", 2), c = Task(u"C", 3);
  P.Link(f, c);
  Load();
  Chain(c, At(3, 0));
  // Both rounds work on the same loaded run, so the count of 2, just F and C, also shows that the
  // first round left nothing behind for the second.
  for (int32_t types : {0, BufferType::ResourceBuffers}) {
    EXPECT_TRUE(Created(Create(types)).empty()) << types;
    EXPECT_EQ(P.Project->get_Tasks()->Count(), 2) << types;
  }
}

TEST_F(CCBufferManagerTest, EachFeedingPredecessorGetsABufferOfHalfItsFeedingChain) {
  // F0 -> F1 -> C and F2 -> C; the standard sort computes no critical-path lengths, so the
  // buffers are sized from the feeding chains themselves: F0 + F1 = 5 h, F2 = 3 h.
  Ref<ITask> f0 = Task(u"F0", 2), f1 = Task(u"F1", 3), f2 = Task(u"F2", 3), c = Task(u"C", 4);
  P.Link(f0, f1);
  // The 1 h lag sits on the link into the chain, to show which of the two new links takes it over.
  P.Link(f1, c, DependencyType(), Hours(1));
  P.Link(f2, c);
  Load(0);
  Chain(c, At(4, 0));

  std::vector<Ref<ITask>> buffers = Created(Create(BufferType::FeedingBuffers));

  ASSERT_EQ(buffers.size(), 2u);
  const struct {
    Ref<ITask> feeding;
    CTimeSpan size, lag;
  } expected[] = {{f1, CTimeSpan(Hours(5).Ticks() / 2), Hours(1)}, {f2, CTimeSpan(Hours(3).Ticks() / 2), CTimeSpan()}};
  for (const auto& e : expected) {
    Ref<ITask> buffer;
    // Each buffer is found by its link from the feeding task, so the test does not depend on the
    // order in which buffers are made.
    for (const Ref<ITask>& b : buffers)
      if (LinkOf(e.feeding, b)) buffer = b;
    ASSERT_TRUE(buffer) << e.feeding->get_Description().ToUtf8();
    EXPECT_EQ(buffer->get_Description(), CString(u"Feeding buffer"));
    EXPECT_EQ(buffer->get_TaskType(), TaskType(TaskType::FeedingBuffer));
    EXPECT_EQ(buffer->get_Duration(), e.size);
    ASSERT_TRUE(LinkOf(buffer, c));
    // The lag moves to the link behind the buffer, and the link in front of it has none; carrying
    // it on both would make the chain task wait 2 h instead of 1 h.
    EXPECT_EQ(LinkOf(buffer, c)->get_Lag(), e.lag);
    EXPECT_EQ(LinkOf(e.feeding, buffer)->get_Lag(), CTimeSpan());
    // The feeding task's own link stays.
    EXPECT_TRUE(LinkOf(e.feeding, c));
    // Loaded into the run, with both new links known to it.
    Ref<ITaskScheduleInformation> info = Engine->TaskInformation(buffer);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->get_Index(), -1);
    EXPECT_EQ(info->get_TaskType(), TaskType(TaskType::FeedingBuffer));
    EXPECT_TRUE(RunKnows(e.feeding, buffer));
    EXPECT_TRUE(RunKnows(buffer, c));
  }
}

TEST_F(CCBufferManagerTest, ComputedCriticalPathLengthsSizeTheBuffers) {
  Ref<ITask> f = Task(u"F", 3), c = Task(u"C", 4);
  P.Link(f, c);
  Load(1);
  // The length is set after the sort so that the sort cannot replace it. It differs from the
  // task's own 3 h on purpose: a 5 h buffer can only come from the stored 10 h, while the task's
  // duration would give 1.5 h.
  Engine->TaskInformation(f)->set_CriticalPathLength(Hours(10));
  Chain(c, At(4, 0));
  std::vector<Ref<ITask>> buffers = Created(Create(BufferType::FeedingBuffers));
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0]->get_Duration(), Hours(5));
}

TEST_F(CCBufferManagerTest, TheBufferSitsAfterAnEarlierFeedingTaskAndBeforeALaterOne) {
  // Creation order sets the positions in the project: Early, C, Late. In both cases the buffer
  // must land between its feeding task and C, giving Early, buffer, C, buffer, Late.
  Ref<ITask> early = Task(u"Early", 2), c = Task(u"C", 3), late = Task(u"Late", 2);
  P.Link(early, c);
  P.Link(late, c);
  Load();
  Chain(c, At(4, 0));
  Create(BufferType::FeedingBuffers);
  Ref<ITaskList> tasks = P.Project->get_Tasks();
  ASSERT_EQ(tasks->Count(), 5);
  EXPECT_EQ(tasks->get_Item_task(0)->get_ID(), early->get_ID());
  EXPECT_EQ(tasks->get_Item_task(1)->get_TaskType(), TaskType(TaskType::FeedingBuffer));
  EXPECT_EQ(tasks->get_Item_task(2)->get_ID(), c->get_ID());
  EXPECT_EQ(tasks->get_Item_task(3)->get_TaskType(), TaskType(TaskType::FeedingBuffer));
  EXPECT_EQ(tasks->get_Item_task(4)->get_ID(), late->get_ID());
}

TEST_F(CCBufferManagerTest, ChainTasksAndFeedingBuffersFeedWithoutABuffer) {
  Ref<ITask> a = Task(u"A", 2), buffer = Task(u"B", 1), c = Task(u"C", 3);
  // The type is set before Load, so the task enters the run as a feeding buffer that is already in
  // the project. Its link to C must not get a second buffer in front of it.
  buffer->set_TaskType(TaskType(TaskType::FeedingBuffer));
  P.Link(a, c);
  P.Link(buffer, c);
  Load();
  // With A on the chain as well, the link from A to C joins two chain tasks and is not a place
  // where a side chain feeds in.
  Chain(a, At(3, 0));
  Chain(c, At(4, 0));
  EXPECT_TRUE(Created(Create(BufferType::FeedingBuffers)).empty());
}

TEST_F(CCBufferManagerTest, OnlyFinishStartFeedingLinksCanBeBuffered) {
  Ref<ITask> f = Task(u"F", 2), c = Task(u"C", 3);
  // Both tasks are in the same project, so the relation alone causes the failure.
  P.Link(f, c, DependencyType(Relation_StartStart));
  Load();
  Chain(c, At(4, 0));
  ExpectThrow<EScheduleException>([&] { Create(BufferType::FeedingBuffers); },
                                  u"Critical Chain scheduler can only handle finish -> start relations ('F' -> 'C').");
}

TEST_F(CCBufferManagerTest, AFeedingTaskOfAnotherProjectIsFatal) {
  Ref<ITask> f = Task(u"F", 2, Other), c = Task(u"C", 3);
  // The link has the default relation, which can be buffered, so the differing projects are what
  // stops the run.
  P.Link(f, c);
  Load();
  Chain(c, At(4, 0));
  ExpectThrow<EScheduleException>([&] { Create(BufferType::FeedingBuffers); },
                                  u"Task 'F' and task 'C' must be located in the same project.");
}

TEST_F(CCBufferManagerTest, TheChainEndsFinishingLastShareOneProjectBufferOfHalfTheChainWork) {
  Ref<ITask> early = Task(u"Early", 2), e1 = Task(u"E1", 3), e2 = Task(u"E2", 4), e3 = Task(u"E3", 5);
  Load();
  // Early ends two days before the others. Its 2 h still count towards the chain's work, but it is
  // no chain end and gets no link to the buffer.
  Chain(early, At(3, 0));
  for (const Ref<ITask>& e : {e1, e2, e3}) Chain(e, At(5, 0));

  std::vector<Ref<ITask>> buffers = Created(Create(BufferType::ProjectBuffers));

  ASSERT_EQ(buffers.size(), 1u);
  Ref<ITask> buffer = buffers[0];
  EXPECT_EQ(buffer->get_Description(), CString(u"Project buffer"));
  EXPECT_EQ(buffer->get_TaskType(), TaskType(TaskType::ProjectBuffer));
  // Half of 2 + 3 + 4 + 5 hours.
  EXPECT_EQ(buffer->get_Duration(), Hours(7));
  for (const Ref<ITask>& e : {e1, e2, e3}) {
    EXPECT_TRUE(LinkOf(e, buffer));
    EXPECT_TRUE(RunKnows(e, buffer));
  }
  EXPECT_FALSE(LinkOf(early, buffer));
  // First in the order, so the backward placement lays it first.
  EXPECT_EQ(Sorter->get_SortedList()->get_Item_task(0)->get_ID(), buffer->get_ID());
}

TEST_F(CCBufferManagerTest, AnExistingProjectBufferIsReusedAndLinkedToTheNewChainEnds) {
  Ref<ITask> e1 = Task(u"E1", 3), e2 = Task(u"E2", 3);
  Ref<ITask> existing = Task(u"PB", 3);
  existing->set_TaskType(TaskType(TaskType::ProjectBuffer));
  // Only E1 is linked beforehand. That link identifies the buffer to reuse, and E2 still has to be
  // joined to it.
  P.Link(e1, existing);
  Load();
  Chain(e1, At(5, 0));
  Chain(e2, At(5, 0));

  EXPECT_TRUE(Created(Create(BufferType::ProjectBuffers)).empty());

  EXPECT_TRUE(LinkOf(e2, existing));
  // 3 h is both the length the buffer came with and half of the chain's 3 + 3 h of work.
  EXPECT_EQ(existing->get_Duration(), Hours(3));
  // The two links are the one from E1 made above and the new one from E2; a second link from E1
  // would make three.
  EXPECT_EQ(P.Project->get_Dependencies()->Count(), 2);
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 3);
}

// Each project's chain is its own: its last chain tasks get one buffer of half its own work,
// in that project, however much later another project's chain ends.
TEST_F(CCBufferManagerTest, EachProjectsChainGetsItsOwnProjectBuffer) {
  // P's chain holds 2 + 4 = 6 h of work and Other's holds 6 h, so each buffer is 3 h. Pooled into
  // one chain, the work would be 12 h, and X alone would end last.
  Ref<ITask> a = Task(u"A", 2), b = Task(u"B", 4);
  Ref<ITask> x = Task(u"X", 6, Other);
  Load();
  Chain(a, At(3, 0));
  Chain(b, At(4, 0));
  Chain(x, At(8, 0));

  std::vector<Ref<ITask>> buffers = Created(Create(BufferType::ProjectBuffers));

  ASSERT_EQ(buffers.size(), 2u);
  const struct {
    TestProject& project;
    Ref<ITask> end;
    CTimeSpan duration;
  } expected[] = {{P, b, Hours(3)}, {Other, x, Hours(3)}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.end->get_Description().ToUtf8());
    Ref<ITask> buffer;
    // Both buffers have the same length, so the project is what tells them apart.
    for (const Ref<ITask>& candidate : buffers)
      if (e.project.Project->Equals(CObject(candidate->get_Project()))) buffer = candidate;
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->get_Duration(), e.duration);
    EXPECT_TRUE(LinkOf(e.end, buffer));
    EXPECT_TRUE(RunKnows(e.end, buffer));
  }
}

// The chain of an earlier run ended elsewhere (the planner added a task behind it): its
// project buffer is the chain's still, now behind the new chain end.
TEST_F(CCBufferManagerTest, AProjectBufferWhoseChainMovedIsReused) {
  Ref<ITask> old = Task(u"Old", 3), added = Task(u"Added", 3);
  Ref<ITask> existing = Task(u"PB", 3);
  existing->set_TaskType(TaskType(TaskType::ProjectBuffer));
  // The buffer hangs on Old, which no longer ends last once Added stops a day later. No current
  // chain end leads to it, so it has to be found among the project's tasks instead.
  P.Link(old, existing);
  P.Link(old, added);
  Load();
  Chain(old, At(4, 0));
  Chain(added, At(5, 0));

  EXPECT_TRUE(Created(Create(BufferType::ProjectBuffers)).empty());

  EXPECT_TRUE(LinkOf(added, existing));
  EXPECT_TRUE(RunKnows(added, existing));
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 3);
}

TEST_F(CCBufferManagerTest, WithoutAChainThereIsNoProjectBuffer) {
  Task(u"A", 2);
  Load();
  // All kinds are asked for, yet no task was marked as chain: there is nothing to feed into and no
  // chain end to put a project buffer behind.
  EXPECT_TRUE(Created(Create(BufferType::AllBuffers)).empty());
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 1);
}

}  // namespace
}  // namespace zelqo
