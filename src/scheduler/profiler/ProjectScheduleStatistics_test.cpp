/*
 * Checks the span and the statistics of a project against hand-made schedule data. Two projects
 * share the fixture so that a test can fill the run with tasks of one and ask about the other.
 * Expected sums are written term by term, in the order the tasks are added.
 */
#include "scheduler/profiler/ProjectScheduleStatistics.h"

#include <gtest/gtest.h>

#include "projectmodel/ResourceInterfaces.h"
#include "scheduler/profiler/testing/PlacedScheduleData.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::Hour;
using testing::Hours;
using testing::S95TestModel;

class ProjectScheduleStatisticsTest : public ::testing::Test {
 protected:
  ProjectScheduleStatisticsTest() { project.Project->set_Status(StatusCode::Released); }

  Ref<ITask> NewTask(int32_t status, int64_t hours) {
    Ref<ITask> task = project.Task(nullptr, Hours(hours));
    task->set_Status(StatusCode(status));
    return task;
  }

  S95TestModel model;
  Ref<IS95Resource> machine = model.AddResource(11, u"M1", model.Machine);
  testing::TestProject project{1};
  testing::TestProject other{2};
  testing::profiler::PlacedScheduleData run;
};

// The run holds no entries at all, the one case that gives null.
TEST_F(ProjectScheduleStatisticsTest, NothingRunGivesNoStatistics) {
  EXPECT_FALSE(ProjectStatisticsInSchedule(run.Data, project.Project));
}

TEST_F(ProjectScheduleStatisticsTest, ProjectNotRunGivesZeroWorkAndNoSpan) {
  Ref<ITask> elsewhere = other.Task(nullptr, Hours(2));
  // The entry belongs to the other project, so the data are not empty, yet nothing matches the
  // project asked for.
  run.Add(elsewhere)->set_MakeSpan(TimeInterval::Create(Hour(8), Hour(10)));
  Ref<IProjectStatistics> s = ProjectStatisticsInSchedule(run.Data, project.Project);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->get_TotalWork(), CTimeSpan());
  // The untouched hull: its start is the largest date and its stop the empty date.
  EXPECT_EQ(s->get_MakeSpan(), TimeInterval::Create(CDateTime::MaxValue(), CDateTime()));
  EXPECT_EQ(ProjectSpanInSchedule(run.Data, project.Project), TimeInterval::Create(CDateTime::MaxValue(), CDateTime()));
}

TEST_F(ProjectScheduleStatisticsTest, SumsWorkAndListsWhatTheRequirementsAskFor) {
  // Without requirements: its estimate, also as remaining work.
  run.Add(NewTask(StatusCode::Released, 3))->set_MakeSpan(TimeInterval::Create(Hour(8), Hour(11)));
  // Released with two requirements: their durations; remaining the estimate once each.
  auto byClass = S95TestModel::ByClass(1, model.Machine, Hours(4));
  // The requirement names the machine directly, so it adds to the resources, while the one by
  // class adds to the classes.
  auto byResource = S95TestModel::ByResource(2, machine, Hours(2));
  run.Place(run.Add(NewTask(StatusCode::Released, 4), {byClass, byResource}), byClass, machine, Hour(9), Hour(13));
  // Started: the requirements' remaining work.
  auto started = S95TestModel::ByResource(3, machine, Hours(5));
  // Differs from the 5 hours of duration, so the total and the remaining work can be told apart.
  started->set_WorkRemaining(Hours(1));
  run.Place(run.Add(NewTask(StatusCode::Started, 5), {started}), started, machine, Hour(6), Hour(7));
  // Failed: no span to widen, its work still counts.
  run.Add(NewTask(StatusCode::Released, 1))->set_Flags(ScheduleResult_Failed);

  Ref<IProjectStatistics> s = ProjectStatisticsInSchedule(run.Data, project.Project);
  ASSERT_TRUE(s);
  // In order: the bare estimate, the two requirements of the second task, the started task in
  // full, and the failed one.
  EXPECT_EQ(s->get_TotalWork(), Hours(3 + 4 + 2 + 5 + 1));
  // The second task gives its 4-hour estimate for each of two requirements, and the started task
  // its 1 remaining hour.
  EXPECT_EQ(s->get_WorkRemaining(), Hours(3 + 4 + 4 + 1 + 1));
  // The start comes from the started task at 6 and the stop from the placed one at 13.
  EXPECT_EQ(s->get_MakeSpan(), TimeInterval::Create(Hour(6), Hour(13)));
  // Two requirements name the same machine, which is listed once.
  EXPECT_EQ(s->get_Resources()->Count(), 1);
  Ref<IS95ProjectStatistics> s95 = Query<IS95ProjectStatistics>(s);
  ASSERT_TRUE(s95);
  EXPECT_EQ(s95->get_Classes()->Count(), 1);
  EXPECT_EQ(ProjectSpanInSchedule(run.Data, project.Project), TimeInterval::Create(Hour(6), Hour(13)));
}

TEST_F(ProjectScheduleStatisticsTest, RemainingWorkOnlyForAReleasedProject) {
  // Replaces the Released status set by the fixture, so the 3 hours count as total work only.
  project.Project->set_Status(StatusCode::Started);
  run.Add(NewTask(StatusCode::Started, 3))->set_MakeSpan(TimeInterval::Create(Hour(8), Hour(11)));
  Ref<IProjectStatistics> s = ProjectStatisticsInSchedule(run.Data, project.Project);
  EXPECT_EQ(s->get_TotalWork(), Hours(3));
  EXPECT_EQ(s->get_WorkRemaining(), CTimeSpan());
}

}  // namespace
}  // namespace zelqo
