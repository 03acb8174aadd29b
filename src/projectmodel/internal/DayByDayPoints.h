// DayByDayPoints: the points of a profile's range as plain values, changed one day at a time
// in date order with the same interval writes a profile makes (SetInterval), and handed back
// as one list. Each day works on the few points around it, so a walk over many years costs
// a constant per point instead of a search and an insert in the whole list per write.
//
//   DayByDayPoints points(list);            // every point of list, in order
//   points.BeginDay(day);
//   TransferDay(day, t, points);            // SetInterval and FlaggedStretches of the day
//   points.EndDay();
//   points.MoveInto(list, factory);         // the points again, changed ones made anew
//
// Days must come in ascending order; writes of a day stay inside [day, day + 1 day].
//
// Lifetime: one walk. Thread rules: the caller's.
#pragma once

#include <cstdint>
#include <vector>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/internal/CalendarDay.h"

namespace zelqo {
class AvailabilityPointList;
class Factory;
}  // namespace zelqo

namespace zelqo::internal {

class DayByDayPoints {
 public:
  explicit DayByDayPoints(AvailabilityPointList& list);

  void BeginDay(int64_t day);
  void EndDay();

  // As AvailabilityProfile::SetInterval with empty flags (ArgumentException unless start < stop).
  void SetInterval(int64_t start, int64_t stop, double units);
  void FlaggedStretches(int64_t start, int64_t stop, std::vector<Stretch>& into) const;

  // Replaces every point of list: a point that was not written is the same object again.
  void MoveInto(AvailabilityPointList& list, Factory& factory);

 private:
  struct Point {
    int64_t Ticks;
    double Units;
    AvailabilityPointFlags Flags;
    // The list's point while it is unchanged.
    Ref<IAvailabilityPoint> Kept;
  };

  // First position at or after ticks, and whether a point lies there.
  size_t Find(int64_t ticks, bool& found) const;
  static bool Same(const Point& p, double units, AvailabilityPointFlags flags) {
    return p.Units == units && p.Flags == flags;
  }

  // Done: final points before the day. Day: the point in effect before the day, then the
  // day's points up to one at the next midnight. Ahead: the rest, last point first.
  std::vector<Point> Done_, Day_, Ahead_;
  int64_t Next_ = 0;
};

}  // namespace zelqo::internal
