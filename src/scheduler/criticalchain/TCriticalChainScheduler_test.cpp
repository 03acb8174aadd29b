// A critical-chain run end to end: the chain found, the buffers written into the project
// where they belong, and a final schedule that keeps every link.
#include "scheduler/criticalchain/TCriticalChainScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

// Runs the whole engine on a project small enough to work out by hand. A, C and D take 4 + 4 + 2 =
// 10 hours in a row. F needs only two of the eight hours that pass before D can start, which
// leaves it six hours of slack and keeps it off the chain.
class CriticalChainSchedulerTest : public ::testing::Test {
 public:
  CriticalChainSchedulerTest() {
    P.ReadyToSchedule(TimeInterval::Create(At(2, 8), At(6, 16)), Model.Application);
    Cutter = Model.AddResource(100, u"Cutter", nullptr);
    Welder = Model.AddResource(101, u"Welder", nullptr);
    // A -> C -> D is the chain; F feeds D from the side with slack to spare.
    A = Task(u"A", Cutter, 4);
    // Shares the Cutter with A, but the link already puts the two in order, so they never compete
    // for it. The same holds for F and D on the Welder.
    C = Task(u"C", Cutter, 4);
    F = Task(u"F", Welder, 2);
    D = Task(u"D", Welder, 2);
    P.Link(A, C);
    P.Link(C, D);
    P.Link(F, D);
  }

 protected:
  Ref<ITask> Task(const char16_t* name, const Ref<IS95Resource>& resource, int64_t hours) {
    Ref<ITask> t = P.Task(nullptr, Hours(hours));
    t->set_Description(CString(name));
    t->set_Constraint(Constraint_ASAP);
    // The resource is required for as long as the task lasts, so a task's span equals the hours
    // given here.
    P.Require(t, nullptr, resource, Hours(hours));
    return t;
  }
  // A new component for each run, as the application makes one.
  std::unique_ptr<TCriticalChainScheduler> Run(int32_t buffers) {
    auto engine = std::make_unique<TCriticalChainScheduler>(nullptr);
    engine->set_Application(Model.Application);
    // Attached before Reschedule so that no event is missed. The handler points at the fixture,
    // which outlives the engines because the tests hold them as locals. The count adds up over
    // runs, so it is meaningful only in a test that runs once.
    engine->set_TaskRescheduled(TaskRescheduledEventHandler::Of<&CriticalChainSchedulerTest::OnRescheduled>(this));
    engine->Reschedule(P.Project, BufferType(buffers));
    return engine;
  }
  void OnRescheduled(TObject*, TaskRescheduledEventArgs*) { ++Rescheduled; }

  // Reads the project's own task list, not the engine's data, and so shows what a run has written
  // into the project.
  std::vector<Ref<ITask>> OfType(int32_t type) {
    std::vector<Ref<ITask>> found;
    Ref<ITaskList> tasks = P.Project->get_Tasks();
    for (int32_t i = 0; i < tasks->Count(); ++i)
      if (tasks->get_Item_task(i)->get_TaskType().ToInteger() == type) found.push_back(tasks->get_Item_task(i));
    return found;
  }
  static Ref<ITaskScheduleInformation> Info(TCriticalChainScheduler& engine, const Ref<ITask>& task) {
    return engine.Scheduler()->TaskInformation(task);
  }
  // Every placed link of the run keeps its finish-start order.
  static void ExpectLinksKept(TCriticalChainScheduler& engine) {
    Ref<ITaskScheduleInformationDictionary> data = engine.Scheduler()->get_ScheduleData();
    for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(data->GetEnumerator()); e->MoveNext();) {
      Ref<ITaskScheduleInformation> after = Query<ITaskScheduleInformation>(e->Value().ToInterface());
      // A failed ASSERT leaves only this helper: the remaining tasks go unchecked, while the
      // calling test carries on.
      ASSERT_TRUE(after->get_Flags().Contains(ScheduleResult_OK))
          << Query<ITask>(e->Key().ToInterface())->ToString().ToUtf8();
      Ref<ITaskDependencyList> predecessors = after->get_Predecessors();
      // The predecessor list may be null, which counts as having no links.
      for (int32_t i = 0; predecessors && i < predecessors->Count(); ++i) {
        Ref<ITaskDependency> d = predecessors->get_Item_dependency(i);
        Ref<ITaskScheduleInformation> before = engine.Scheduler()->TaskInformation(d->get_Predecessor());
        // Touching spans pass: without a lag, C may stop at 9 and D start at 9. A gap passes too,
        // since only an overlap breaks the link.
        EXPECT_LE(before->get_MakeSpan().Stop() + d->get_Lag(), after->get_MakeSpan().Start())
            << d->get_Predecessor()->ToString().ToUtf8() << " -> " << d->get_Successor()->ToString().ToUtf8();
      }
    }
  }

  // The present is eight hours before P's window opens, so the whole window still lies ahead.
  FixedClock Clock{At(2, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  S95TestModel Model;
  Ref<IS95Resource> Cutter, Welder;
  TestProject P{1};
  Ref<ITask> A, C, F, D;
  int32_t Rescheduled = 0;
};

TEST_F(CriticalChainSchedulerTest, TheChainIsMarkedAndProtectedByItsBuffers) {
  auto engine = Run(BufferType::AllBuffers);

  for (const Ref<ITask>& t : {A, C, D})
    EXPECT_EQ(Info(*engine, t)->get_TaskType(), TaskType(TaskType::CriticalChain)) << t->ToString().ToUtf8();
  // The feeding buffer is made for F's path, but F itself is not marked as part of the chain.
  EXPECT_EQ(Info(*engine, F)->get_TaskType(), TaskType(TaskType::Normal));

  std::vector<Ref<ITask>> feeding = OfType(TaskType::FeedingBuffer);
  ASSERT_EQ(feeding.size(), 1u);
  // Half of F's two hours; F sits before D in the table, so its buffer follows it.
  EXPECT_EQ(feeding[0]->get_Duration(), Hours(1));
  std::vector<Ref<ITask>> project = OfType(TaskType::ProjectBuffer);
  ASSERT_EQ(project.size(), 1u);
  // Half the chain's ten hours.
  EXPECT_EQ(project[0]->get_Duration(), Hours(5));

  // Backwards from the window's end: the project buffer last, the chain before it, the
  // feeding buffer straight before D and F before that.
  const struct {
    Ref<ITask> task;
    TimeInterval span;
  } expected[] = {
      {project[0], TimeInterval::Create(At(6, 11), At(6, 16))},
      {D, TimeInterval::Create(At(6, 9), At(6, 11))},
      {C, TimeInterval::Create(At(6, 5), At(6, 9))},
      {A, TimeInterval::Create(At(6, 1), At(6, 5))},
      {feeding[0], TimeInterval::Create(At(6, 8), At(6, 9))},
      {F, TimeInterval::Create(At(6, 6), At(6, 8))},
  };
  // D starts at 9, so C and the feeding buffer both stop there. The buffer's one hour moves F from
  // 7-9 to 6-8, while the project buffer's five hours move D's end from 16 to 11.
  for (const auto& e : expected) {
    Ref<ITaskScheduleInformation> info = Info(*engine, e.task);
    // The buffers were created after the engine had loaded the project, so this also checks that
    // they were added to its schedule data.
    ASSERT_TRUE(info) << e.task->ToString().ToUtf8();
    ASSERT_TRUE(info->IsScheduled()) << e.task->ToString().ToUtf8();
    EXPECT_EQ(info->get_MakeSpan(), e.span) << e.task->ToString().ToUtf8();
  }
  ExpectLinksKept(*engine);
  // Only the last phase reports tasks: the four tasks and two buffers once each.
  EXPECT_EQ(Rescheduled, 6);
}

TEST_F(CriticalChainSchedulerTest, WithoutBufferKindsTheProjectIsScheduledAsItIs) {
  auto engine = Run(0);
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 4);
  // With no project buffer behind it, D ends with the window at 16, five hours later than in a run
  // with all buffers.
  EXPECT_EQ(Info(*engine, D)->get_MakeSpan(), TimeInterval::Create(At(6, 14), At(6, 16)));
  ExpectLinksKept(*engine);
}

TEST_F(CriticalChainSchedulerTest, ASecondRunReusesTheProjectBuffer) {
  // The component is destroyed at once, but its buffer stays in the project, where the next run
  // finds it.
  Run(BufferType::ProjectBuffers);
  auto engine = Run(BufferType::ProjectBuffers);
  std::vector<Ref<ITask>> project = OfType(TaskType::ProjectBuffer);
  ASSERT_EQ(project.size(), 1u);
  // The same span as after a single run. The loader ignores the old buffer while the chain is
  // found, so its five hours are not added to the chain's ten.
  EXPECT_EQ(Info(*engine, project[0])->get_MakeSpan(), TimeInterval::Create(At(6, 11), At(6, 16)));
  ExpectLinksKept(*engine);
}

TEST_F(CriticalChainSchedulerTest, RunningAgainReusesTheBuffersInsteadOfAddingMore) {
  Run(BufferType::AllBuffers);
  // Six by now, the four tasks and two buffers. Comparing the total also catches an extra task of
  // another type, which the counts by type would miss.
  const int32_t tasks = P.Project->get_Tasks()->Count();
  auto engine = Run(BufferType::AllBuffers);
  EXPECT_EQ(P.Project->get_Tasks()->Count(), tasks);
  EXPECT_EQ(OfType(TaskType::FeedingBuffer).size(), 1u);
  EXPECT_EQ(OfType(TaskType::ProjectBuffer).size(), 1u);
  ExpectLinksKept(*engine);
}

// A second project of the application that starts later has a chain of its own, found from
// its own start, and its own project buffer, once however often the engine runs.
TEST_F(CriticalChainSchedulerTest, EveryProjectGetsItsChainAndOneProjectBuffer) {
  TestProject later{2};
  // Opens two days after P's window, so a chain measured from P's start would give x and y slack
  // they do not have.
  later.ReadyToSchedule(TimeInterval::Create(At(4, 8), At(8, 16)), Model.Application);
  // A resource of its own keeps this project from competing with P for the Cutter or the Welder.
  Ref<IS95Resource> painter = Model.AddResource(102, u"Painter", nullptr);
  Ref<ITask> x = later.Task(nullptr, Hours(3)), y = later.Task(nullptr, Hours(5));
  for (const Ref<ITask>& t : {x, y}) {
    t->set_Constraint(Constraint_ASAP);
    later.Require(t, nullptr, painter, t->get_Duration());
  }
  later.Link(x, y);

  // The second round meets the buffers that the first wrote into both projects and must not add to
  // them.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // Run passes P.Project, yet the later project is scheduled as well, because Reschedule does
    // not use its project argument and loads every project.
    auto engine = Run(BufferType::ProjectBuffers);
    for (const Ref<ITask>& t : {x, y})
      EXPECT_EQ(Info(*engine, t)->get_TaskType(), TaskType(TaskType::CriticalChain)) << t->get_ID().ToString().ToUtf8();
    for (TestProject* project : {&P, &later}) {
      int32_t buffers = 0;
      Ref<ITaskList> tasks = project->Project->get_Tasks();
      for (int32_t i = 0; i < tasks->Count(); ++i)
        buffers += tasks->get_Item_task(i)->get_TaskType().ToInteger() == TaskType::ProjectBuffer;
      EXPECT_EQ(buffers, 1) << project->Project->get_ID().ToString().ToUtf8();
    }
    ExpectLinksKept(*engine);
  }
}

TEST_F(CriticalChainSchedulerTest, ClearBuffersTakesOnlyTheChosenKindsOut) {
  Run(BufferType::AllBuffers);
  // A component that has never run can clear the buffers, since they are kept in the projects and
  // not in the engine that made them.
  TCriticalChainScheduler engine(nullptr);
  engine.set_Application(Model.Application);
  engine.ClearBuffers(BufferType(BufferType::FeedingBuffers));
  EXPECT_TRUE(OfType(TaskType::FeedingBuffer).empty());
  EXPECT_EQ(OfType(TaskType::ProjectBuffer).size(), 1u);
  // Asking for all kinds is fine although the feeding buffers are already gone. What remains is
  // the four original tasks.
  engine.ClearBuffers(BufferType(BufferType::AllBuffers));
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 4);
}

TEST_F(CriticalChainSchedulerTest, ClearingBuffersNeedsAnApplication) {
  TCriticalChainScheduler engine(nullptr);
  // An empty set asks for no kind, so the missing application does not matter; naming one kind is
  // enough to make it an error.
  EXPECT_NO_THROW(engine.ClearBuffers(BufferType()));
  EXPECT_THROW(engine.ClearBuffers(BufferType(BufferType::FeedingBuffers)), ArgumentNullException);
}

}  // namespace
}  // namespace zelqo
