/*
 * Compares the free profile that is kept up to date booking by booking with one built afresh from
 * the same two sources. A booking takes two steps, first SumInterval on the allocated profile and
 * then Booked on the capacities, because Booked reads the allocated points as they stand at the
 * call. Dates are whole hours counted from one Monday. Reading units prepares the profile at that
 * date, so a comparison of raw points has to come before such reads.
 */
#include "scheduler/placement/internal/ResourceFreeCapacity.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/CalendarRule.h"
#include "projectmodel/Factory.h"

namespace zelqo::internal {
namespace {

constexpr int64_t Hour = CTimeSpan::TicksPerHour;
const CDateTime Monday = CDateTime::Create(2010, 3, 1);

CDateTime At(int64_t hours) { return Monday + CTimeSpan(hours * Hour); }

// Units in effect at date.
double UnitsAt(IAvailabilityProfile* profile, const CDateTime& date) {
  // Preparing comes first so that the points searched below cover date; it can extend the prepared
  // range of the profile passed in.
  profile->PrepareDateRange(date, date + CTimeSpan(Hour));
  Ref<IAvailabilityPointList> points = profile->get_Points();
  return points->get_Item_point(points->FindDateIndex(date))->get_Units();
}

// What the placement would get from a profile built afresh from the two sources.
Ref<IAvailabilityProfile> Fresh(IResource* resource) {
  // Same default, operator and source order as in ResourceFreeCapacity::For, so differing values
  // point to the rewriting in Booked.
  Ref<IAvailabilityProfile> p = MakeRef<AvailabilityProfile>(0.0);
  p->set_SourceOperator(AvailabilityProfileOperator_Subtract);
  p->AddSource(resource->get_Profile(), false);
  p->AddSource(resource->get_AllocatedProfile(), false);
  return p;
}

TEST(ResourceFreeCapacity, KeepsTheValuesOfAProfileBuiltAfreshAfterEveryBooking) {
  Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(int64_t{1}));
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
  calendar->get_Rules()->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(6 * Hour), CTimeSpan(22 * Hour)));
  resource->set_Calendar(calendar);
  resource->get_Profile()->set_DefaultAllocation(3.0);
  // Comes before For, which ties the free profile to the allocated profile it finds; after a later
  // replacement Booked would drop the entry.
  resource->ResetAllocatedProfile();

  ResourceFreeCapacity capacities;
  Ref<IAvailabilityProfile> free = capacities.For(resource);
  // Prepared over the first week before any booking, so bookings there are rewritten; later
  // days are prepared from the sources as they are then.
  free->PrepareDateRange(At(0), At(7 * 24));
  std::mt19937 random(7);
  for (int32_t n = 0; n < 200; ++n) {
    // Starts run to hour 335 and lengths to 30, so bookings can fall inside the prepared 168
    // hours, beyond them or across their end, as one from 160 to 180 does.
    const int64_t start = std::uniform_int_distribution<int64_t>(0, 14 * 24 - 1)(random);
    const int64_t length = std::uniform_int_distribution<int64_t>(1, 30)(random);
    // Fractions that sum without rounding error, as bookings of half and quarter units do.
    const double units = 0.25 * std::uniform_int_distribution<int32_t>(1, 4)(random);
    resource->get_AllocatedProfile()->SumInterval(At(start), At(start + length), units, true);
    capacities.Booked(resource, At(start), At(start + length));
  }
  // The bookings changed the allocated profile in place, so For still finds the entry made at the
  // start.
  EXPECT_EQ(capacities.For(resource).get(), free.get());
  Ref<IAvailabilityProfile> fresh = Fresh(resource.get());
  for (int64_t h = 0; h < 15 * 24; ++h) EXPECT_EQ(UnitsAt(free.get(), At(h)), UnitsAt(fresh.get(), At(h))) << h;
}

// The points of a profile, as (ticks, units) pairs.
std::vector<std::pair<int64_t, double>> Points(IAvailabilityProfile* profile) {
  std::vector<std::pair<int64_t, double>> points;
  Ref<IAvailabilityPointList> list = profile->get_Points();
  for (int32_t i = 0; i < list->Count(); ++i)
    points.emplace_back(list->get_Item_point(i)->get_DateTime().Ticks(), list->get_Item_point(i)->get_Units());
  return points;
}

TEST(ResourceFreeCapacity, StretchesBookedTogetherLeaveThePointsOfBookingThemOneByOne) {
  // Working 06-22 every day, 2 units; stretches apart, touching, and reaching past the
  // prepared fortnight, as a task's scheduled intervals come.
  auto setUp = [](Ref<IResource>& resource, ResourceFreeCapacity& capacities) {
    resource = Factory::Instance()->CreateResource(CObject(int64_t{1}));
    Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(int64_t{-1}));
    calendar->get_Rules()->Add(TCalendarRule::EncodeWorkingHourRule(CTimeSpan(6 * Hour), CTimeSpan(22 * Hour)));
    resource->set_Calendar(calendar);
    resource->get_Profile()->set_DefaultAllocation(2.0);
    resource->ResetAllocatedProfile();
    Ref<IAvailabilityProfile> free = capacities.For(resource);
    free->PrepareDateRange(At(0), At(14 * 24));
    return free;
  };
  std::vector<TimeInterval> stretches;
  for (int64_t day = 0; day < 16; ++day) {
    stretches.push_back(TimeInterval::Create(At(day * 24 + 7), At(day * 24 + 12)));
    // Touches the previous stretch at hour 12 of the day; the stretches of days 14 and 15 start
    // after the prepared 336 hours.
    stretches.push_back(TimeInterval::Create(At(day * 24 + 12), At(day * 24 + 21)));
  }
  const double units = 1.5;

  Ref<IResource> oneByOne;
  ResourceFreeCapacity single;
  Ref<IAvailabilityProfile> expected = setUp(oneByOne, single);
  for (const TimeInterval& stretch : stretches) {
    oneByOne->get_AllocatedProfile()->SumInterval(stretch.Start(), stretch.Stop(), units, true);
    single.Booked(oneByOne, stretch.Start(), stretch.Stop());
  }

  Ref<IResource> together;
  ResourceFreeCapacity batch;
  Ref<IAvailabilityProfile> free = setUp(together, batch);
  for (const TimeInterval& stretch : stretches)
    together->get_AllocatedProfile()->SumInterval(stretch.Start(), stretch.Stop(), units, true);
  // All sums are already in, so this one call sees the final bookings, whereas the loop above
  // rewrote after each sum.
  batch.Booked(together, stretches);

  // Raw points must agree, not just values, so a step needlessly split in two would show. UnitsAt
  // below could prepare free further than expected, hence the order.
  EXPECT_EQ(Points(free.get()), Points(expected.get()));
  Ref<IAvailabilityProfile> fresh = Fresh(together.get());
  for (int64_t h = 0; h < 17 * 24; ++h) EXPECT_EQ(UnitsAt(free.get(), At(h)), UnitsAt(fresh.get(), At(h))) << h;
}

TEST(ResourceFreeCapacity, ANewAllocatedProfileGetsANewFreeProfile) {
  Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(int64_t{1}));
  resource->ResetAllocatedProfile();
  ResourceFreeCapacity capacities;
  Ref<IAvailabilityProfile> first = capacities.For(resource);
  resource->get_AllocatedProfile()->SumInterval(At(1), At(2), 1.0, true);
  capacities.Booked(resource, At(1), At(2));
  // The 1.0 available less the 1.0 booked leaves 0.0.
  EXPECT_EQ(UnitsAt(first.get(), At(1)), 0.0);
  resource->ResetAllocatedProfile();
  Ref<IAvailabilityProfile> second = capacities.For(resource);
  // first still holds the old profile, so its address cannot have been reused for the new one.
  EXPECT_NE(second.get(), first.get());
  EXPECT_EQ(UnitsAt(second.get(), At(1)), 1.0);
}

}  // namespace
}  // namespace zelqo::internal
