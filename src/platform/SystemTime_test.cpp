#include "platform/SystemTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace zelqo::platform {
namespace {

// Central European rules written out in POSIX form, so the test needs no zone database and
// never reads the machine's own zone.
class CentralEuropeanZone : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) Saved_ = tz, HadTz_ = true;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (HadTz_) setenv("TZ", Saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string Saved_;
  bool HadTz_ = false;
};

// Seconds since 1970 of a UTC (or wall-clock) date.
int64_t Seconds(int y, int mo, int d, int h, int mi) {
  tm t{};
  t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi;
  return timegm(&t);
}

TEST_F(CentralEuropeanZone, OffsetsFollowDaylightSaving) {
  const struct {
    int64_t seconds;
    int64_t offset;
  } local[] = {
      {Seconds(2011, 1, 15, 12, 0), 3600},
      {Seconds(2011, 7, 15, 12, 0), 7200},
      {Seconds(2011, 3, 27, 1, 59), 3600},   // just before clocks go forward at 2:00
      {Seconds(2011, 3, 27, 3, 0), 7200},
  };
  for (const auto& c : local) EXPECT_EQ(LocalOffsetAtLocal(c.seconds), c.offset) << c.seconds;
  EXPECT_EQ(LocalOffsetAtUtc(Seconds(2011, 1, 15, 12, 0)), 3600);
  EXPECT_EQ(LocalOffsetAtUtc(Seconds(2011, 7, 15, 12, 0)), 7200);
  // Year 1 and year 9999 are still inside the C library's range.
  EXPECT_EQ(LocalOffsetAtLocal(Seconds(1, 1, 1, 0, 0)), 3600);
  EXPECT_EQ(LocalOffsetAtLocal(Seconds(9999, 12, 31, 23, 59)), 3600);
}

}  // namespace
}  // namespace zelqo::platform
