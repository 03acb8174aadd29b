// The drum-buffer-rope loader: estimated windows from constraints and chains of work, load
// factors of requirements on the capacity-constrained-resource profiles, and the list of
// load factors drawn from those profiles.
#include "scheduler/dbr/TDBRTask_Loader.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/collections/generic/GenericInterfaces.h"
#include "projectmodel/CCRInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/dbr/TDBRTaskInformation.h"
#include "scheduler/dbr/testing/DBRLoaderFixture.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;
using testing::TestProject;

// A window of 40 hours.
class DBRLoaderTest : public testing::DBRLoaderFixture {
 public:
  DBRLoaderTest() : DBRLoaderFixture(At(2, 12), TimeInterval::Create(At(2, 0), At(3, 16))) {}

 protected:
  Ref<IS95ResourceRequirementByClass> Require(const Ref<ITask>& task, int64_t id, const Ref<IS95Resource>& resource,
                                              const CTimeSpan& duration) {
    return P.Require(task, nullptr, resource, duration, id);
  }
  // Reads the engine's current data, so the task must have been loaded since the last Reset.
  Ref<IDBRTaskInformation> Info(const Ref<ITask>& task) {
    return Query<IDBRTaskInformation>(Engine->TaskInformation(task));
  }

  Ref<IS95Resource> Machine = AddMachine(100, u"Press");
};

TEST_F(DBRLoaderTest, ADoNotLevelTaskKeepsItsOwnDates) {
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  t->set_Constraint(Constraint_DNL);
  t->set_Start(At(2, 8));
  t->set_Stop(At(2, 10));
  Build();
  // The 2 hours come straight from the task's own dates; the 40-hour project window plays no part.
  EXPECT_EQ(Info(t)->get_EstimatedScheduleWindow(), TimeInterval::Create(At(2, 8), At(2, 10)));
  // Neither flag is set because the estimate returns before any chain is walked.
  EXPECT_FALSE(Info(t)->get_PredecessorLengthSet());
  EXPECT_FALSE(Info(t)->get_SuccessorLengthSet());
}

TEST_F(DBRLoaderTest, ChainsOfWorkNarrowTheWindowWithoutTheTaskItself) {
  // In the chain a, b, c, task b has 8 hours before it and 2 after it, so its window runs from 2
  // March 8:00 to 3 March 14:00. Its own 4 hours narrow neither side.
  Ref<ITask> a = P.Task(nullptr, Hours(8)), b = P.Task(nullptr, Hours(4)), c = P.Task(nullptr, Hours(2));
  for (const Ref<ITask>& t : {a, b, c}) t->set_Constraint(Constraint_ASAP);
  P.Link(a, b);
  P.Link(b, c);
  Build();
  EXPECT_EQ(Info(b)->get_EstimatedScheduleWindow(),
            TimeInterval::Create(Window.Start() + Hours(8), Window.Stop().Subtract(Hours(2))));
  // The work of b and c, 4 + 2 hours; for c the other way round it is 8 + 4 = 12.
  EXPECT_EQ(Info(a)->get_SuccessorLength(), Hours(6));
  EXPECT_EQ(Info(c)->get_PredecessorLength(), Hours(12));
  EXPECT_EQ(Info(c)->get_SuccessorLength(), CTimeSpan());
  // The end of the chain has length zero, and the flag shows that this was computed and is not
  // just the initial value.
  EXPECT_TRUE(Info(c)->get_SuccessorLengthSet());
}

// The task has no links, so both chain lengths are zero and only the constraint moves a bound. The
// stop for SNLT is 10:00 plus the 3 hours of work, and ALAP leaves the whole project window
// although a constraint date is set.
TEST_F(DBRLoaderTest, ConstraintsBoundTheWindowBeforeTheChains) {
  const struct {
    ConstraintFlag constraint;
    TimeInterval expected;
  } cases[] = {
      {Constraint_SNET, TimeInterval::Create(At(2, 10), At(3, 16))},
      {Constraint_MSO, TimeInterval::Create(At(2, 10), At(3, 16))},
      {Constraint_FNLT, TimeInterval::Create(At(2, 0), At(2, 10))},
      {Constraint_FAB, TimeInterval::Create(At(2, 0), At(2, 10))},
      // The latest start plus the work.
      {Constraint_SNLT, TimeInterval::Create(At(2, 0), At(2, 13))},
      {Constraint_ALAP, TimeInterval::Create(At(2, 0), At(3, 16))},
  };
  for (const auto& c : cases) {
    // Each case starts without the tasks of the one before, and the project's id differs per
    // constraint.
    Engine->Reset();
    TestProject project{10 + c.constraint};
    project.ReadyToSchedule(Window);
    Ref<ITask> t = project.Task(nullptr, Hours(3));
    t->set_Constraint(c.constraint);
    t->set_ConstraintDate(At(2, 10));
    auto loader = MakeRef<TDBRTask_Loader>();
    Engine->Load(loader, project.Project);
    StatusCode filter(StatusCode::Scheduling);
    loader->BuildCCRProfiles(Engine, project.Project, filter);
    EXPECT_EQ(Info(t)->get_EstimatedScheduleWindow(), c.expected) << c.constraint;
  }
}

TEST_F(DBRLoaderTest, ACycleRaisesWithEachTaskOfTheWayBackOnce) {
  Ref<ITask> a = P.Task(nullptr, Hours(1)), b = P.Task(nullptr, Hours(1)), c = P.Task(nullptr, Hours(1));
  P.Link(a, b);
  P.Link(b, c);
  P.Link(c, a);
  // Loading stands outside the try block: linked rings are expected to load, and only the build,
  // which walks the chains, may raise.
  Engine->Load(Loader, P.Project);
  StatusCode filter(StatusCode::Scheduling);
  try {
    Loader->BuildCCRProfiles(Engine, P.Project, filter);
    FAIL() << "no cycle found";
  } catch (const ECircularDependency& e) {
    std::set<int64_t> ids;
    for (int32_t i = 0; i < e.Trace()->Count(); ++i)
      ids.insert(Query<ITask>(e.Trace()->get_Item(i).ToInterface())->get_ID().ToInt64());
    // A set drops repeats, so equal sizes prove that no task appears twice in the trace. The walk
    // itself closes on a task it already holds, so the trace has to be shorter than the walk.
    EXPECT_EQ(ids.size(), static_cast<size_t>(e.Trace()->Count()));
    EXPECT_EQ(ids, (std::set<int64_t>{a->get_ID().ToInt64(), b->get_ID().ToInt64(), c->get_ID().ToInt64()}));
  }
}

TEST_F(DBRLoaderTest, ALoadFactorIsWorkOverAvailableTimeAndLoadsTheProfile) {
  // The 10-hour estimate differs from the 4 hours required on purpose: the load factor takes the
  // requirement's duration, so it is 4 / 8 and not 10 / 8.
  Ref<ITask> t = P.Task(nullptr, Hours(10));
  t->set_Constraint(Constraint_SNET);
  t->set_ConstraintDate(At(3, 8));
  // [3 March 8:00, 3 March 16:00]: 8 working hours for 4 hours of work.
  Require(t, 1, Machine, Hours(4));
  Ref<ICCRProfileDictionary> profiles = Build();
  EXPECT_DOUBLE_EQ(Info(t)->get_LoadFactor(), 0.5);
  Ref<ICCRProfile> profile = profiles->get_Item_profile(Machine);
  ASSERT_TRUE(profile);
  // A load factor above zero puts the task on the profile and keeps it off the list of tasks
  // without one.
  EXPECT_EQ(profile->get_Tasks()->Count(), 1);
  EXPECT_EQ(Loader->get_TasksWithoutLoadFactor()->Count(), 0);

  Ref<ITaskLoadFactorList> factors = Loader->GetTaskLoadFactorList(Engine);
  ASSERT_EQ(factors->Count(), 1);
  Ref<ITaskLoadFactor> factor = factors->get_Item_factor(0);
  EXPECT_EQ(factor->get_Task()->get_ID(), t->get_ID());
  EXPECT_DOUBLE_EQ(factor->get_LoadFactor(), 0.5);
  // The peak is read from the units of the profile's step. With a single task on the press it
  // equals that task's load factor.
  EXPECT_DOUBLE_EQ(factor->get_PeakLoad(), 0.5);
  EXPECT_TRUE(factor->get_Resource_or_Class()->Equals(CObject(Ref<IResource>(Machine))));
}

TEST_F(DBRLoaderTest, ARequirementByClassLoadsTheProfileOfItsClass) {
  Ref<ITask> t = P.Task(nullptr, Hours(10));
  t->set_Constraint(Constraint_SNET);
  t->set_ConstraintDate(At(3, 8));
  // The last argument, the resource, is null, so the loader falls through to the class and looks
  // up the profile the application gives for it.
  Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
      Factory::Instance()->CreateS95ResourceRequirement(CObject(int64_t{1}), CObject(t), Model.Machine, nullptr));
  r->set_Units(1.0);
  r->set_Duration(Hours(2));
  Query<ISortedResourceRequirementList>(P.Project->get_ResourceRequirements())->Add(Ref<IResourceRequirement>(r));
  Ref<ICCRProfileDictionary> profiles = Build();
  // The class has the press alone: 8 working hours in the window for 2 hours of work.
  EXPECT_DOUBLE_EQ(Info(t)->get_LoadFactor(), 0.25);
  ASSERT_TRUE(profiles->get_Item_profile(Model.Machine));
  // The profile is keyed by the class alone; the press belongs to the class but gets no profile of
  // its own from this requirement.
  EXPECT_FALSE(profiles->get_Item_profile(Machine));
}

TEST_F(DBRLoaderTest, RequirementsWithoutLoadFactorListTheTaskOncePerRequirement) {
  // The press is off on 3 March: a window that day offers no working time, so the work has
  // no load factor there.
  Machine->get_Profile()->SetInterval(At(3, 0), Window.Stop(), 0.0, AvailabilityPointFlags());
  // The constraint starts the window at 8:00 on 3 March and the project ends it at 16:00, so it
  // lies wholly within the time the press is off.
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  t->set_Constraint(Constraint_SNET);
  t->set_ConstraintDate(At(3, 8));
  Require(t, 1, Machine, Hours(2));
  Require(t, 2, Machine, Hours(2));
  Ref<ICCRProfileDictionary> profiles = Build();
  Ref<IList> without = Loader->get_TasksWithoutLoadFactor();
  // Two requirements on the same press make two entries for the one task; the list does not remove
  // repeats.
  ASSERT_EQ(without->Count(), 2);
  EXPECT_EQ(Query<ITask>(without->get_Item(1).ToInterface())->get_ID(), t->get_ID());
  EXPECT_EQ(Info(t)->get_LoadFactor(), 0.0);
  // The profile exists although it is empty, because it is created before the load factor is
  // worked out.
  EXPECT_EQ(profiles->get_Item_profile(Machine)->get_Tasks()->Count(), 0);
}

TEST_F(DBRLoaderTest, AFilterSharingNoBitWithTheProjectLoadsNothing) {
  Ref<ITask> t = P.Task(nullptr, Hours(1));
  Require(t, 1, Machine, Hours(1));
  // Neither value shares a bit with the project's status: 0 has no bits at all, and Released is a
  // different status.
  for (int32_t filter : {0, StatusCode::Released}) {
    Engine->Reset();
    Ref<ICCRProfileDictionary> profiles = Build(filter);
    EXPECT_EQ(profiles->Count(), 0) << filter;
    EXPECT_EQ(Loader->get_TasksWithoutLoadFactor()->Count(), 0) << filter;
    // The task is loaded, so it has an information, but the filter skips it before its window is
    // estimated.
    EXPECT_TRUE(Info(t)->get_EstimatedScheduleWindow().IsEmpty()) << filter;
  }
}

TEST_F(DBRLoaderTest, LoadFactorsNeedProfilesFirst) {
  ExpectThrow<CException>([&] { Loader->GetTaskLoadFactorList(Engine); },
                         u"Profiles are not loaded, you need to call BuildCCRProfiles first");
  // Asking for the profiles before a build gives an empty collection, while asking for the load
  // factors raises.
  EXPECT_EQ(Query<ICollection>(Loader->GetProfilesInWindow(TimeInterval::Empty()))->Count(), 0);
}

}  // namespace
}  // namespace zelqo
