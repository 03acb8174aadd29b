// The service operations through their proxies, against the local service.
#include <gtest/gtest.h>

#include <set>

#include "framework/system/CDateTime.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "service/testing/InvitationLinks.h"

namespace zelqo::testing {
namespace {

using namespace contract;

// MD5 of "some-password": a well-formed digest no account uses.
constexpr const char16_t* kOtherDigest = u"3a6e8affacd419b3dd24d8e4298e5799";

std::string Message(const std::exception& e) { return e.what(); }

class LoginTest : public ServiceFixture {};

// A refused login comes back as a null user, not as an exception. A wrong digest for a known
// address, an unknown address and a malformed digest for a new account look the same to the
// caller.
TEST_F(LoginTest, AnswersAsTheAccountsAndDigestsSay) {
  const struct {
    const char16_t* Email;
    const char16_t* Digest;
    bool IsNewAccount;
    bool GivesUser;
  } cases[] = {
      {seed::OwnerEmail, seed::OwnerDigest, false, true},
      {seed::OwnerEmail, kOtherDigest, false, false},
      {u"nobody@example.com", kOtherDigest, false, false},
      // A new account needs a digest, not a password in clear.
      {u"fresh@example.com", u"not-a-digest", true, false},
  };
  for (const auto& c : cases) {
    // A fresh client for each row, so no row can lean on a session that an earlier login opened.
    ServiceClient client(Service->Url());
    Ref<User> user = client.Login(c.Email, c.Digest, c.IsNewAccount);
    EXPECT_EQ(user != nullptr, c.GivesUser) << Utf16ToUtf8(c.Email);
  }
}

TEST_F(LoginTest, TheTestAccountGetsItsSeededNames) {
  Ref<User> user = Client->LoginAsOwner();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->get_ID(), seed::OwnerId);
  EXPECT_EQ(user->get_FirstName(), CString(u"Ann"));
  EXPECT_EQ(user->get_LastName(), CString(u"Lee"));
  EXPECT_EQ(user->get_Email(), CString(seed::OwnerEmail));
}

// Login with the new-account flag creates the account and opens its session in one call: Spaces is
// answered right after it, with no second login.
TEST_F(LoginTest, ANewAccountOwnsOneActiveSpace) {
  Ref<User> user = Client->Login(u"new.account@example.com", kOtherDigest, true);
  ASSERT_TRUE(user);
  EXPECT_GT(user->get_ID(), 0);
  Ref<SpaceArray> spaces = Client->Zelqo()->Spaces();
  ASSERT_EQ(spaces->get_Count(), 1);
  EXPECT_TRUE(spaces->get_Items(0)->get_IsActive());
  EXPECT_TRUE(spaces->get_Items(0)->get_IsOwner());
  // The account then logs in like any other.
  ServiceClient again(Service->Url());
  EXPECT_TRUE(again.Login(u"new.account@example.com", kOtherDigest));
}

// The same call is made before login, during the session and after logout, so the two refusals
// frame one answer.
TEST_F(LoginTest, CallsNeedASession) {
  try {
    Client->Zelqo()->Calendars();
    // FAIL records the failure and returns from the test instead of throwing, so the catch below
    // cannot swallow it.
    FAIL() << "no session";
  } catch (const ZelqoServiceException& e) {
    EXPECT_EQ(Message(e), "Not logged in");
  }
  ASSERT_TRUE(Client->LoginAsOwner());
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 2);
  // The logout goes through the login proxy, yet it ends the session the Zelqo proxy was using:
  // both speak for the one client.
  Client->LoginService()->Logout();
  try {
    Client->Zelqo()->Calendars();
    FAIL() << "logged out";
  } catch (const ZelqoServiceException& e) {
    EXPECT_EQ(Message(e), "Not logged in");
  }
}

// Hello works without a login; this fixture opens no session of its own.
TEST_F(LoginTest, HelloAnswersText) { EXPECT_FALSE(CString::IsNullOrEmpty(Client->LoginService()->Hello())); }

class ReadTest : public ServiceFixture {
 protected:
  // The base SetUp must come first, because the login already uses Client. A fatal failure here
  // makes GoogleTest skip the test body, so the tests below can take the owner's session for
  // granted.
  void SetUp() override {
    ServiceFixture::SetUp();
    ASSERT_TRUE(Client->LoginAsOwner());
  }
};

TEST_F(ReadTest, CalendarsCarryTheirRules) {
  Ref<CalendarArray> calendars = Client->Zelqo()->Calendars();
  ASSERT_EQ(calendars->get_Count(), 2);
  Ref<contract::Calendar> parent = calendars->get_Items(0);
  Ref<contract::Calendar> child = calendars->get_Items(1);
  EXPECT_EQ(parent->get_ID(), seed::ParentCalendarId);
  EXPECT_TRUE(parent->get_ContainsData());
  EXPECT_EQ(parent->get_State(), UpdateState_None);
  ASSERT_EQ(parent->get_Rules()->get_Count(), 5);
  EXPECT_TRUE(parent->get_Rules()->get_Items(0)->get_IsWorking());
  // The start travels as ticks and is turned back into a date and time to read its hour, so the
  // first working rule begins in the hour from 8.
  EXPECT_EQ(CDateTime::Create(parent->get_Rules()->get_Items(0)->get_Start()->get_Ticks()).Hour(), 8);
  EXPECT_EQ(child->get_ParentID(), seed::ParentCalendarId);
  EXPECT_TRUE(child->get_ContainsData());
  // The child lists its own single rule, not the parent's five on top of it. A reader who needs
  // the combined rules has to follow ParentID.
  ASSERT_EQ(child->get_Rules()->get_Count(), 1);
  EXPECT_FALSE(child->get_Rules()->get_Items(0)->get_IsWorking());
}

TEST_F(ReadTest, MasterDataOfTheSpace) {
  Ref<IZelqoService> zelqo = Client->Zelqo();
  EXPECT_EQ(zelqo->UnitOfMeasure()->get_Count(), 2);
  Ref<ResourceClassArray> classes = zelqo->ResourceClasses();
  ASSERT_EQ(classes->get_Count(), 1);
  EXPECT_EQ(classes->get_Items(0)->get_Properties()->get_Count(), 2);
  Ref<ResourceArray> resources = zelqo->Resources();
  ASSERT_EQ(resources->get_Count(), 2);
  EXPECT_EQ(resources->get_Items(1)->get_PropertyValues()->get_Items(1)->get_Value(), CString(u"B"));
}

// The list carries projects without their contents: P1 shows no tasks here, though fetching it
// alone gives three. The arrays are present but empty, so callers can ask for their count without
// a null check.
TEST_F(ReadTest, ProjectsComeWithEmptyArrays) {
  Ref<ProjectArray> projects = Client->Zelqo()->Projects();
  ASSERT_EQ(projects->get_Count(), 3);
  // Statuses in the order the service lists the projects; a change in that order fails here even
  // if the set of projects stays the same.
  const int32_t statuses[] = {2, 1, 4};
  for (int32_t i = 0; i < 3; ++i) {
    Ref<contract::Project> p = projects->get_Items(i);
    EXPECT_EQ(p->get_Status(), statuses[i]) << i;
    EXPECT_EQ(p->get_Tasks()->get_Count(), 0);
    EXPECT_EQ(p->get_Dependencies()->get_Count(), 0);
    EXPECT_EQ(p->get_ResourceRequirements()->get_Count(), 0);
  }
  EXPECT_EQ(projects->get_Items(0)->get_Description(), CString(u"P1"));
}

TEST_F(ReadTest, AProjectComesWhole_TasksInOutlineOrder) {
  // An out argument: it starts as null, and the service must hand back an array even when there is
  // nothing to import.
  Ref<UpdateableObjectArray> imports;
  Ref<contract::Project> p1 = Client->Zelqo()->Project(seed::P1, imports);
  ASSERT_TRUE(p1);
  Ref<TaskArray> tasks = p1->get_Tasks();
  ASSERT_EQ(tasks->get_Count(), 3);
  // The summary first, then its children by SortOrder.
  EXPECT_EQ(tasks->get_Items(0)->get_Description(), CString(u"Frame"));
  EXPECT_EQ(tasks->get_Items(1)->get_Description(), CString(u"Cut"));
  EXPECT_EQ(tasks->get_Items(2)->get_Description(), CString(u"Weld"));
  ASSERT_EQ(p1->get_Dependencies()->get_Count(), 1);
  // Dependencies name tasks by ID, so the predecessor is matched with the ID of item 1, Cut, in
  // the order checked above.
  EXPECT_EQ(p1->get_Dependencies()->get_Items(0)->get_PredecessorID(), tasks->get_Items(1)->get_ID());
  // Relation 0: finish to start.
  EXPECT_EQ(p1->get_Dependencies()->get_Items(0)->get_Relation(), 0);
  ASSERT_EQ(p1->get_ResourceRequirements()->get_Count(), 1);
  EXPECT_EQ(p1->get_ResourceRequirements()->get_Items(0)->get_Properties()->get_Count(), 1);
  ASSERT_TRUE(imports);
  EXPECT_EQ(imports->get_Count(), 0);
}

TEST_F(ReadTest, ImportsHoldWhatTheServiceFilled) {
  auto filled = MakeRef<UpdateableObjectArray>();
  auto task = MakeRef<Task>();
  task->set_ID(-7);
  filled->Add(task);
  // The array is handed to the local service directly, to be returned with the next fetch of P1;
  // the test then sees it only after its trip through the channel.
  Service->SetNextImports(seed::P1, filled);
  Ref<UpdateableObjectArray> imports;
  Client->Zelqo()->Project(seed::P1, imports);
  ASSERT_EQ(imports->get_Count(), 1);
  EXPECT_EQ(imports->get_Items(0)->get_ID(), -7);
  // The array is typed by the base class, so this checks that the element came back as a Task and
  // not merely as some updateable object. Each class has one static class object, so comparing
  // addresses is enough.
  EXPECT_EQ(&imports->get_Items(0)->GetClass(), &Task::StaticClass());
}

// An unknown ID is an ordinary answer, a null project with an empty import array, and raises
// nothing.
TEST_F(ReadTest, AnUnknownProjectIsNull) {
  Ref<UpdateableObjectArray> imports;
  EXPECT_FALSE(Client->Zelqo()->Project(999, imports));
  ASSERT_TRUE(imports);
  EXPECT_EQ(imports->get_Count(), 0);
}

TEST_F(ReadTest, SwitchingToAForeignSpaceRaises) {
  ServiceClient stranger(Service->Url());
  ASSERT_TRUE(stranger.Login(u"stranger@example.com", kOtherDigest, true));
  // The ID belongs to a space that exists, created with the stranger's account. The refusal
  // therefore comes from who is asking, not from an ID that cannot be found.
  const int64_t foreignSpace = stranger.Zelqo()->Spaces()->get_Items(0)->get_ID();
  EXPECT_THROW(Client->Zelqo()->SwitchSpace(foreignSpace), ZelqoServiceException);
  // The owner's session must outlive the refusal. No expectation is needed, since an exception
  // here would fail the test by itself.
  Client->Zelqo()->SwitchSpace(seed::DemoSpaceId);
}

TEST_F(ReadTest, SpacesSayWhichIsActiveAndOwned) {
  Ref<SpaceArray> spaces = Client->Zelqo()->Spaces();
  ASSERT_EQ(spaces->get_Count(), 1);
  Ref<Space> demo = spaces->get_Items(0);
  EXPECT_EQ(demo->get_Name(), CString(u"Demo"));
  EXPECT_TRUE(demo->get_IsActive());
  EXPECT_TRUE(demo->get_IsOwner());
  EXPECT_EQ(demo->get_CreatedBy()->get_ID(), seed::OwnerId);
  EXPECT_EQ(CDateTime::Create(demo->get_CreatedWhen()->get_Ticks()).Year(), 2026);
}

TEST_F(ReadTest, ForgotPasswordWritesAResetNoticeWithoutSecrets) {
  EXPECT_TRUE(Client->LoginService()->ForgotPassword(CString(seed::OwnerEmail)));
  auto outbox = Service->Outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].Recipient, Utf16ToUtf8(seed::OwnerEmail));
  // Subject and body are searched as one text, so neither part of the mail can carry the digest or
  // the other string.
  const std::string mail = outbox[0].Subject + outbox[0].Body;
  EXPECT_EQ(mail.find(Utf16ToUtf8(seed::OwnerDigest)), std::string::npos);
  EXPECT_EQ(mail.find("zelqo-demo-1"), std::string::npos);

  // An unknown address gives false and sends nothing: the outbox still holds just the first
  // notice.
  EXPECT_FALSE(Client->LoginService()->ForgotPassword(CString(u"nobody@example.com")));
  EXPECT_EQ(Service->Outbox().size(), 1u);
}

TEST_F(ReadTest, InvitingANewUserForAResourceMakesAMemberOnceTheMailsLinkIsOpened) {
  Ref<User> invited = Client->Zelqo()->InviteNewUser(CString(u"new@example.com"), ObjectType_Resource, -1, AccessRight_Read);
  ASSERT_TRUE(invited);
  EXPECT_GT(invited->get_ID(), 0);
  // Asks the service again on each call, so the checks before and after the link is opened compare
  // its current users and not one cached list.
  auto emails = [&] {
    std::set<std::string> found;
    Ref<UserArray> users = Client->Zelqo()->Users();
    for (int32_t i = 0; i < users->get_Count(); ++i) found.insert(Utf16ToUtf8(users->get_Items(i)->get_Email().View()));
    return found;
  };
  // The invited user already has an ID but is not yet among the space's users; opening the link is
  // what adds it.
  EXPECT_FALSE(emails().contains("new@example.com"));
  ASSERT_EQ(Service->Outbox().size(), 1u);
  EXPECT_EQ(Service->Outbox()[0].Recipient, "new@example.com");
  EXPECT_EQ(service::testing::OpenLink(service::testing::InvitationLink(*Service, "new@example.com")), 200);
  EXPECT_TRUE(emails().contains("new@example.com"));
}

TEST_F(ReadTest, SharesOfTheSpaceAndRevokingThem) {
  Ref<ShareArray> shares = Client->Zelqo()->Shares(ObjectType_Space, seed::DemoSpaceId);
  ASSERT_EQ(shares->get_Count(), 2);

  ServiceClient member(Service->Url());
  ASSERT_TRUE(member.Login(seed::MemberEmail, seed::MemberDigest));
  // A member may not revoke the owner's share. The final count also covers this: had the refused
  // call still removed a share, the owner's own revocation would leave fewer than one.
  EXPECT_THROW(member.Zelqo()->RevokeShare(ObjectType_Space, seed::OwnerId, seed::DemoSpaceId), ZelqoServiceException);

  Client->Zelqo()->RevokeShare(ObjectType_Space, shares->get_Items(1)->get_AccessibleBy()->get_ID(), seed::DemoSpaceId);
  EXPECT_EQ(Client->Zelqo()->Shares(ObjectType_Space, seed::DemoSpaceId)->get_Count(), 1);
}

TEST_F(ReadTest, TheServiceRecordsDecodedInsOfZelqoServiceCallsOnly) {
  Ref<UpdateableObjectArray> imports;
  Client->Zelqo()->Project(seed::P2, imports);
  auto calls = Service->ReceivedCalls();
  // The login made in SetUp went through the login service and is not recorded, which leaves one
  // call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Operation, "Project");
  // Only the project ID counts as an input; imports is an out argument and does not appear.
  // Reading the value with another type than int64_t would throw.
  ASSERT_EQ(calls[0].Ins.size(), 1u);
  EXPECT_EQ(std::get<int64_t>(calls[0].Ins[0]), seed::P2);
}

TEST_F(ReadTest, TheServiceManagerKeepsItsCacheSettings) {
  auto props = MakeRef<ObjectCacheProperties>();
  props->set_MaxSize(1000);
  props->set_Size(10);
  Ref<IServiceManager> manager = Client->managerService.GetService<IServiceManager>();
  manager->SetCacheProperties(props);
  Ref<ServerStatus> status = manager->Status();
  EXPECT_EQ(status->get_ActiveSessions(), 1);
  EXPECT_GT(status->get_RequestsHandled(), 0);
  EXPECT_EQ(status->get_Cache()->get_MaxSize(), 1000);
  manager->ClearCache();
  // A size of 10 was sent with the settings above, so the 0 comes from clearing the cache.
  EXPECT_EQ(manager->Status()->get_Cache()->get_Size(), 0);
}

}  // namespace
}  // namespace zelqo::testing
