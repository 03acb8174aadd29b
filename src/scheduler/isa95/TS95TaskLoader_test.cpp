// The ISA-95 loader: estimates from the leading requirement, requirement checks that make a
// task ignored.
#include "scheduler/isa95/TS95TaskLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/RequirementInterfaces.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

class S95LoaderTest : public ::testing::Test {
 public:
  S95LoaderTest() {
    P.Project->set_Status(StatusCode(StatusCode::Scheduling));
    Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&S95LoaderTest::OnMessage>(this));
  }
  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    Messages.push_back(e->Message()->get_ID().ToString().ToNativeString());
    // Each message must be an error, so a mere warning fails the test that caused it.
    EXPECT_EQ(e->Message()->get_Severity(), Severity_Error);
  }

 protected:
  // A requirement of the task for any machine, with that much work.
  Ref<IS95ResourceRequirementByClass> Require(const Ref<ITask>& task, int64_t id, int64_t hours) {
    return Require(P, task, id, hours);
  }
  Ref<IS95ResourceRequirementByClass> Require(TestProject& project, const Ref<ITask>& task, int64_t id,
                                              int64_t hours) {
    // No resource is named, and the explicit id lets a test tell the requirements apart after
    // sorting.
    return project.Require(task, Model.Machine, nullptr, Hours(hours), id);
  }
  Ref<ITaskScheduleInformation> Load(const Ref<ITask>& task) { return Load(P, task); }
  Ref<ITaskScheduleInformation> Load(TestProject& project, const Ref<ITask>& task) {
    Engine->Load(MakeRef<TS95TaskLoader>(), project.Project);
    return Engine->TaskInformation(task);
  }

  // Noon on day 2 is four hours after the actual start used in the started-task test.
  FixedClock Clock{At(2, 12), CTimeSpan()};
  ScopedClock Installed{Clock};
  S95TestModel Model;
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  std::vector<std::u16string> Messages;
};

TEST_F(S95LoaderTest, ARequirementEndingAfterTheLeaderIgnoresTheTask) {
  // The leader works 8 hours and the other requirement 6. Offset by 3 hours the other ends at 3 +
  // 6 = 9, after the leader, and the task is ignored; offset by 2 it ends at 8, level with the
  // leader, which is allowed.
  const struct {
    int64_t offsetHours;
    bool ignored;
  } cases[] = {{3, true}, {2, false}};
  for (const auto& c : cases) {
    // Ids 13 and 12 keep these projects apart from each other and from P, whose id is 1.
    TestProject project{10 + c.offsetHours};
    project.Project->set_Status(StatusCode(StatusCode::Scheduling));
    Ref<ITask> t = project.Task(nullptr, Hours(1));
    Require(project, t, 1, 8);
    Require(project, t, 2, 6)->set_LoadingOffset(Hours(c.offsetHours));
    Messages.clear();
    // Both cases share one engine, so the earlier load is dropped first.
    Engine->Reset();
    Ref<ITaskScheduleInformation> info = Load(project, t);
    EXPECT_EQ(Messages.empty(), !c.ignored) << c.offsetHours;
    EXPECT_EQ(info->get_Constraint() == Constraint(Constraint_Ignore), c.ignored) << c.offsetHours;
    // An ignored task ends with an estimate of zero, neither the leader's 8 hours nor its own
    // duration of 1 hour.
    EXPECT_EQ(info->get_EstimatedTaskDuration(), c.ignored ? CTimeSpan() : Hours(8)) << c.offsetHours;
  }
}

TEST_F(S95LoaderTest, TheEstimateIsTheLeadingRequirementsWork) {
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  // The shorter requirement is added first, so the loader has to reorder them for id 2 with its 5
  // hours to lead.
  Require(t, 1, 2);
  Require(t, 2, 5);
  Ref<ITaskScheduleInformation> info = Load(t);
  EXPECT_EQ(info->get_EstimatedTaskDuration(), Hours(5));
  EXPECT_EQ(info->get_ResourceRequirements()->get_Item_requirement(0)->get_ID(), CObject(int64_t{2}));
  EXPECT_TRUE(Messages.empty());
  // The project's own list keeps its order.
  EXPECT_EQ(P.Project->TaskResourceRequirements(CObject(t))->get_Item_requirement(0)->get_ID(), CObject(int64_t{1}));
}

TEST_F(S95LoaderTest, AStartedTaskIsEstimatedByItsLongestRemainingWork) {
  P.Project->set_Status(StatusCode(StatusCode::Released));
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  t->set_Status(StatusCode(StatusCode::Started));
  t->set_ActualStart(At(2, 8));
  // Both requirements have 8 hours in total and differ in what remains, 4 and 2 hours. The
  // expected 4 therefore can come neither from the total work nor from the task's duration of 1
  // hour.
  Require(t, 1, 8)->set_WorkRemaining(Hours(4));
  Require(t, 2, 8)->set_WorkRemaining(Hours(2));
  EXPECT_EQ(Load(t)->get_EstimatedTaskDuration(), Hours(4));
}

TEST_F(S95LoaderTest, ATaskWithoutRequirementsKeepsItsDuration) {
  Ref<ITask> t = P.Task(nullptr, Hours(3));
  // With no requirements EstimateTaskDuration returns the duration, and the validation returns
  // before it could overwrite the estimate.
  EXPECT_EQ(Load(t)->get_EstimatedTaskDuration(), Hours(3));
}

TEST_F(S95LoaderTest, AClassRequirementNeedsNoResourceButAFaultyOneIsReported) {
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  Require(t, 1, 8)->set_Units(0);
  Ref<ITaskScheduleInformation> info = Load(t);
  // The whole list is compared: zero units are reported, and the absent resource is not, because
  // the requirement names a class.
  EXPECT_EQ(Messages, (std::vector<std::u16string>{u"UnitsMustBeSet"}));
  EXPECT_EQ(info->get_Constraint(), Constraint(Constraint_Ignore));
}

}  // namespace
}  // namespace zelqo
