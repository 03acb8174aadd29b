/*
 * Checks both edges of the back-off windows, and that a flood of new addresses does not displace a
 * slowed one. Times are fixed tick values, so no test waits.
 */
#include "service/core/LoginThrottle.h"

#include <gtest/gtest.h>

#include <string>

namespace zelqo::service {
namespace {

constexpr int64_t kSecond = 10'000'000;  // ticks

TEST(LoginThrottle, TheWindowOpensAtTheFifthFailureAndDoublesUpToAQuarterHour) {
  LoginThrottle throttle;
  const struct {
    int failures;
    int64_t windowSeconds;
  } cases[] = {{4, 0}, {5, 1}, {6, 2}, {7, 4}, {14, 512}, {15, 900}, {40, 900}};
  for (const auto& c : cases) {
    LoginThrottle fresh;
    for (int i = 0; i < c.failures; ++i) fresh.Failed("ann@example.com", 0);
    // One tick before its end the window still refuses. With 4 failures the time is -1 and is
    // allowed, as no window exists yet.
    EXPECT_EQ(fresh.Allows("ann@example.com", c.windowSeconds * kSecond - 1), c.windowSeconds == 0) << c.failures;
    EXPECT_TRUE(fresh.Allows("ann@example.com", c.windowSeconds * kSecond)) << c.failures;
    // Another address is never slowed by this one; the case of letters does not matter.
    EXPECT_TRUE(fresh.Allows("ben@example.com", 0));
    EXPECT_EQ(fresh.Allows("ANN@example.com", 0), c.windowSeconds == 0) << c.failures;
  }
  for (int i = 0; i < 5; ++i) throttle.Failed("ann@example.com", 0);
  throttle.Succeeded("ann@example.com");
  EXPECT_TRUE(throttle.Allows("ann@example.com", 0));
}

TEST(LoginThrottle, MadeUpAddressesDoNotPushASlowedOneOut) {
  LoginThrottle throttle;
  for (int i = 0; i < 5; ++i) throttle.Failed("ann@example.com", 0);
  // The last 11 of these find the table full. Each failed once and has no window, so they displace
  // one another, not the address blocked until 1 s.
  for (size_t i = 0; i < LoginThrottle::kTracked + 10; ++i) throttle.Failed("x" + std::to_string(i) + "@example.com", 0);
  EXPECT_FALSE(throttle.Allows("ann@example.com", 0));
}

}  // namespace
}  // namespace zelqo::service
