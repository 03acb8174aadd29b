// The local service's sessions stay bounded: one unused for the idle time ends, and one whose
// queue of events outgrows its cap is told to reload and ends.
#include <gtest/gtest.h>

#include "framework/testing/FixedClock.h"
#include "remote/channel/testing/ServiceFixture.h"
#include "remote/contract/ContractRegistration.h"

namespace zelqo::testing {
namespace {

using namespace contract;

std::string Refusal(const std::function<void()>& call) {
  try {
    call();
  } catch (const ZelqoServiceException& e) {
    return e.what();
  }
  return "answered";
}

class SessionLimitsTest : public ServiceFixture {
 protected:
  void Configure(service::ServiceOptions& options) override { options.MaxQueuedEvents = kCap; }
  // One poll of the client's session, answered at once when events wait: the exception's
  // text, or how many events came.
  std::string Poll() {
    TROBinMessage poll;
    poll.Initialize(TROMessageKind::Poll, Client->message.ClientID(), LibraryName, ZelqoServiceName, "");
    const THttpResult result = Client->channel.ClientWait.Post(Service->Url(), poll.ToBytes(), THttpLimits{});
    TROBinMessage answer;
    answer.ReadFromBytes(result.Body);
    if (answer.Kind() == TROMessageKind::Exception) return Refusal([&] { answer.RaiseException(); });
    return std::to_string(answer.ReadPollAnswer().size()) + " events";
  }
  static constexpr size_t kCap = 3;
};

TEST_F(SessionLimitsTest, ASessionUnusedForTwelveHoursEnds) {
  FixedClock clock(CDateTime::Create(2026, 3, 2, 9, 0, 0, 0), CTimeSpan::Create(0, 0, 0));
  ScopedClock installed(clock);
  ASSERT_TRUE(Client->LoginAsOwner());
  ServiceClient idle(Service->Url());
  ASSERT_TRUE(idle.LoginAsOwner());
  clock.Utc = clock.Utc + CTimeSpan::Create(11, 59, 0);
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 2);
  clock.Utc = clock.Utc + CTimeSpan::Create(0, 2, 0);
  // Used a moment ago, the one session goes on; the other, idle for 12 h 1 min, is gone.
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 2);
  EXPECT_EQ(Service->SessionCountOf(seed::OwnerId), 1u);
  EXPECT_EQ(Refusal([&] { idle.Zelqo()->Calendars(); }), "Not logged in");
  // Logging in again is all it takes.
  ASSERT_TRUE(idle.LoginAsOwner());
  EXPECT_EQ(idle.Zelqo()->Calendars()->get_Count(), 2);
}

TEST_F(SessionLimitsTest, AQueueBeyondItsCapIsDroppedAndItsSessionToldToReload) {
  ASSERT_TRUE(Client->LoginAsOwner());
  for (size_t i = 0; i < kCap; ++i) Service->InjectHello(seed::OwnerId, "s");
  EXPECT_EQ(Poll(), std::to_string(kCap) + " events");
  for (size_t i = 0; i <= kCap; ++i) Service->InjectHello(seed::OwnerId, "s");
  EXPECT_EQ(Poll(), "Too many updates waited for this session: log in again to reload the space");
  EXPECT_EQ(Refusal([&] { Client->Zelqo()->Calendars(); }), "Not logged in");
  ASSERT_TRUE(Client->LoginAsOwner());
  EXPECT_EQ(Client->Zelqo()->Calendars()->get_Count(), 2);
}

TEST_F(SessionLimitsTest, TheServiceManagerNeedsASession) {
  Ref<IServiceManager> manager = Client->managerService.GetService<IServiceManager>();
  EXPECT_EQ(Refusal([&] { manager->Status(); }), "Not logged in");
  ASSERT_TRUE(Client->LoginAsOwner());
  EXPECT_EQ(manager->Status()->get_ActiveSessions(), 1);
}

}  // namespace
}  // namespace zelqo::testing
