// The local service's "ApplyUpdates": final IDs for a batch that refers to its own new
// objects, the version check, deletion with what hangs on it, the answers' data, the pushes
// to the other sessions of the space, the repeat of a batch whose answer was lost and the
// reason logged for every refusal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "remote/channel/TROEventReceiver.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "remote/contract/ServerUpdateSink.h"

namespace zelqo::testing {
namespace {

using namespace contract;

// Callers pass a negative ID, the client's temporary one, which the service answers with a final
// NewID.
Ref<contract::Project> NewProject(int64_t id) {
  auto project = MakeRef<contract::Project>();
  project->set_ID(id);
  project->set_State(UpdateState_Inserted);
  project->set_Description(CString(u"New"));
  project->set_CalendarID(seed::ParentCalendarId);
  return project;
}

// A parentId of 0 makes a root task. The helper also serves for changes and deletions of stored
// tasks such as 151: Change() then overwrites the Inserted state and sets the version.
Ref<Task> NewTask(int64_t id, int64_t projectId, int64_t parentId, const char16_t* description) {
  auto task = MakeRef<Task>();
  task->set_ID(id);
  task->set_State(UpdateState_Inserted);
  task->set_ProjectID(projectId);
  task->set_ParentID(parentId);
  task->set_Description(CString(description));
  return task;
}

// The link stores its successor as TaskID: -2 before -3 becomes PredecessorID -2 and TaskID -3.
Ref<Dependency> NewDependency(int64_t id, int64_t projectId, int64_t predecessor, int64_t successor) {
  auto dependency = MakeRef<Dependency>();
  dependency->set_ID(id);
  dependency->set_State(UpdateState_Inserted);
  dependency->set_ProjectID(projectId);
  dependency->set_PredecessorID(predecessor);
  dependency->set_TaskID(successor);
  return dependency;
}

// Alters the object it is given and returns the same one, so a project just loaded can go straight
// into a batch with its other fields as they were read.
template <class T>
Ref<T> Change(Ref<T> object, UpdateState state, int64_t version) {
  object->set_State(state);
  object->set_Version(version);
  return object;
}

// Keeps the order given, which matters because the tests read answer item i as the reply to struct
// i.
Ref<UpdateableObjectArray> Batch(std::initializer_list<Ref<UpdateableObject>> structs) {
  auto batch = MakeRef<UpdateableObjectArray>();
  for (const auto& s : structs) batch->Add(s);
  return batch;
}

// A new project with two tasks, the second under the first, and a link between them.
Ref<UpdateableObjectArray> ProjectBatch() {
  // The IDs run from -1 to -4 in the order of the structs, which lets a test expect -1 - i at
  // index i. Each reference points to a struct earlier in the batch.
  return Batch({NewProject(-1), NewTask(-2, -1, 0, u"Frame"), NewTask(-3, -1, -2, u"Cut"),
                NewDependency(-4, -1, -2, -3)});
}

class ApplyUpdatesTest : public ServiceFixture {
 protected:
  // The base set-up runs first because the login needs its Client. A failed assertion here is
  // fatal, so googletest skips the test's body instead of running it without a session.
  void SetUp() override {
    ServiceFixture::SetUp();
    ASSERT_TRUE(Client->LoginAsOwner());
  }
  Ref<UpdateableObjectArray> Apply(const Ref<UpdateableObjectArray>& batch) {
    return Client->Zelqo()->ApplyUpdates(batch);
  }
  // The call demands the imports argument, whose content is dropped here. A deleted project loads
  // as none, which the deletion test relies on.
  Ref<contract::Project> Load(int64_t id) {
    Ref<UpdateableObjectArray> imports;
    return Client->Zelqo()->Project(id, imports);
  }
};

TEST_F(ApplyUpdatesTest, ABatchReferringToItsOwnNewObjectsIsStoredWithFinalIDs) {
  Ref<UpdateableObjectArray> answer = Apply(ProjectBatch());
  // Fatal, because the items are indexed below.
  ASSERT_EQ(answer->get_Count(), 4);
  const TROClass* classes[] = {&contract::Project::StaticClass(), &Task::StaticClass(), &Task::StaticClass(),
                               &Dependency::StaticClass()};
  for (int32_t i = 0; i < 4; ++i) {
    Ref<UpdateableObject> item = answer->get_Items(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(&item->GetClass(), classes[i]);
    // The temporary ID stays in the answer beside the final one, so a client can tell which of its
    // objects the item is about.
    EXPECT_EQ(item->get_ID(), -1 - i);
    EXPECT_GT(item->get_NewID(), 0);
    EXPECT_EQ(item->get_State(), UpdateState_Inserted);
    EXPECT_EQ(item->get_Version(), 1);
    EXPECT_FALSE(item->get_Failed());
    // These kinds answer without data; a calendar does carry data, because its rules receive IDs
    // too.
    EXPECT_FALSE(item->get_ContainsData());
  }
  const int64_t projectId = answer->get_Items(0)->get_NewID();
  const int64_t frameId = answer->get_Items(1)->get_NewID();
  const int64_t cutId = answer->get_Items(2)->get_NewID();
  auto* cut = static_cast<Task*>(answer->get_Items(2).get());
  // References inside the answer are translated as well: Cut went out with ParentID -2 and comes
  // back with the NewID of Frame.
  EXPECT_EQ(cut->get_ParentID(), frameId);
  EXPECT_EQ(cut->get_ProjectID(), projectId);
  auto* link = static_cast<Dependency*>(answer->get_Items(3).get());
  EXPECT_EQ(link->get_PredecessorID(), frameId);
  EXPECT_EQ(link->get_TaskID(), cutId);

  // Loaded again, so that the stored objects and not just the answer are shown to hold final IDs.
  Ref<contract::Project> stored = Load(projectId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_Version(), 1);
  ASSERT_EQ(stored->get_Tasks()->get_Count(), 2);
  EXPECT_EQ(stored->get_Tasks()->get_Items(0)->get_ID(), frameId);
  EXPECT_EQ(stored->get_Tasks()->get_Items(1)->get_ParentID(), frameId);
  ASSERT_EQ(stored->get_Dependencies()->get_Count(), 1);
  EXPECT_EQ(stored->get_Dependencies()->get_Items(0)->get_PredecessorID(), frameId);
}

TEST_F(ApplyUpdatesTest, AChangeMustCarryTheStoredVersion) {
  const struct {
    int64_t sentVersion;
    bool failed;
    int64_t answeredVersion;
  } cases[] = {{2, true, 2}, {3, false, 4}};
  // The rows build on each other. P1 is stored at version 3: sending 2 fails and is answered with
  // the 2 that was sent, and it must leave 3 in place for the second row, which is stored as 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentVersion);
    Ref<contract::Project> p1 = Load(seed::P1);
    // Takes the loaded tasks out of the request, leaving a change of the project itself.
    p1->set_Tasks(nullptr);
    p1->set_Description(CString(u"Renamed"));
    Ref<UpdateableObjectArray> answer = Apply(Batch({Change(p1, UpdateState_Modified, c.sentVersion)}));
    EXPECT_EQ(answer->get_Items(0)->get_Failed(), c.failed);
    EXPECT_EQ(answer->get_Items(0)->get_Version(), c.answeredVersion);
  }
  // One step above the seeded 3, so the refused change did not count.
  EXPECT_EQ(Load(seed::P1)->get_Version(), 4);
}

// The version rule holds for master data as for a project: a change resting on a version the
// service no longer holds (another client stored one since) comes back Failed and changes
// nothing; one resting on the stored version is stored. (The same client's change on the
// version it changed last is its resend.)
template <class Struct, class Array>
void ChangeOnStoredThenOlderVersion(ServiceClient& client, ServiceClient& other, const std::function<Ref<Array>()>& read,
                                    int64_t id) {
  // Asks the service anew at each call, so first and older are two objects resting on the same
  // version, and an edit of one does not show in the other.
  auto find = [&] {
    Ref<Array> items = read();
    for (int32_t i = 0; i < items->get_Count(); ++i)
      if (items->get_Items(i)->get_ID() == id) return items->get_Items(i);
    return Ref<Struct>();
  };
  Ref<Struct> first = find(), older = find();
  ASSERT_TRUE(first && older);
  first->set_Description(CString(u"First"));
  first->set_State(UpdateState_Modified);
  older->set_Description(CString(u"Older"));
  older->set_State(UpdateState_Modified);
  // With both copies at version n, this change raises the stored version to n + 1, and the next
  // one, still carrying n, is refused.
  EXPECT_FALSE(other.Zelqo()->ApplyUpdates(Batch({first}))->get_Items(0)->get_Failed());
  EXPECT_TRUE(client.Zelqo()->ApplyUpdates(Batch({older}))->get_Items(0)->get_Failed());
  Ref<Struct> stored = find();
  EXPECT_EQ(stored->get_Description().ToUtf8(), "First");
  // first still holds the version it was read with, so exactly one change was counted.
  EXPECT_EQ(stored->get_Version(), first->get_Version() + 1);
}

TEST_F(ApplyUpdatesTest, AChangeOfMasterDataMustCarryTheStoredVersionToo) {
  // A second session of the same owner, so both clients work in one space and a refusal cannot
  // come from the space rule.
  ServiceClient other(Service->Url());
  ASSERT_TRUE(other.LoginAsOwner());
  {
    SCOPED_TRACE("Calendar");
    // The types are spelled out because a lambda gives nothing to deduce the std::function
    // parameter from; once they are named, it converts.
    ChangeOnStoredThenOlderVersion<contract::Calendar, CalendarArray>(
        *Client, other, [this] { return Client->Zelqo()->Calendars(); }, 20);
  }
  {
    SCOPED_TRACE("ResourceClass");
    ChangeOnStoredThenOlderVersion<contract::ResourceClass, ResourceClassArray>(
        *Client, other, [this] { return Client->Zelqo()->ResourceClasses(); }, 30);
  }
  {
    SCOPED_TRACE("Resource");
    ChangeOnStoredThenOlderVersion<contract::Resource, ResourceArray>(
        *Client, other, [this] { return Client->Zelqo()->Resources(); }, 40);
  }
  {
    SCOPED_TRACE("UOM");
    ChangeOnStoredThenOlderVersion<contract::UOM, UOMArray>(*Client, other, [this] { return Client->Zelqo()->UnitOfMeasure(); },
                                                            10);
  }
}

TEST_F(ApplyUpdatesTest, AFailedStructLeavesTheOthersApplied) {
  // Item 0 fails on its parent and item 2 on its version, 7 sent against 0 stored. The good struct
  // between them shows that one failure neither stops the batch nor undoes the rest.
  Ref<UpdateableObjectArray> answer =
      Apply(Batch({NewTask(-2, seed::P2, -9, u"Orphan"), NewTask(-3, seed::P2, 0, u"Fine"),
                   Change(NewTask(151, seed::P2, 0, u"Stale"), UpdateState_Modified, 7)}));
  EXPECT_TRUE(answer->get_Items(0)->get_Failed());  // -9 is defined nowhere
  EXPECT_FALSE(answer->get_Items(1)->get_Failed());
  EXPECT_TRUE(answer->get_Items(2)->get_Failed());
  Ref<contract::Project> p2 = Load(seed::P2);
  // Paint from the seed and Fine; Orphan was not stored.
  ASSERT_EQ(p2->get_Tasks()->get_Count(), 2);
  // The new root sorts first (SortOrder 0); the stale change left Paint as it was.
  EXPECT_EQ(p2->get_Tasks()->get_Items(0)->get_Description(), CString(u"Fine"));
  EXPECT_EQ(p2->get_Tasks()->get_Items(1)->get_Description(), CString(u"Paint"));
}

TEST_F(ApplyUpdatesTest, ObjectsOutsideTheSessionsSpaceFail) {
  ServiceClient stranger(Service->Url());
  // Another user, whose session is in a different space from the owner's.
  ASSERT_TRUE(stranger.Login(u"carl@example.com", u"0123456789abcdef0123456789abcdef", true));
  // The change carries the stored version 0, so a stale version cannot be what fails it. The
  // second struct tries to add to the foreign project instead of changing it.
  Ref<UpdateableObjectArray> answer = stranger.Zelqo()->ApplyUpdates(
      Batch({Change(NewTask(151, seed::P2, 0, u"Mine"), UpdateState_Modified, 0), NewTask(-2, seed::P2, 0, u"In")}));
  EXPECT_TRUE(answer->get_Items(0)->get_Failed());
  EXPECT_TRUE(answer->get_Items(1)->get_Failed());
  // Read through the owner's client. A stored "In" would be a new root and sort before Paint, so
  // finding Paint first rules out both structs.
  EXPECT_EQ(Load(seed::P2)->get_Tasks()->get_Items(0)->get_Description(), CString(u"Paint"));
}

TEST_F(ApplyUpdatesTest, EveryRefusalIsLoggedWithKindIDAndReason) {
  // Switched on before the first batch, because the loop counts one kept refusal per row.
  Service->KeepRefusals(true);
  ServiceClient stranger(Service->Url());
  ASSERT_TRUE(stranger.Login(u"carl@example.com", u"0123456789abcdef0123456789abcdef", true));
  // An ID is enough here: the row using it adds state and version, and the expected reason
  // concerns only the space.
  auto calendar = MakeRef<contract::Calendar>();
  calendar->set_ID(seed::ParentCalendarId);
  auto user = MakeRef<User>();
  user->set_ID(-40);
  user->set_State(UpdateState_Inserted);
  // In each row the last struct is the one refused; a struct before it only sets up the conflict.
  // The rows share one service, so each uses temporary IDs of its own, from -40 to -45. An ID
  // reused between rows would be refused for its earlier use or taken for a resend, and the row
  // would log a different reason or none.
  const struct {
    const char* name;
    ServiceClient* sender;
    Ref<UpdateableObjectArray> batch;
    service::RefusedObject logged;
  } cases[] = {
      {"a kind the service does not store", Client.get(), Batch({user}),
       {"User", -40, "the service stores no objects of this kind"}},
      {"a temporary ID used again for another kind", Client.get(), Batch({NewProject(-41), NewTask(-41, -41, 0, u"T")}),
       {"Task", -41, "the temporary ID -41 already named a Project of this client"}},
      {"a temporary ID used again in another project", Client.get(),
       Batch({NewTask(-45, seed::P2, 0, u"A"), NewTask(-45, seed::P1, 0, u"B")}),
       {"Task", -45, "the temporary ID -45 already named a Task of project 150"}},
      {"a change under a temporary ID never inserted", Client.get(),
       Batch({Change(NewTask(-42, seed::P2, 0, u"T"), UpdateState_Modified, 1)}),
       {"Task", -42, "the temporary ID names no object this client inserted"}},
      {"a reference that no object defined", Client.get(), Batch({NewTask(-43, seed::P2, -9, u"Orphan")}),
       {"Task", -43, "its ParentID -9 names no object this client inserted"}},
      {"a project of another space", &stranger, Batch({NewTask(-44, seed::P2, 0, u"In")}),
       {"Task", -44, "its project 150 is not one of the session's space"}},
      {"an object of another space", &stranger, Batch({Change(calendar, UpdateState_Modified, 1)}),
       {"Calendar", seed::ParentCalendarId, "it belongs to another space"}},
      {"a change of nothing stored", Client.get(),
       Batch({Change(NewTask(987654, seed::P2, 0, u"T"), UpdateState_Modified, 1)}),
       {"Task", 987654, "no Task is stored under ID 987654"}},
      {"a deletion of nothing stored", Client.get(),
       Batch({Change(NewTask(987655, seed::P2, 0, u"T"), UpdateState_Deleted, 1)}),
       {"Task", 987655, "no Task is stored under ID 987655"}},
      {"a stale version", Client.get(), Batch({Change(NewTask(151, seed::P2, 0, u"Stale"), UpdateState_Modified, 7)}),
       {"Task", 151, "modified first by another user (stored version 0, sent version 7)"}},
      {"a stale deletion", Client.get(), Batch({Change(Load(seed::P2), UpdateState_Deleted, 5)}),
       {"Project", seed::P2, "modified first by another user (stored version 1, sent version 5)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Refusals pile up over the rows, so the count before the call separates this row's from the
    // earlier ones.
    const size_t before = Service->Refusals().size();
    Ref<UpdateableObjectArray> answer = c.sender->Zelqo()->ApplyUpdates(c.batch);
    EXPECT_TRUE(answer->get_Items(answer->get_Count() - 1)->get_Failed());
    const std::vector<service::RefusedObject> refusals = Service->Refusals();
    // Exactly one more: the struct that sets up the conflict must not be refused itself. Fatal,
    // because back() needs an entry.
    ASSERT_EQ(refusals.size(), before + 1);
    // Compares the whole line, for example "refused Task -43: its ParentID -9 names no object this
    // client inserted".
    EXPECT_EQ(refusals.back().Line(), "refused " + c.logged.Kind + " " + std::to_string(c.logged.Id) + ": " + c.logged.Reason);
  }
}

// The service remembers a client's temporary IDs beyond the batch that used them, together with
// the kind of object each one named.
TEST_F(ApplyUpdatesTest, ATemporaryIDOfAnotherKindIsRefusedAlsoInALaterBatch) {
  Ref<UpdateableObjectArray> first = Apply(Batch({NewProject(-1)}));
  ASSERT_FALSE(first->get_Items(0)->get_Failed());
  const int64_t projectId = first->get_Items(0)->get_NewID();
  // Taken for a resend of the project, the task would have answered with the project's ID.
  Ref<UpdateableObjectArray> second = Apply(Batch({NewTask(-1, projectId, 0, u"Same ID")}));
  EXPECT_TRUE(second->get_Items(0)->get_Failed());
  // A refused insert gets no final ID; NewID stays 0.
  EXPECT_EQ(second->get_Items(0)->get_NewID(), 0);
  EXPECT_EQ(Load(projectId)->get_Tasks()->get_Count(), 0);
  // The same kind under the same ID stays a resend.
  EXPECT_EQ(Apply(Batch({NewProject(-1)}))->get_Items(0)->get_NewID(), projectId);
}

TEST_F(ApplyUpdatesTest, ATemporaryIDOfATaskOfAnotherProjectIsNoResend) {
  // From here on -5 names a task of P2 for this client.
  Ref<UpdateableObjectArray> first = Apply(Batch({NewTask(-5, seed::P2, 0, u"Paint walls")}));
  ASSERT_FALSE(first->get_Items(0)->get_Failed());
  // Another project's new task under the same temporary ID would have overwritten it.
  Ref<UpdateableObjectArray> second = Apply(Batch({NewTask(-5, seed::P1, 0, u"Task 4")}));
  EXPECT_TRUE(second->get_Items(0)->get_Failed());
  Ref<contract::Project> p2 = Load(seed::P2);
  // P2 also holds the seeded Paint, so the task is searched for by its description and not
  // expected at a position.
  bool kept = false;
  for (int32_t i = 0; i < p2->get_Tasks()->get_Count(); ++i)
    kept |= p2->get_Tasks()->get_Items(i)->get_Description() == CString(u"Paint walls");
  EXPECT_TRUE(kept);
}

TEST_F(ApplyUpdatesTest, ACalendarAnswerCarriesTheFinalIDsOfItsRules) {
  auto calendar = MakeRef<contract::Calendar>();
  calendar->set_ID(-3);
  calendar->set_State(UpdateState_Inserted);
  calendar->set_ParentID(seed::ParentCalendarId);
  // One rule has a temporary ID and the next has none set; both must come back with a final ID.
  calendar->get_Rules()->Add()->set_ID(-5);
  calendar->get_Rules()->Add();
  Ref<UpdateableObjectArray> answer = Apply(Batch({calendar}));
  auto* answered = static_cast<contract::Calendar*>(answer->get_Items(0).get());
  EXPECT_TRUE(answered->get_ContainsData());
  // The calendar still shows its temporary ID, whereas its rules carry the final ones in their ID
  // field: the -5 is replaced by a positive number.
  EXPECT_EQ(answered->get_ID(), -3);
  ASSERT_EQ(answered->get_Rules()->get_Count(), 2);
  EXPECT_GT(answered->get_Rules()->get_Items(0)->get_ID(), 0);
  EXPECT_GT(answered->get_Rules()->get_Items(1)->get_ID(), 0);
  // Two rules given the same ID would pass the checks above.
  EXPECT_NE(answered->get_Rules()->get_Items(0)->get_ID(), answered->get_Rules()->get_Items(1)->get_ID());
  // The count includes the calendar just inserted.
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 3);
}

TEST_F(ApplyUpdatesTest, DeletingAProjectOrATaskRemovesWhatHangsOnIt) {
  // P1: Frame (110) holds Cut (111) and Weld (112), linked 111 -> 112, a requirement on 112.
  Apply(Batch({Change(NewTask(110, seed::P1, 0, u"Frame"), UpdateState_Deleted, 0)}));
  Ref<contract::Project> p1 = Load(seed::P1);
  EXPECT_EQ(p1->get_Tasks()->get_Count(), 0);
  EXPECT_EQ(p1->get_Dependencies()->get_Count(), 0);
  EXPECT_EQ(p1->get_ResourceRequirements()->get_Count(), 0);

  // The loaded copy is sent back as the deletion, with version 1 to match the stored one; a
  // deletion is held to the version rule too.
  Ref<UpdateableObjectArray> answer = Apply(Batch({Change(Load(seed::P2), UpdateState_Deleted, 1)}));
  EXPECT_FALSE(answer->get_Items(0)->get_Failed());
  EXPECT_FALSE(Load(seed::P2));
  // Its task went with it.
  answer = Apply(Batch({Change(NewTask(151, seed::P2, 0, u"Paint"), UpdateState_Modified, 0)}));
  EXPECT_TRUE(answer->get_Items(0)->get_Failed());
}

// Another session of the owner with a receiver that records what each push carried.
class Listener {
 public:
  explicit Listener(const std::string& url) : Client(url) {}
  // Called once Client has logged in. Activation comes last, when the receiver has its channel,
  // dispatcher and sink.
  void Start() {
    Receiver.ServiceName = ZelqoServiceName;
    Receiver.Message = &Client.message;
    Receiver.Channel = &Client.channel;
    Receiver.Dispatcher = Dispatcher;
    Receiver.RegisterEventHandlers(ServerUpdateSinkName, Ref<IInterface>(Sink));
    Receiver.set_Active(true);
  }
  // Stops the receiver while the client and the sink it uses still exist.
  ~Listener() { Receiver.set_Active(false); }
  // Everything pushed before the marker the test sends after its batch.
  std::vector<std::string> ReceivedUntilHello() {
    while (Sink->Hellos.empty()) Dispatcher->WaitAndProcess();
    // Because the marker follows the batch, an empty list means that nothing was pushed, not that
    // the test looked too early.
    return Sink->Received;
  }

  class RecordingSink : public Implements<TBaseInterfacedObject, IServerUpdateSink> {
   public:
    void ServerUpdates(const Ref<UpdateableObjectArray>& updates) override {
      for (int32_t i = 0; i < updates->get_Count(); ++i) {
        Ref<UpdateableObject> item = updates->get_Items(i);
        // Builds one line per struct from class, state number, data flag and version, such as
        // "Task 1 data v1". An ID that is not positive adds " negative", so a temporary ID leaking
        // into a push breaks the comparison.
        Received.push_back(item->GetClass().Name() + " " + std::to_string(item->get_State()) +
                           (item->get_ContainsData() ? " data v" : " v") + std::to_string(item->get_Version()) +
                           (item->get_ID() > 0 ? "" : " negative"));
      }
    }
    void Hello(const std::string& id) override { Hellos.push_back(id); }
    std::vector<std::string> Received, Hellos;
  };

  // Receiver holds pointers into Client. Members are destroyed in reverse order, so Receiver,
  // declared last, goes first.
  ServiceClient Client;
  Ref<TManualDispatcher> Dispatcher = MakeRef<TManualDispatcher>();
  Ref<RecordingSink> Sink = MakeRef<RecordingSink>();
  TROEventReceiver Receiver;
};

TEST_F(ApplyUpdatesTest, OtherSessionsOfTheSpaceReceiveWhatWasApplied) {
  Listener withProject(Service->Url()), withoutProject(Service->Url()), sender(Service->Url());
  Ref<User> owner = withProject.Client.LoginAsOwner();
  ASSERT_TRUE(withoutProject.Client.LoginAsOwner());
  ASSERT_TRUE(sender.Client.LoginAsOwner());
  Ref<UpdateableObjectArray> imports;
  // Loading P2 is the one difference between this session and withoutProject, and it decides
  // whether the pushes of the project's tasks arrive.
  withProject.Client.Zelqo()->Project(seed::P2, imports);
  for (Listener* l : {&withProject, &withoutProject, &sender}) {
    l->Start();
    // Waits for a held poll after each start, so the listeners are polling before the batch is
    // sent.
    Service->WaitForHeldPoll();
  }
  // The version sent, 1, is the stored one, so the change is accepted and pushed as version 2.
  sender.Client.Zelqo()->ApplyUpdates(
      Batch({Change(Load(seed::P2), UpdateState_Modified, 1), NewTask(-2, seed::P2, 0, u"Sand")}));
  // All three listeners are logged in as the owner, so one marker addressed to that user ends the
  // wait of each.
  Service->InjectHello(owner->get_ID(), "after the batch");
  // The new task went out as -2 and arrives without " negative", so the push carries its final ID.
  EXPECT_EQ(withProject.ReceivedUntilHello(), (std::vector<std::string>{"Project 1 data v2", "Task 1 data v1"}));
  EXPECT_EQ(withoutProject.ReceivedUntilHello(), (std::vector<std::string>{"Project 1 data v2"}));
  // The sender has the result in its answer and gets no push of its own batch.
  EXPECT_TRUE(sender.ReceivedUntilHello().empty());
}

TEST_F(ApplyUpdatesTest, ARepeatedBatchIsAnsweredAsTheFirstTimeAndStoredOnce) {
  // The same structs go out twice, still under their temporary IDs, as a client would send them
  // after losing the answer.
  Ref<UpdateableObjectArray> batch = ProjectBatch();
  Ref<UpdateableObjectArray> first = Apply(batch);
  Ref<UpdateableObjectArray> again = Apply(batch);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(again->get_Items(i)->get_Failed());
    EXPECT_EQ(again->get_Items(i)->get_NewID(), first->get_Items(i)->get_NewID());
    // Still 1: the repeat is not counted as a change.
    EXPECT_EQ(again->get_Items(i)->get_Version(), 1);
  }
  const int64_t projectId = first->get_Items(0)->get_NewID();
  Ref<contract::Project> stored = Load(projectId);
  // Two tasks and one link; storing the batch twice would have doubled them.
  EXPECT_EQ(stored->get_Tasks()->get_Count(), 2);
  EXPECT_EQ(stored->get_Dependencies()->get_Count(), 1);
  // A second copy of the project would make five.
  EXPECT_EQ(Client->Zelqo()->Projects()->get_Count(), 4);

  // A change resent with the version it was first sent with: identical gives the first
  // answer; a newer edit lands on top of it.
  Ref<Task> frame = Change(NewTask(first->get_Items(1)->get_NewID(), projectId, 0, u"Frame 2"), UpdateState_Modified, 1);
  // The first sending raises version 1 to 2. The second, identical and still carrying 1, is
  // answered with 2 again and not refused as stale.
  EXPECT_EQ(Apply(Batch({frame}))->get_Items(0)->get_Version(), 2);
  EXPECT_EQ(Apply(Batch({frame}))->get_Items(0)->get_Version(), 2);
  // frame still carries version 1 while 2 is stored. It is accepted because this same client made
  // version 2 from version 1, and the differing description makes it a new change, stored as 3.
  frame->set_Description(CString(u"Frame 3"));
  Ref<UpdateableObjectArray> newer = Apply(Batch({frame}));
  EXPECT_FALSE(newer->get_Items(0)->get_Failed());
  EXPECT_EQ(newer->get_Items(0)->get_Version(), 3);
  EXPECT_EQ(Load(projectId)->get_Tasks()->get_Items(0)->get_Description(), CString(u"Frame 3"));
  // Another client's copy of version 1 is stale.
  ServiceClient other(Service->Url());
  ASSERT_TRUE(other.LoginAsOwner());
  // The struct is the one just accepted; only the sender differs, so the tolerance for an older
  // version belongs to the client that made the change.
  EXPECT_TRUE(other.Zelqo()->ApplyUpdates(Batch({frame}))->get_Items(0)->get_Failed());
}

}  // namespace
}  // namespace zelqo::testing
