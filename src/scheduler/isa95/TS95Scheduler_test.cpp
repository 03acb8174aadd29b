// The ISA-95 task placement in a run: the best combination of capable resources, the
// messages of tasks that cannot be placed, and the bookings on the chosen resources.
#include "scheduler/isa95/TS95Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/isa95/TS95TaskLoader.h"
#include "scheduler/isa95/TS95TaskSorter.h"
#include "scheduler/testing/S95TestModel.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::At;
using testing::ExpectThrow;
using testing::Hours;
using testing::S95TestModel;
using testing::TestProject;

TimeInterval Between(const CDateTime& a, const CDateTime& b) { return TimeInterval::Create(a, b); }

class S95SchedulerTest : public ::testing::Test {
 public:
  S95SchedulerTest() {
    P.ReadyToSchedule(Between(At(2, 8), At(2, 16)), Model.Application);
    Model.Application->get_Projects()->Add(CObject(P.Project));
    Engine->set_Application(Model.Application);
    Engine->get_ScheduleMessages()->Add(ScheduleMessageEventHandler::Of<&S95SchedulerTest::OnMessage>(this));
  }

  void OnMessage(TObject*, ScheduleMessageEventArgs* e) {
    Messages.push_back(e->Message()->get_ID().ToString().ToNativeString());
    Texts.push_back(e->Message()->get_MessageText().ToNativeString());
    Last = e->Message();
  }

 protected:
  // A requirement of the task for one unit of the resource, or else of any capable one of cls.
  Ref<IS95ResourceRequirementByClass> Require(const Ref<ITask>& task, const Ref<IS95ResourceClass>& cls,
                                              const Ref<IS95Resource>& resource, int64_t hours) {
    return P.Require(task, cls, resource, Hours(hours));
  }

  // Classes Lead {A, B} and Helper {D, C}, each resource in one.
  struct Crew {
    Ref<IS95ResourceClass> Lead, Helper;
    Ref<IS95Resource> D, C;
  };
  Crew LeadAndHelper() {
    Crew crew{Model.AddClass(2, u"Lead"), Model.AddClass(3, u"Helper"), nullptr, nullptr};
    for (const Ref<IS95Resource>& r : {A, B}) r->get_ResourceClasses()->Add(CObject(crew.Lead));
    crew.D = Model.AddResource(103, u"D", crew.Helper);
    crew.C = Model.AddResource(102, u"C", crew.Helper);
    return crew;
  }

  // Takes the resource's time away over [from, to).
  static void Unavailable(const Ref<IS95Resource>& resource, const CDateTime& from, const CDateTime& to) {
    resource->get_Profile()->SetInterval(from, to, 0.0, AvailabilityPointFlags());
  }

  void Run(ScheduleDirectionFlag direction) {
    Ref<ITaskLoader> loader = MakeRef<TS95TaskLoader>();
    Engine->Load(loader, P.Project);
    Engine->Sort(MakeRef<TS95TaskSorter>(loader, ScheduleDirection(direction)), SortDirection());
    BeforeSchedule();
    Engine->Schedule(MakeRef<TS95Scheduler>(ScheduleDirection(direction)));
  }
  std::function<void()> BeforeSchedule = [] {};
  // Far enough to cover every search window of these tests.
  const CDateTime Never = At(1, 0).AddYears(2);

  Ref<ITaskScheduleInformation> Info(const Ref<ITask>& task) { return Engine->TaskInformation(task); }

  // "resource from-to" of each placed piece, in the order placed.
  std::vector<std::string> Pieces(const Ref<ITask>& task) {
    std::vector<std::string> texts;
    Ref<IScheduledIntervalList> list = Info(task)->get_ScheduledIntervals();
    for (int32_t i = 0; i < list->Count(); ++i) {
      Ref<IS95ScheduledInterval> piece = Query<IS95ScheduledInterval>(list->get_Item_interval(i));
      const TimeInterval t = piece->get_Interval();
      texts.push_back(piece->get_ResourceRequirement()->get_Resource()->get_Description().ToUtf8() + " " +
                      std::to_string(t.Start().Hour()) + "-" + std::to_string(t.Stop().Hour()));
    }
    return texts;
  }

  S95TestModel Model;
  TestProject P{1};
  Ref<TScheduler> Engine = MakeRef<TScheduler>();
  Ref<IS95Resource> A = Model.AddResource(100, u"A", Model.Machine);
  Ref<IS95Resource> B = Model.AddResource(101, u"B", Model.Machine);
  std::vector<std::u16string> Messages, Texts;
  // The last message, whole.
  Ref<IScheduleMessage> Last;
};

using Strings = std::vector<std::string>;

TEST_F(S95SchedulerTest, ForwardsTheCombinationThatFinishesEarliestWinsAndATieKeepsTheFirst) {
  Ref<IS95Resource> c = Model.AddResource(102, u"C", Model.Machine);
  P.Project->set_Window(Between(At(2, 8), At(3, 8)));
  Ref<ITask> first = P.Task(), second = P.Task(), third = P.Task();
  for (const Ref<ITask>& t : {first, second, third}) Require(t, Model.Machine, nullptr, 4);
  Unavailable(A, At(2, 8), At(2, 12));  // A could finish at 16:00, B at 14:00, C at 12:00
  Unavailable(B, At(2, 8), At(2, 10));
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(first), (Strings{"C 8-12"}));
  EXPECT_EQ(Pieces(second), (Strings{"B 10-14"}));
  EXPECT_EQ(Pieces(third), (Strings{"A 12-16"}));  // C would finish at 16:00 too: A comes first
  // Each piece is booked on the resource chosen for it.
  EXPECT_TRUE(c->get_AllocatedProfile()->HasAvailability(At(2, 8), At(2, 12)));
  EXPECT_FALSE(c->get_AllocatedProfile()->HasAvailability(At(2, 12), At(2, 16)));
  EXPECT_TRUE(Messages.empty());
}

// A task with no constraint set (what the service sends without one) is not levelled: it keeps its
// dates, and a class requirement that no resource was chosen for books nothing.
TEST_F(S95SchedulerTest, ADoNotLevelTaskWithAClassRequirementKeepsItsDatesAndBooksNothing) {
  Ref<ITask> t = P.Task();
  t->set_Constraint(Constraint_DNL);
  t->set_Start(At(2, 9));
  t->set_Stop(At(2, 11));
  Require(t, Model.Machine, nullptr, 2);
  Run(Direction_Forwards);
  EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_OK));
  EXPECT_EQ(Info(t)->get_MakeSpan().Start(), At(2, 9));
  EXPECT_EQ(Info(t)->get_MakeSpan().Stop(), At(2, 11));
  for (const Ref<IS95Resource>& r : {A, B})
    EXPECT_FALSE(r->get_AllocatedProfile()->HasAvailability(At(2, 8), At(2, 16)));
}

TEST_F(S95SchedulerTest, BackwardsTheCombinationThatStartsLatestWinsAndATieKeepsTheFirst) {
  Ref<ITask> first = P.Task(), second = P.Task();
  for (const Ref<ITask>& t : {first, second}) Require(t, Model.Machine, nullptr, 4);
  Unavailable(A, At(2, 12), At(2, 16));  // A could start at 08:00, B at 12:00
  Run(Direction_Backwards);
  EXPECT_EQ(Pieces(first), (Strings{"B 12-16"}));
  EXPECT_EQ(Pieces(second), (Strings{"A 8-12"}));  // B could start at 08:00 too
}

TEST_F(S95SchedulerTest, TwoClassRequirementsNeverTakeTheSameResource) {
  Ref<ITask> t = P.Task();
  Require(t, Model.Machine, nullptr, 8);
  Require(t, Model.Machine, nullptr, 2);
  Run(Direction_Backwards);
  EXPECT_EQ(Pieces(t), (Strings{"A 8-16", "B 8-10"}));  // the shorter at the front of the task
}

TEST_F(S95SchedulerTest, ATaskOnNamedResourcesThatCannotBePlacedIsWarnedAboutAndTheRunGoesOn) {
  Ref<ITask> t = P.Task(), u = P.Task();
  Require(t, nullptr, A, 4)->set_Units(2.0);  // more than A ever has
  Require(u, nullptr, B, 4);
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, (std::vector<std::u16string>{u"TaskScheduleFailed"}));
  EXPECT_EQ(Texts[0].rfind(u"Scheduler could not allocate the requested amount of time (", 0), 0u);
  EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_Failed));
  EXPECT_EQ(Pieces(u), (Strings{"B 8-12"}));
}

// The run ends with a fatal message of the task, so that the planner learns which task it was.
TEST_F(S95SchedulerTest, ClassCombinationsThatAllFailEndTheRunWithAMessageOfTheTask) {
  Ref<ITask> t = P.Task();
  Require(t, Model.Machine, nullptr, 4)->set_Units(2.0);
  ExpectThrow<EScheduleException>([&] { Run(Direction_Forwards); }, u"Task could not be scheduled");
  ASSERT_TRUE(Last);
  EXPECT_EQ(Last->get_Severity(), Severity_Fatal);
  EXPECT_EQ(Last->get_MessageText().ToNativeString(), u"Task could not be scheduled");
  EXPECT_TRUE(Last->get_Task() && Last->get_Task()->Equals(CObject(t)));
}

TEST_F(S95SchedulerTest, RequirementsWithoutAValidCombinationFailTheTask) {
  Ref<IS95ResourceClass> onlyA = Model.AddClass(2, u"OnlyA");
  Ref<IS95ResourceClass> empty = Model.AddClass(3, u"Empty");
  A->get_ResourceClasses()->Add(CObject(onlyA));
  Ref<ITask> t = P.Task(), u = P.Task();
  Require(t, nullptr, A, 4);
  Require(t, onlyA, nullptr, 4);
  Require(u, empty, nullptr, 4);
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, (std::vector<std::u16string>{u"InvalidCombinationOfRequirements", u"NoCapableResourcesFound",
                                                   u"InvalidCombinationOfRequirements"}));
  EXPECT_EQ(Texts[1], u"None of the resources supports resource class 'Empty' based on the properties given.");
  EXPECT_TRUE(Info(t)->get_Flags().Contains(ScheduleResult_Failed));
  EXPECT_TRUE(Info(u)->get_Flags().Contains(ScheduleResult_Failed));
}

TEST_F(S95SchedulerTest, ACombinationWhoseRequirementsNeverMeetOnlyLoses) {
  // Lead {A, B} and Helper {D, C}; D never works. Trying D must not end the run: the best of
  // the others is B with C (A is away until 09:00).
  const Crew crew = LeadAndHelper();
  P.Project->set_Window(Between(At(2, 8), At(3, 8)));
  Unavailable(A, At(2, 8), At(2, 9));
  Unavailable(crew.D, At(1, 0), Never);
  Ref<ITask> t = P.Task();
  Require(t, crew.Lead, nullptr, 8);
  Require(t, crew.Helper, nullptr, 2);
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(t), (Strings{"B 8-10", "C 8-10", "B 10-16"}));
}

TEST_F(S95SchedulerTest, TheBestOfManyCombinationsWinsWhateverOrderTheyComeIn) {
  // Lead {A, B}, Helper {D, C}: A is away until 10:00, D until 20:00. The combinations in
  // turn finish at 24:00 (A, D), 14:00 (A, C), not before 24:00 (B, D) and 12:00 (B, C).
  const Crew crew = LeadAndHelper();
  P.Project->set_Window(Between(At(2, 8), At(3, 8)));
  Unavailable(A, At(2, 8), At(2, 10));
  Unavailable(crew.D, At(2, 8), At(2, 20));
  Ref<ITask> t = P.Task();
  Require(t, crew.Lead, nullptr, 4);
  Require(t, crew.Helper, nullptr, 2);
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(t), (Strings{"B 8-10", "C 8-10", "B 10-12"}));
}

TEST_F(S95SchedulerTest, RequirementsThatNeverMeetInOnePlacementEndTheRun) {
  Ref<ITask> t = P.Task();
  Require(t, nullptr, A, 8);
  Require(t, nullptr, B, 2);
  Unavailable(B, At(1, 0), Never);
  ExpectThrow<EScheduleException>([&] { Run(Direction_Forwards); },
                                  u"Schedule failed in MatchIntervalWithOtherRequirements");
}

TEST_F(S95SchedulerTest, AResourceOutsideTheApplicationStartsEachRunWithoutBookings) {
  Ref<IS95Resource> outside = Query<IS95Resource>(Factory::Instance()->CreateResource(CObject(int64_t{99})));
  outside->set_Description(CString(u"X"));
  Ref<ITask> first = P.Task(), second = P.Task();
  Require(first, nullptr, outside, 2);
  Require(second, nullptr, outside, 2);
  for (int32_t run = 0; run < 2; ++run) {
    Engine->Reset();
    Run(Direction_Forwards);
    EXPECT_EQ(Pieces(first), (Strings{"X 8-10"})) << run;
    EXPECT_EQ(Pieces(second), (Strings{"X 10-12"})) << run;
  }
}

TEST_F(S95SchedulerTest, ATrialPlacesTheWorkOfTheTasksSpeedFactor) {
  Ref<ITask> t = P.Task();
  Require(t, Model.Machine, nullptr, 4);
  BeforeSchedule = [&] { Info(t)->set_SpeedFactor(2.0); };
  Run(Direction_Forwards);
  EXPECT_EQ(Pieces(t), (Strings{"A 8-10"}));
}


// A negative capacity (a value from the service or an editor) offers no time: it is never
// booked, never ends the run and is no reason to leave the other resources unused.
TEST_F(S95SchedulerTest, ANegativeCapacityOffersNoTime) {
  A->get_Profile()->set_DefaultAllocation(-1.0);
  A->get_Profile()->Clear();
  Ref<ITask> named = P.Task(), byClass = P.Task();
  Require(named, nullptr, A, 4);
  Require(byClass, Model.Machine, nullptr, 4);
  Run(Direction_Forwards);
  EXPECT_EQ(Messages, (std::vector<std::u16string>{u"TaskScheduleFailed"}));
  EXPECT_EQ(Texts[0].rfind(u"Scheduler could not allocate the requested amount of time (04:00:00)", 0), 0u);
  EXPECT_TRUE(Info(named)->get_Flags().Contains(ScheduleResult_Failed));
  EXPECT_EQ(Pieces(byClass), (Strings{"B 8-12"}));
  EXPECT_FALSE(A->get_AllocatedProfile()->HasAvailability(At(1, 0), Never));
}

TEST_F(S95SchedulerTest, AStretchOfNegativeCapacityIsWorkedAround) {
  A->get_Profile()->SetInterval(At(2, 12), At(2, 14), -2.0, AvailabilityPointFlags());
  Ref<ITask> backwards = P.Task();
  Require(backwards, nullptr, A, 4);
  Run(Direction_Backwards);
  EXPECT_EQ(Pieces(backwards), (Strings{"A 14-16", "A 10-12"}));
  EXPECT_TRUE(Messages.empty());
}
}  // namespace
}  // namespace zelqo
