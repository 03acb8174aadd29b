/*
 * Exercises the scheduler component against a small test project under a fixed clock. The fixture
 * joins an engine to an application hosted by a separate component, so tests can destroy either
 * side and look at what remains. Handlers only count their calls, which shows whether a
 * registration was added, moved or removed. Other tests run a whole schedule and check placement,
 * resource totals and how an abort gets out.
 */
#include "scheduler/components/TSchedulerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TScheduleApplication.h"
#include "scheduler/components/TScheduleApplicationComponent.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/testing/TestDates.h"
#include "scheduler/testing/TestProject.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::TestProject;

// An hour of a day in March 2010, the month that all dates of these tests fall in.
CDateTime At(int32_t day, int32_t hour) { return CDateTime::Create(2010, 3, day, hour, 0, 0, 0); }

class SchedulerComponentTest : public ::testing::Test {
 public:
  SchedulerComponentTest() {
    P.ReadyToSchedule(TimeInterval::Create(At(1, 0), At(31, 0)));
    Engine->set_Application(Master->Application());
  }

  void OnProgress(TObject*, ScheduleProgressEventArgs*) { ++ProgressCalls; }
  void OnMessage(TObject*, ScheduleMessageEventArgs*) { ++MessageCalls; }

 protected:
  // Members are initialised in declaration order, so the clock exists before Installed refers to
  // it, and both precede the project and the components.
  FixedClock Clock{At(1, 0), CTimeSpan()};
  ScopedClock Installed{Clock};
  TestProject P{1};
  std::unique_ptr<TScheduleApplicationComponent> Master = std::make_unique<TScheduleApplicationComponent>(nullptr);
  // Declared after Master and so destroyed before it, unless a test resets one of them earlier.
  std::unique_ptr<TSchedulerComponent> Engine = std::make_unique<TSchedulerComponent>(nullptr);
  int32_t ProgressCalls = 0, MessageCalls = 0;
};

TEST_F(SchedulerComponentTest, RescheduleRunsTheBaseEngineAndKeepsTheResults) {
  Ref<ITask> a = P.Task(nullptr, Hours(8)), b = P.Task(nullptr, Hours(4));
  P.Link(a, b, Relation_FinishStart, Hours(2));
  Engine->Reschedule(P.Project);
  Ref<IScheduler> scheduler = Engine->Scheduler();
  // Task a fills hours 0 to 8, the link adds a lag of 2, so b starts at 10 and its 4 hours end at
  // 14.
  EXPECT_EQ(scheduler->TaskInformation(b)->get_MakeSpan(), TimeInterval::Create(At(1, 10), At(1, 14)));
  EXPECT_EQ(scheduler->get_MakeSpan(), TimeInterval::Create(At(1, 0), At(1, 14)));
  // The default sort direction is the standard order, and the critical path is marked
  // anyway: with no lengths computed every task is on it.
  EXPECT_EQ(scheduler->TaskInformation(a)->get_TaskType().ToInteger(), 1);
}

TEST_F(SchedulerComponentTest, AHandlerAssignedTwiceIsRegisteredOnce) {
  P.Task();
  Engine->set_OnProgress(ScheduleProgressEventHandler::Of<&SchedulerComponentTest::OnProgress>(this));
  // The second assignment removes the stored handler before adding the same one again, so a single
  // progress event counts once.
  Engine->set_OnProgress(ScheduleProgressEventHandler::Of<&SchedulerComponentTest::OnProgress>(this));
  // Assigning no handler when none was stored removes nothing.
  Engine->set_OnScheduleMessage(ScheduleMessageEventHandler());
  Engine->Scheduler()->DoScheduleProgress(1, 0, 1);
  EXPECT_EQ(ProgressCalls, 1);
}

TEST_F(SchedulerComponentTest, HandlersLeaveTheSchedulerWithTheirNewValue) {
  Engine->set_OnScheduleMessage(ScheduleMessageEventHandler::Of<&SchedulerComponentTest::OnMessage>(this));
  Engine->Scheduler()->AddScheduleMessage(nullptr, CObject(CString(u"Key")), CString(u"text"), Severity_Warning);
  Engine->set_OnScheduleMessage(ScheduleMessageEventHandler());
  // The handler was taken off before this second message, so the count stays at 1.
  Engine->Scheduler()->AddScheduleMessage(nullptr, CObject(CString(u"Key")), CString(u"text"), Severity_Warning);
  EXPECT_EQ(MessageCalls, 1);
}

TEST_F(SchedulerComponentTest, TheProgressHandlerLeavesTheSchedulerWithTheComponent) {
  Engine->set_OnProgress(ScheduleProgressEventHandler::Of<&SchedulerComponentTest::OnProgress>(this));
  // This extra reference keeps the scheduler alive past its component, so an event can still be
  // raised on it.
  Ref<IScheduler> kept = Engine->Scheduler();
  Engine.reset();
  kept->DoScheduleProgress(1, 0, 1);
  EXPECT_EQ(ProgressCalls, 0);
}

TEST_F(SchedulerComponentTest, FreeingTheApplicationsComponentClearsTheApplication) {
  // A second engine watches the same component, which shows that one removal reaches every
  // watcher.
  auto other = std::make_unique<TSchedulerComponent>(nullptr);
  other->set_Application(Master->Application());
  // Held here so that the application itself survives the reset of its component.
  Ref<IScheduleApplication> application = Master->Application();
  ASSERT_TRUE(Engine->get_Application());
  Master.reset();
  EXPECT_FALSE(Engine->get_Application());
  EXPECT_FALSE(other->get_Application());
  // The application lives on and no longer names the component that held it.
  EXPECT_FALSE(Query<IInterfaceComponentReference>(application));
}

TEST_F(SchedulerComponentTest, TheSchedulerNamesItsComponent) {
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(Engine->Scheduler());
  ASSERT_TRUE(reference);
  // The component derives from both TComponent and TObject, so the comparison is made on the
  // TObject pointer, which is what GetComponent returns.
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(Engine.get()));
}

TEST_F(SchedulerComponentTest, AnalyseCountsEachRequirementOfEachTask) {
  // Before any run there is no schedule data to walk, and the result is an empty dictionary, not
  // null.
  Engine->Analyse();
  ASSERT_TRUE(Engine->get_ResourceAnalyseData());
  EXPECT_EQ(Engine->get_ResourceAnalyseData()->Count(), 0);

  Ref<IResource> machine = Factory::Instance()->CreateResource(CObject(int64_t{1}));
  Master->Application()->get_Resources()->Add(CObject(machine));
  Ref<ITask> twice = P.Task(nullptr, Hours(3)), bare = P.Task(nullptr, Hours(5));
  // Two requirements with different identifiers tie the same task to the same machine; the task
  // named bare gets none.
  for (int64_t id : {1, 2}) {
    Ref<IResourceRequirement> r = Factory::Instance()->CreateResourceRequirement(CObject(id), CObject(twice), machine);
    r->set_Units(1.0);
    P.Project->get_ResourceRequirements()->Add(CObject(r));
  }
  Engine->Reschedule(P.Project);
  Engine->Analyse();
  Ref<IResourceAnalyse> analyse = Engine->get_ResourceAnalyseData()->get_Item_analyse(machine);
  ASSERT_TRUE(analyse);
  EXPECT_EQ(Engine->get_ResourceAnalyseData()->Count(), 1);
  // Two requirements of 3 hours each make 6; the 5 hours of bare are not counted.
  EXPECT_EQ(analyse->get_TotalDuration().Ticks(), Hours(6).Ticks());
  // The task is listed once per requirement, so one task appears twice.
  EXPECT_EQ(analyse->get_Tasks()->Count(), 2);
}

TEST_F(SchedulerComponentTest, AnAbortedRunReachesTheCaller) {
  P.Task();
  struct Stopper {
    void Stop(TObject*, ScheduleProgressEventArgs* e) { e->SetContinue(false); }
  } stopper;
  // Clearing Continue in the handler makes the run throw, and Reschedule lets the exception
  // through.
  Engine->set_OnProgress(ScheduleProgressEventHandler::Of<&Stopper::Stop>(&stopper));
  EXPECT_THROW(Engine->Reschedule(P.Project), AbortException);
}

}  // namespace
}  // namespace zelqo
