/*
 * Pins down how tasks behave alone and inside a project, and how the typed task list and
 * dictionary treat missing, duplicate and out-of-range entries. Most tests use a fixture whose
 * host project supplies the status, the parent links, the dependency manager and the requirement
 * list that a task consults. Detached tasks, made with a null row or project, show what happens
 * without that host.
 */
#include "projectmodel/TTask.h"

#include <gtest/gtest.h>

#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskList.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/TaskHostProject.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::TaskHostProject;

// Makes each ID a 64-bit value whatever the type of the literal passed in.
CObject Key(int64_t id) { return CObject(id); }

// The test framework builds a new fixture for each test, so each has its own project and IDs such
// as -1 can be reused between tests. The project member also outlives the tasks local to a test
// body, which are given it as a raw pointer.
class TaskTest : public ::testing::Test {
 protected:
  Ref<ITask> NewTask(int64_t id) { return MakeRef<TTask>(Key(id), project.get()); }

  Ref<TaskHostProject> project = MakeRef<TaskHostProject>();
};

TEST_F(TaskTest, ACreatedTaskIsAsSoonAsPossibleAndNormal) {
  Ref<ITask> t = NewTask(-1);
  EXPECT_EQ(t->get_Constraint(), Constraint(Constraint_ASAP));
  EXPECT_EQ(t->get_TaskType(), TaskType(TaskType::Normal));
  EXPECT_EQ(t->get_Project().get(), static_cast<IProject*>(project.get()));
  // The typed null selects the constructor that takes a row; a bare nullptr would fit the project
  // constructor just as well. A task made this way starts with Constraint_DNL, not
  // Constraint_ASAP.
  Ref<ITask> detached = MakeRef<TTask>(Key(-2), static_cast<IDataRow*>(nullptr));
  EXPECT_EQ(detached->get_Constraint(), Constraint(Constraint_DNL));
  EXPECT_FALSE(detached->get_Project());
}

TEST_F(TaskTest, ANegativeDurationIsRefused) {
  Ref<ITask> t = NewTask(-1);
  // A valid hour is set first so that the last check can show that the refused call left the old
  // duration in place.
  t->set_Duration(CTimeSpan(CTimeSpan::TicksPerHour));
  ExpectThrow<ArgumentException>([&] { t->set_Duration(CTimeSpan(-CTimeSpan::TicksPerHour)); },
                                 u"A task's duration cannot be negative (-01:00:00).");
  EXPECT_EQ(t->get_Duration().Ticks(), CTimeSpan::TicksPerHour);
}

TEST_F(TaskTest, EffectiveStatus) {
  // The last two rows show that an ancestor can overrule the task itself. In the final one the
  // task is Completed, yet the result is the parent's Paused, which also wins over the
  // grandparent's Started. Where both ancestors are 0, the task's own Started comes through.
  const struct {
    int32_t project, grandparent, parent, own, expected;
  } cases[] = {
      // Outside a released project the project's status holds, whatever the task's.
      {StatusCode::Started, 0, 0, StatusCode::Completed, StatusCode::Started},
      {StatusCode::Scheduling, 0, 0, StatusCode::Released, StatusCode::Scheduling},
      // In a released project a task is at least released...
      {StatusCode::Released, 0, 0, StatusCode::Scheduling, StatusCode::Released},
      {StatusCode::Released, 0, 0, StatusCode::Started, StatusCode::Started},
      // ...and takes the furthest status of its ancestors.
      {StatusCode::Released, StatusCode::Completed, StatusCode::Scheduling, StatusCode::Scheduling,
       StatusCode::Completed},
      {StatusCode::Released, StatusCode::Started, StatusCode::Paused, StatusCode::Completed, StatusCode::Paused},
  };
  // Tasks are made anew for each case so that no status carries over; the project is shared, so
  // its status has to be set every time.
  for (const auto& c : cases) {
    Ref<ITask> grandparent = NewTask(-1);
    Ref<ITask> parent = NewTask(-2);
    Ref<ITask> task = NewTask(-3);
    project->SetParent(task.get(), parent.get());
    project->SetParent(parent.get(), grandparent.get());
    project->set_Status(StatusCode(c.project));
    grandparent->set_Status(StatusCode(c.grandparent));
    parent->set_Status(StatusCode(c.parent));
    task->set_Status(StatusCode(c.own));
    EXPECT_EQ(task->get_ScheduleStatus().Value, c.expected) << c.project << " " << c.own;
  }
}

TEST_F(TaskTest, PredecessorsAndSuccessorsWithoutAProjectRaise) {
  Ref<ITask> detached = MakeRef<TTask>(Key(-2), static_cast<IDataRow*>(nullptr));
  ExpectThrow<Exception>([&] { detached->get_Predecessors(); }, u"Project not set");
  ExpectThrow<Exception>([&] { detached->get_Successors(); }, u"Project not set");
  // Handlers are tried in order, so the one for CException has to stand before the one for
  // Exception, which would otherwise take it and hide the failure.
  try {
    detached->get_Predecessors();
  } catch (const CException&) {
    ADD_FAILURE() << "a plain exception, not a CException";
  } catch (const Exception&) {
  }
}

TEST_F(TaskTest, PredecessorsAreALiveWindowAndSuccessorsNilWhenNone) {
  Ref<ITask> a = NewTask(-1);
  Ref<ITask> b = NewTask(-2);
  // Taken before any dependency exists and kept, so that the later count of 1 proves that the same
  // object follows the manager.
  Ref<ITaskDependencyList> predecessors = b->get_Predecessors();
  ASSERT_TRUE(predecessors);
  EXPECT_EQ(predecessors->Count(), 0);
  EXPECT_FALSE(a->get_Successors());
  // Keys hold the tasks themselves; they compare by ID.
  project->Manager_->Add(Factory::Instance()->CreateTaskDependency(Key(-10), CObject(a), CObject(b),
                                                                   DependencyType(Relation_FinishStart), CTimeSpan()));
  // The dependency runs from a to b, so it appears among b's predecessors and a's successors. The
  // successors have to be asked for again, because the earlier call gave null and left no list to
  // follow the change.
  EXPECT_EQ(predecessors->Count(), 1);
  ASSERT_TRUE(a->get_Successors());
  EXPECT_EQ(a->get_Successors()->Count(), 1);
}

TEST_F(TaskTest, ResourceRequirementsAreAlwaysAList) {
  Ref<ITask> t = NewTask(-1);
  // Unlike the successors, an empty set of requirements is still a list, and this one is held
  // across the later Add to show that it is live.
  Ref<IResourceRequirementList> mine = t->get_ResourceRequirements();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Count(), 0);
  project->Requirements_->Add(Ref<IResourceRequirement>(MakeRef<TResourceRequirement>(Key(-5), CObject(t), nullptr)));
  EXPECT_EQ(mine->Count(), 1);
}

TEST_F(TaskTest, SettersStoreWithoutEvents) {
  Ref<ITask> t = NewTask(-1);
  ChangeRecorder recorder;
  recorder.ListenToProperties(t.get());
  // Two different priorities guarantee that at least one call really changes the value, so an
  // empty log cannot be explained by an unchanged property.
  t->set_Priority(0);
  t->set_Priority(5);
  t->set_Description(CString(u"Pour"));
  EXPECT_EQ(t->get_Priority(), 5);
  EXPECT_EQ(t->ToString(), CString(u"Pour"));
  EXPECT_TRUE(recorder.Log().empty());
  recorder.Stop();
}

TEST_F(TaskTest, CloneComesFromTheFactoryWithoutActualDates) {
  Ref<ITask> t = NewTask(-1);
  // Set on the source so that the zero ticks on the copy prove that the date was left out, not
  // merely never given. The status Started is copied all the same.
  t->set_ActualStart(CDateTime::Create(2024, 3, 5, CTimeSpan()));
  t->set_Duration(CTimeSpan::Create(8, 0, 0));
  t->set_Priority(3);
  t->set_Status(StatusCode(StatusCode::Started));
  Ref<ITask> copy = Query<ITask>(Query<ICloneable>(t)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  // The copy is a separate object even though it keeps the ID -1, and by ID the two count as
  // equal.
  EXPECT_NE(copy.get(), t.get());
  EXPECT_EQ(copy->get_ID(), Key(-1));
  EXPECT_EQ(copy->get_Duration().Ticks(), CTimeSpan::Create(8, 0, 0).Ticks());
  EXPECT_EQ(copy->get_Priority(), 3);
  EXPECT_EQ(copy->get_Status().Value, StatusCode::Started);
  EXPECT_EQ(copy->get_ActualStart().Ticks(), 0);
  EXPECT_EQ(copy->get_Project().get(), static_cast<IProject*>(project.get()));
}

TEST_F(TaskTest, TasksCompareAndEqualByIdNeverByIdentity) {
  Ref<ITask> a = NewTask(-1);
  // A second object with the same ID: equality and a comparison result of 0 can then come only
  // from the ID, not from the address.
  Ref<ITask> same = NewTask(-1);
  Ref<ITask> b = NewTask(4);
  EXPECT_TRUE(a->Equals(CObject(same)));
  EXPECT_EQ(Query<IComparable>(a)->CompareTo(CObject(same)), 0);
  EXPECT_LT(Query<IComparable>(a)->CompareTo(CObject(b)), 0);
  // The bare key 4 is not accepted in place of the task that has this ID.
  EXPECT_THROW(Query<IComparable>(a)->CompareTo(Key(4)), InvalidCastException);
}

TEST_F(TaskTest, UnsupportedOperationsRaise) {
  Ref<TTask> t = MakeRef<TTask>(Key(-1), project.get());
  EXPECT_THROW(t->get_ScheduledIntervals(), NotImplementedException);
  // The setter refuses even null, so it cannot be used to clear the intervals.
  EXPECT_THROW(t->set_ScheduledIntervals(nullptr), NotImplementedException);
  EXPECT_THROW(t->BeginEdit(), NotImplementedException);
  EXPECT_THROW(t->EndEdit(), NotImplementedException);
  EXPECT_THROW(t->CancelEdit(), NotImplementedException);
}

TEST(TaskDictionary, DuplicatesRaiseAndMissingKeysAreNil) {
  Ref<TTaskDictionary> tasks = MakeRef<TTaskDictionary>();
  Ref<ITask> t = MakeRef<TTask>(Key(-1), static_cast<IProject*>(nullptr));
  tasks->Add(Key(-1), t);
  // Adding raises although both the key and the task are the same as before; the final check shows
  // that the first entry survives.
  ExpectThrow<ArgumentException>([&] { tasks->Add(Key(-1), t); }, u"Argument_AddingDuplicate__");
  EXPECT_FALSE(tasks->get_Item_task(Key(2)));
  // Asked after get_Item_task for the same key, so it also shows that a failed read inserts
  // nothing.
  EXPECT_FALSE(tasks->ContainsKey(Key(2)));
  EXPECT_EQ(tasks->get_Item_task(Key(-1)).get(), t.get());
}

TEST(TaskList, TypedItemsAndTheIndexCheck) {
  Ref<TTaskList> list = MakeRef<TTaskList>();
  Ref<ITask> t = MakeRef<TTask>(Key(-1), static_cast<IProject*>(nullptr));
  list->Add(CObject(t));
  EXPECT_EQ(list->get_Item_task(0).get(), t.get());
  // With one item, index 1 is the first invalid position; it raises and does not return null.
  EXPECT_THROW(list->get_Item_task(1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace zelqo
