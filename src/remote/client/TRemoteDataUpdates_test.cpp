// The service client's update operations against the real local service: what each queueing
// operation sends, the exchange and its failures (the queue kept, a lost answer resent and
// stored once), the merge of answers, a loaded project's imports and another session's pushes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/WireValues.h"
#include "remote/testing/LoadMasterData.h"
#include "remote/testing/MinimalUpdateHandler.h"
#include "remote/testing/RemoteClientFixture.h"

namespace zelqo {
namespace {

namespace seed = testing::seed;
using testing::ItemAs;
using testing::LoadMasterData;

constexpr int64_t SeedUnitId = 10;  // "Millimetre", version 1

// The object must offer IVersionedObject, because the queried reference is used at once without a
// null test.
int64_t VersionOf(const Ref<IInterface>& object) { return Query<IVersionedObject>(object)->GetVersion(); }

// Gives the application's own unit object, not a copy: a description set through it changes the
// loaded model, and a later merge shows up in a reference taken earlier.
Ref<IUnitOfMeasure> UnitOf(const Ref<IS95Application>& application, int64_t id) {
  return application->get_UnitOfMeasures()->FindByID(CObject(id));
}

// Builds a calendar that exists only locally. The calendar and its rules carry negative IDs, which
// the service replaces with positive ones when it stores them.
Ref<ICalendar> NewCalendarWithTwoRules(int64_t id) {
  Factory* factory = Factory::Instance();
  Ref<ICalendar> calendar = factory->CreateCalendar(CObject(id));
  calendar->set_Description(CString(u"Night shift"));
  for (int32_t day : {2, 3}) {
    // The rule IDs follow from the day: day 2 gives -102 and day 3 gives -103, so the two rules
    // never share an ID.
    Ref<ICalendarRule> rule = factory->CreateCalendarRule(CObject(int64_t{-100} - day));
    rule->set_Start(CDateTime::Create(1903, 1, day, CTimeSpan::Create(20, 0, 0)));
    rule->set_Stop(CDateTime::Create(1903, 1, day, CTimeSpan::Create(23, 0, 0)));
    calendar->get_Rules()->Add(rule);
  }
  return calendar;
}

// Returns the message of the exception that an exchange with an empty queue raises.
// ApplyLocalUpdates catches EROException itself and shows a box, so a communication failure does
// not end up here; it would come out as "no exception".
std::string NoUpdatesMessage(TRemoteData& remote) {
  try {
    remote.ApplyLocalUpdates();
  } catch (const CException& e) {
    return e.GetMessage().ToUtf8();
  }
  return "no exception";
}

// Remote is the client under test. Client is a second, logged-in connection used to look at what
// the service has stored without going through Remote's queue or its timeout.
class RemoteUpdates : public testing::RemoteClientFixture {
 protected:
  // The structs of the last "ApplyUpdates" the service received.
  Ref<contract::UpdateableObjectArray> LastSent() const {
    // Each matching call overwrites the one before, so the latest batch is left at the end of the
    // log. The result stays null when no "ApplyUpdates" was received, which is why callers assert
    // it first.
    Ref<contract::UpdateableObjectArray> sent;
    for (const auto& call : Service->ReceivedCalls())
      if (call.Operation == "ApplyUpdates")
        sent = Query<contract::UpdateableObjectArray>(std::get<Ref<TROComplexType>>(call.Ins.at(0)));
    return sent;
  }
  // Asks through Client so that the count can be read while Remote still has updates pending and a
  // shortened request timeout.
  int32_t StoredCalendars() {
    return Client->Zelqo()->Calendars()->get_Count();
  }
  void SetUp() override {
    RemoteClientFixture::SetUp();
    // Remote logs in without its event receiver running; the test that needs pushes switches the
    // receiver on itself. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(LoginWithoutEvents());
    ASSERT_TRUE(Client->LoginAsOwner());
  }
};

// --- Queueing ---

TEST_F(RemoteUpdates, EachQueueingOperationSendsItsStructInTheOrderQueued) {
  // One table drives the test: each row names the struct class and state expected on the wire and
  // holds the calls that queue it. Eleven queueing calls in nine rows must give nine structs, in
  // row order.
  Factory* factory = Factory::Instance();
  const CObject id(int64_t{-7});
  Ref<IProject> project = factory->CreateProject(id);
  Ref<ITask> task = factory->CreateTask(id, project);
  Ref<IResourceRequirement> requirement = factory->CreateS95ResourceRequirement(id, task->get_ID(), nullptr, nullptr);
  // This requirement has its own ID, -8. With -7 it would be the same queued requirement as the
  // one above, and the row for property updates would add no struct.
  Ref<IResourceRequirement> conditioned =
      factory->CreateS95ResourceRequirement(CObject(int64_t{-8}), task->get_ID(), nullptr, nullptr);
  const struct {
    const char* structClass;
    contract::UpdateState state;
    std::function<void()> queue;
  } operations[] = {
      {"Calendar", contract::UpdateState_Inserted,
       [&] { Remote->AddCalendarUpdate(factory->CreateCalendar(id), ListChangedType::ItemAdded); }},
      {"Project", contract::UpdateState_Modified,
       [&] { Remote->AddProjectUpdate(project, ListChangedType::ItemChanged); }},
      {"Task", contract::UpdateState_Modified, [&] { Remote->AddTaskUpdate(task, ListChangedType::ItemMoved); }},
      {"Dependency", contract::UpdateState_Deleted,
       [&] {
         Remote->AddDependencyUpdate(factory->CreateTaskDependency(id, task), ListChangedType::ItemDeleted);
       }},
      {"ResourceClass", contract::UpdateState_None,
       [&] { Remote->AddResourceClassUpdate(factory->CreateS95ResourceClass(id), ListChangedType::Reset); }},
      {"Resource", contract::UpdateState_Inserted,
       [&] { Remote->AddResourceUpdate(factory->CreateS95Resource(id), ListChangedType::ItemAdded); }},
      {"ResourceRequirement", contract::UpdateState_Inserted,
       [&] {
         // The later change must not turn the queued insert into a modification: the service does
         // not know the requirement yet, so one struct with the state Inserted has to go out.
         Remote->AddResourceRequirementUpdate(requirement, ListChangedType::ItemAdded);
         Remote->AddResourceRequirementUpdate(requirement, ListChangedType::ItemChanged);  // queued already
       }},
      {"ResourceRequirement", contract::UpdateState_Modified,
       [&] {
         // Property and kind play no part: the conditions travel inside the requirement.
         Remote->AddResourceRequirementPropertyUpdate(conditioned, nullptr, ListChangedType::ItemDeleted);
         // A second condition change of the same requirement finds its struct queued already, so
         // this row too sends one struct.
         Remote->AddResourceRequirementPropertyUpdate(conditioned, nullptr, ListChangedType::ItemAdded);
       }},
      {"UOM", contract::UpdateState_Modified,
       [&] { Remote->AddUnitOfMeasureUpdate(factory->CreateUnitOfMeasure(id), ListChangedType::ItemChanged); }},
  };
  EXPECT_FALSE(Remote->HasPendingUpdates());
  // The rows run from first to last, which makes the row index the expected position in the sent
  // batch.
  for (const auto& operation : operations) operation.queue();
  EXPECT_TRUE(Remote->HasPendingUpdates());
  Remote->ApplyLocalUpdates();  // the service refuses most of them; what was sent is the point
  // The check reads what the service received, not what the client holds, since the queue is
  // already empty by now.
  Ref<contract::UpdateableObjectArray> sent = LastSent();
  ASSERT_TRUE(sent);
  // Equal counts show that the two repeated queueing calls added nothing of their own.
  ASSERT_EQ(sent->get_Count(), static_cast<int32_t>(std::size(operations)));
  for (int32_t i = 0; i < sent->get_Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent->get_Items(i)->GetClass().Name(), operations[i].structClass);
    EXPECT_EQ(sent->get_Items(i)->get_State(), operations[i].state);
  }
  // Rows 6 and 7 both expect a "ResourceRequirement"; the ID shows that position 7 holds the one
  // queued through its conditions.
  EXPECT_EQ(sent->get_Items(7)->get_ID(), -8);
  // Structs the service refuses leave the queue as well: an answered exchange empties it, whatever
  // the answer says about the single structs.
  EXPECT_FALSE(Remote->HasPendingUpdates());
}

// --- Exchange ---

TEST_F(RemoteUpdates, ASecondExchangeWithNothingPendingRaisesAndSendsNothing) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  Ref<IUnitOfMeasure> unit = UnitOf(application, SeedUnitId);
  unit->set_Description(CString(u"mm"));
  Remote->AddUnitOfMeasureUpdate(unit, ListChangedType::ItemChanged);
  Ref<IList> answer = Remote->ApplyLocalUpdates();
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->Count(), 1);
  // The seed's unit has version 1, and one stored change raises it to 2.
  EXPECT_EQ(ItemAs<contract::UOM>(answer, 0)->get_Version(), 2);
  EXPECT_FALSE(Remote->HasPendingUpdates());
  EXPECT_EQ(NoUpdatesMessage(*Remote), "No updates pending");
  // Still one request after two exchanges: the second raised its exception before anything was
  // sent.
  EXPECT_EQ(Requests("ApplyUpdates"), 1u);
}

// Follows a new calendar from its temporary ID to its final one: queued as -3, answered with -3
// and a positive NewID, then renumbered in the local model by the merge.
TEST_F(RemoteUpdates, TheMergedAnswerGivesTheNewCalendarItsFinalIDsAndClearUpdatesFreesIt) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  Ref<ICalendar> calendar = NewCalendarWithTwoRules(-3);
  application->get_Calendars()->Add(CObject(calendar));
  Remote->AddCalendarUpdate(calendar, ListChangedType::ItemAdded);
  Ref<IList> answer = Remote->ApplyLocalUpdates();
  ASSERT_TRUE(answer);
  Ref<contract::Calendar> answered = ItemAs<contract::Calendar>(answer, 0);
  // The answer keeps the temporary ID beside the new one; the pair ties the stored calendar to the
  // local object that still has -3.
  EXPECT_EQ(answered->get_ID(), -3);
  EXPECT_EQ(answered->get_State(), contract::UpdateState_Inserted);
  EXPECT_GT(answered->get_NewID(), 0);

  Ref<testing::MinimalUpdateHandler> handler = MakeRef<testing::MinimalUpdateHandler>(application);
  Remote->MergeServerUpdates(handler, answer);
  // The local object itself takes the new ID, so references to it held elsewhere in the model stay
  // valid.
  EXPECT_EQ(ToWireID(calendar->get_ID()), answered->get_NewID());
  EXPECT_EQ(VersionOf(calendar), 1);
  // Still two rules: the merge renumbers -102 and -103 in place and does not add the answered
  // rules beside them.
  ASSERT_EQ(calendar->get_Rules()->Count(), 2);
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_GT(ToWireID(ItemAs<ICalendarRule>(calendar->get_Rules(), i)->get_ID()), 0);
  EXPECT_EQ(application->get_Calendars()->Count(), 3);  // the seed's two and this one
  EXPECT_TRUE(handler->Failures.empty());

  Remote->ClearUpdates();
  EXPECT_FALSE(Remote->HasPendingUpdates());
  EXPECT_EQ(NoUpdatesMessage(*Remote), "No updates pending");
  // The handler is checked before the updates are looked at, so a null one raises whatever the
  // list holds.
  EXPECT_THROW(Remote->MergeServerUpdates(nullptr, answer), ArgumentNullException);
  application->Clear();
}

// A failed exchange returns null and leaves the queue as it was, so the next call sends the same
// update without it being queued again.
TEST_F(RemoteUpdates, AFailedSendShowsTheErrorOnceKeepsTheQueueAndTheResendAppliesOnce) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  Ref<IUnitOfMeasure> unit = UnitOf(application, SeedUnitId);
  unit->set_Description(CString(u"mm"));
  Remote->AddUnitOfMeasureUpdate(unit, ListChangedType::ItemChanged);
  Service->FailNext(2, service::FailMode::Unavailable);  // the request and its one repeat
  EXPECT_FALSE(Remote->ApplyLocalUpdates());
  // Two sends failed, but the user sees one box for the whole operation.
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  const std::string prefix = "An error occured while communicating with the server:\r\n\r\n";
  EXPECT_TRUE(Prompt.Prompt->Boxes[0].Text.starts_with(prefix)) << Prompt.Prompt->Boxes[0].Text;
  // Some error text has to follow the fixed opening; the prefix alone would tell the user nothing.
  EXPECT_GT(Prompt.Prompt->Boxes[0].Text.size(), prefix.size());
  EXPECT_TRUE(Remote->HasPendingUpdates());

  Ref<IList> answer = Remote->ApplyLocalUpdates();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(ItemAs<contract::UOM>(answer, 0)->get_Failed());
  // Version 2, not 3: the two failed sends changed nothing at the service, and the resend was
  // applied once.
  EXPECT_EQ(ItemAs<contract::UOM>(answer, 0)->get_Version(), 2);
  EXPECT_FALSE(Remote->HasPendingUpdates());
  EXPECT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  // Loads a fresh application, because the local unit has read "mm" since the edit and would prove
  // nothing about the service. The returned reference keeps the unit usable after that application
  // is released.
  Ref<IUnitOfMeasure> stored = UnitOf(LoadMasterData(*Remote), SeedUnitId);
  EXPECT_EQ(stored->get_Description(), CString(u"mm"));
  EXPECT_EQ(VersionOf(stored), 2);
}

// Here the batch is stored but its answer never arrives, so the client must send it again without
// knowing that it was applied. The service has to recognise the repeat and answer as it would have
// the first time.
TEST_F(RemoteUpdates, ALostAnswerIsResentAnsweredWithTheSameIDsAndStoredOnce) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  Ref<IUnitOfMeasure> unit = UnitOf(application, SeedUnitId);
  unit->set_Description(CString(u"mm"));
  Remote->AddCalendarUpdate(NewCalendarWithTwoRules(-3), ListChangedType::ItemAdded);
  Remote->AddUnitOfMeasureUpdate(unit, ListChangedType::ItemChanged);
  // The client gives up after 200 ms while the service stalls for 3000 ms, so the timeout is
  // certain to come first.
  Remote->SuperHttpChanel.RequestTimeout = 200;
  // The service applies the batch, then answers after the client has given up.
  Service->FailNext(1, service::FailMode::Stall, std::chrono::milliseconds(3000));
  EXPECT_FALSE(Remote->ApplyLocalUpdates());
  EXPECT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_TRUE(Remote->HasPendingUpdates());
  // The seed's two calendars and the new one: the batch was applied although the client counts it
  // as failed and keeps it queued.
  EXPECT_EQ(StoredCalendars(), 3);

  // The resend needs a normal timeout again; with 200 ms a slow answer could be lost once more.
  Remote->SuperHttpChanel.RequestTimeout = 60000;
  Ref<IList> answer = Remote->ApplyLocalUpdates();
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->Count(), 2);
  Ref<contract::Calendar> calendar = ItemAs<contract::Calendar>(answer, 0);
  EXPECT_FALSE(calendar->get_Failed());
  // The repeat is still answered as an insert with a new ID. The client never saw the first answer
  // and needs both to renumber its calendar.
  EXPECT_EQ(calendar->get_State(), contract::UpdateState_Inserted);
  EXPECT_GT(calendar->get_NewID(), 0);
  Ref<contract::UOM> changed = ItemAs<contract::UOM>(answer, 1);
  EXPECT_FALSE(changed->get_Failed());
  // A second application of the change would have given version 3.
  EXPECT_EQ(changed->get_Version(), 2);

  Ref<IS95Application> stored = LoadMasterData(*Remote);
  EXPECT_EQ(stored->get_Calendars()->Count(), 3);
  Ref<ICalendar> storedCalendar = stored->get_Calendars()->Lookup(CObject(calendar->get_NewID()));
  ASSERT_TRUE(storedCalendar);
  // Two rules and not four, so the repeated insert did not store the rules again under the same
  // calendar.
  EXPECT_EQ(storedCalendar->get_Rules()->Count(), 2);
  EXPECT_EQ(VersionOf(UnitOf(stored, SeedUnitId)), 2);
  stored->Clear();
}

// --- Merge of imports and pushes ---

// The minimal handler that also notes how many tasks the loading project held when a merge began.
class ImportRecordingHandler : public testing::MinimalUpdateHandler {
 public:
  ImportRecordingHandler(Ref<IS95Application> application, Ref<IProject> project)
      : MinimalUpdateHandler(std::move(application)), Project_(std::move(project)) {}
  // The count is taken before the base class starts the merge. TasksAtBegin gains one entry for
  // each merge, so its size also tells how many merges took place.
  void BeginServerUpdates(Ref<IScheduleApplication>& application) override {
    TasksAtBegin.push_back(Project_->get_Tasks()->Count());
    MinimalUpdateHandler::BeginServerUpdates(application);
  }
  std::vector<int32_t> TasksAtBegin;

 private:
  Ref<IProject> Project_;
};

TEST_F(RemoteUpdates, LoadProjectMergesItsImportsBeforeReadingTheProjectsTasks) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  auto imported = MakeRef<contract::UOM>();
  imported->set_ID(SeedUnitId);
  // The import's version 5 is above the local 1, so the merge takes it; a lower one would lose
  // against the local unit.
  imported->set_Version(5);
  imported->set_State(contract::UpdateState_Modified);
  imported->set_ContainsData(true);
  imported->set_Imported(true);
  imported->set_Description(CString(u"Imported"));
  auto imports = MakeRef<contract::UpdateableObjectArray>();
  imports->Add(imported);
  // Attaches the import to the service's next answer for this project, which LoadProject receives
  // together with the project itself.
  Service->SetNextImports(seed::P1, imports);

  Ref<IProject> p1 = Factory::Instance()->CreateProject(CObject(seed::P1));
  p1->set_Application(application);
  Ref<ImportRecordingHandler> handler = MakeRef<ImportRecordingHandler>(application, p1);
  Remote->LoadProject(application, p1, handler);
  // The braces make a list of one element with the value 0, not an empty vector: one merge began,
  // and the project had no tasks yet.
  EXPECT_EQ(handler->TasksAtBegin, std::vector<int32_t>{0});
  EXPECT_EQ(UnitOf(application, SeedUnitId)->get_Description(), CString(u"Imported"));
  EXPECT_EQ(VersionOf(UnitOf(application, SeedUnitId)), 5);
  EXPECT_EQ(p1->get_Tasks()->Count(), 3);

  // Without imports nothing is merged.
  Ref<IProject> p2 = Factory::Instance()->CreateProject(CObject(seed::P2));
  p2->set_Application(application);
  Remote->LoadProject(application, p2, handler);
  // The same handler is passed again, so a merge for the second project would have added a second
  // entry.
  EXPECT_EQ(handler->TasksAtBegin.size(), 1u);
  p1->set_Application(nullptr);
  p2->set_Application(nullptr);
  application->Clear();
}

// Merges every pushed batch through the client, as the master data module does.
class MergingSink : public Implements<TBaseInterfacedObject, contract::IServerUpdateSink> {
 public:
  // The client is held by plain reference, so the sink has to be unregistered and let go before
  // that client is.
  MergingSink(TRemoteData& remote, Ref<IServerUpdateHandler> handler) : Remote_(remote), Handler_(std::move(handler)) {}
  void ServerUpdates(const Ref<contract::UpdateableObjectArray>& updates) override {
    // MergeServerUpdates takes a list, not the wire array, so the structs are handed over one by
    // one in their pushed order.
    Ref<IList> list = MakeRef<CArrayList>();
    for (int32_t i = 0; i < updates->get_Count(); ++i) list->Add(CObject(updates->get_Items(i)));
    Remote_.MergeServerUpdates(Handler_, list);
    // Counted after the merge returns, so a test that waits for this number finds the model
    // already updated.
    ++Merged;
  }
  void Hello(const std::string&) override {}
  int Merged = 0;

 private:
  TRemoteData& Remote_;
  Ref<IServerUpdateHandler> Handler_;
};

// The unit's local version is set by hand to stand above and then below the pushed one: 4 against
// 2 leaves the unit alone, 1 against 3 takes the push.
TEST_F(RemoteUpdates, APushFromAnotherSessionAppliesUnlessTheLocalVersionIsHigher) {
  Ref<IS95Application> application = LoadMasterData(*Remote);
  Ref<IUnitOfMeasure> local = UnitOf(application, SeedUnitId);
  Ref<MergingSink> sink = MakeRef<MergingSink>(*Remote, MakeRef<testing::MinimalUpdateHandler>(application));
  Remote->RegisterServerUpdateSink(sink);
  Remote->ServerUpdates.set_Active(true);

  Ref<TRemoteData> other = NewClient(Service->Url());
  ASSERT_TRUE(other->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false));
  // Login starts the receiver, and this client must not merge pushes on its own; its model
  // advances only through the answers it merges below.
  other->ServerUpdates.set_Active(false);
  Ref<IS95Application> otherApplication = LoadMasterData(*other);
  Ref<testing::MinimalUpdateHandler> otherHandler = MakeRef<testing::MinimalUpdateHandler>(otherApplication);
  auto saveFromOther = [&](const char16_t* description) {
    Ref<IUnitOfMeasure> unit = UnitOf(otherApplication, SeedUnitId);
    unit->set_Description(CString(description));
    other->AddUnitOfMeasureUpdate(unit, ListChangedType::ItemChanged);
    // Merging the answer raises this model's unit from version 1 to 2. Without it the second save
    // would still go out with version 1.
    other->MergeServerUpdates(otherHandler, other->ApplyLocalUpdates());
  };

  Query<IVersionedObject>(local)->SetVersion(4);
  // The save starts only when the service holds a poll of Remote, so there is a waiting request
  // through which the push can go out.
  Service->WaitForHeldPoll();
  saveFromOther(u"Pushed at 2");
  while (sink->Merged < 1) Dispatcher->WaitAndProcess();
  // The batch was merged, as the sink's count shows, and yet neither description nor version
  // changed: 4 is higher than the pushed 2.
  EXPECT_EQ(local->get_Description(), CString(u"Millimetre"));
  EXPECT_EQ(VersionOf(local), 4);

  Query<IVersionedObject>(local)->SetVersion(1);
  Service->WaitForHeldPoll();
  saveFromOther(u"Pushed at 3");
  while (sink->Merged < 2) Dispatcher->WaitAndProcess();
  EXPECT_EQ(local->get_Description(), CString(u"Pushed at 3"));
  // The unit takes the pushed version 3 along with the text, although its local version never was
  // 2.
  EXPECT_EQ(VersionOf(local), 3);

  Remote->UnregisterServerUpdateSink(sink);
  other->DataModuleDestroy();
  otherApplication->Clear();
  application->Clear();
}

}  // namespace
}  // namespace zelqo
