// Taking buffer tasks out of the projects: only the chosen kinds go, and the work on both
// sides of a buffer is joined with the lags summed.
#include "scheduler/criticalchain/BufferRemoval.h"

#include <gtest/gtest.h>

#include "projectmodel/TScheduleApplication.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::TestProject;

// Gives each test a new application and one project, P. ClearBuffers reaches projects through the
// application, so the constructor attaches P; both members exist by the time its body runs.
class BufferRemovalTest : public ::testing::Test {
 public:
  BufferRemovalTest() { P.Project->set_Application(Application); }

 protected:
  // What makes this a buffer is the TaskType alone, which is also all that the removal goes by.
  Ref<ITask> Buffer(int32_t type) {
    Ref<ITask> t = P.Task(nullptr, Hours(2));
    t->set_TaskType(TaskType(type));
    return t;
  }
  // The link predecessor -> successor of the project, null when there is none.
  Ref<ITaskDependency> LinkOf(const Ref<ITask>& predecessor, const Ref<ITask>& successor) {
    return testing::LinkOf(P.Project, predecessor, successor);
  }
  // Looks the task up by ID, so it can be asked about a task that has been deleted: the test's own
  // reference keeps the object alive.
  bool Contains(const Ref<ITask>& task) { return P.Project->Lookup(task->get_ID()) != nullptr; }

  Ref<IScheduleApplication> Application = MakeRef<TScheduleApplication>();
  TestProject P{1};
};

TEST_F(BufferRemovalTest, OnlyTheChosenKindsGo) {
  // Each row gives the kinds to clear and, for each buffer kind, whether its task should still be
  // there afterwards.
  const struct {
    int32_t types;
    bool resource, feeding, project;
  } cases[] = {
      {0, true, true, true},
      {BufferType::ResourceBuffers, false, true, true},
      {BufferType::FeedingBuffers, true, false, true},
      {BufferType::ProjectBuffers, true, true, false},
      {BufferType::AllBuffers, false, false, false},
  };
  for (const auto& c : cases) {
    // The number differs for each row and from P's 1, for instance 12 for the feeding buffers,
    // because all these projects are attached to the same application.
    TestProject project{10 + c.types};
    project.Project->set_Application(Application);
    Ref<ITask> normal = project.Task();
    Ref<ITask> chain = project.Task();
    // A chain task has a special type too but is no buffer, so it must survive even AllBuffers.
    chain->set_TaskType(TaskType(TaskType::CriticalChain));
    Ref<ITask> resource = project.Task(), feeding = project.Task(), projectBuffer = project.Task();
    resource->set_TaskType(TaskType(TaskType::ResourceBuffer));
    feeding->set_TaskType(TaskType(TaskType::FeedingBuffer));
    projectBuffer->set_TaskType(TaskType(TaskType::ProjectBuffer));

    ClearBuffers(Application, BufferType(c.types));

    // The streamed types value tells which row failed.
    EXPECT_TRUE(project.Project->Lookup(normal->get_ID())) << c.types;
    EXPECT_TRUE(project.Project->Lookup(chain->get_ID())) << c.types;
    EXPECT_EQ(project.Project->Lookup(resource->get_ID()) != nullptr, c.resource) << c.types;
    EXPECT_EQ(project.Project->Lookup(feeding->get_ID()) != nullptr, c.feeding) << c.types;
    EXPECT_EQ(project.Project->Lookup(projectBuffer->get_ID()) != nullptr, c.project) << c.types;
  }
}

TEST_F(BufferRemovalTest, AdjacentBuffersAllGo) {
  // Removing a task moves the next one to its index: that one must be looked at too.
  Ref<ITask> first = Buffer(TaskType::FeedingBuffer), second = Buffer(TaskType::FeedingBuffer);
  Ref<ITask> kept = P.Task();
  ClearBuffers(Application, BufferType(BufferType::FeedingBuffers));
  EXPECT_FALSE(Contains(first));
  EXPECT_FALSE(Contains(second));
  EXPECT_TRUE(Contains(kept));
  // Three tasks were made and two removed; the count shows that nothing else is left over.
  EXPECT_EQ(P.Project->get_Tasks()->Count(), 1);
}

// Two predecessors and two successors make four pairs, so both loops of RemoveBufferTask run more
// than once.
TEST_F(BufferRemovalTest, PredecessorsAreJoinedToSuccessorsWithSummedLags) {
  Ref<ITask> x1 = P.Task(), x2 = P.Task();
  Ref<ITask> buffer = Buffer(TaskType::FeedingBuffer);
  Ref<ITask> y1 = P.Task(), y2 = P.Task();
  P.Link(x1, buffer, DependencyType(), Hours(1));
  P.Link(x2, buffer, DependencyType(), Hours(2));
  P.Link(buffer, y1, DependencyType(), Hours(10));
  // The start-start relation is here to show that it isn't carried over: the joined links below
  // are all finish-start, and just the lag of this one counts.
  P.Link(buffer, y2, DependencyType(Relation_StartStart), Hours(20));

  ClearBuffers(Application, BufferType(BufferType::FeedingBuffers));

  EXPECT_FALSE(Contains(buffer));
  const struct {
    Ref<ITask> from, to;
    int64_t lagHours;
  } links[] = {{x1, y1, 11}, {x1, y2, 21}, {x2, y1, 12}, {x2, y2, 22}};
  // The lags are chosen so that the four sums differ: 1 + 10 = 11, 1 + 20 = 21, 2 + 10 = 12 and 2
  // + 20 = 22. A link joined from the wrong pair would show by its lag.
  for (const auto& l : links) {
    Ref<ITaskDependency> d = LinkOf(l.from, l.to);
    ASSERT_TRUE(d) << l.lagHours;
    EXPECT_EQ(d->get_Lag(), Hours(l.lagHours));
    EXPECT_EQ(d->get_Relation(), DependencyType(Relation_FinishStart));
    // Joined links are created without an ID.
    EXPECT_TRUE(d->get_ID().IsNull());
  }
  // The four links that touched the buffer went with it, so these are the joined ones alone.
  EXPECT_EQ(P.Project->get_Dependencies()->Count(), 4);
}

// The list of successors is empty, so RemoveBufferTask stops right after the deletion and the
// predecessor's link disappears with the buffer.
TEST_F(BufferRemovalTest, ABufferWithoutSuccessorsIsOnlyRemoved) {
  Ref<ITask> x = P.Task();
  Ref<ITask> buffer = Buffer(TaskType::ProjectBuffer);
  P.Link(x, buffer);
  ClearBuffers(Application, BufferType(BufferType::ProjectBuffers));
  EXPECT_FALSE(Contains(buffer));
  EXPECT_EQ(P.Project->get_Dependencies()->Count(), 0);
}

TEST_F(BufferRemovalTest, AFeedingTaskKeepsItsOwnLinkToTheChain) {
  // The engine leaves the feeding task's link to the chain task beside the buffer's; the
  // joined link would duplicate it, which the dependency list refuses.
  Ref<ITask> feeding = P.Task();
  Ref<ITask> buffer = Buffer(TaskType::FeedingBuffer);
  Ref<ITask> chain = P.Task();
  // This direct link is the one that must survive; the next two form the way round through the
  // buffer.
  P.Link(feeding, chain, DependencyType(), Hours(3));
  P.Link(feeding, buffer);
  P.Link(buffer, chain, DependencyType(), Hours(3));

  ClearBuffers(Application, BufferType(BufferType::FeedingBuffers));

  EXPECT_FALSE(Contains(buffer));
  ASSERT_TRUE(LinkOf(feeding, chain));
  EXPECT_EQ(LinkOf(feeding, chain)->get_Lag(), Hours(3));
  // Of the three links the two at the buffer are gone and no second one from feeding to chain was
  // added.
  EXPECT_EQ(P.Project->get_Dependencies()->Count(), 1);
}

}  // namespace
}  // namespace zelqo
