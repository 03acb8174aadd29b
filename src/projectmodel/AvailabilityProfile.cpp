/*
 * Keeps a profile's units over time as a list of dated steps, edits them by interval and answers
 * questions about a range. The writes find the stop side first and then the start side, so that
 * the value in effect after the interval is saved before anything changes. The operations that
 * need calendar or source data call PrepareDateRange before touching the points; SetInterval,
 * SetSteps and SumInterval work on the points as they stand. A change of calendar, sources or
 * operator ends in Clear, which throws away the steps and the prepared range together.
 */
#include "projectmodel/AvailabilityProfile.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "framework/system/Environment.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/Factory.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/internal/DayByDayPoints.h"

namespace zelqo {

namespace {

constexpr int64_t TicksPerDay = CTimeSpan::TicksPerDay;

// Units are compared exactly and the flags as a whole, so two neighbouring points count as one
// step only when dropping the later one changes nothing a reader could see.
bool SameValue(const ReadPoint& p, double units, AvailabilityPointFlags flags) {
  return p.get_Units() == units && p.get_Flags() == flags;
}

}  // namespace

// GraphLine.

GraphLine::GraphLine() : GraphLine(Factory::Instance()->CreateAvailabilityPointList()) {
  // The searches rely on a point at the empty date: a later date then has a step before it. The
  // other constructor adds none and leaves that to its caller.
  Points_->Add(CDateTime(), 0.0, AvailabilityPointFlags{});
}

GraphLine::GraphLine(Ref<IAvailabilityPointList> points)
    : PrepareBlockSize_(10 * TicksPerDay), Points_(std::move(points)) {}

// A plain line has nothing to compute, so the three overloads answer false and leave the points
// alone.
bool GraphLine::PrepareDateRange(const TimeInterval&) { return false; }
bool GraphLine::PrepareDateRange(const CDateTime&, const CDateTime&) { return false; }
bool GraphLine::PrepareDate(const CDateTime&) { return false; }

// AvailabilityProfile.

AvailabilityProfile::AvailabilityProfile(double defaultAllocation)
    : AvailabilityProfile(defaultAllocation, Factory::Instance()) {}

// Points_ must hold its first point before any interval operation runs, because those read the
// point at index - 1 without checking that there is one.
AvailabilityProfile::AvailabilityProfile(double defaultAllocation, Factory* factory)
    : Implements(factory->CreateAvailabilityPointList()),
      Factory_(factory),
      PlainFactory_(typeid(*factory) == typeid(Factory)),
      DefaultAllocation_(defaultAllocation) {
  // The exact type is compared, since a cast alone would also accept a subclass, whose overrides
  // the direct inserts would skip. ExactPoints_ is only borrowed; Points_ holds the list.
  if (AvailabilityPointList* own = AvailabilityPointList::Of(Points_.get());
      own && typeid(*own) == typeid(AvailabilityPointList))
    ExactPoints_ = own;
  Sources_ = Factory::Instance()->CreateAvailabilityProfileList(Ref<IAvailabilityProfile>::Retain(this));
  Points_->Add(NewPoint(CDateTime(), DefaultAllocation_, AvailabilityPointFlags{}));
}

// The handlers are bound to this object, so they come off the calendar and the sources before it
// is gone.
AvailabilityProfile::~AvailabilityProfile() {
  Listen(Calendar_, false);
  for (int32_t i = 0; i < Sources_->Count(); ++i) Listen(Source(i), false);
}

// Each call builds a fresh handler, so Remove depends on handlers comparing equal by target and
// method. A notifier without INotifyCollectionChanged is skipped, and its changes then do not
// clear this profile.
void AvailabilityProfile::Listen(const Ref<IBaseInterface>& notifier, bool add) {
  Ref<INotifyCollectionChanged> events = Query<INotifyCollectionChanged>(notifier);
  if (!events) return;
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&AvailabilityProfile::Changed>(this);
  if (add)
    events->get_CollectionChanged()->Add(handler);
  else
    events->get_CollectionChanged()->Remove(handler);
}

// No attempt is made to update only the changed part: the points go back to the default
// allocation, including steps that were set by hand.
void AvailabilityProfile::Changed(TObject*, NotifyCollectionChangedEventArgs*) { Clear(); }

Ref<IAvailabilityPoint> AvailabilityProfile::NewPoint(const CDateTime& date, double units,
                                                      AvailabilityPointFlags flags) {
  return Factory_->CreateAvailabilityPoint(date, units, flags);
}

void AvailabilityProfile::InsertPoint(int32_t index, Ref<IAvailabilityPoint> point) {
  if (ExactPoints_)
    ExactPoints_->InsertPoint(index, std::move(point));
  else
    Points_->Insert(index, CObject(point));
}

// Points by value need no object; otherwise the factory makes the point, so a factory's own point
// class is respected.
void AvailabilityProfile::InsertNew(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags) {
  if (PointsByValue())
    ExactPoints_->InsertValue(index, date, units, flags);
  else
    InsertPoint(index, NewPoint(date, units, flags));
}

// The point is replaced, not altered, so a point object that someone took from the list earlier
// keeps its old values.
void AvailabilityProfile::ReplaceWithNew(int32_t index, const CDateTime& date, double units,
                                         AvailabilityPointFlags flags) {
  if (PointsByValue())
    ExactPoints_->SetValue(index, date, units, flags);
  else
    Points_->set_Item_point(index, NewPoint(date, units, flags));
}

// An empty interval (start equal to stop) is refused as well as a reversed one.
void AvailabilityProfile::CheckInterval(const CDateTime& start, const CDateTime& stop) const {
  if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
}

bool AvailabilityProfile::get_RequiresPrepare() { return Calendar_ || Sources_->Count() > 0; }

// The prepared range must be emptied with the points, or a range whose steps were just dropped
// would still count as prepared.
void AvailabilityProfile::Clear() {
  PreparedRange_ = TimeInterval::Empty();
  Points_->Clear();
  Points_->Add(NewPoint(CDateTime(), DefaultAllocation_, AvailabilityPointFlags{}));
}

// Setting the same calendar again returns early and keeps the points. For any other value, null
// included, the default allocation becomes 1.0, and this has to happen before Clear, which writes
// it into the first point.
void AvailabilityProfile::set_Calendar(const Ref<ICalendar>& value) {
  if (value.get() == Calendar_.get()) return;
  DefaultAllocation_ = 1.0;
  Clear();
  // TCalendar raises no collection changes: whoever edits rules clears the profiles.
  Listen(Calendar_, false);
  Listen(value, true);
  Calendar_ = value;
}

void AvailabilityProfile::set_SourceOperator(AvailabilityProfileOperatorFlag value) {
  if (value == SourceOperator_) return;
  SourceOperator_ = value;
  Clear();
}

// All checks come before the first change, so a refused source leaves the profile as it was. Self
// is recognised by the shared point list, not by the profile pointer.
void AvailabilityProfile::AddSource(const Ref<IAvailabilityProfile>& source, bool subscribe) {
  if (!source) throw ArgumentNullException(CString(u"Source"));
  if (source->get_Points().get() == Points_.get()) throw ArgumentException(ZelqoResources::CantAddSelf());
  for (int32_t i = 0; i < Sources_->Count(); ++i)
    if (Source(i).get() == source.get())
      throw ArgumentException(Environment::GetResourceString(CString(u"Argument_AddingDuplicate")));
  Sources_->Add(CObject(source));
  if (subscribe) Listen(source, true);
  Clear();
}

// The handlers must come off while Sources_ still holds the profiles, because Source(i) finds them
// by index. SourceProfiles_ is emptied along with the list so that the two stay in step.
void AvailabilityProfile::ClearSources() {
  for (int32_t i = 0; i < Sources_->Count(); ++i) Listen(Source(i), false);
  Sources_->Clear();
  SourceProfiles_.clear();
  Clear();
}

// Example: one point of 1.0 at the empty date, then 8 to 12 set to 0. The stop side inserts (12,
// 1.0) at index 1, the start side inserts (8, 0) at index 1 and moves e to 2, and nothing is left
// to remove. The result is 1.0, 0 from 8, 1.0 from 12. Setting 8 to 12 back to 1.0 removes both
// points again.
void AvailabilityProfile::SetInterval(const CDateTime& start, const CDateTime& stop, double units,
                                      AvailabilityPointFlags flags) {
  CheckInterval(start, stop);
  const AvailabilityPointReader points(Points_.get());
  // Stop side: the value from stop on stays as it was.
  int32_t e;
  // The removal is only noted here and done at the end, so e stays the index of the point at stop
  // while the start side works.
  bool removeAtStop = false;
  if (points.Find(stop, e)) {
    removeAtStop = SameValue(points[e], units, flags);
  } else if (stop != CDateTime::MaxValue()) {
    // No point is written for a stop at MaxValue, as nothing follows it. When the step before
    // already has the new value no point is needed either, since the carrier's value simply runs
    // on to the next point.
    const ReadPoint before = points[e - 1];
    if (!SameValue(before, units, flags)) InsertNew(e, stop, before->get_Units(), before->get_Flags());
  }
  // Start side: the point that carries the new value.
  int32_t s;
  int32_t carrier;
  if (points.Find(start, s)) {
    // The step before already has the new value, so it carries the interval too, and the point at
    // start falls to the removal loop below.
    if (s > 0 && SameValue(points[s - 1], units, flags)) {
      carrier = s - 1;
    } else {
      ReplaceWithNew(s, start, units, flags);
      carrier = s;
    }
  } else if (SameValue(points[s - 1], units, flags)) {
    carrier = s - 1;
  } else {
    InsertNew(s, start, units, flags);
    carrier = s;
    // The insert at s moved the stop side up by one.
    ++e;
  }
  const int32_t end = removeAtStop ? e + 1 : e;
  // Removing from the back keeps the lower indexes valid. The carrier itself stays.
  for (int32_t i = end - 1; i > carrier; --i) Points_->RemoveAt(i);
}

// Every step is checked before the first write, so a bad one leaves the points untouched. Steps
// that touch (start equal to the previous stop) still count as ascending; overlapping or unordered
// ones are written one by one, so the later step wins.
void AvailabilityProfile::SetSteps(std::span<const UnitsStep> steps) {
  bool ascending = true;
  for (size_t i = 0; i < steps.size(); ++i) {
    CheckInterval(steps[i].Start, steps[i].Stop);
    if (i > 0 && steps[i].Start < steps[i - 1].Stop) ascending = false;
  }
  if (steps.empty()) return;
  // One step (a booking of one piece) touches a few points: written in place it costs less
  // than taking the points around it out and splicing them back.
  if (!ExactPoints_ || !ascending || steps.size() == 1) {
    for (const UnitsStep& step : steps) SetInterval(step.Start, step.Stop, step.Units, AvailabilityPointFlags{});
    return;
  }
  // The writes read and change only the points from the one in effect before the first step
  // to the first one at or after the last stop.
  AvailabilityPointList& own = *ExactPoints_;
  // Example with points at the empty date, 8, 12 and 16 and steps 9 to 10 and 11 to 12: Find gives
  // 2 for 9 and 2 for 12, so the window is [1, 3), the points at 8 and 12. The neighbour on each
  // side is needed to decide whether steps merge; max and min keep the window inside the list.
  int32_t first, last;
  own.Find(steps.front().Start, first);
  own.Find(steps.back().Stop, last);
  first = std::max(first - 1, 0);
  last = std::min(last + 1, own.Count());
  internal::DayByDayPoints points(own, first, last);
  for (const UnitsStep& step : steps) {
    points.BeginStretch(step.Start.Ticks(), step.Stop.Ticks());
    points.SetInterval(step.Start.Ticks(), step.Stop.Ticks(), step.Units);
    points.EndStretch();
  }
  points.MoveInto(own, PointsByValue() ? nullptr : Factory_);
}

// The second flags and units belong to the later point, the one that goes when the answer is true.
// Units must be exactly equal, and both sides must agree on DoNotScheduleAcross.
bool AvailabilityProfile::CanMerge(AvailabilityPointFlags f1, AvailabilityPointFlags f2, double u1, double u2,
                                   bool allocate) {
  return u1 == u2 &&
         f1.Contains(AvailabilityPointFlag_DoNotScheduleAcross) == f2.Contains(AvailabilityPointFlag_DoNotScheduleAcross) &&
         f2.Contains(AvailabilityPointFlag_IsAllocated) == allocate;
}

// Adds delta to each step in the interval, splitting steps at its ends. With allowNegative false a
// sum is held at 0: 0.5 with a delta of -1.0 becomes 0, and the answer is false. With it true the
// step becomes -0.5 and writing it makes the answer true.
bool AvailabilityProfile::AddToInterval(const CDateTime& start, const CDateTime& stop, double delta, bool allowNegative,
                                        bool allocate) {
  CheckInterval(start, stop);
  IAvailabilityPointList* list = Points_.get();
  const AvailabilityPointReader points(list);
  const AvailabilityPointFlags written = allocate ? AvailabilityPointFlags{AvailabilityPointFlag_IsAllocated}
                                                  : AvailabilityPointFlags{};
  bool negative = false;
  auto f = [&](double u) { return allowNegative ? u + delta : std::max(u + delta, 0.0); };
  auto write = [&](int32_t index, const CDateTime& date, double units) {
    if (units < 0) negative = true;
    ReplaceWithNew(index, date, units, written);
  };

  // Past the last point (bookings in date order): what the steps below do there, without
  // their searches.
  if (const int32_t count = list->Count(); count > 0 && start > points[count - 1]->get_DateTime()) {
    const ReadPoint last = points[count - 1];
    const double units = last->get_Units();
    const AvailabilityPointFlags flags = last->get_Flags();
    // Both points go in at count, stop first, so the later insert of start pushes stop behind it
    // and the order holds. The units were copied out above, before the list changes.
    if (stop != CDateTime::MaxValue()) InsertNew(count, stop, units, flags);
    if (f(units) < 0) negative = true;
    InsertNew(count, start, f(units), written);
    return negative;
  }

  int32_t e;
  if (stop == CDateTime::MaxValue()) {
    e = list->Count();
  } else if (points.Find(stop, e)) {
    // The comparison uses the value the step before stop will have after the delta, because the
    // steps inside are not rewritten yet. After the removal e is the index of the next point,
    // still the end of the interval.
    const ReadPoint before = points[e - 1], atStop = points[e];
    if (CanMerge(before->get_Flags(), atStop->get_Flags(), f(before->get_Units()), atStop->get_Units(), allocate))
      list->RemoveAt(e);
  } else {
    const ReadPoint before = points[e - 1];
    InsertNew(e, stop, before->get_Units(), before->get_Flags());
  }

  int32_t s;
  if (points.Find(start, s)) {
    const ReadPoint at = points[s];
    // Only an interval starting at the very first date gets here; there is no step before to merge
    // with, and the first point must stay.
    if (s == 0) {
      write(0, at->get_DateTime(), f(at->get_Units()));
    } else {
      const ReadPoint before = points[s - 1];
      if (CanMerge(before->get_Flags(), at->get_Flags(), before->get_Units(), f(at->get_Units()), allocate)) {
        // The step before now covers the start. Moving s back to it makes the loop below begin at
        // the first point after start, so that step does not receive the delta.
        list->RemoveAt(s);
        --s;
        --e;
      } else {
        write(s, start, f(at->get_Units()));
      }
    }
  } else {
    const double units = f(points[s - 1]->get_Units());
    if (units < 0) negative = true;
    InsertNew(s, start, units, written);
    ++e;
  }
  // The step at start is already done, so only the later points up to e follow. They are not
  // merged with each other: steps of 0.5 and 0.25 both held at 0 stay two points.
  for (int32_t i = s + 1; i < e; ++i) {
    const ReadPoint p = points[i];
    write(i, p->get_DateTime(), f(p->get_Units()));
  }
  return negative;
}

bool AvailabilityProfile::SumInterval(const CDateTime& start, const CDateTime& stop, double delta, bool allowNegative) {
  return AddToInterval(start, stop, delta, allowNegative, false);
}

// Booking takes units away, hence the negated delta, and marks the written steps as allocated.
bool AvailabilityProfile::AllocateInterval(const CDateTime& start, const CDateTime& stop, double units,
                                           bool allowNegative) {
  PrepareDateRange(start, stop);
  return AddToInterval(start, stop, -units, allowNegative, true);
}

// Any units other than 0 leave the interval as it is; 0 closes it.
void AvailabilityProfile::AndInterval(const CDateTime& start, const CDateTime& stop, double units) {
  if (units != 0) return;
  PrepareDateRange(start, stop);
  SetInterval(start, stop, 0.0, AvailabilityPointFlags{});
}

// Written as a negated comparison so that NaN is ignored along with zero and negative units.
void AvailabilityProfile::OrInterval(const CDateTime& start, const CDateTime& stop, double units) {
  if (!(units > 0)) return;
  PrepareDateRange(start, stop);
  SetInterval(start, stop, units, AvailabilityPointFlags{});
}

void AvailabilityProfile::CopyTo(const TimeInterval& interval, const Ref<ITimeIntervalList>& destination) {
  if (!destination) throw ArgumentNullException(CString(u"Destination"));
  PrepareDateRange(interval);
  const AvailabilityPointReader points(Points_.get());
  const CDateTime& start = interval.Start();
  const CDateTime& stop = interval.Stop();
  const int32_t count = points.Count();
  // The walk starts at the step in effect at start, which may begin earlier, and max clips it.
  // With 1.0 from 8 and 0 from 12, the interval 10 to 14 adds 10 to 12. Neighbouring steps with
  // different positive units are added separately.
  for (int32_t i = std::max(points.FindDateIndex(start), 0); i < count; ++i) {
    const ReadPoint p = points[i];
    const CDateTime date = p->get_DateTime();
    if (date >= stop) break;
    if (!(p->get_Units() > 0)) continue;
    CDateTime b = stop;
    if (i + 1 < count) b = std::min(points[i + 1]->get_DateTime(), stop);
    destination->Add(TimeInterval::Create(std::max(date, start), b));
  }
}

CTimeSpan AvailabilityProfile::CalcWorkingHours(const TimeInterval& interval) {
  return CalcWorkingHours(interval.Start(), interval.Stop());
}

// Time is weighted by units: 8 to 12 at 0.5 counts as 2 hours. Steps of zero or negative units add
// nothing and take nothing away.
CTimeSpan AvailabilityProfile::CalcWorkingHours(const CDateTime& start, const CDateTime& stop) {
  PrepareDateRange(start, stop);
  const AvailabilityPointReader points(Points_.get());
  const int32_t count = points.Count();
  int64_t total = 0;
  int32_t i = std::max(points.FindDateIndex(start), 0);
  if (i >= count) return CTimeSpan(total);
  // Each point is read once: as the step, then as the end of the step before.
  CDateTime date = points[i]->get_DateTime();
  double units = points[i]->get_Units();
  for (; i < count; ++i) {
    // The last step has no end of its own, so it runs to MaxValue and is cut at stop below.
    CDateTime next = CDateTime::MaxValue();
    double nextUnits = 0;
    if (i + 1 < count) {
      const ReadPoint n = points[i + 1];
      next = n->get_DateTime();
      nextUnits = n->get_Units();
    }
    if (units > 0) {
      const CDateTime a = std::max(date, start), b = std::min(next, stop);
      // Fractions of a tick are cut off per step, not once for the whole sum, so splitting a step
      // can change the total slightly.
      if (b > a) total += static_cast<int64_t>(std::trunc(units * static_cast<double>((b - a).Ticks())));
    }
    // When next equals stop one more round runs, but its clipped piece is empty and adds nothing.
    if (next > stop) break;
    date = next;
    units = nextUnits;
  }
  return CTimeSpan(total);
}

bool AvailabilityProfile::HasAvailability(const TimeInterval& interval) {
  return HasAvailability(interval.Start(), interval.Stop());
}

bool AvailabilityProfile::HasAvailability(const CDateTime& start, const CDateTime& stop) {
  PrepareDateRange(start, stop);
  const AvailabilityPointReader points(Points_.get());
  const int32_t count = points.Count();
  // The step already in effect at start counts too, and the walk ends at the first step with
  // positive units.
  for (int32_t i = std::max(points.FindDateIndex(start), 0); i < count; ++i) {
    const ReadPoint p = points[i];
    if (p->get_DateTime() >= stop) break;
    if (p->get_Units() > 0) return true;
  }
  return false;
}

// AvailabilityProfileList.

Ref<IAvailabilityProfile> AvailabilityProfileList::get_Item_profile(int32_t index) {
  // The list stores untyped items, so the profile interface is queried again on each read.
  return Query<IAvailabilityProfile>(get_Item(index).ToInterface());
}

void AvailabilityProfileList::set_Item_profile(int32_t index, const Ref<IAvailabilityProfile>& value) {
  set_Item(index, CObject(value));
}

}  // namespace zelqo
