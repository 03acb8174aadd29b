// The HTTP channel's failures, retry, proxies and body sizes, against the local service and
// its control seam.
#include "remote/channel/TROHttpChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "remote/channel/testing/ServiceFixture.h"

namespace zelqo::testing {
namespace {

using namespace contract;
using service::FailMode;

class ChannelTest : public ServiceFixture {
 protected:
  // Records each failure and asks for a retry while retries are left.
  void RetryTimes(int retries) {
    Client->channel.OnFailure = [this, retries](TROHttpChannel&, TROChannelFailure& f) {
      failures_.push_back(f);
      f.Retry = static_cast<int>(failures_.size()) <= retries;
    };
  }
  // Stores a new task of the first project with this description; true when the service took it.
  bool StoreNewTask(const CString& description) {
    auto task = MakeRef<Task>();
    task->set_ID(-1);
    task->set_State(UpdateState_Inserted);
    task->set_ProjectID(seed::P1);
    task->set_Description(description);
    auto batch = MakeRef<UpdateableObjectArray>();
    batch->Add(task);
    return !Client->Zelqo()->ApplyUpdates(batch)->get_Items(0)->get_Failed();
  }
  std::vector<TROChannelFailure> failures_;
};

TEST_F(ChannelTest, ARetriedUnavailableRequestGetsItsAnswer) {
  RetryTimes(1);
  Service->FailNext(1, FailMode::Unavailable);
  EXPECT_FALSE(CString::IsNullOrEmpty(Client->LoginService()->Hello()));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_FALSE(failures_[0].MayHaveReached);
  auto log = Service->RequestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].Status, 503);
  EXPECT_EQ(log[1].Status, 200);
  EXPECT_EQ(log[1].Operation, "Hello");
}

TEST_F(ChannelTest, ASecondFailureReachesTheCaller) {
  RetryTimes(1);
  Service->FailNext(2, FailMode::Unavailable);
  EXPECT_THROW(Client->LoginService()->Hello(), EROException);
  EXPECT_EQ(failures_.size(), 2u);
}

TEST_F(ChannelTest, InitializeMessageIsRaisedOncePerRequest) {
  int initialised = 0;
  Client->message.OnInitializeMessage = [&] { ++initialised; };
  RetryTimes(1);
  Service->FailNext(1, FailMode::Unavailable);
  Client->LoginService()->Hello();
  EXPECT_EQ(initialised, 1);
}

TEST_F(ChannelTest, AClosedPortCannotHaveBeenReached) {
  const std::string url = Service->Url();
  Service->Stop();
  ServiceClient client(url);
  std::vector<TROChannelFailure> failures;
  client.channel.OnFailure = [&](TROHttpChannel&, TROChannelFailure& f) { failures.push_back(f); };
  EXPECT_THROW(client.LoginService()->Hello(), EROException);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].MayHaveReached);
}

TEST_F(ChannelTest, AStallBeyondTheTimeoutMayHaveReachedTheService) {
  RetryTimes(0);
  Client->channel.RequestTimeout = 200;
  // Far beyond the time-out; stopping the service ends it.
  Service->FailNext(1, FailMode::Stall, std::chrono::minutes(1));
  EXPECT_THROW(Client->LoginService()->Hello(), EROException);
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(failures_[0].MayHaveReached);
}

TEST_F(ChannelTest, AGarbledAnswerIsAFailureThatMayHaveReachedTheService) {
  RetryTimes(1);
  Service->FailNext(1, FailMode::Garbage);
  EXPECT_FALSE(CString::IsNullOrEmpty(Client->LoginService()->Hello()));
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(failures_[0].MayHaveReached);
  EXPECT_NE(failures_[0].Message.ToUtf8().find("Unreadable answer"), std::string::npos);
}

TEST_F(ChannelTest, AnExceptionAnswerIsNoFailure) {
  RetryTimes(1);
  EXPECT_THROW(Client->Zelqo()->Calendars(), ZelqoServiceException);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(ChannelTest, BothClientsCarryTheProxySettings) {
  const THttpProxy proxy{u"proxy.example.com", u"3128", u"user", u"secret"};
  Client->channel.ClientRequest.SetProxy(proxy);
  Client->channel.ClientWait.SetProxy(proxy);
  for (THttpClient* client : {&Client->channel.ClientRequest, &Client->channel.ClientWait}) {
    EXPECT_EQ(client->GetProxyHost(), CString(u"proxy.example.com"));
    EXPECT_EQ(client->GetProxyPort(), CString(u"3128"));
    EXPECT_EQ(client->GetProxyUser(), CString(u"user"));
    EXPECT_EQ(client->GetProxyPass(), CString(u"secret"));
  }
}

// Sets an environment variable for one test and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : Name_(name) {
    if (const char* old = std::getenv(name)) Old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (Old_)
      setenv(Name_, Old_->c_str(), 1);
    else
      unsetenv(Name_);
  }

 private:
  const char* Name_;
  std::optional<std::string> Old_;
};

TEST_F(ChannelTest, AnEmptyProxyHostIgnoresTheEnvironmentsProxy) {
  // A port that nothing listens on: the stopped service's.
  service::ServiceOptions options;
  options.DbPath = ":memory:";
  service::TLocalService closed(options);
  const int closedPort = closed.Start();
  closed.Stop();
  ScopedEnv proxy("http_proxy", "http://127.0.0.1:" + std::to_string(closedPort));
  ScopedEnv noProxy("no_proxy", "");
  EXPECT_FALSE(CString::IsNullOrEmpty(Client->LoginService()->Hello()));
}

// The raw body of "ForgotPassword": 3 header strings (1 + 19, 1 + 12, 1 + 14 bytes) and one
// WideString value (1 tag + 4 length + 2 per character): 53 + 2n bytes.
TEST_F(ChannelTest, LargeBodiesTravelDeflated) {
  const struct {
    int Characters;
    uint8_t Flags;
  } cases[] = {{2021, 0}, {2022, 1}};
  for (const auto& c : cases) {
    const CString email(std::u16string(static_cast<size_t>(c.Characters), u'a'));
    EXPECT_FALSE(Client->LoginService()->ForgotPassword(email));
    const auto entry = Service->RequestLog().back();
    EXPECT_EQ(entry.RawLength, 53u + 2u * c.Characters);
    EXPECT_EQ(entry.Flags, c.Flags);
    if (c.Flags == 0)
      EXPECT_EQ(entry.StoredLength, entry.RawLength);
    else
      EXPECT_LT(entry.StoredLength, entry.RawLength);
  }
}

// An answer of a megabyte or more is sent from the service's own bytes and its memory given
// back afterwards: it arrives whole, and the next one on the same connection too.
TEST_F(ChannelTest, AnswersOfMegabytesArriveWholeOneAfterTheOther) {
  Client->LoginAsOwner();
  const CString description(std::u16string(600'000, u'x') + u"end");
  ASSERT_TRUE(StoreNewTask(description));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Ref<UpdateableObjectArray> imports;
    const Ref<TaskArray> tasks = Client->Zelqo()->Project(seed::P1, imports)->get_Tasks();
    const auto entry = Service->RequestLog().back();
    EXPECT_GE(entry.AnswerRawLength, 1u << 20);
    EXPECT_EQ(entry.AnswerRawLength, Client->message.RawLength());
    int found = 0;
    for (int i = 0; i < tasks->get_Count(); ++i) found += tasks->get_Items(i)->get_Description() == description;
    EXPECT_EQ(found, 1);
  }
}

// The client's one message serves every call: a call made on the caller's thread while
// another's answer is awaited aside (a timer's, while the windows repaint) uses it while the
// other's request is written and deflated and its answer inflated and read aside. Each gets
// its own answer whole.
TEST_F(ChannelTest, ACallMadeWhileAnotherIsAwaitedAsideGetsItsOwnAnswer) {
  Client->LoginAsOwner();
  const CString description(std::u16string(100'000, u'x') + u"end");
  ASSERT_TRUE(StoreNewTask(description));

  const CString email(std::u16string(3000, u'a'));
  bool awaiting = false, forgotten = true;
  Client->channel.SendAside = [&](const std::function<void()>& send) {
    if (std::exchange(awaiting, true)) return send();
    std::thread aside(send);
    forgotten = Client->LoginService()->ForgotPassword(email);
    aside.join();
    awaiting = false;
  };
  Ref<UpdateableObjectArray> imports;
  const Ref<TaskArray> tasks = Client->Zelqo()->Project(seed::P1, imports)->get_Tasks();
  int found = 0;
  for (int i = 0; i < tasks->get_Count(); ++i) found += tasks->get_Items(i)->get_Description() == description;
  EXPECT_EQ(found, 1);
  EXPECT_FALSE(forgotten);
  const auto log = Service->RequestLog();
  const auto forgot = std::find_if(log.begin(), log.end(), [](const auto& e) { return e.Operation == "ForgotPassword"; });
  ASSERT_NE(forgot, log.end());
  EXPECT_EQ(forgot->Flags, 1);
  EXPECT_EQ(forgot->RawLength, 53u + 2u * 3000);
}

TEST_F(ChannelTest, TheServiceLogsTheAnswersLengthsAsTheClientReadsThem) {
  Client->LoginAsOwner();
  EXPECT_GT(Client->Zelqo()->Calendars()->get_Count(), 0);
  const auto entry = Service->RequestLog().back();
  EXPECT_EQ(entry.Operation, "Calendars");
  EXPECT_GT(entry.AnswerRawLength, 0u);
  EXPECT_EQ(entry.AnswerRawLength, Client->message.RawLength());
  EXPECT_EQ(entry.AnswerStoredLength, Client->message.StoredLength());
}

TEST_F(ChannelTest, TheServiceLogsNoParameterValues) {
  Client->LoginAsOwner();
  const auto entry = Service->RequestLog().back();
  EXPECT_EQ(entry.Service, "LoginService");
  EXPECT_EQ(entry.Operation, "Login");
  EXPECT_EQ(entry.Outcome, "ok");
  EXPECT_EQ(entry.ClientPrefix.size(), 8u);
  // Login's ins are never recorded, so no digest is kept.
  EXPECT_TRUE(Service->ReceivedCalls().empty());
}

TEST_F(ChannelTest, AnUnreadableRequestGetsBadRequest) {
  THttpClient raw;
  const THttpResult result = raw.Post(Service->Url(), ByteArray{'n', 'o', 'p', 'e'}, THttpLimits{});
  ASSERT_TRUE(result.Answered);
  EXPECT_EQ(result.Status, 400);
}

}  // namespace
}  // namespace zelqo::testing
