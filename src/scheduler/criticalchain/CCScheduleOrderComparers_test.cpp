// The orders of the later phases: by first-phase start, and the critical-chain order.
#include "scheduler/criticalchain/CCScheduleOrderComparers.h"

#include <gtest/gtest.h>

#include "projectmodel/Factory.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskScheduleInformation.h"
#include "scheduler/core/TaskScheduleInformationCollections.h"

namespace zelqo {
namespace {

// All times lie on one day, so the hour alone decides the order.
CDateTime At(int32_t hour) { return CDateTime::Create(2026, 3, 2, hour, 0, 0, 0); }

// The defaults let a row name just the leading fields it needs; the rest are equal on both sides.
struct Fields {
  int32_t TaskType = 0;
  int32_t Priority = 0;
  int64_t CriticalPathHours = 0;
  int32_t Index = 0;
};

// Holds a real scheduler whose schedule data the tests fill by hand, with no run, so each value a
// comparer sees is one the test set.
class CCOrderTest : public ::testing::Test {
 protected:
  CObject Task(const Fields& f, int64_t startHour = -1) {
    // IDs count down from -1, which gives each task a key of its own; the schedule data compares
    // by ID and would refuse a repeated one.
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(--NextID_), nullptr);
    auto info = MakeRef<TTaskScheduleInformation>(CObject(task));
    info->set_TaskType(TaskType(f.TaskType));
    info->set_Priority(f.Priority);
    info->set_CriticalPathLength(CTimeSpan(f.CriticalPathHours * CTimeSpan::TicksPerHour));
    info->set_Index(f.Index);
    // Without a start hour no make span is set, which leaves the task unplaced. A given hour
    // should lie before 23, the fixed end.
    if (startHour >= 0) info->set_MakeSpan(TimeInterval::Create(At(static_cast<int32_t>(startHour)), At(23)));
    Engine->get_ScheduleData()->Add(CObject(task), CObject(Ref<ITaskScheduleInformation>(info)));
    return CObject(task);
  }

  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  int64_t NextID_ = 0;
};

TEST_F(CCOrderTest, TheCriticalChainOrderDecidesOnTheFirstDifference) {
  // Later fields are often set against the expected result to prove the precedence: in the fourth
  // row priority 3 beats 2, although critical path and index both favour y.
  const struct {
    Fields x, y;
    int32_t expected;
  } cases[] = {
      {{TaskType::ProjectBuffer, 0, 0, 9}, {TaskType::CriticalChain, 9, 9, 0}, -1},
      {{TaskType::CriticalChain}, {TaskType::FeedingBuffer}, -1},
      {{TaskType::Normal}, {TaskType::CriticalPath}, 1},
      {{0, 3, 0, 9}, {0, 2, 9, 0}, -1},
      {{0, 0, 5, 9}, {0, 0, 4, 0}, -1},
      {{0, 0, 4, 2}, {0, 0, 4, 1}, 1},
      // Equal in everything: never 0.
      {{0, 0, 4, 1}, {0, 0, 4, 1}, 1},
  };
  auto comparer = MakeRef<TCCSortByCriticalChain>(Engine);
  for (const auto& c : cases)
    EXPECT_EQ(comparer->Compare(Task(c.x), Task(c.y)), c.expected) << c.x.TaskType << " " << c.x.Index;
}

TEST_F(CCOrderTest, StartDatesOrderEarliestFirstAndUnplacedTasksFirstOfAll) {
  auto comparer = MakeRef<TCCSortByStartDate>(Engine);
  const CObject nine = Task({}, 9), ten = Task({}, 10), otherNine = Task({}, 9), unplaced = Task({});
  EXPECT_LT(comparer->Compare(nine, ten), 0);
  EXPECT_GT(comparer->Compare(ten, nine), 0);
  // Unlike the critical-chain order, this one does report equal tasks as equal.
  EXPECT_EQ(comparer->Compare(nine, otherNine), 0);
  EXPECT_LT(comparer->Compare(unplaced, nine), 0);
}

}  // namespace
}  // namespace zelqo
