/*
 * Checks how the point list keeps each point's tasks right when Insert, set_Item_point and
 * RemoveAt are called directly. The fixture builds four points with known task lists. A test then
 * sets the current task, which switches the list to its bookkeeping behaviour, runs an operation
 * and compares the resulting steps. Without a current task, replacing and removing act as in the
 * base list. The last test covers the factory that makes these points.
 */
#include "scheduler/ccr/TCCRPointList.h"

#include <gtest/gtest.h>

#include "framework/collections/generic/CList.h"
#include "framework/system/CException.h"
#include "scheduler/ccr/TCCRFactory.h"
#include "scheduler/ccr/TCCRPoint.h"
#include "scheduler/ccr/TCCRTask.h"
#include "scheduler/ccr/testing/CCRTestFixture.h"

namespace zelqo {
namespace {

using testing::ccr::At;
using testing::ccr::Hour;
using testing::ccr::Hours;
using testing::ccr::Step;
using testing::ccr::StepsOf;

// The list's own operations, as the profile's other interval operations reach them.
class CCRPointListTest : public ::testing::Test, protected testing::ccr::CCRTasks {
 protected:
  CCRPointListTest() {
    // [0h: 0], [10h: 0.5 {1}], [20h: 0.5 {1, 2}], [30h: 0]
    for (const Step& s : {At(0, 0), At(10, 0.5, {1}), At(20, 0.5, {1, 2}), At(30, 0)}) {
      auto point = MakeRef<TCCRPoint>(s.Date, s.Units, AvailabilityPointFlags{});
      if (!s.TaskIDs.empty()) {
        point->set_Tasks(MakeRef<CList<Ref<ICCRTask>>>());
        for (int64_t id : s.TaskIDs) point->get_Tasks()->Add(Contribution(id == 1 ? a : b));
      }
      // Calls the base Insert to get round the bookkeeping, which would replace the lists just
      // set. The point at 20h, for instance, has the same 0.5 units as the one at 10h, so it would
      // be taken for a split and end up with {1} where {1, 2} is wanted.
      points->AvailabilityPointList::Insert(points->Count(), CObject(Ref<IAvailabilityPoint>(point)));
    }
  }
  // Makes a new object on each call. Removal still finds the stored contribution, because
  // contributions are equal when their tasks are.
  static Ref<ICCRTask> Contribution(const Ref<ITask>& task) {
    return MakeRef<TCCRTask>(task, 0.5, Hours(0, 1), ScheduleResult());
  }

  // Both tasks and the list are initialised before the constructor body runs, which uses them.
  Ref<ITask> a = NewTask(1), b = NewTask(2);
  Ref<TCCRPointList> points = MakeRef<TCCRPointList>();
};

TEST_F(CCRPointListTest, RemovingTakesTheCurrentTaskOffAndThePointOnlyWithItsLastTask) {
  points->set_CurrentTask(Contribution(b));
  // Index 2 is the point at 20h with {1, 2}. Task 2 leaves, task 1 remains, and so the point stays
  // with its units unchanged.
  points->RemoveAt(2);
  EXPECT_EQ(StepsOf(points), (std::vector<Step>{At(0, 0), At(10, 0.5, {1}), At(20, 0.5, {1}), At(30, 0)}));
  points->set_CurrentTask(Contribution(a));
  // Task 1 is now the last one at 20h, so its removal empties the list and the point goes too.
  points->RemoveAt(2);
  EXPECT_EQ(StepsOf(points), (std::vector<Step>{At(0, 0), At(10, 0.5, {1}), At(30, 0)}));
}

TEST_F(CCRPointListTest, RemovingWithoutCurrentTaskOrTaskListRemovesThePoint) {
  // With no current task the point goes at once, although two tasks are still on its list.
  points->RemoveAt(2);
  EXPECT_EQ(points->Count(), 3);
  points->set_CurrentTask(Contribution(a));
  points->RemoveAt(2);  // the point at 30h has no task list
  EXPECT_EQ(StepsOf(points), (std::vector<Step>{At(0, 0), At(10, 0.5, {1})}));
}

TEST_F(CCRPointListTest, ReplacingWithCurrentTaskKeepsThePointAndTakesOnlyTheUnits) {
  Ref<IAvailabilityPoint> kept = points->get_Item_point(3);
  points->set_CurrentTask(Contribution(b));
  const AvailabilityPointFlags allocated{AvailabilityPointFlag_IsAllocated};
  // Date, units and flags all differ from the kept point's, so the checks can show that the units
  // alone are taken over.
  points->set_Item_point(3, MakeRef<TCCRPoint>(Hour(99), 0.75, allocated));
  EXPECT_EQ(points->get_Item_point(3).get(), kept.get());
  // The point had no list before, so one was made for it to hold task 2.
  EXPECT_EQ(StepsOf(points).back(), At(30, 0.75, {2}));
  EXPECT_TRUE(kept->get_Flags().IsEmpty());
}

TEST_F(CCRPointListTest, ReplacingWithoutCurrentTaskReplacesThePoint) {
  Ref<IAvailabilityPoint> other = MakeRef<TCCRPoint>(Hour(30), 0.75, AvailabilityPointFlags{});
  points->set_Item_point(3, other);
  EXPECT_EQ(points->get_Item_point(3).get(), other.get());
}

TEST_F(CCRPointListTest, InsertedLoadedPointTakesTheTasksOfTheStepBefore) {
  points->set_CurrentTask(Contribution(b));
  // A split of the step at 10h: the same units, so only its tasks.
  points->Insert(2, CObject(TCCRFactory::Shared()->CreateAvailabilityPoint(Hour(15), 0.5, {})));
  // A raised step: its tasks and the current one.
  points->Insert(4, CObject(TCCRFactory::Shared()->CreateAvailabilityPoint(Hour(25), 1.0, {})));
  // Units 0 carry no list.
  points->Insert(6, CObject(TCCRFactory::Shared()->CreateAvailabilityPoint(Hour(35), 0.0, {})));
  // Each insert shifts the later points, so 20h has moved to index 3 when 25h goes in at 4. The
  // new point at 25h copies {1, 2} from 20h and then adds the current task without looking for it,
  // which is why task 2 is listed twice.
  EXPECT_EQ(StepsOf(points), (std::vector<Step>{At(0, 0), At(10, 0.5, {1}), At(15, 0.5, {1}), At(20, 0.5, {1, 2}),
                                                At(25, 1.0, {1, 2, 2}), At(30, 0), At(35, 0)}));
  // Insert returns before it makes a list when the units are 0, so the list is null and not merely
  // empty.
  EXPECT_FALSE(Query<ICCRPoint>(points->get_Item_point(6))->get_Tasks());
}

// Position 1 follows the first point at the empty date, which carries no load of its own.
TEST_F(CCRPointListTest, PointRightAfterTheFirstTakesOnlyTheCurrentTask) {
  points->set_CurrentTask(Contribution(b));
  // Index 1 lies below the first position that inherits tasks, so the point gets a fresh list with
  // the current task alone.
  points->Insert(1, CObject(TCCRFactory::Shared()->CreateAvailabilityPoint(Hour(5), 0.25, {})));
  EXPECT_EQ(StepsOf(points)[1], At(5, 0.25, {2}));
}

TEST_F(CCRPointListTest, LoadedPointThatIsNoCCRPointIsACastError) {
  // The units must be above 0 for the cast to be reached, since a point with 0 units is accepted
  // without one.
  Ref<IAvailabilityPoint> plain = MakeRef<AvailabilityPoint>(Hour(5), 0.25, AvailabilityPointFlags{});
  EXPECT_THROW(points->Insert(1, CObject(plain)), InvalidCastException);
}

TEST(CCRFactory, CopiesAPointWithoutItsTasks) {
  auto original = MakeRef<TCCRPoint>(Hour(5), 0.25, AvailabilityPointFlags{});
  // The original gets an empty list, not null, so a null list on the copy proves that it was not
  // carried over.
  original->set_Tasks(MakeRef<CList<Ref<ICCRTask>>>());
  Ref<IAvailabilityPoint> copy = TCCRFactory::Shared()->CreateAvailabilityPoint(Ref<IAvailabilityPoint>(original));
  EXPECT_EQ(copy->get_DateTime(), Hour(5));
  EXPECT_EQ(copy->get_Units(), 0.25);
  ASSERT_TRUE(Query<ICCRPoint>(copy));
  EXPECT_FALSE(Query<ICCRPoint>(copy)->get_Tasks());
  EXPECT_TRUE(Query<ICCRPointList>(TCCRFactory::Shared()->CreateAvailabilityPointList()));
}

}  // namespace
}  // namespace zelqo
