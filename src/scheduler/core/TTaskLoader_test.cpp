/*
 * Runs a TTaskLoader through a TScheduler over a small project built in memory and checks the
 * informations, messages and exceptions that result. Tests set up tasks in P, call Load and then
 * read Info(task), Messages or Progress. The fixture's constructor registers the message listener,
 * so messages raised during a load are collected without further setup. The engine keeps its
 * schedule data between loads, so a test that loads more than once has to call Engine->Reset in
 * between, unless it wants the refusal.
 */
#include "scheduler/core/TTaskLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;
using testing::TestProject;

// Shared setup for the tests. The two handlers are public because a TEST_F body is a class derived
// from this one, and C++ does not let it form a pointer to a protected member through LoaderTest.
class LoaderTest : public ::testing::Test {
 public:
  LoaderTest() {
    // Scheduling is the starting point for the tests; those about released, started, finished or
    // missing status overwrite it before they call Load.
    P.Project->set_Status(StatusCode(StatusCode::Scheduling));
    Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&LoaderTest::OnMessage>(this));
  }

  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    // Key and text are joined as "key: text", so one string comparison checks which message came
    // and how it was worded.
    Messages.push_back(e->Message()->get_ID().ToString().ToNativeString() + u": " +
                       e->Message()->get_MessageText().ToNativeString());
    // A message of another severity fails the running test even when its text matches.
    EXPECT_EQ(e->Message()->get_Severity(), Severity_Error);
  }
  void OnProgress(TObject*, ScheduleProgressEventArgs* e) {
    Progress.push_back({e->Phase(), e->Position(), e->MaxPos()});
    // Asks to continue until the position equals StopAt. The default of -1 equals no position in
    // the expected events (0, 20, 40), so the load then runs to its end.
    e->SetContinue(e->Position() != StopAt);
  }

 protected:

  // The result is null for a task that was not given an information, as a summary task shows
  // below; check it before reading from it where that can happen.
  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) { return Engine->TaskInformation(task); }
  // Uses the current Loader, which a test may replace by a derived one, and the fixture's own
  // project. A test with another project has to call Engine->Load itself.
  void Load() { Engine->Load(Loader, P.Project); }
  // Adds a requirement for the task to the project's list. The id serves as the key of both the
  // requirement and its resource; with withResource false the requirement is created with a null
  // resource, which the validation test needs.
  Ref<IResourceRequirement> Require(const Ref<ITask>& task, int64_t id, double units, bool withResource = true) {
    Ref<IResource> resource;
    if (withResource) {
      resource = Factory::Instance()->CreateResource(CObject(id));
      // The id becomes a single character counted from '0', so only 0 to 9 give a readable digit:
      // id 1 yields "Machine 1", the name the expected messages contain.
      resource->set_Description(CString(u"Machine " + std::u16string(1, static_cast<char16_t>(u'0' + id))));
    }
    Ref<IResourceRequirement> r = Factory::Instance()->CreateResourceRequirement(CObject(id), CObject(task), resource);
    r->set_Units(units);
    Query<ISortedResourceRequirementList>(P.Project->get_ResourceRequirements())->Add(r);
    return r;
  }

  // Now is noon on 2 March 2026. The test of started tasks computes elapsed time against it, so
  // changing the hour changes its expected dates.
  FixedClock Clock{At(2, 12), CTimeSpan()};
  // Declared after Clock because it refers to it: members are destroyed in reverse order, so this
  // one goes first.
  ScopedClock Installed{Clock};
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  // Held as the base type so that a test can put a derived loader in its place.
  Ref<TTaskLoader> Loader = MakeRef<TTaskLoader>();
  std::vector<std::u16string> Messages;
  std::vector<std::vector<int32_t>> Progress;
  // Position at which OnProgress answers stop; set it before Load.
  int32_t StopAt = -1;
};

// --- the walk over the project -----------------------------------------------------------------

TEST_F(LoaderTest, ProgressIsRaisedEveryTwentyTasks) {
  for (int i = 0; i < 45; ++i) P.Task();
  Engine->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&LoaderTest::OnProgress>(this));
  Load();
  // Each entry is phase, position and total. With 45 tasks the events come at 0, 20 and 40; there
  // is no closing event at 45.
  EXPECT_EQ(Progress, (std::vector<std::vector<int32_t>>{{0, 0, 45}, {0, 20, 45}, {0, 40, 45}}));
  EXPECT_EQ(Engine->get_ScheduleData()->Count(), 45);
}

// The stop is answered at position 20, before the task at that position is loaded, so the tasks at
// positions 0 to 19 remain: 20 entries.
TEST_F(LoaderTest, AListenerThatSaysStopAbortsTheRunAndKeepsWhatWasLoaded) {
  for (int i = 0; i < 45; ++i) P.Task();
  Engine->get_ScheduleProgress()->Add(ScheduleProgressEventHandler::Of<&LoaderTest::OnProgress>(this));
  StopAt = 20;
  ExpectThrow<AbortException>([&] { Load(); }, u"Scheduler aborted");
  EXPECT_EQ(Engine->get_ScheduleData()->Count(), 20);
  // The loader lets go of its scheduler even when the load ends in an exception.
  EXPECT_FALSE(Loader->get_Scheduler());
}

TEST_F(LoaderTest, TheProjectWindowIsTakenAndIndexesFollowTheRows) {
  P.Project->set_Window(TimeInterval::Create(At(2, 8), At(20, 17)));
  // The rows are summary 0, child 1 and after 2. The summary gets no information but still uses up
  // its index, so the child starts at 1 rather than 0.
  Ref<ITask> summary = P.Task(), child = P.Task(summary), after = P.Task();
  Load();
  EXPECT_EQ(Engine->ProjectInformation(P.Project)->get_Window(), TimeInterval::Create(At(2, 8), At(20, 17)));
  EXPECT_FALSE(Info(summary));
  EXPECT_EQ(Info(child)->get_Index(), 1);
  EXPECT_EQ(Info(after)->get_Index(), 2);
  EXPECT_EQ(Info(after)->get_Window(), TimeInterval::Create(At(2, 8), At(20, 17)));
  EXPECT_FALSE(Loader->get_Scheduler());
}

// The engines mark Normal and the critical path themselves; a buffer that a critical-chain
// run made stays a buffer, so that the next critical-chain run knows it.
TEST_F(LoaderTest, ABufferKeepsItsTypeAndEveryOtherTaskStartsNormal) {
  const struct {
    int32_t type, loaded;
  } cases[] = {{TaskType::Normal, TaskType::Normal},
               {TaskType::CriticalPath, TaskType::Normal},
               {TaskType::CriticalChain, TaskType::Normal},
               {TaskType::ResourceBuffer, TaskType::ResourceBuffer},
               {TaskType::FeedingBuffer, TaskType::FeedingBuffer},
               {TaskType::ProjectBuffer, TaskType::ProjectBuffer}};
  std::vector<Ref<ITask>> tasks;
  for (const auto& c : cases) {
    tasks.push_back(P.Task());
    tasks.back()->set_TaskType(TaskType(c.type));
  }
  Load();
  // The type streamed behind the check names the failing case, since the six tasks are checked in
  // one loop.
  for (size_t i = 0; i < tasks.size(); ++i)
    EXPECT_EQ(Info(tasks[i])->get_TaskType(), TaskType(cases[i].loaded)) << cases[i].type;
}

TEST_F(LoaderTest, LoadingATaskTwiceIsRefused) {
  P.Task();
  Load();
  // The engine is deliberately not reset here, so the task is already in the schedule data when
  // the second load meets it.
  EXPECT_THROW(Load(), ArgumentException);
}

TEST_F(LoaderTest, ATaskLoadedOnItsOwnReportsToTheEngineItIsGiven) {
  Ref<ITask> t = P.Task();
  t->set_Constraint(Constraint_SNLT);
  // Calls LoadTask directly instead of going through Engine->Load. The index 4 is taken as given,
  // although the project has a single task, and the SNLT constraint without a date is there to
  // provoke one message, which has to reach the listener registered at the engine.
  Loader->LoadTask(CString(), Engine, P.Project, TimeInterval(), t, 4);
  EXPECT_EQ(Info(t)->get_Index(), 4);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_FALSE(Loader->get_Scheduler());
}

// --- what a task inherits ------------------------------------------------------------------------

TEST_F(LoaderTest, ChildrenTakeTheRequirementsOfTheirParentsAfterTheirOwn) {
  // The child has a requirement of its own as well as its parent's, bare has only the parent's,
  // and alone has neither. This covers a merged list, an inherited one and none.
  Ref<ITask> summary = P.Task(), child = P.Task(summary), bare = P.Task(summary);
  Ref<IResourceRequirement> outer = Require(summary, 1, 1.0), own = Require(child, 2, 1.0);
  Ref<ITask> alone = P.Task();
  Load();
  Ref<IResourceRequirementList> requirements = Info(child)->get_ResourceRequirements();
  ASSERT_EQ(requirements->Count(), 2);
  // Compared by address: the list holds the project's own requirement objects, not copies, with
  // the child's own one first.
  EXPECT_EQ(requirements->get_Item_requirement(0).get(), own.get());
  EXPECT_EQ(requirements->get_Item_requirement(1).get(), outer.get());
  EXPECT_EQ(Info(bare)->get_ResourceRequirements()->Count(), 1);
  // Without any requirement the list is null rather than empty, so readers have to test it before
  // counting.
  EXPECT_FALSE(Info(alone)->get_ResourceRequirements());
}

TEST_F(LoaderTest, AnEarlierConstraintOfAParentWinsWithItsDate) {
  struct Case {
    ConstraintFlag Parent;
    ConstraintFlag Expected;
  };
  // The child is ASAP in both cases. An MSO parent replaces that and brings its date along; an
  // ALAP parent does not, so its date must not leak into the child either.
  for (Case c : {Case{Constraint_MSO, Constraint_MSO}, Case{Constraint_ALAP, Constraint_ASAP}}) {
    // Each case gets a new project. The fixture's constructor set the status of P only, so it is
    // set again here.
    TestProject p(2);
    p.Project->set_Status(StatusCode(StatusCode::Scheduling));
    Ref<ITask> summary = p.Task(), child = p.Task(summary);
    summary->set_Constraint(c.Parent);
    summary->set_ConstraintDate(At(3, 8));
    child->set_Constraint(Constraint_ASAP);
    // Drops what the previous case left in the shared engine.
    Engine->Reset();
    Engine->Load(Loader, p.Project);
    Ref<ITaskScheduleInformation> info = Engine->TaskInformation(child);
    EXPECT_EQ(info->get_Constraint(), Constraint(c.Expected)) << c.Parent;
    // When the child keeps its own constraint, the expected date is the unset one, although the
    // parent has 3 March 08:00.
    EXPECT_EQ(info->get_ConstraintDate(), c.Expected == Constraint_MSO ? At(3, 8) : CDateTime()) << c.Parent;
  }
}

// The leaf has 3, its parent 2 and its grandparent 7, so the result 7 shows that the search does
// not stop at the lower value in between. In the second chain the parent's 1 does not pull the
// child's 3 down.
TEST_F(LoaderTest, TheHighestPriorityUpTheChainWins) {
  Ref<ITask> top = P.Task(), middle = P.Task(top), leaf = P.Task(middle);
  Ref<ITask> low = P.Task(), keeps = P.Task(low);
  top->set_Priority(7);
  middle->set_Priority(2);
  leaf->set_Priority(3);
  low->set_Priority(1);
  keeps->set_Priority(3);
  Load();
  EXPECT_EQ(Info(leaf)->get_Priority(), 7);
  EXPECT_EQ(Info(keeps)->get_Priority(), 3);
}

// --- what the status decides -----------------------------------------------------------------

TEST_F(LoaderTest, SchedulingTasksMayMoveAndCarryTheirEstimate) {
  Ref<ITask> t = P.Task(nullptr, Hours(3));
  Load();
  EXPECT_TRUE(Info(t)->get_AllowTaskReschedule());
  EXPECT_EQ(Info(t)->get_EstimatedTaskDuration().Ticks(), Hours(3).Ticks());
  EXPECT_EQ(Info(t)->get_Status(), StatusCode(StatusCode::Scheduling));
  // A task that may move freely gets no direction from the loader; compare the released and
  // started tasks below, which are set to forwards.
  EXPECT_EQ(Info(t)->get_Direction(), ScheduleDirection(Direction_Undefined));
}

TEST_F(LoaderTest, ReleasedTasksMayMoveOnlyWhenTheProjectAllowsItAndTheyStartLateEnough) {
  P.Project->set_Status(StatusCode(StatusCode::Released));
  Ref<ITask> early = P.Task(), late = P.Task();
  early->set_ActualStart(At(1, 8));
  late->set_ActualStart(At(5, 8));
  // The limit is midnight on 3 March: the start on 1 March lies before it and stays fixed, the
  // start on 5 March lies after it and may move.
  Engine->set_AllowTaskRescheduleAfter(At(3, 0));
  P.Project->set_AllowTaskReschedule(true);
  Load();
  EXPECT_FALSE(Info(early)->get_AllowTaskReschedule());
  EXPECT_TRUE(Info(late)->get_AllowTaskReschedule());
  EXPECT_EQ(Info(late)->get_Direction(), ScheduleDirection(Direction_Forwards));

  // The second load reuses the same tasks and would be refused without this reset.
  Engine->Reset();
  P.Project->set_AllowTaskReschedule(false);
  Load();
  // The late start alone is not enough: once the project forbids rescheduling, the same task is
  // fixed.
  EXPECT_FALSE(Info(late)->get_AllowTaskReschedule());
}

TEST_F(LoaderTest, AStartedTaskIsPinnedAtItsStartMovedByWholeProgressIntervals) {
  P.Project->set_Status(StatusCode(StatusCode::Released));
  P.Project->set_ProgressUpdateInterval(Hours(1));
  Ref<ITask> running = P.Task(nullptr, Hours(4)), fresh = P.Task(nullptr, Hours(4));
  for (const Ref<ITask>& t : {running, fresh}) t->set_Status(StatusCode(StatusCode::Started));
  // From 9:30 to 12:00 is two and a half hours, which holds two whole intervals of one hour. The
  // date moves by those two to 11:30, and the remaining half hour is dropped.
  running->set_ActualStart(At(2, 9) + CTimeSpan::Create(0, 30, 0));  // Now is 12:00
  // This start lies after now, so no interval has passed and the date stays at 13:00.
  fresh->set_ActualStart(At(2, 13));
  // Set to something other than MSO so that the check below proves the loader replaces it.
  running->set_Constraint(Constraint_ALAP);
  Load();
  Ref<ITaskScheduleInformation> info = Info(running);
  EXPECT_EQ(info->get_Constraint(), Constraint(Constraint_MSO));
  EXPECT_EQ(info->get_ConstraintDate(), At(2, 11) + CTimeSpan::Create(0, 30, 0));
  // The current make span keeps the real start of 9:30; only the constraint date is moved. The
  // estimate likewise stays at the full four hours.
  EXPECT_EQ(info->get_CurrentMakeSpan().Start(), At(2, 9) + CTimeSpan::Create(0, 30, 0));
  EXPECT_EQ(info->get_EstimatedTaskDuration().Ticks(), Hours(4).Ticks());
  EXPECT_EQ(info->get_Direction(), ScheduleDirection(Direction_Forwards));
  EXPECT_FALSE(info->get_AllowTaskReschedule());
  EXPECT_EQ(Info(fresh)->get_ConstraintDate(), At(2, 13));
}

TEST_F(LoaderTest, FinishedTasksAreIgnoredWithoutWork) {
  P.Project->set_Status(StatusCode(StatusCode::Released));
  Ref<ITask> completed = P.Task(nullptr, Hours(4)), aborted = P.Task(nullptr, Hours(4));
  completed->set_Status(StatusCode(StatusCode::Completed));
  aborted->set_Status(StatusCode(StatusCode::Aborted));
  // An MSO constraint without a date is normally reported. Giving one to the completed task lets
  // the empty message list show that finished tasks skip that check.
  completed->set_Constraint(Constraint_MSO);
  Load();
  for (const Ref<ITask>& t : {completed, aborted}) {
    EXPECT_EQ(Info(t)->get_Constraint(), Constraint(Constraint_Ignore));
    EXPECT_EQ(Info(t)->get_EstimatedTaskDuration().Ticks(), 0);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(LoaderTest, ATaskWithoutStatusIsAMilestone) {
  // Only the project's status is cleared here. The four-hour estimate given to the task is then
  // loaded as zero.
  P.Project->set_Status(StatusCode());
  Ref<ITask> t = P.Task(nullptr, Hours(4));
  Load();
  EXPECT_EQ(Info(t)->get_EstimatedTaskDuration().Ticks(), 0);
  EXPECT_FALSE(Info(t)->get_AllowTaskReschedule());
}

// --- validation ----------------------------------------------------------------------------------

TEST_F(LoaderTest, AConstraintWithoutADateIsReportedAndDropped) {
  Ref<ITask> t = P.Task();
  t->set_Constraint(Constraint_MSO);
  Load();
  // The task is still loaded, with ASAP in place of the constraint that could not be applied.
  EXPECT_EQ(Info(t)->get_Constraint(), Constraint(Constraint_ASAP));
  EXPECT_EQ(Messages, std::vector<std::u16string>{
                          u"ConstraintRequiresADate: The constraint set for this task requires a constraint date."});
}

TEST_F(LoaderTest, ConstraintDatesOutsideTheProjectWindowAreReportedAndKept) {
  // The window runs from 2 March 08:00 to 20 March 17:00. The three dates lie one day before its
  // start, after its end and within it, and the last one must produce no message.
  P.Project->set_Window(TimeInterval::Create(At(2, 8), At(20, 17)));
  Ref<ITask> before = P.Task(), after = P.Task(), inside = P.Task();
  before->set_Constraint(Constraint_SNET);
  before->set_ConstraintDate(At(1, 8));
  after->set_Constraint(Constraint_FNLT);
  after->set_ConstraintDate(At(21, 8));
  inside->set_Constraint(Constraint_MFO);
  inside->set_ConstraintDate(At(10, 8));
  Load();
  EXPECT_EQ(Info(before)->get_Constraint(), Constraint(Constraint_SNET));
  EXPECT_EQ(Messages, (std::vector<std::u16string>{
                          u"ConstraintBeforeProjectStart: Constraint date (3/1/2026 8:00:00 AM) lies before "
                          u"project start date (3/2/2026 8:00:00 AM).",
                          u"ConstraintAfterProjectEnd: Constraint date (3/21/2026 8:00:00 AM) lies after "
                          u"project end date (3/20/2026 5:00:00 PM)."}));
}

// Checking goes on after the first fault. The first requirement has a resource but zero units and
// gives one message; the second lacks both and gives two, which makes three in this order.
TEST_F(LoaderTest, FaultyRequirementsAreAllReportedAndTheTaskIgnored) {
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  t->set_Description(u"Weld");
  Require(t, 1, 0.0);
  // With no resource there is no description to print, so the last expected message names this
  // requirement by its id, 2.
  Require(t, 2, 0.0, false);
  Load();
  EXPECT_EQ(Info(t)->get_Constraint(), Constraint(Constraint_Ignore));
  EXPECT_EQ(Info(t)->get_EstimatedTaskDuration().Ticks(), 0);
  EXPECT_EQ(Messages, (std::vector<std::u16string>{
                          u"UnitsMustBeSet: Value of 'units' must be greater than 0 for resource assignment Machine 1.",
                          u"ResourceMustBeSet: Resource was not set in resource requirement on task 'Weld'. "
                          u"Scheduler wil ignore this task.",
                          u"UnitsMustBeSet: Value of 'units' must be greater than 0 for resource assignment 2."}));
}

// Work from any source, here a loader's estimate: a negative one, or one longer than a
// schedule can hold, never reaches a placement.
class EstimateLoader : public TTaskLoader {
 public:
  explicit EstimateLoader(CTimeSpan estimate) : Estimate_(estimate) {}
  // Ignores the task and returns the fixed value, which replaces the base loader's own estimate
  // and so lets a test feed in durations at will.
  CTimeSpan EstimateTaskDuration(const Ref<ITask>&, const Ref<ITaskScheduleInformation>&) override { return Estimate_; }

 private:
  CTimeSpan Estimate_;
};

// One case lies on each side of the permitted range. 87600000 hours divided by 24 are 3650000
// days, well above the 730411 the message gives as the limit.
TEST_F(LoaderTest, WorkBelowZeroOrBeyondWhatAScheduleHoldsIsRefusedAndTheTaskNotPlaced) {
  const struct {
    CTimeSpan estimate;
    const char16_t* message;
  } cases[] = {
      {Hours(-1), u"NegativeTaskDuration: Task 'Weld' has a negative duration (-01:00:00). Scheduler will ignore this task."},
      {Hours(87600000), u"TaskDurationTooLong: Task 'Weld' lasts 3650000 days, longer than a schedule can hold "
                        u"(730411 days at most). Scheduler will ignore this task."},
  };
  Ref<ITask> t = P.Task(nullptr, Hours(2));
  t->set_Description(u"Weld");
  for (const auto& c : cases) {
    Engine->Reset();
    // Messages pile up across loads, so they are cleared to compare each case with exactly one.
    Messages.clear();
    // The estimate is fixed when the loader is constructed, so each case needs a new one.
    Loader = MakeRef<EstimateLoader>(c.estimate);
    Load();
    EXPECT_EQ(Messages, std::vector<std::u16string>{c.message});
    EXPECT_EQ(Info(t)->get_Constraint(), Constraint(Constraint_Ignore));
    EXPECT_EQ(Info(t)->get_EstimatedTaskDuration().Ticks(), 0);
    // The refusal is also recorded in the result flags, so it can be told from a task that is
    // ignored for being finished only by looking at these and the messages.
    EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_Failed));
  }
}

}  // namespace
}  // namespace zelqo
