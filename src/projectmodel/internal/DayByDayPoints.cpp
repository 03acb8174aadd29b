/*
 * Edits a range of an availability point list in one forward pass and writes it back in a single
 * replacement. The points sit in three parts: Done_ behind the current stretch, Day_ within it,
 * and Ahead_ after it, stored last point first so that the next one pops off the back. Each
 * stretch runs from BeginStretch through reads and writes on Day_ to EndStretch, and stretches
 * must come in ascending order. MoveInto finally joins the parts and empties them.
 */
#include "projectmodel/internal/DayByDayPoints.h"

#include <algorithm>

#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityPointList.h"
#include "projectmodel/Factory.h"

namespace zelqo::internal {

DayByDayPoints::DayByDayPoints(AvailabilityPointList& list) : DayByDayPoints(list, 0, list.Count()) {}

// Copies the entries [first, last) and retains their objects, so that points left untouched can go
// back as the same objects.
DayByDayPoints::DayByDayPoints(AvailabilityPointList& list, int32_t first, int32_t last)
    : First_(first), Last_(last) {
  const int32_t count = last - first;
  Ahead_.reserve(static_cast<size_t>(count));
  for (int32_t i = last - 1; i >= first; --i) {
    const AvailabilityPointList::Entry& p = list.EntryAt(i);
    Ahead_.push_back({p.Date(), p.Units(), p.Flags(), Ref<IAvailabilityPoint>::Retain(p.Object())});
  }
  Done_.reserve(static_cast<size_t>(count));
}

void DayByDayPoints::BeginStretch(int64_t start, int64_t stop) {
  Next_ = stop;
  while (!Ahead_.empty() && Ahead_.back().Ticks < start) {
    Done_.push_back(std::move(Ahead_.back()));
    Ahead_.pop_back();
  }
  Day_.clear();
  // The point in effect before the stretch: read by its writes, never changed by them.
  if (!Done_.empty()) {
    Day_.push_back(std::move(Done_.back()));
    Done_.pop_back();
  }
  // A point exactly at stop is taken too, so that SetInterval can find it when an interval ends
  // there.
  while (!Ahead_.empty() && Ahead_.back().Ticks <= Next_) {
    Day_.push_back(std::move(Ahead_.back()));
    Ahead_.pop_back();
  }
}

void DayByDayPoints::EndStretch() {
  // Only a point at the stretch's stop can lie beyond it; the next stretch reads it again.
  size_t kept = Day_.size();
  while (kept > 0 && Day_[kept - 1].Ticks >= Next_) --kept;
  // Pushed from the last to the first, which keeps the earliest point at the back of Ahead_.
  for (size_t i = Day_.size(); i-- > kept;) Ahead_.push_back(std::move(Day_[i]));
  for (size_t i = 0; i < kept; ++i) Done_.push_back(std::move(Day_[i]));
  Day_.clear();
}

size_t DayByDayPoints::Find(int64_t ticks, bool& found) const {
  const auto it =
      std::lower_bound(Day_.begin(), Day_.end(), ticks, [](const Point& p, int64_t t) { return p.Ticks < t; });
  found = it != Day_.end() && it->Ticks == ticks;
  return static_cast<size_t>(it - Day_.begin());
}

// Needs a point at or before start in Day_, as the value in effect is read from the entry before.
// With 1.0 from 0 on, setting 8 to 12 to 0.5 gives 0: 1.0, 8: 0.5, 12: 1.0; setting 12 to 16 to
// 0.5 then extends the middle point and leaves 0: 1.0, 8: 0.5, 16: 1.0.
void DayByDayPoints::SetInterval(int64_t start, int64_t stop, double units) {
  if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
  const AvailabilityPointFlags none{};
  // Stop side: the value from stop on stays as it was.
  bool found;
  size_t e = Find(stop, found);
  bool removeAtStop = false;
  if (found) {
    // The point at stop would repeat the new value, so it goes with the ones in between.
    removeAtStop = Same(Day_[e], units, none);
  } else if (stop != CDateTime::MaxTicks) {
    const Point& before = Day_[e - 1];
    if (!Same(before, units, none)) Day_.insert(Day_.begin() + e, Point{stop, before.Units, before.Flags, nullptr});
  }
  // Start side: the point that carries the new value.
  size_t s = Find(start, found);
  size_t carrier;
  if (found) {
    if (s > 0 && Same(Day_[s - 1], units, none)) {
      carrier = s - 1;
    } else {
      // The new point has no Kept object, so MoveInto builds a fresh entry from these values.
      Day_[s] = Point{start, units, none, nullptr};
      carrier = s;
    }
  } else if (Same(Day_[s - 1], units, none)) {
    carrier = s - 1;
  } else {
    Day_.insert(Day_.begin() + s, Point{start, units, none, nullptr});
    carrier = s;
    // The insertion moved the stop position one place on.
    ++e;
  }
  const size_t end = removeAtStop ? e + 1 : e;
  if (end > carrier + 1) Day_.erase(Day_.begin() + carrier + 1, Day_.begin() + end);
}

// Succeeds only if a point lies before day and none in Day_ still carries a list object, as a
// DayPoint could not preserve it. That first point gets offset -1 however far back it lies. On
// false, into may already hold some points.
bool DayByDayPoints::DayPoints(int64_t day, std::vector<DayPoint>& into) const {
  if (Day_.empty() || Day_.front().Ticks >= day) return false;
  for (size_t i = 0; i < Day_.size(); ++i) {
    const Point& p = Day_[i];
    if (p.Kept) return false;
    into.push_back({i == 0 ? -1 : p.Ticks - day, p.Units, p.Flags});
  }
  return true;
}

// Keeps the point in effect and replaces everything after it. The offsets must ascend, because
// Find searches Day_ by halving.
void DayByDayPoints::SetDayPoints(int64_t day, std::span<const DayPoint> points) {
  Day_.resize(1);
  for (const DayPoint& p : points) Day_.push_back(Point{day + p.Offset, p.Units, p.Flags, nullptr});
}

void DayByDayPoints::FlaggedStretches(int64_t start, int64_t stop, std::vector<Stretch>& into) const {
  bool found;
  // Without a point at start, the one before it still governs the beginning, so the walk starts
  // there and its stretch is clipped to start.
  size_t k = Find(start, found);
  if (!found && k > 0) --k;
  for (; k < Day_.size(); ++k) {
    const Point& p = Day_[k];
    if (p.Ticks >= stop) break;
    if (!(p.Units > 0) || p.Flags.IsEmpty()) continue;
    const int64_t end = k + 1 < Day_.size() ? std::min(Day_[k + 1].Ticks, stop) : stop;
    into.push_back({std::max(p.Ticks, start), end, p.Units});
  }
}

// First_ and Last_ are positions from construction, so the list must not have changed its indexes
// since.
void DayByDayPoints::MoveInto(AvailabilityPointList& list, Factory* factory) {
  auto entryOf = [&](Point& p) {
    if (p.Kept) return AvailabilityPointList::Entry(std::move(p.Kept));
    if (factory)
      return AvailabilityPointList::Entry(factory->CreateAvailabilityPoint(CDateTime::Create(p.Ticks), p.Units, p.Flags));
    return AvailabilityPointList::Entry(p.Ticks, p.Units, p.Flags);
  };
  // In order: the done points, the day's, then the ones ahead (kept last point first).
  const size_t done = Done_.size(), day = Day_.size(), total = done + day + Ahead_.size();
  size_t i = 0;
  list.ReplaceRangeWith(First_, Last_ - First_, static_cast<int32_t>(total), [&] {
    // With 2 done, 1 in the day and 3 ahead, i = 3 reads Ahead_[2], the earliest one ahead, and i
    // = 5 reads Ahead_[0].
    Point& p = i < done ? Done_[i] : i < done + day ? Day_[i - done] : Ahead_[total - 1 - i];
    ++i;
    return entryOf(p);
  });
  Done_.clear();
  Day_.clear();
  Ahead_.clear();
}

}  // namespace zelqo::internal
