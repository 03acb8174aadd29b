/*
 * Exercises ParseServiceOptions from outside: values and flags in one line, the defaults of an
 * empty line, and lines that must throw. Nothing here opens a database or a port.
 */
#include "service/core/ServiceOptions.h"

#include <gtest/gtest.h>

namespace zelqo::service {
namespace {

TEST(ServiceOptions, ReadsEveryOption) {
  const ServiceOptions o = ParseServiceOptions(
      {"--port", "0", "--db", "x.db", "--seed", "s.xml", "--seed-from-today", "--poll-hold", "3", "--session-idle", "2"});
  EXPECT_EQ(o.Port, 0);
  EXPECT_EQ(o.DbPath, "x.db");
  EXPECT_EQ(o.SeedPath, "s.xml");
  EXPECT_TRUE(o.SeedFromToday);
  EXPECT_FALSE(ParseServiceOptions({}).SeedFromToday);
  EXPECT_EQ(o.PollHoldSeconds, 3);
  EXPECT_EQ(o.SessionIdleHours, 2);
  EXPECT_FALSE(o.PrintOutbox);
  // A flag without a value, anywhere on the line.
  EXPECT_TRUE(ParseServiceOptions({"--outbox", "--db", "x.db"}).PrintOutbox);
}

TEST(ServiceOptions, DefaultsHoldPollsFor25SecondsAndEndSessionsIdleFor12Hours) {
  EXPECT_EQ(ParseServiceOptions({}).PollHoldSeconds, 25);
  EXPECT_EQ(ParseServiceOptions({}).SessionIdleHours, 12);
}

TEST(ServiceOptions, RefusesBadCommandLines) {
  // Each line fails for its own reason: no value, above 65535, trailing text, below the minimum of
  // 1 (twice), and an unknown name that does have a value.
  const std::vector<std::vector<std::string>> bad = {
      {"--port"}, {"--port", "70000"}, {"--port", "12x"}, {"--poll-hold", "0"}, {"--session-idle", "0"}, {"--bind", "0.0.0.0"}};
  // The streamed option name shows which line failed to throw.
  for (const auto& args : bad) EXPECT_THROW(ParseServiceOptions(args), ServiceOptionsError) << args[0];
}

}  // namespace
}  // namespace zelqo::service
