/*
 * Checks BuildLoadProfiles on small hand-made schedule data: a test adds tasks with requirements
 * to run, places pieces or sets a window, then builds and reads the profiles back. The expected
 * load at an hour is the work divided by the working hours that the class or resource offers in
 * the interval. The cases cover the choice between class and resource, both profile types, full
 * against remaining work, and tasks that load nothing.
 */
#include "scheduler/profiler/LoadProfileBuild.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/collections/generic/GenericInterfaces.h"
#include "scheduler/profiler/testing/PlacedScheduleData.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::Hour;
using testing::Hours;
using testing::S95TestModel;

// A machine class of two resources that work all the time (each one unit, so the class
// offers two), one released project.
class LoadProfileBuildTest : public ::testing::Test {
 protected:
  LoadProfileBuildTest() { project.Project->set_Status(StatusCode::Released); }

  // Zero hours gives the milestone case, because the builder ignores a task whose estimated
  // duration is zero.
  Ref<ITask> NewTask(int32_t status = StatusCode::Released, int64_t hours = 4) {
    Ref<ITask> task = project.Task(nullptr, Hours(hours));
    task->set_Status(StatusCode(status));
    return task;
  }
  LoadProfileBuild Build(ProfileType type = ProfileType::ScheduledIntervals, bool perResource = false) {
    return BuildLoadProfiles(run.Data, model.Application, type, perResource);
  }
  // The units of profile's step at hour h.
  static double LoadAt(const Ref<ICCRProfile>& profile, int32_t h) {
    // The hour need not be a point of its own: the index found is that of the step in force, so
    // hour 9 reads the step that began at 8.
    Ref<IAvailabilityPointList> points = profile->get_Points();
    return points->get_Item_point(points->FindDateIndex(Hour(h)))->get_Units();
  }

  S95TestModel model;
  Ref<IS95Resource> first = model.AddResource(11, u"M1", model.Machine);
  Ref<IS95Resource> second = model.AddResource(12, u"M2", model.Machine);
  testing::TestProject project{1};
  testing::profiler::PlacedScheduleData run;
};

TEST_F(LoadProfileBuildTest, ClassRequirementLoadsItsClassOverTheHullOfItsPieces) {
  auto need = S95TestModel::ByClass(1, model.Machine, Hours(4));
  Ref<ITaskScheduleInformation> info = run.Add(NewTask(), {need});
  run.Place(info, need, first, Hour(8), Hour(10));
  run.Place(info, need, first, Hour(12), Hour(14));
  LoadProfileBuild build = Build();
  ASSERT_EQ(build.Profiles->Count(), 1);
  Ref<ICCRProfile> machines = build.Profiles->get_Item_profile(model.Machine);
  ASSERT_TRUE(machines);
  // 4 hours of work where the class offers 2 x 6 hours.
  EXPECT_DOUBLE_EQ(LoadAt(machines, 9), 4.0 / 12);
  // Hour 11 lies between the two pieces and still carries load, which shows that the hull is used
  // and not the single pieces.
  EXPECT_DOUBLE_EQ(LoadAt(machines, 11), 4.0 / 12);
  // The interval ends at 14, so the step starting there is already free.
  EXPECT_EQ(LoadAt(machines, 14), 0.0);
  EXPECT_EQ(build.TotalTasks, 1);
  EXPECT_EQ(build.IgnoredTasks, 0);
  EXPECT_EQ(build.ResourceAssignments, 1);
  EXPECT_EQ(build.TotalWork, Hours(4));
}

TEST_F(LoadProfileBuildTest, PerResourceAClassRequirementLoadsTheResourceChosenForIt) {
  auto need = S95TestModel::ByClass(1, model.Machine, Hours(4));
  // Placed on the second machine, so a builder that simply took the first resource of the class
  // would fail here.
  run.Place(run.Add(NewTask(), {need}), need, second, Hour(8), Hour(14));
  LoadProfileBuild build = Build(ProfileType::ScheduledIntervals, true);
  ASSERT_EQ(build.Profiles->Count(), 1);
  Ref<ICCRProfile> profile = build.Profiles->get_Item_profile(second);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->get_Resource_or_Class().get(), static_cast<IBaseInterface*>(second.get()));
  // One resource offers 6 hours between 8 and 14, where the class would offer 12.
  EXPECT_DOUBLE_EQ(LoadAt(profile, 9), 4.0 / 6);
}

// Without pieces (a window profile) the chosen resource is unknown: the class carries it.
TEST_F(LoadProfileBuildTest, PerResourceAClassRequirementWithoutPiecesLoadsItsClass) {
  auto need = S95TestModel::ByClass(1, model.Machine, Hours(4));
  // Only a window is set and nothing is placed, so the builder has no chosen resource to use as
  // the key.
  run.Add(NewTask(), {need})->set_Window(TimeInterval::Create(Hour(8), Hour(16)));
  LoadProfileBuild build = Build(ProfileType::TaskWindow, true);
  EXPECT_TRUE(build.Profiles->get_Item_profile(model.Machine));
}

TEST_F(LoadProfileBuildTest, TaskWindowProfilesLoadEveryRequirementOverTheWindow) {
  auto onFirst = S95TestModel::ByResource(1, first, Hours(4));
  auto onSecond = S95TestModel::ByResource(2, second, Hours(2));
  Ref<ITaskScheduleInformation> info = run.Add(NewTask(), {onFirst, onSecond});
  // This piece ends at 12 and must have no effect. The loads are read at hour 15, which only the
  // window from 8 to 16 covers.
  run.Place(info, onFirst, first, Hour(8), Hour(12));
  info->set_Window(TimeInterval::Create(Hour(8), Hour(16)));
  LoadProfileBuild build = Build(ProfileType::TaskWindow);
  EXPECT_DOUBLE_EQ(LoadAt(build.Profiles->get_Item_profile(first), 15), 4.0 / 8);
  EXPECT_DOUBLE_EQ(LoadAt(build.Profiles->get_Item_profile(second), 15), 2.0 / 8);
  EXPECT_EQ(build.ResourceAssignments, 2);
  // The work of both requirements, 4 and 2 hours, although they load different profiles.
  EXPECT_EQ(build.TotalWork, Hours(6));
}

TEST_F(LoadProfileBuildTest, StartedTaskLoadsItsRemainingWorkAndAReleasedOneItsDuration) {
  auto started = S95TestModel::ByResource(1, first, Hours(4));
  // Both requirements have 4 hours planned and 1 remaining, so the status of the task alone makes
  // the difference between 1/4 and 4/4.
  started->set_WorkRemaining(Hours(1));
  auto released = S95TestModel::ByResource(2, second, Hours(4));
  released->set_WorkRemaining(Hours(1));
  run.Place(run.Add(NewTask(StatusCode::Started), {started}), started, first, Hour(8), Hour(12));
  run.Place(run.Add(NewTask(StatusCode::Released), {released}), released, second, Hour(8), Hour(12));
  LoadProfileBuild build = Build();
  EXPECT_DOUBLE_EQ(LoadAt(build.Profiles->get_Item_profile(first), 9), 1.0 / 4);
  EXPECT_DOUBLE_EQ(LoadAt(build.Profiles->get_Item_profile(second), 9), 4.0 / 4);
  // 1 remaining hour of the started task plus the 4 full hours of the released one.
  EXPECT_EQ(build.TotalWork, Hours(5));
}

TEST_F(LoadProfileBuildTest, FailedIgnoredMilestoneAndUnrequiringTasksAreIgnored) {
  auto need = [&](int64_t id) { return S95TestModel::ByResource(id, first, Hours(4)); };
  // Each of the four tasks meets one reason to be ignored: the failed flag, the ignore constraint,
  // a zero estimate, and no requirements.
  run.Add(NewTask(), {need(1)})->set_Flags(ScheduleResult_Failed);
  run.Add(NewTask(), {need(2)})->set_Constraint(Constraint_Ignore);
  run.Add(NewTask(StatusCode::Released, 0), {need(3)});
  run.Add(NewTask());
  LoadProfileBuild build = Build();
  EXPECT_EQ(build.IgnoredTasks, 4);
  EXPECT_EQ(build.TotalTasks, 0);
  // Not even an empty profile may appear, since these tasks are turned away before a profile is
  // looked up.
  EXPECT_EQ(build.Profiles->Count(), 0);
}

// No working time where the requirement works: no load factor exists, and nothing infinite
// may reach the profile. The task counts as ignored.
TEST_F(LoadProfileBuildTest, RequirementWithoutWorkingTimeLoadsNothing) {
  Ref<IS95Resource> idle = model.AddResource(13, u"Idle", nullptr);
  // With no default allocation and no entries left in its profile, the resource offers no hours
  // from 8 to 12, so dividing the 4 hours of work by them would not give a finite number.
  idle->get_Profile()->set_DefaultAllocation(0.0);
  idle->get_Profile()->Clear();
  auto need = S95TestModel::ByResource(1, idle, Hours(4));
  run.Place(run.Add(NewTask(), {need}), need, idle, Hour(8), Hour(12));
  // The second way to load nothing: the resource works, but no piece was placed, so the
  // requirement has no interval.
  auto unplaced = S95TestModel::ByResource(2, first, Hours(4));
  run.Add(NewTask(), {unplaced});
  LoadProfileBuild build = Build();
  EXPECT_EQ(build.IgnoredTasks, 2);
  EXPECT_EQ(build.TotalWork, CTimeSpan());
  // Profiles may exist here although no task was added to them, so the loop checks whatever the
  // dictionary holds and does not expect it to be empty.
  for (Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(build.Profiles->GetEnumerator()); e->MoveNext();) {
    Ref<ICCRProfile> profile = Query<ICCRProfile>(e->Value().ToInterface());
    for (int32_t i = 0; i < profile->get_Points()->Count(); ++i)
      EXPECT_TRUE(std::isfinite(profile->get_Points()->get_Item_point(i)->get_Units()));
  }
}

TEST_F(LoadProfileBuildTest, TasksOfOneResourceShareItsProfile) {
  auto a = S95TestModel::ByResource(1, first, Hours(2));
  auto b = S95TestModel::ByResource(2, first, Hours(2));
  run.Place(run.Add(NewTask(), {a}), a, first, Hour(8), Hour(12));
  // Overlaps the first task from 10 to 12. Each puts 2 hours of work into 4, so hour 11 carries
  // 0.5 + 0.5.
  run.Place(run.Add(NewTask(), {b}), b, first, Hour(10), Hour(14));
  LoadProfileBuild build = Build();
  ASSERT_EQ(build.Profiles->Count(), 1);
  Ref<ICCRProfile> profile = build.Profiles->get_Item_profile(first);
  EXPECT_DOUBLE_EQ(LoadAt(profile, 11), 1.0);
  EXPECT_EQ(profile->get_Tasks()->Count(), 2);
  EXPECT_EQ(build.TotalTasks, 2);
}

}  // namespace
}  // namespace zelqo
