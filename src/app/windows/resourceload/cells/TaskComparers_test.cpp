/*
 * Checks the start-then-stop order through typed sorting of tasks, direct comparison of values
 * holding tasks, and typed sorting of load-profile tasks. The fixture's three tasks serve all of
 * these, and the sorted lists are read back as a string of joined names.
 */
#include "app/windows/resourceload/cells/TaskComparers.h"

#include <gtest/gtest.h>

#include "app/windows/resourceload/cells/testing/CellFixture.h"
#include "framework/collections/generic/CList.h"
#include "scheduler/ccr/TCCRTask.h"

namespace zelqo {
namespace {

using testing::CellFixture;
using testing::Mar;

class TaskComparers : public CellFixture {
 protected:
  void SetUp() override {
    CellFixture::SetUp();
    // B and C both start on 03-10, so C comes before B only through its earlier stop, 03-11
    // against 03-14; A starts last. The expected order CBA is the reverse of the order of
    // insertion.
    A = NewTask(P1, 1, u"A", Mar(12), Mar(13));
    B = NewTask(P1, 2, u"B", Mar(10), Mar(14));
    C = NewTask(P1, 3, u"C", Mar(10), Mar(11));
  }
  std::string Names(const Ref<List<Ref<ITask>>>& tasks) {
    std::string names;
    for (int32_t i = 0; i < tasks->Count(); ++i) names += tasks->get_Item(i)->get_Description().ToUtf8();
    return names;
  }
  Ref<ITask> A, B, C;
};

TEST_F(TaskComparers, TasksGoByStartThenByStop) {
  Ref<CList<Ref<ITask>>> tasks = MakeRef<CList<Ref<ITask>>>();
  for (const Ref<ITask>& task : {A, B, C}) tasks->Add(task);
  tasks->Sort(Ref<IComparerOf<Ref<ITask>>>(MakeRef<TStartDateComparer>()));
  EXPECT_EQ(Names(tasks), "CBA");
}

TEST_F(TaskComparers, TheUntypedFaceComparesTheTasksInsideTheValues) {
  Ref<IComparer> comparer = MakeRef<TStartDateComparer>();
  EXPECT_LT(comparer->Compare(CObject(C), CObject(B)), 0);
  EXPECT_GT(comparer->Compare(CObject(A), CObject(B)), 0);
  EXPECT_EQ(comparer->Compare(CObject(A), CObject(A)), 0);
}

TEST_F(TaskComparers, LoadProfileTasksGoByTheirTasksStartThenStop) {
  Ref<CList<Ref<ICCRTask>>> tasks = MakeRef<CList<Ref<ICCRTask>>>();
  // Each entry gets the same interval, 03-10 to 03-20, so the order can come only from the wrapped
  // tasks' dates.
  for (const Ref<ITask>& task : {A, B, C})
    tasks->Add(MakeRef<TCCRTask>(task, 0.5, TimeInterval::Create(Mar(10), Mar(20)), ScheduleResult()));
  tasks->Sort(Ref<IComparerOf<Ref<ICCRTask>>>(MakeRef<TCCRTaskStartDateComparer>()));
  std::string names;
  for (int32_t i = 0; i < tasks->Count(); ++i) names += tasks->get_Item(i)->get_Task()->get_Description().ToUtf8();
  EXPECT_EQ(names, "CBA");
}

}  // namespace
}  // namespace zelqo
