// The service client against the real local service, started in-process on a free port
// with its test seed: address, retry, login and its boxes, events, the loads, spaces, users
// and shares, shutdown and proxy.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "framework/collections/CArrayList.h"
#include "framework/system/CException.h"
#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "remote/client/TRemoteData.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/testing/RecordingProjectModules.h"
#include "remote/testing/RemoteClientFixture.h"

namespace zelqo {
namespace {

namespace seed = testing::seed;

// Records the events the receiver hands it.
class RecordingSink : public Implements<TBaseInterfacedObject, contract::IServerUpdateSink> {
 public:
  // A null batch is noted as -1, which keeps it apart from an empty one, noted as 0.
  void ServerUpdates(const Ref<contract::UpdateableObjectArray>& updates) override {
    Batches.push_back(updates ? updates->get_Count() : -1);
  }
  void Hello(const std::string& sessionID) override { Hellos.push_back(sessionID); }

  std::vector<int32_t> Batches;
  std::vector<std::string> Hellos;
};

class RemoteClient : public testing::RemoteClientFixture {
 protected:
  // Gives an address on which nothing listens any more. It is read while the service still runs,
  // since the port is a free one picked at its start.
  std::string StoppedServiceUrl() {
    const std::string url = Service->Url();
    Service->Stop();
    return url;
  }
};

using testing::ItemAs;

// --- Retry ---

TEST_F(RemoteClient, ARequestThatCouldNotReachTheServiceIsSentOnceMore) {
  // One failure is covered by the single repeat and the caller notices nothing. Two failures use
  // up the request and its repeat, and the exception reaches the caller.
  ASSERT_TRUE(LoginWithoutEvents());
  Service->FailNext(1, service::FailMode::Unavailable);
  EXPECT_GT(Remote->GetSpaces()->Count(), 0);
  Service->FailNext(2, service::FailMode::Unavailable);
  EXPECT_THROW(Remote->GetSpaces(), EROException);
}

// The repeat belongs to one request. The first call spends both failures and raises; the next call
// meets one failure and must have a repeat of its own, or it would raise too.
TEST_F(RemoteClient, AFailureOfOneRequestDoesNotUseUpTheNextOnesRetry) {
  ASSERT_TRUE(LoginWithoutEvents());
  Service->FailNext(2, service::FailMode::Unavailable);
  EXPECT_THROW(Remote->GetSpaces(), EROException);
  Service->FailNext(1, service::FailMode::Unavailable);
  EXPECT_GT(Remote->GetSpaces()->Count(), 0);
}

// An unreadable answer proves that the service got the request and may have acted on it. Sending
// it again could do the work twice, so the client raises after one request.
TEST_F(RemoteClient, AnAnswerThatMayHaveBeenProcessedIsNeverRepeated) {
  ASSERT_TRUE(LoginWithoutEvents());
  testing::RecordingProjectModulesScope modules;
  Service->FailNext(1, service::FailMode::Garbage);
  // The null application is never used: the request is made while the arguments for adding the
  // modules are evaluated, and it raises before that step.
  EXPECT_THROW(Remote->LoadProjects(nullptr, MakeRef<CArrayList>()), EROException);
  EXPECT_EQ(Requests("Projects"), 1u);
}

TEST_F(RemoteClient, APlainHttpAddressOfAnotherHostIsRefusedBeforeAnythingIsSent) {
  Ref<TRemoteData> remote = NewClient("http://service.example.com/handler.ashx/bin");
  // Login reports the refusal as false with one box and raises nothing; the box names the address,
  // so the user can see which setting to change.
  EXPECT_FALSE(remote->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_NE(Prompt.Prompt->Boxes[0].Text.find("http://service.example.com/handler.ashx/bin"), std::string::npos);
  // This client is a local one beside the fixture's Remote, so the test shuts it down itself.
  remote->DataModuleDestroy();
}

// --- Login ---

TEST_F(RemoteClient, AClosedPortGivesOneConnectFailureBoxAndNoUser) {
  // Replaces the fixture's client with one that points at the closed port; the login then fails at
  // connecting, before any credentials are judged.
  Remote = NewClient(StoppedServiceUrl());
  EXPECT_FALSE(Remote->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  const auto& box = Prompt.Prompt->Boxes[0];
  EXPECT_EQ(box.Caption, "Failed to connect");
  EXPECT_EQ(box.Buttons, PromptButtons::YesNoCancel);
  EXPECT_TRUE(box.Text.starts_with("Failed to connect to the server: ")) << box.Text;
  EXPECT_TRUE(box.Text.ends_with("\r\n\r\nAre you using a proxy?")) << box.Text;
  // The text must be longer than its fixed beginning and end put together, so a reason for the
  // failure has to stand between them.
  EXPECT_GT(box.Text.size(), std::string("Failed to connect to the server: \r\n\r\nAre you using a proxy?").size());
  EXPECT_FALSE(Remote->GetUser());
  // The prompt's preset answer is not Yes, so the question alone must not open the setup.
  EXPECT_EQ(Prompt.Prompt->SetupCount, 0);
}

// The count is read directly after Login, with no events processed in between, so the setup was
// opened within the call. Login still returns false: it does not try again with the new settings.
TEST_F(RemoteClient, AnsweringYesOpensTheSetupBeforeLoginReturns) {
  Remote = NewClient(StoppedServiceUrl());
  Prompt.Prompt->Answer = PromptResult::Yes;
  EXPECT_FALSE(Remote->Login(CString(seed::OwnerEmail), CString(seed::OwnerDigest), false));
  EXPECT_EQ(Prompt.Prompt->SetupCount, 1);
}

// Refused credentials are a regular answer and not a communication failure, so the result is false
// and no box speaks of the server.
TEST_F(RemoteClient, AWrongDigestGivesFalseWithoutABox) {
  EXPECT_FALSE(Remote->Login(CString(seed::OwnerEmail), CString(u"00000000000000000000000000000000"), false));
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
  EXPECT_FALSE(Remote->GetUser());
}

TEST_F(RemoteClient, ACallTheServiceRefusesForALostSessionLogsInAgainAndGoesThrough) {
  // The clock is installed before the login, so the session's age is measured on it and can be
  // moved forward without waiting.
  FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
  ScopedClock installed(clock);
  ASSERT_TRUE(LoginWithoutEvents());
  // The service forgets a session unused for twelve hours, as it forgets all at a restart.
  clock.Utc = clock.Utc + CTimeSpan::Create(12, 1, 0);
  EXPECT_GT(Remote->GetSpaces()->Count(), 0);
  // One login by the test and one by the client after the refusal. GetSpaces was then made again,
  // and its caller saw neither an exception nor a box.
  EXPECT_EQ(Requests("Login"), 2u);
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
}

// With no earlier login there is nothing to log in again with, so the service's refusal goes
// straight to the caller after a single request.
TEST_F(RemoteClient, WithoutALoginARefusedCallIsNotMadeAgain) {
  EXPECT_THROW(Remote->GetSpaces(), contract::ZelqoServiceException);
  EXPECT_EQ(Requests("Login"), 0u);
  EXPECT_EQ(Requests("Spaces"), 1u);
}

TEST_F(RemoteClient, TheTestAccountLogsInAndAPushReachesTheRegisteredSink) {
  ASSERT_TRUE(LoginAsOwner());
  Ref<IUser> user = Remote->GetUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->get_ID().ToInt64(), seed::OwnerId);
  EXPECT_EQ(user->get_FirstName().ToUtf8(), "Ann");
  EXPECT_EQ(user->get_LastName().ToUtf8(), "Lee");
  EXPECT_EQ(user->get_Email().ToUtf8(), "ann@example.com");
  // A successful login also starts the event receiver; no separate call is needed before pushes
  // can arrive.
  EXPECT_TRUE(Remote->ServerUpdates.get_Active());

  Ref<RecordingSink> sink = MakeRef<RecordingSink>();
  Remote->RegisterServerUpdateSink(sink);
  // The injected greeting needs a poll to answer, so the test first waits until the service holds
  // one.
  Service->WaitForHeldPoll();
  Service->InjectHello(seed::OwnerId, "session-1");
  while (sink->Hellos.empty()) Dispatcher->WaitAndProcess();
  EXPECT_EQ(sink->Hellos, std::vector<std::string>{"session-1"});
  Remote->UnregisterServerUpdateSink(sink);
}

// Polls the service holds for a second only: the client's next poll comes soon.
class RemoteClientShortPolls : public RemoteClient {
 protected:
  // The refusal can reach the client only with its next poll, so a short hold keeps the test from
  // waiting for a long one to run out.
  void Configure(service::ServiceOptions& options) override { options.PollHoldSeconds = 1; }

  // Runs the pushed work until done holds; false when it does not within a minute.
  bool ProcessUntil(const std::function<bool()>& done) {
    // The deadline uses the steady clock because the tests that call this install a fixed clock,
    // which would never reach it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The condition is tested before the deadline and before any work, so one that already holds
    // returns true at once, and one met by the last piece of work still counts.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Runs one piece of work at a time and waits 100 ms at most, so the condition and the
      // deadline are looked at again even when nothing arrives.
      Dispatcher->WaitAndProcessOneFor(std::chrono::milliseconds(100));
    }
    return true;
  }
};

// A client that makes no call of its own got nothing pushed any more once the service had
// forgotten its session (a restart): its polls were refused, silently, for good.
TEST_F(RemoteClientShortPolls, APollRefusedForALostSessionLogsInAgainAndThePushesComeAgain) {
  FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
  ScopedClock installed(clock);
  ASSERT_TRUE(LoginAsOwner());
  Ref<RecordingSink> sink = MakeRef<RecordingSink>();
  Remote->RegisterServerUpdateSink(sink);
  Service->WaitForHeldPoll();
  // Twelve hours and one minute is just past the time a session may stay unused. The poll held now
  // ends within a second, and the one after it is refused.
  clock.Utc = clock.Utc + CTimeSpan::Create(12, 1, 0);
  // The test makes no call of its own here, so the second login can come only from the refused
  // poll.
  ASSERT_TRUE(ProcessUntil([&] { return Requests("Login") == 2; }));
  // Waits for a poll of the new session; a greeting injected earlier would have no poll to go out
  // with.
  Service->WaitForHeldPoll();
  Service->InjectHello(seed::OwnerId, "back");
  EXPECT_TRUE(ProcessUntil([&] { return !sink->Hellos.empty(); }));
  EXPECT_EQ(sink->Hellos, std::vector<std::string>{"back"});
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
  Remote->UnregisterServerUpdateSink(sink);
}

TEST_F(RemoteClient, PushedEventsWaitWhileTheApplicationHoldsThem) {
  ASSERT_TRUE(LoginAsOwner());
  Ref<RecordingSink> sink = MakeRef<RecordingSink>();
  Remote->RegisterServerUpdateSink(sink);
  Service->WaitForHeldPoll();
  // The application reaches the hold through an interface of the client itself, and each BeginHold
  // needs its EndHold.
  Ref<IServerEventHold> hold = Query<IServerEventHold>(Remote);
  ASSERT_TRUE(hold);
  hold->BeginHold();
  // GetSpaces begins and ends a hold of its own. Holds therefore have to nest: the inner end must
  // not let the events through while the outer one is open.
  EXPECT_GT(Remote->GetSpaces()->Count(), 0);  // an operation inside the hold leaves it held
  Service->InjectHello(seed::OwnerId, "held");
  Dispatcher->WaitAndProcess();  // the event arrived but is held back
  EXPECT_TRUE(sink->Hellos.empty());
  hold->EndHold();
  // Ending the hold does not lose the event; it is delivered with the next processing of pending
  // work, and once only.
  Dispatcher->ProcessPending();
  EXPECT_EQ(sink->Hellos, std::vector<std::string>{"held"});
  Remote->UnregisterServerUpdateSink(sink);
}

// Notes for each piece of work it is asked to run aside whether the receiver holds the
// pushed events back, and runs it at once.
class AsideRecording : public TManualDispatcher {
 public:
  // Receiver must be set before the client makes its first call, since it is read here without a
  // null test. Running the work at once keeps the test on a single thread.
  void RunAside(const std::function<void()>& work) override {
    Held.push_back(Receiver->Holding());
    work();
  }
  TROEventReceiver* Receiver = nullptr;
  std::vector<bool> Held;
};

// A call's answer is awaited aside, where the windows go on repainting, and only while the
// pushed events are held back: no push merges into a half-done call.
TEST_F(RemoteClient, ACallAwaitsItsAnswerAsideWhileThePushesAreHeld) {
  // The dispatcher is exchanged before the client is created, so the new client works with the
  // recording one. Its receiver can be filled in only afterwards, and has to be before the login.
  Ref<AsideRecording> dispatcher = MakeRef<AsideRecording>();
  Dispatcher = dispatcher;
  Remote = NewClient(Service->Url());
  dispatcher->Receiver = &Remote->ServerUpdates;
  ASSERT_TRUE(LoginWithoutEvents());
  // The login already ran work aside, so the entries so far are counted and GetSpaces is measured
  // by the difference: exactly one more.
  const size_t before = dispatcher->Held.size();
  EXPECT_GT(Remote->GetSpaces()->Count(), 0);
  ASSERT_EQ(dispatcher->Held.size(), before + 1);
  // This covers the entries of the login too, so its calls must hold the events back as well.
  for (bool held : dispatcher->Held) EXPECT_TRUE(held);
}

// The user of the first login must not survive a refused second one, or the client would go on
// showing somebody who is no longer logged in.
TEST_F(RemoteClient, AFailedLoginAfterASuccessfulOneLeavesNoUser) {
  ASSERT_TRUE(LoginAsOwner());
  EXPECT_FALSE(Remote->Login(CString(seed::OwnerEmail), CString(u"00000000000000000000000000000000"), false));
  EXPECT_FALSE(Remote->GetUser());
}

TEST_F(RemoteClient, ForgotPasswordAgainstAStoppedServiceShowsTheServerErrorOnce) {
  Remote = NewClient(StoppedServiceUrl());
  EXPECT_FALSE(Remote->ForgotPassword(CString(seed::OwnerEmail)));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  const std::string prefix = "An error occured while communicating with the server:\r\n\r\n";
  EXPECT_TRUE(Prompt.Prompt->Boxes[0].Text.starts_with(prefix)) << Prompt.Prompt->Boxes[0].Text;
  EXPECT_GT(Prompt.Prompt->Boxes[0].Text.size(), prefix.size());
  // A server error is a plain message; only the failure to connect at login asks a question, the
  // one about the proxy.
  EXPECT_FALSE(Prompt.Prompt->Boxes[0].Question);
}

// No login comes first: the greeting works without a session.
TEST_F(RemoteClient, HelloShowsTheServicesTextInOneBox) {
  Remote->Hello();
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_FALSE(Prompt.Prompt->Boxes[0].Text.empty());
  EXPECT_FALSE(Prompt.Prompt->Boxes[0].Question);
}

// --- Spaces, users and shares ---

TEST_F(RemoteClient, SpacesUsersAndSharesComeInTheAnswersOrder) {
  ASSERT_TRUE(LoginAsOwner());
  Ref<IList> spaces = Remote->GetSpaces();
  ASSERT_GE(spaces->Count(), 1);
  Ref<ISpace> demo = ItemAs<ISpace>(spaces, 0);
  EXPECT_EQ(demo->get_ID(), seed::DemoSpaceId);
  EXPECT_EQ(demo->get_Name().ToUtf8(), "Demo");
  EXPECT_TRUE(demo->get_IsOwner());
  EXPECT_EQ(demo->get_CreatedWhen().Ticks(), CDateTime::Create(2026, 1, 5, 9, 0, 0, 0).Ticks());
  Ref<IList> users = Remote->GetUsers();
  EXPECT_GE(users->Count(), 2);
  Ref<IList> shares = Remote->GetShares(ObjectType(0), seed::DemoSpaceId);
  EXPECT_GE(shares->Count(), 1);
  // A share is of use only with the party it is granted to, so each one must come out of the
  // mapping with that reference filled.
  for (int32_t i = 0; i < shares->Count(); ++i) EXPECT_TRUE(ItemAs<IShare>(shares, i)->get_AccessibleBy());
}

TEST_F(RemoteClient, InviteNewUserGivesTheInvitedUser) {
  ASSERT_TRUE(LoginAsOwner());
  Ref<IUser> invited =
      Remote->InviteNewUser(CString(u"cleo@example.com"), ObjectType(0), seed::DemoSpaceId, AccessRight(1));
  ASSERT_TRUE(invited);
  EXPECT_EQ(invited->get_Email().ToUtf8(), "cleo@example.com");
}

// Unlike RevokeShare, this operation has no handler of its own: the exception goes to the caller,
// and the client shows no box that the caller would then double.
TEST_F(RemoteClient, InviteExistingUserPassesAFailureToTheCaller) {
  ASSERT_TRUE(LoginAsOwner());
  Service->Stop();
  EXPECT_THROW(Remote->InviteExistingUser(2, ObjectType(5), seed::P1, AccessRight(0)), EROException);
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
}

TEST_F(RemoteClient, RevokeShareByANonOwnerShowsTheServerErrorOnceAndDoesNotRaise) {
  // Logs in as the seed's other user, who does not own the space, so the service itself refuses
  // the revocation.
  ASSERT_TRUE(Remote->Login(CString(seed::MemberEmail), CString(seed::MemberDigest), false));
  // The refusal is turned into one box and the result false, so a caller needs no exception
  // handling here.
  EXPECT_FALSE(Remote->RevokeShare(ObjectType(0), seed::OwnerId, seed::DemoSpaceId));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_TRUE(Prompt.Prompt->Boxes[0].Text.starts_with("An error occured while communicating with the server:\r\n\r\n"));
}

// --- Loads ---

TEST_F(RemoteClient, MasterDataAndProjectOneLoadIntoTheModel) {
  ASSERT_TRUE(LoginAsOwner());
  // The master data is loaded into the application before the project, because the project's
  // requirement is checked below for its links to resource class 30 and property class 301.
  Ref<IS95Application> application = Factory::Instance()->CreateS95Application();
  Remote->LoadUnitsOfMeasure(application, application->get_UnitOfMeasures());
  Remote->LoadCalendars(application, application->get_Calendars());
  Remote->LoadResourceClasses(application, application->get_ResourceClasses());
  Remote->LoadResources(application, application->get_Resources());
  EXPECT_EQ(application->get_UnitOfMeasures()->Count(), 2);
  ASSERT_EQ(application->get_Calendars()->Count(), 2);
  Ref<ICalendar> child = application->get_Calendars()->Lookup(CObject(seed::ChildCalendarId));
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->get_Parent());
  // On the wire the parent is only an ID; after the load the child must lead to the parent
  // calendar itself.
  EXPECT_EQ(child->get_Parent()->get_ID().ToInt64(), seed::ParentCalendarId);
  EXPECT_EQ(application->get_Resources()->Count(), 2);

  testing::RecordingProjectModulesScope modules;
  Ref<IList> projects = MakeRef<CArrayList>();
  Remote->LoadProjects(application, projects);
  // Each project in the answer gets a module, and every module must have seen one Begin followed
  // by one End.
  ASSERT_EQ(projects->Count(), 3);
  for (const auto& module : modules.Modules->Created)
    EXPECT_EQ(module->Calls, (std::vector<std::string>{"Begin", "End(ignore)"}));

  // The project starts with nothing but its ID, which is what LoadProject sends to ask for the
  // rest.
  Ref<IProject> p1 = Factory::Instance()->CreateProject(CObject(seed::P1));
  p1->set_Application(application);
  // A null handler is allowed only because this answer brings no imports; with imports, the merge
  // would raise ArgumentNullException.
  Remote->LoadProject(application, p1, nullptr);
  Ref<ITask> frame = p1->Lookup(CObject(int64_t{110}));
  Ref<ITask> cut = p1->Lookup(CObject(int64_t{111}));
  Ref<ITask> weld = p1->Lookup(CObject(int64_t{112}));
  ASSERT_TRUE(frame && cut && weld);
  ASSERT_TRUE(weld->GetParent());
  // Compares the pointers, so the parent has to be the very task found by its ID and not a second
  // object with the same one.
  EXPECT_EQ(weld->GetParent().get(), frame.get());
  ASSERT_EQ(p1->get_Dependencies()->Count(), 1);
  Ref<ITaskDependency> link = p1->get_Dependencies()->get_Item_dependency(0);
  EXPECT_EQ(link->get_ID().ToInt64(), 120);
  EXPECT_EQ(Query<IVersionedObject>(link)->GetVersion(), 0);  // the seed gives the link no version
  ASSERT_EQ(p1->get_ResourceRequirements()->Count(), 1);
  // The seed's requirement asks for a class of resources, so it must also offer the by-class
  // interface; otherwise the query gives null and the next assertion stops the test.
  Ref<IS95ResourceRequirementByClass> requirement =
      Query<IS95ResourceRequirementByClass>(p1->get_ResourceRequirements()->get_Item_requirement(0));
  ASSERT_TRUE(requirement);
  ASSERT_TRUE(requirement->get_ResourceClass());
  EXPECT_EQ(requirement->get_ResourceClass()->get_ID().ToInt64(), 30);
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 1);
  // The condition reads "property 301 is at least 10": property class, operator and value are
  // checked separately because each is mapped on its own.
  Ref<IS95ResourceRequirementProperty> condition = requirement->get_RequirementProperties()->get_Item_property(0);
  EXPECT_EQ(condition->get_PropertyClass()->get_ID().ToInt64(), 301);
  EXPECT_EQ(condition->get_PropertyOperator().Value, PropertyOperator::GreaterOrEqual);
  EXPECT_EQ(condition->get_Value().ToCString().ToUtf8(), "10");

  Remote->UnloadProject(p1);
  p1->set_Application(nullptr);
  application->Clear();
}

// The service is stopped and nobody has logged in, so the call is bound to fail; closing a project
// must stay quiet even then.
TEST_F(RemoteClient, UnloadProjectSwallowsEveryFailure) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(seed::P1));
  Service->Stop();
  EXPECT_NO_THROW(Remote->UnloadProject(project));
}

// --- Shutdown, proxy, configuration page ---

TEST_F(RemoteClient, AClientFreedBeforeAnyCallSendsNothing) {
  // Without an earlier call there is no session to end, so the shutdown must not contact the
  // service even for a logout.
  Remote->DataModuleDestroy();
  EXPECT_TRUE(Service->RequestLog().empty());
  EXPECT_FALSE(Remote->ServerUpdates.get_Active());
}

TEST_F(RemoteClient, FreeingAfterACallLogsOutOnceAndStopsTheReceiver) {
  ASSERT_TRUE(LoginAsOwner());
  Remote->DataModuleDestroy();
  EXPECT_EQ(Requests("Logout"), 1u);
  // The shutdown leaves the request timeout at 5000 ms, so a service that does not answer the
  // logout cannot keep the application open for the usual time.
  EXPECT_EQ(Remote->SuperHttpChanel.RequestTimeout, 5000);
  EXPECT_FALSE(Remote->ServerUpdates.get_Active());
  Remote->DataModuleDestroy();  // the owner's second free does nothing
  EXPECT_EQ(Requests("Logout"), 1u);
}

TEST_F(RemoteClient, AFailingLogoutAtShutdownIsSwallowed) {
  ASSERT_TRUE(LoginWithoutEvents());
  // Both the logout and its repeat have to fail. With a single failure the repeat would go
  // through, and there would be nothing to swallow.
  Service->FailNext(2, service::FailMode::Unavailable);
  EXPECT_NO_THROW(Remote->DataModuleDestroy());
  EXPECT_FALSE(Remote->ServerUpdates.get_Active());
}

TEST_F(RemoteClient, SetProxyReachesBothClientsAndGetProxyReadsItBack) {
  Remote->SetProxy({CString(u"proxy.example.com"), CString(u"3128"), CString(u"ann"), CString(u"secret")});
  const ProxyConfiguration read = Remote->GetProxy();
  EXPECT_EQ(read.Host.ToUtf8(), "proxy.example.com");
  EXPECT_EQ(read.Port.ToUtf8(), "3128");
  EXPECT_EQ(read.Login.ToUtf8(), "ann");
  EXPECT_EQ(read.Password.ToUtf8(), "secret");
  // The channel has two HTTP clients, and each keeps its own proxy settings. Setting only one
  // would leave the other connecting directly.
  for (const THttpClient* client : {&Remote->SuperHttpChanel.ClientRequest, &Remote->SuperHttpChanel.ClientWait}) {
    EXPECT_EQ(client->GetProxyHost().ToUtf8(), "proxy.example.com");
    EXPECT_EQ(client->GetProxyPort().ToUtf8(), "3128");
    EXPECT_EQ(client->GetProxyUser().ToUtf8(), "ann");
    EXPECT_EQ(client->GetProxyPass().ToUtf8(), "secret");
  }
}

// A connection-settings page that counts how it was closed.
class RecordingPage : public Implements<TBaseInterfacedObject, IConfigurationPage> {
 public:
  void Close(bool doSave) override { Closes.push_back(doSave); }
  std::vector<bool> Closes;
};

class RecordingPages : public Implements<TBaseInterfacedObject, IConfigurationPageFactory> {
 public:
  // The factory keeps a reference to the page it hands out, so the test can still read the page
  // after the client has let it go.
  Ref<IConfigurationPage> CreatePage() override {
    Last = MakeRef<RecordingPage>();
    return Last;
  }
  Ref<RecordingPage> Last;
};

TEST_F(RemoteClient, TheConfigurationPageIsKeptUntilItIsClosedOnce) {
  EXPECT_NO_THROW(Remote->CloseConfigurationForm(true));  // no page: nothing
  Ref<RecordingPages> pages = MakeRef<RecordingPages>();
  // The factory is set for the whole process and not for one client, so the test takes it out
  // again at its end; otherwise later tests would get these pages.
  SetConfigurationPageFactory(pages);
  Ref<IConfigurationPage> page = Remote->CreateConfigurationForm();
  // The cast matters: the interface part of the page may lie at another address than the page
  // object, so the pointers are compared as the same interface type.
  EXPECT_EQ(page.get(), static_cast<IConfigurationPage*>(pages->Last.get()));
  Remote->CloseConfigurationForm(true);
  Remote->CloseConfigurationForm(false);
  // Only the first close reached the page, with its save flag true. Had the client kept the page,
  // the list would read true, false.
  EXPECT_EQ(pages->Last->Closes, std::vector<bool>{true});
  SetConfigurationPageFactory(nullptr);
}

}  // namespace
}  // namespace zelqo
