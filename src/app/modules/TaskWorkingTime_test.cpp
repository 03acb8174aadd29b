// Laying a task's work into working time from where a planner dropped it: a week of
// 08:00-12:00 and 13:00-17:00, Monday to Friday.
#include "app/modules/TaskWorkingTime.h"

#include <gtest/gtest.h>

#include "projectmodel/AvailabilityProfile.h"

namespace zelqo {
namespace {

// 2 March 2026 is a Monday.
CDateTime At(int32_t day, int32_t hour, int32_t minute = 0) { return CDateTime::Create(2026, 3, day, hour, minute, 0, 0); }
CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

// Units are 0 outside the intervals set here, so nights, lunch breaks and the weekend of the 7th
// and 8th offer nothing. Ten days of 8 hours make 80 hours in all.
Ref<IAvailabilityProfile> TwoWorkingWeeks() {
  Ref<IAvailabilityProfile> profile = MakeRef<AvailabilityProfile>(0.0);
  for (int32_t day : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}) {
    profile->SetInterval(At(day, 8), At(day, 12), 1.0, AvailabilityPointFlags{});
    profile->SetInterval(At(day, 13), At(day, 17), 1.0, AvailabilityPointFlags{});
  }
  return profile;
}

// Dropped on Saturday the 7th, 12 hours start on Monday the 9th at 8:00, use that day's 8 hours
// and end after 4 more on Tuesday at 12:00. Two hours from Friday 16:00 split into one before the
// weekend and one after.
TEST(LayWorkForwards, StartsAtTheFirstWorkingMomentAndEndsWhereTheWorkIsDone) {
  const struct {
    const char* name;
    CDateTime from;
    CTimeSpan work;
    CDateTime start, stop;
  } cases[] = {
      {"a morning", At(2, 8), Hours(4), At(2, 8), At(2, 12)},
      {"over the lunch break", At(2, 10), Hours(4), At(2, 10), At(2, 15)},
      {"from the lunch break", At(2, 12, 30), Hours(1), At(2, 13), At(2, 14)},
      {"dropped on a Saturday morning", At(7, 8, 48), Hours(12), At(9, 8), At(10, 12)},
      {"over the weekend", At(6, 16), Hours(2), At(6, 16), At(9, 9)},
      {"no work: the first working moment", At(7, 8, 48), Hours(0), At(9, 8), At(9, 8)},
  };
  Ref<IAvailabilityProfile> profile = TwoWorkingWeeks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TimeInterval placed = LayWorkForwards(profile, c.from, c.work);
    EXPECT_EQ(placed.Start(), c.start);
    EXPECT_EQ(placed.Stop(), c.stop);
    // Measuring the result must give the work back, so that moving a bar repeatedly does not
    // change its work.
    EXPECT_EQ(profile->CalcWorkingHours(placed.Start(), placed.Stop()), c.work);
  }
}

TEST(LayWorkForwards, WorkThatFindsNoWorkingTimeGivesTheEmptyInterval) {
  Ref<IAvailabilityProfile> none = MakeRef<AvailabilityProfile>(0.0);
  // A profile without a single working step leaves the start unset, which must give the empty
  // interval rather than one of zero length at the drop point.
  EXPECT_TRUE(LayWorkForwards(none, At(2, 8), Hours(4)).IsEmpty());
  // More than the two weeks offer.
  EXPECT_TRUE(LayWorkForwards(TwoWorkingWeeks(), At(2, 8), Hours(81)).IsEmpty());
}

}  // namespace
}  // namespace zelqo
