// DayByDayPoints: the points of a profile's range as plain values, changed one day (or one
// stretch) at a time in date order with the same interval writes a profile makes
// (SetInterval), and handed back as one list. Each day works on the few points around it, so
// a walk over many years costs a constant per point instead of a search and an insert in the
// whole list per write.
//
//   DayByDayPoints points(list);            // every point of list, in order
//   points.BeginDay(day);
//   TransferDay(day, t, points);            // SetInterval and FlaggedStretches of the day
//   points.EndDay();
//   points.MoveInto(list, &factory);        // the points again, changed ones made anew
//
// Days (or stretches) must come in ascending order without overlapping; writes of a day stay
// inside [day, day + 1 day], those of a stretch inside [start, stop]. Walked over a part of
// the list, the part must hold the point in effect before the first write and a point at or
// after the last write's stop (or run to the list's end).
//
// Lifetime: one walk. Thread rules: the caller's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/internal/CalendarDay.h"

namespace zelqo {
class AvailabilityPointList;
class Factory;
}  // namespace zelqo

namespace zelqo::internal {

// A point of a day as a value, at its offset from the day's midnight.
struct DayPoint {
  int64_t Offset;
  double Units;
  AvailabilityPointFlags Flags;
  bool operator==(const DayPoint&) const = default;
};

class DayByDayPoints {
 public:
  explicit DayByDayPoints(AvailabilityPointList& list);
  // The points [first, last) of list.
  DayByDayPoints(AvailabilityPointList& list, int32_t first, int32_t last);

  // Room for points more than the walked ones, so that a walk that adds many (a calendar's
  // decades) does not move its points into ever larger blocks of fresh memory.
  void Reserve(size_t added) { Done_.reserve(static_cast<size_t>(Last_ - First_) + added); }

  void BeginDay(int64_t day) { BeginStretch(day, day + CTimeSpan::TicksPerDay); }
  void EndDay() { EndStretch(); }
  void BeginStretch(int64_t start, int64_t stop);
  void EndStretch();

  // The day's points (after BeginDay or its writes) as values, the point in effect before
  // the day first at offset -1 and the others at their offsets from day; false, with into
  // left as it may be, when one of them is an object, or no point lies before the day. What
  // the writes of a day leave depends only on those values and the writes (see RepeatedDays).
  bool DayPoints(int64_t day, std::vector<DayPoint>& into) const;
  // The day's points after the one before it replaced by points (offsets from day).
  void SetDayPoints(int64_t day, std::span<const DayPoint> points);

  // As AvailabilityProfile::SetInterval with empty flags (ArgumentException unless start < stop).
  void SetInterval(int64_t start, int64_t stop, double units);
  void FlaggedStretches(int64_t start, int64_t stop, std::vector<Stretch>& into) const;

  // Replaces the walked points of list: a point that was not written is the same point again
  // (the same object, or by value), a written one is made by factory, or kept by value when
  // factory is null.
  void MoveInto(AvailabilityPointList& list, Factory* factory);

 private:
  struct Point {
    int64_t Ticks;
    double Units;
    AvailabilityPointFlags Flags;
    // The list's point object while it is unchanged (null for a point by value).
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
  // The walked part of the list.
  int32_t First_, Last_;
};

}  // namespace zelqo::internal
