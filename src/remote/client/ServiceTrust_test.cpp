// Who may do what on the local service, tried through the program's own client: the owner, a
// member with write access, a read-only member, a member whose access was revoked and a
// stranger with an account of its own. Also harvesting of users, the claim of invitations by
// their mail's link, the throttling of password guesses, and a proxy that must never see a
// loopback service's traffic.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/testing/FixedClock.h"
#include "projectmodel/Factory.h"
#include "remote/client/TRemoteData.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/settings/TSettings.h"
#include "remote/testing/RemoteClientFixture.h"
#include "remote/testing/SettingsFolders.h"
#include "service/testing/InvitationLinks.h"

namespace zelqo {
namespace {

namespace seed = testing::seed;
using service::testing::InvitationLink;
using service::testing::OpenLink;
using testing::ItemAs;

// A well-formed digest for the accounts the tests make (MD5 of "some-password").
constexpr const char16_t* kDigest = u"3a6e8affacd419b3dd24d8e4298e5799";
constexpr int64_t kPaintTask = 151;  // P2's one task
constexpr int kOk = 200, kNotFound = 404;

class ServiceTrust : public testing::RemoteClientFixture {
 protected:
  void TearDown() override {
    for (const Ref<TRemoteData>& client : Clients_) client->DataModuleDestroy();
    Clients_.clear();
    RemoteClientFixture::TearDown();
  }

  // A client logged in without pushed events; a new account when asked.
  Ref<TRemoteData> LoggedIn(const char16_t* email, const char16_t* digest, bool isNewAccount = false) {
    Ref<TRemoteData> client = NewClient(Service->Url());
    Clients_.push_back(client);
    EXPECT_TRUE(client->Login(CString(email), CString(digest), isNewAccount)) << CString(email).ToUtf8();
    client->ServerUpdates.set_Active(false);
    return client;
  }
  static Ref<contract::IZelqoService> Wire(TRemoteData& client) {
    return client.ZelqoService.GetService<contract::IZelqoService>();
  }
  static int64_t IdOf(TRemoteData& client) { return client.GetUser()->get_ID().ToInt64(); }

  // The owner invites the address to the demo space by mail and the address's owner opens
  // the link; the account then works in the demo space.
  void JoinDemoSpace(TRemoteData& member, const char16_t* email, AccessRight rights) {
    ASSERT_TRUE(Remote->InviteNewUser(CString(email), ObjectType(0), seed::DemoSpaceId, rights));
    ASSERT_EQ(OpenLink(InvitationLink(*Service, CString(email).ToUtf8())), kOk);
    member.SwitchSpace(seed::DemoSpaceId);
  }

  // The version the service holds of a project, as the owner reads it.
  int64_t StoredVersion(int64_t projectId) {
    Ref<contract::UpdateableObjectArray> imports;
    return Wire(*Remote)->Project(projectId, imports)->get_Version();
  }

  // Sends one change through the client's queue and exchange: true when the service applied
  // it, false when it answered Failed or refused the call.
  static bool Applied(TRemoteData& client, const std::function<void()>& queue) {
    queue();
    Ref<IList> answer = client.ApplyLocalUpdates();
    client.ClearUpdates();
    return answer && answer->Count() == 1 &&
           !Query<contract::UpdateableObject>(answer->get_Item(0).ToInterface())->get_Failed();
  }

  std::vector<Ref<TRemoteData>> Clients_;
};

// --- Who may do what ---

TEST_F(ServiceTrust, EachRoleMayDoExactlyWhatItsAccessAllows) {
  ASSERT_TRUE(LoginAsOwner());
  Remote->ServerUpdates.set_Active(false);
  Ref<TRemoteData> writer = LoggedIn(u"cleo@example.com", kDigest, true);
  JoinDemoSpace(*writer, u"cleo@example.com", AccessRight(1));
  // P2 is shared with the writer for reading only.
  ASSERT_TRUE(Remote->InviteExistingUser(IdOf(*writer), ObjectType(5), seed::P2, AccessRight(0)));
  Ref<TRemoteData> reader = LoggedIn(seed::MemberEmail, seed::MemberDigest);
  Ref<TRemoteData> revoked = LoggedIn(u"dan@example.com", kDigest, true);
  JoinDemoSpace(*revoked, u"dan@example.com", AccessRight(1));
  Ref<TRemoteData> stranger = LoggedIn(u"eve@example.com", kDigest, true);
  // A calendar of the stranger's own space, for the others to refer to.
  Ref<ICalendar> strangersCalendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
  strangersCalendar->set_Description(CString(u"Eve's"));
  stranger->AddCalendarUpdate(strangersCalendar, ListChangedType::ItemAdded);
  Ref<IList> created = stranger->ApplyLocalUpdates();
  ASSERT_TRUE(created);
  const int64_t foreignCalendar = Query<contract::Calendar>(created->get_Item(0).ToInterface())->get_NewID();
  ASSERT_GT(foreignCalendar, 0);
  Remote->RevokeShare(ObjectType(0), IdOf(*revoked), seed::DemoSpaceId);

  constexpr size_t kChangeProject = 1;
  int64_t nextTemporaryId = -100;
  const std::vector<std::pair<std::string, std::function<bool(TRemoteData&)>>> operations = {
      {"read a project",
       [](TRemoteData& c) {
         Ref<contract::UpdateableObjectArray> imports;
         return Wire(c)->Project(seed::P1, imports) != nullptr;
       }},
      {"change a project",
       [&](TRemoteData& c) {
         Ref<IProject> p1 = Factory::Instance()->CreateProject(CObject(seed::P1));
         Query<IVersionedObject>(p1)->SetVersion(StoredVersion(seed::P1));
         p1->set_Description(CString(u"P1 changed"));
         p1->set_Calendar(Factory::Instance()->CreateCalendar(CObject(seed::ParentCalendarId)));
         return Applied(c, [&] { c.AddProjectUpdate(p1, ListChangedType::ItemChanged); });
       }},
      {"change a task of a read-only project",
       [&](TRemoteData& c) {
         Ref<IProject> p2 = Factory::Instance()->CreateProject(CObject(seed::P2));
         Ref<ITask> paint = Factory::Instance()->CreateTask(CObject(kPaintTask), p2);
         Ref<contract::UpdateableObjectArray> imports;
         Ref<contract::Project> stored = Wire(*Remote)->Project(seed::P2, imports);
         Query<IVersionedObject>(paint)->SetVersion(stored->get_Tasks()->get_Items(0)->get_Version());
         paint->set_Description(CString(u"Paint changed"));
         return Applied(c, [&] { c.AddTaskUpdate(paint, ListChangedType::ItemChanged); });
       }},
      {"refer to another space's calendar",
       [&](TRemoteData& c) {
         const bool inDemo = &c != stranger.get();
         Ref<IProject> project = Factory::Instance()->CreateProject(CObject(nextTemporaryId--));
         project->set_Calendar(
             Factory::Instance()->CreateCalendar(CObject(inDemo ? foreignCalendar : seed::ParentCalendarId)));
         return Applied(c, [&] { c.AddProjectUpdate(project, ListChangedType::ItemAdded); });
       }},
      {"invite someone",
       [&](TRemoteData& c) {
         const std::string address = "new" + std::to_string(-nextTemporaryId--) + "@example.com";
         return c.InviteNewUser(CString(address), ObjectType(0), seed::DemoSpaceId, AccessRight(0)) != nullptr;
       }},
      {"list users", [](TRemoteData& c) { return c.GetUsers()->Count() > 0; }},
  };
  const struct {
    const char* role;
    TRemoteData* client;
    bool may[6];  // in the order of operations
  } roles[] = {
      {"owner", Remote.get(), {true, true, true, false, true, true}},
      {"read-write member", writer.get(), {true, true, false, false, true, true}},
      {"read-only member", reader.get(), {true, false, false, false, false, true}},
      {"revoked member", revoked.get(), {false, false, false, false, false, false}},
      {"stranger", stranger.get(), {false, false, false, false, false, true}},
  };
  for (const auto& role : roles) {
    for (size_t i = 0; i < operations.size(); ++i) {
      if (role.client == Remote.get() && i == kChangeProject) continue;  // the owner's comes last
      bool allowed = false;
      try {
        allowed = operations[i].second(*role.client);
      } catch (const EROException&) {
        allowed = false;
      }
      EXPECT_EQ(allowed, role.may[i]) << role.role << ": " << operations[i].first;
    }
  }
  // Every refused change left the objects as they were; then the owner's own change counts.
  Ref<contract::UpdateableObjectArray> imports;
  Ref<contract::Project> p1 = Wire(*Remote)->Project(seed::P1, imports);
  EXPECT_EQ(p1->get_Description(), CString(u"P1 changed"));  // the writer's
  EXPECT_EQ(p1->get_Version(), 4);
  EXPECT_EQ(p1->get_CalendarID(), seed::ParentCalendarId);
  Ref<contract::Project> p2 = Wire(*Remote)->Project(seed::P2, imports);
  EXPECT_EQ(p2->get_Tasks()->get_Items(0)->get_Description(), CString(u"Paint changed"));  // the owner's
  EXPECT_EQ(Wire(*Remote)->Projects()->get_Count(), 3);
  EXPECT_TRUE(operations[kChangeProject].second(*Remote));
}

TEST_F(ServiceTrust, ARevokedMemberIsOutAtOnceAndBackOnlyWhenInvitedAgain) {
  ASSERT_TRUE(LoginAsOwner());
  Remote->ServerUpdates.set_Active(false);
  Ref<TRemoteData> member = LoggedIn(u"dan@example.com", kDigest, true);
  JoinDemoSpace(*member, u"dan@example.com", AccessRight(0));
  EXPECT_EQ(Wire(*member)->Calendars()->get_Count(), 2);

  Remote->RevokeShare(ObjectType(0), IdOf(*member), seed::DemoSpaceId);
  // The session is gone with its queue of events: a push to the user reaches nobody.
  EXPECT_EQ(Service->SessionCountOf(IdOf(*member)), 0u);
  try {
    Wire(*member)->Calendars();
    FAIL() << "the revoked member read the space";
  } catch (const contract::ZelqoServiceException& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Not logged in")) << e.what();
  }
  // Logging in again gives the member its own space only.
  ASSERT_TRUE(member->Login(CString(u"dan@example.com"), CString(kDigest), false));
  EXPECT_THROW(member->SwitchSpace(seed::DemoSpaceId), contract::ZelqoServiceException);
  EXPECT_EQ(member->GetSpaces()->Count(), 1);

  JoinDemoSpace(*member, u"dan@example.com", AccessRight(0));
  EXPECT_EQ(Wire(*member)->Calendars()->get_Count(), 2);
}

// --- No harvesting ---

TEST_F(ServiceTrust, AStrangerInvitingEveryIdLearnsNothing) {
  Ref<TRemoteData> stranger = LoggedIn(u"eve@example.com", kDigest, true);
  const int64_t ownSpace = ItemAs<ISpace>(stranger->GetSpaces(), 0)->get_ID();
  std::set<bool> answers;
  for (int64_t id = 1; id <= 100; ++id) {
    if (id == IdOf(*stranger)) continue;
    answers.insert(stranger->InviteExistingUser(id, ObjectType(0), ownSpace, AccessRight(1)));
  }
  EXPECT_EQ(answers, std::set<bool>{false});
  Ref<IList> users = stranger->GetUsers();
  ASSERT_EQ(users->Count(), 1);
  EXPECT_EQ(ItemAs<IUser>(users, 0)->get_Email().ToUtf8(), "eve@example.com");
  // Asking by address gives the address back, and no names.
  Ref<IUser> owner = stranger->InviteNewUser(CString(seed::OwnerEmail), ObjectType(0), ownSpace, AccessRight(0));
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->get_FirstName().ToUtf8(), "");
  EXPECT_EQ(owner->get_Organization().ToUtf8(), "");
  EXPECT_EQ(stranger->GetUsers()->Count(), 1);
}

// --- Invitations are claimed by the address's owner ---

TEST_F(ServiceTrust, AnInvitationNeedsItsLinkOnceAndInTime) {
  FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
  ScopedClock installed(clock);
  ASSERT_TRUE(LoginAsOwner());
  Remote->ServerUpdates.set_Active(false);
  ASSERT_TRUE(Remote->InviteNewUser(CString(u"cleo@example.com"), ObjectType(0), seed::DemoSpaceId, AccessRight(1)));
  const std::string link = InvitationLink(*Service, "cleo@example.com");
  ASSERT_FALSE(link.empty());

  // Whoever makes the account first gets its own space only.
  Ref<TRemoteData> claimant = LoggedIn(u"cleo@example.com", kDigest, true);
  EXPECT_EQ(claimant->GetSpaces()->Count(), 1);
  EXPECT_THROW(claimant->SwitchSpace(seed::DemoSpaceId), contract::ZelqoServiceException);

  EXPECT_EQ(OpenLink(link), kOk);
  EXPECT_EQ(claimant->GetSpaces()->Count(), 2);
  claimant->SwitchSpace(seed::DemoSpaceId);
  EXPECT_EQ(OpenLink(link), kNotFound);
  EXPECT_EQ(OpenLink(link.substr(0, link.size() - 1) + (link.back() == 'a' ? "b" : "a")), kNotFound);

  // A link opened after its week is over gives nothing.
  ASSERT_TRUE(Remote->InviteNewUser(CString(u"finn@example.com"), ObjectType(5), seed::P1, AccessRight(0)));
  clock.Utc = clock.Utc + CTimeSpan::Create(7, 0, 0, 1);
  EXPECT_EQ(OpenLink(InvitationLink(*Service, "finn@example.com")), kNotFound);
  ASSERT_TRUE(LoginAsOwner());  // a week idle ended the owner's session too
  EXPECT_EQ(Remote->GetShares(ObjectType(5), seed::P1)->Count(), 0);
}

TEST_F(ServiceTrust, RepeatedWrongPasswordsAreSlowedAndAnsweredAsBefore) {
  FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
  ScopedClock installed(clock);
  auto login = [&](const char16_t* digest) { return Remote->Login(CString(seed::OwnerEmail), CString(digest), false); };
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(login(kDigest));
  // Within a second of the fifth failure even the right password is refused, without a box.
  EXPECT_FALSE(login(seed::OwnerDigest));
  clock.Utc = clock.Utc + CTimeSpan::Create(0, 0, 1);
  EXPECT_FALSE(login(kDigest));
  // The sixth failure doubles the wait.
  clock.Utc = clock.Utc + CTimeSpan::Create(0, 0, 1);
  EXPECT_FALSE(login(seed::OwnerDigest));
  clock.Utc = clock.Utc + CTimeSpan::Create(0, 0, 1);
  EXPECT_TRUE(login(seed::OwnerDigest));
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
  // Success forgets the failures.
  EXPECT_FALSE(login(kDigest));
  EXPECT_TRUE(login(seed::OwnerDigest));
}

// --- The client's trust ---

// A TCP listener on a free loopback port that accepts nothing: it tells whether anyone
// connected.
class SilentListener {
 public:
  SilentListener() {
    Socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(Socket_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(Socket_, 16);
    ::getsockname(Socket_, reinterpret_cast<sockaddr*>(&address), &length);
    Port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(Socket_); }
  int Port() const { return Port_; }
  // A connection waits in the backlog as soon as the connecting side's connect returned.
  bool Connected() const {
    pollfd p{Socket_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }

 private:
  int Socket_ = -1;
  int Port_ = 0;
};

TEST_F(ServiceTrust, NoProxyEverSeesALoopbackServicesTraffic) {
  SilentListener proxy;
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  testing::ScopedEnvironment environment("http_proxy", proxyUrl.c_str()), upper("HTTP_PROXY", proxyUrl.c_str()),
      none("no_proxy", nullptr), upperNone("NO_PROXY", nullptr);
  testing::SettingsFolders folders;
  TSettings settings(nullptr, folders.Location());
  // A request that went to the listener would wait for an answer that never comes.
  Remote->SuperHttpChanel.RequestTimeout = 5000;
  // 0: the system's proxy (the environment's), 2: the settings' own.
  for (const int32_t proxyType : {0, 2}) {
    settings.SetInteger(SettingIndex::ProxyType, proxyType);
    settings.SetProxy({CString(u"127.0.0.1"), CString(std::to_string(proxy.Port())), CString::Empty(), CString::Empty()});
    Remote->SetProxy(settings.Proxy());
    ASSERT_FALSE(CString::IsNullOrEmpty(Remote->GetProxy().Host)) << proxyType;
    ASSERT_TRUE(LoginAsOwner()) << proxyType;
    EXPECT_EQ(Remote->GetSpaces()->Count(), 1);
    EXPECT_FALSE(proxy.Connected()) << proxyType;
  }
}

}  // namespace
}  // namespace zelqo
