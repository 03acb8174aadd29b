// The queue, the local service's "ApplyUpdates" and the merge together, with the minimal
// handler standing in for the master data module.
#include <gtest/gtest.h>

#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"
#include "projectmodel/Factory.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/testing/MinimalUpdateHandler.h"
#include "remote/updates/LocalUpdateQueue.h"
#include "remote/updates/ServerUpdateMerge.h"

namespace zelqo {
namespace {

namespace seed = testing::seed;

// The object must be a versioned one, because the queried interface is used straight away.
int64_t VersionOf(const Ref<IInterface>& object) { return Query<IVersionedObject>(object)->GetVersion(); }

// Stands for one client. Application is its local model, Queue collects the local changes, and
// Handler writes the service's answers back into that same Application. The tests can therefore
// keep the objects they created and read the merged IDs and versions straight from them.
class UpdateExchange : public testing::ServiceFixture {
 protected:
  // The base set-up comes first because the login already uses Client. A failed login is fatal
  // here, so the test body does not run without a session.
  void SetUp() override {
    ServiceFixture::SetUp();
    ASSERT_TRUE(Client->LoginAsOwner());
  }
  // Sends the queue and merges the answer.
  void SaveAndMerge() {
    // The queue hands its updates to the lambda, which makes the service call. The answer is
    // merged only after the exchange has returned.
    Ref<IList> answer = Queue.Exchange([&](const Ref<contract::UpdateableObjectArray>& updates) {
      return Client->Zelqo()->ApplyUpdates(updates);
    });
    MergeServerUpdates(*Handler, answer);
  }

  Ref<IS95Application> Application = Factory::Instance()->CreateS95Application();
  // Declared after Application because its initialiser takes it, and members are initialised in
  // the order of their declaration.
  Ref<testing::MinimalUpdateHandler> Handler = MakeRef<testing::MinimalUpdateHandler>(Application);
  LocalUpdateQueue Queue;
};

TEST_F(UpdateExchange, ANewCalendarTakesItsFinalIDsOnce) {
  Factory* factory = Factory::Instance();
  // Negative IDs are provisional ones given on the client. The checks below tell a final ID from
  // them by its being above 0.
  Ref<ICalendar> calendar = factory->CreateCalendar(CObject(int64_t{-3}));
  calendar->set_Description(CString(u"Night shift"));
  for (int64_t ruleId : {-5, -6}) {
    Ref<ICalendarRule> rule = factory->CreateCalendarRule(CObject(ruleId));
    // Two weekday rules, Monday and Tuesday nights.
    rule->set_Start(CDateTime::Create(1903, 1, static_cast<int32_t>(-ruleId) - 3, CTimeSpan::Create(20, 0, 0)));
    // The day is -ruleId - 3, as for the start: rule -5 falls on day 2 and rule -6 on day 3. Each
    // rule so runs from 20:00 to 23:00 within one day.
    rule->set_Stop(CDateTime::Create(1903, 1, static_cast<int32_t>(-ruleId) - 3, CTimeSpan::Create(23, 0, 0)));
    calendar->get_Rules()->Add(rule);
  }
  Application->get_Calendars()->Add(CObject(calendar));
  // Only the calendar is queued. The two rules get no entry of their own, yet they are expected
  // back with final IDs as well.
  Queue.AddCalendar(calendar, ListChangedType::ItemAdded);
  SaveAndMerge();
  // The answer has to find the calendar already in the list. Were it matched by its final ID
  // alone, a second calendar would be added and the count would be 2.
  ASSERT_EQ(Application->get_Calendars()->Count(), 1);
  const int64_t id = ToWireID(calendar->get_ID());
  EXPECT_GT(id, 0);
  EXPECT_EQ(VersionOf(calendar), 1);
  ASSERT_EQ(calendar->get_Rules()->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    Ref<ICalendarRule> rule = Query<ICalendarRule>(calendar->get_Rules()->get_Item(i).ToInterface());
    EXPECT_GT(ToWireID(rule->get_ID()), 0);
  }
  // This count comes from the service, not from the local model, so it would also show a calendar
  // stored twice.
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 3);
}

TEST_F(UpdateExchange, ANewProjectKeepsItsNewTasksAndLinkWhenItTakesItsFinalID) {
  Factory* factory = Factory::Instance();
  Ref<IProject> project = factory->CreateProject(CObject(int64_t{-21}));
  project->set_Application(Application);
  Application->get_Projects()->Add(CObject(project));
  Ref<IDataModel> table = Query<IDataModel>(project);
  Ref<ITask> summary = factory->CreateTask(CObject(int64_t{-22}), project);
  // The empty parent puts summary at the top level. The two later tasks name summary as their
  // parent, so it has to be in the table before them.
  table->Add(CObject(summary), CObject(), InsertPosition(2));
  Ref<ITask> first = factory->CreateTask(CObject(int64_t{-23}), project);
  Ref<ITask> second = factory->CreateTask(CObject(int64_t{-24}), project);
  for (const auto& child : {first, second}) table->Add(CObject(child), CObject(summary), InsertPosition(3));
  // The link holds the two task objects, whose own IDs are still provisional when it is made.
  Ref<ITaskDependency> link = factory->CreateTaskDependency(CObject(int64_t{-25}), CObject(first), CObject(second),
                                                            DependencyType(), CTimeSpan());
  project->get_Dependencies()->Add(CObject(link));
  // Whatever others refer to is queued first: the project, then the summary before its children,
  // and last the link, whose two ends are by then both queued.
  Queue.AddProject(project, ListChangedType::ItemAdded);
  for (const auto& task : {summary, first, second}) Queue.AddTask(task, ListChangedType::ItemAdded);
  Queue.AddDependency(link, ListChangedType::ItemAdded);
  SaveAndMerge();
  EXPECT_TRUE(Handler->Failures.empty());
  EXPECT_GT(ToWireID(project->get_ID()), 0);
  // Three tasks, as before the exchange: the answers were merged into the existing tasks and not
  // added beside them.
  ASSERT_EQ(project->get_Tasks()->Count(), 3);
  for (const auto& task : {summary, first, second}) EXPECT_GT(ToWireID(task->get_ID()), 0);
  // Compares addresses: the parent must still be the very summary object created above, not a copy
  // that arrived with the answer.
  EXPECT_EQ(second->GetParent().get(), summary.get());
  ASSERT_EQ(project->get_Dependencies()->Count(), 1);
  EXPECT_GT(ToWireID(link->get_ID()), 0);
  // Takes back the reference to Application that was set at the start, while both objects are
  // still alive.
  project->set_Application(nullptr);
}

TEST_F(UpdateExchange, AStaleChangeFailsAndTheRestOfTheAnswerApplies) {
  Factory* factory = Factory::Instance();
  Ref<IProject> project = factory->CreateProject(CObject(int64_t{seed::P2}));
  // Version 1 is the one the project change is based on. The service accepts it and the merge then
  // leaves version 2.
  Query<IVersionedObject>(project)->SetVersion(1);
  project->set_Description(CString(u"P2 renamed"));
  Application->get_Projects()->Add(CObject(project));
  Ref<ITask> stale = factory->CreateTask(CObject(int64_t{151}), project);
  // The task change is sent as based on version 6, which the service is expected to refuse.
  Query<IVersionedObject>(stale)->SetVersion(6);
  // The failing change is queued ahead of the good one, so the test would notice if a failure
  // stopped the entries after it.
  Queue.AddTask(stale, ListChangedType::ItemChanged);
  Queue.AddProject(project, ListChangedType::ItemChanged);
  SaveAndMerge();
  // Fatal on a mismatch, because the next line reads element 0.
  ASSERT_EQ(Handler->Failures.size(), 1u);
  EXPECT_EQ(Handler->Failures[0].first, "Task");
  EXPECT_EQ(VersionOf(project), 2);
  Ref<contract::UpdateableObjectArray> imports;
  // Reads the project back from the service, which shows that the new description was stored there
  // and not just kept locally.
  EXPECT_EQ(Client->Zelqo()->Project(seed::P2, imports)->get_Description(), CString(u"P2 renamed"));
}

// No service call takes place here: the list of updates is built by hand and given to the merge as
// if it had been pushed.
TEST_F(UpdateExchange, APushOlderThanTheLocalVersionChangesNothing) {
  Ref<IUnitOfMeasure> unit = Factory::Instance()->CreateUnitOfMeasure(CObject(int64_t{10}));
  unit->set_Description(CString(u"Local"));
  // The local version is 4, so the pushed version 3 is older and must leave the description alone.
  Query<IVersionedObject>(unit)->SetVersion(4);
  Application->get_UnitOfMeasures()->Add(CObject(unit));
  auto pushed = MakeRef<contract::UOM>();
  pushed->set_ID(10);
  pushed->set_Version(3);
  pushed->set_ContainsData(true);
  pushed->set_State(contract::UpdateState_Modified);
  pushed->set_Description(CString(u"Older"));
  Ref<IList> updates = MakeRef<CArrayList>();
  updates->Add(CObject(pushed));
  MergeServerUpdates(*Handler, updates);
  EXPECT_EQ(unit->get_Description(), CString(u"Local"));
  // The same struct goes through again with nothing but its version raised from 3 to 4, so the
  // version alone decides the different outcome.
  pushed->set_Version(4);
  MergeServerUpdates(*Handler, updates);
  EXPECT_EQ(unit->get_Description(), CString(u"Older"));  // an equal version applies
}

}  // namespace
}  // namespace zelqo
