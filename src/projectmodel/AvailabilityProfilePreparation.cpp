// Lazy preparation of availability profiles: sources first, then the calendar's days, on a
// list of the points a range touches that is spliced back in one go.
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "framework/collections/generic/CList.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/Factory.h"
#include "projectmodel/internal/CalendarDay.h"
#include "projectmodel/internal/CalendarDayRules.h"
#include "projectmodel/internal/DayByDayPoints.h"
#include "projectmodel/internal/RepeatedDays.h"

namespace zelqo {

namespace {

constexpr int64_t TicksPerDay = CTimeSpan::TicksPerDay;

// Resets a flag on every way out, so that an exception does not leave a profile preparing.
class PreparingGuard {
 public:
  explicit PreparingGuard(bool& flag) : Flag_(flag) { Flag_ = true; }
  ~PreparingGuard() { Flag_ = false; }
  PreparingGuard(const PreparingGuard&) = delete;
  PreparingGuard& operator=(const PreparingGuard&) = delete;

 private:
  bool& Flag_;
};

}  // namespace

bool AvailabilityProfile::PrepareDateRange(const TimeInterval& interval) {
  return PrepareDateRange(interval.Start(), interval.Stop());
}

bool AvailabilityProfile::PrepareDateRange(const CDateTime& start, const CDateTime& stop) {
  if (Preparing_ || !get_RequiresPrepare()) return true;
  CheckInterval(start, stop);
  if (Calendar_ && (start.Ticks() == 0 || stop == CDateTime::MaxValue()))
    throw ArgumentException(ZelqoResources::DaterangeRequired());
  // The prepared range runs from a midnight to a midnight (or the end of time): holding
  // [start, stop) it holds the whole days around it.
  if (!PreparedRange_.IsEmpty() && start >= PreparedRange_.Start() && stop <= PreparedRange_.Stop()) return true;

  CDateTime s = start, e = stop;
  if (s.Ticks() != 0) s = s.Date();
  // Whole days; the end of time stays the end of time instead of overflowing.
  if (e.TimeOfDay().Ticks() != 0)
    e = e.Ticks() - e.TimeOfDay().Ticks() > CDateTime::MaxTicks - TicksPerDay
            ? CDateTime::MaxValue()
            : CDateTime::Create(e.Date().Ticks() + TicksPerDay);

  if (!PreparedRange_.IsEmpty()) {
    const CDateTime ps = PreparedRange_.Start(), pe = PreparedRange_.Stop();
    if (s >= ps && e <= pe) return true;
    if (s < ps && e > pe) {
      PrepareDateRange(s, ps);
      PrepareDateRange(pe, e);
      return true;
    }
    if (s >= ps) s = pe;
    if (e <= pe) e = ps;
  }

  {
    PreparingGuard guard(Preparing_);
    const int32_t sourceCount = Sources_->Count();
    if (sourceCount == 1 && !Calendar_ && !Source(0)->get_RequiresPrepare()) {
      // One finished source: its points are the profile.
      Ref<IAvailabilityPointList> source = Source(0)->get_Points();
      const AvailabilityPointReader from(source.get());
      Points_->Clear();
      for (int32_t i = 0; i < from.Count(); ++i) Points_->Add(Factory_->CreateAvailabilityPoint(from[i].AsRef()));
      s = CDateTime();
      e = CDateTime::MaxValue();
    } else if (ExactPoints_) {
      PrepareRangeApart(s, e);
    } else {
      // A list of another class sees every change, one point at a time.
      PrepareRange(s, e);
    }
  }

  PreparedRange_ = PreparedRange_.IsEmpty() ? TimeInterval::Create(s, e)
                                            : TimeInterval::Create(std::min(PreparedRange_.Start(), s),
                                                                   std::max(PreparedRange_.Stop(), e));
  return true;
}

void AvailabilityProfile::PrepareRange(const CDateTime& start, const CDateTime& stop) {
  const int32_t sourceCount = Sources_->Count();
  const TimeInterval range = TimeInterval::Create(start, stop);
  for (int32_t i = 0; i < sourceCount; ++i) {
    Ref<IAvailabilityProfile> source = Source(i);
    source->PrepareDateRange(start, stop);
    if (i == 0)
      CopyFrom(range, source->get_Points());
    else
      CopyWithOperator(range, source->get_Points());
  }
  if (Calendar_) ApplyCalendar(start, stop);
}

void AvailabilityProfile::PrepareRangeApart(const CDateTime& start, const CDateTime& stop) {
  // Every step of a range's preparation reads and writes only the points from the last one
  // before start to the first one at or after stop: the range is prepared on a list of just
  // those, which grows at its end, and spliced back in one go. Prepared in place, a range
  // before a long prepared one inserted each point in front of the whole list.
  AvailabilityPointList& own = *ExactPoints_;
  int32_t first, last;
  own.Find(start, first);
  own.Find(stop, last);
  first = std::max(first - 1, 0);
  last = std::min(last + 1, own.Count());
  Ref<AvailabilityPointList> apart = MakeRef<AvailabilityPointList>();
  own.CopyRangeTo(first, last, *apart);

  // The own list comes back on every way out; a failed preparation leaves it as it was.
  const Ref<IAvailabilityPointList> ownRef = Points_;
  struct Restore {
    AvailabilityProfile& Profile;
    const Ref<IAvailabilityPointList>& List;
    AvailabilityPointList* Exact;
    ~Restore() {
      Profile.Points_ = List;
      Profile.ExactPoints_ = Exact;
    }
  } restore{*this, ownRef, &own};
  Points_ = apart;
  ExactPoints_ = apart.get();
  PrepareRange(start, stop);
  own.ReplaceRange(first, last - first, *apart);
}

Ref<IAvailabilityProfile> AvailabilityProfile::Source(int32_t index) {
  const Ref<IBaseInterface> item = Sources_->get_Item(index).ToInterface();
  const size_t at = static_cast<size_t>(index);
  if (at >= SourceProfiles_.size()) SourceProfiles_.resize(at + 1);
  Ref<IAvailabilityProfile>& known = SourceProfiles_[at];
  // The cached profile is alive, so an item at its address is the same object.
  if (!known || static_cast<IBaseInterface*>(known.get()) != item.get()) known = Sources_->get_Item_profile(index);
  return known;
}

bool AvailabilityProfile::PrepareDate(const CDateTime& value) {
  if (!get_RequiresPrepare()) return false;
  const int32_t before = Points_->Count();
  const CTimeSpan block = PrepareBlockSize_;
  if (PreparedRange_.IsEmpty()) {
    PrepareDateRange(value, value + block);
  } else if (value < PreparedRange_.Start()) {
    const CDateTime ps = PreparedRange_.Start();
    PrepareDateRange(std::min(value, ps.Subtract(block)), ps);
  } else if (value >= PreparedRange_.Stop()) {
    const CDateTime pe = PreparedRange_.Stop();
    PrepareDateRange(pe, std::max(value, pe + block));
  }
  return Points_->Count() != before;
}

void AvailabilityProfile::CopyFrom(const TimeInterval& interval, const Ref<IAvailabilityPointList>& source) {
  if (source->Count() == 0) throw ArgumentException(ZelqoResources::NoDataToCopy());
  IAvailabilityPointList* list = Points_.get();
  const AvailabilityPointReader points(list);
  const CDateTime& start = interval.Start();
  const CDateTime& stop = interval.Stop();
  // A range prepared before an already prepared one ends where that one begins: the step in
  // effect there must stay in effect after the copy, or the copied values would run on into it.
  // Held: the removal below may take it out of the list.
  struct Step {
    double Units;
    AvailabilityPointFlags Flags;
  };
  std::optional<Step> atStop;
  if (!PreparedRange_.IsEmpty() && stop == PreparedRange_.Start()) {
    const int32_t j = points.FindDateIndex(stop);
    if (j >= 0 && points[j]->get_DateTime() < stop) atStop = Step{points[j]->get_Units(), points[j]->get_Flags()};
  }
  int32_t k;
  points.Find(start, k);
  while (k < list->Count() && points[k]->get_DateTime() < stop) list->RemoveAt(k);
  if (atStop) InsertNew(k, stop, atStop->Units, atStop->Flags);

  const AvailabilityPointReader from(source.get());
  const int32_t first = from.FindDateIndex(start);
  int32_t end = first + 1;
  while (end < from.Count() && from[end]->get_DateTime() < stop) ++end;
  if (PointsByValue()) {
    // One splice instead of an insert per point.
    int32_t i = first + 1;
    ExactPoints_->ReplaceRangeWith(k, 0, end - i, [&] {
      const ReadPoint p = from[i++];
      return AvailabilityPointList::Entry(p->get_DateTime().Ticks(), p->get_Units(), p->get_Flags());
    });
  } else {
    // The factory's copy (which may carry more than the values) where points are objects.
    for (int32_t i = first + 1, place = k; i < end; ++i)
      InsertPoint(place++, Factory_->CreateAvailabilityPoint(from[i].AsRef()));
  }
  if (first >= 0) {
    const ReadPoint inEffect = from[first];
    if (k == 0 || points[k - 1]->get_Units() != inEffect->get_Units() ||
        !(points[k - 1]->get_Flags() == inEffect->get_Flags()))
      InsertNew(k, start, inEffect->get_Units(), inEffect->get_Flags());
  }
  // The kept step is only needed where the copied values differ from it.
  int32_t j;
  if (atStop && points.Find(stop, j) && j > 0 && points[j - 1]->get_Units() == atStop->Units &&
      points[j - 1]->get_Flags() == atStop->Flags)
    list->RemoveAt(j);
}

void AvailabilityProfile::CopyWithOperator(const TimeInterval& interval, const Ref<IAvailabilityPointList>& source) {
  const CDateTime& start = interval.Start();
  const CDateTime& stop = interval.Stop();
  const bool everyPoint =
      SourceOperator_ == AvailabilityProfileOperator_And || SourceOperator_ == AvailabilityProfileOperator_Or;
  // The pieces first: combining writes into this profile, never into the source, but the
  // source may be read while this profile's points change.
  struct Piece {
    CDateTime Start, Stop;
    double Units;
  };
  std::vector<Piece> pieces;
  const AvailabilityPointReader from(source.get());
  const int32_t count = from.Count();
  for (int32_t i = std::max(from.FindDateIndex(start), 0); i < count; ++i) {
    const ReadPoint p = from[i];
    const CDateTime date = p->get_DateTime();
    if (date >= stop) break;
    const double units = p->get_Units();
    if (!everyPoint && !(units > 0)) continue;
    const CDateTime b = i + 1 < count ? std::min(from[i + 1]->get_DateTime(), stop) : stop;
    pieces.push_back({std::max(date, start), b, units});
  }
  for (const Piece& piece : pieces) {
    switch (SourceOperator_) {
      case AvailabilityProfileOperator_Sum:
        SumInterval(piece.Start, piece.Stop, piece.Units, true);
        break;
      case AvailabilityProfileOperator_Subtract:
        SumInterval(piece.Start, piece.Stop, -piece.Units, true);
        break;
      case AvailabilityProfileOperator_And:
        AndInterval(piece.Start, piece.Stop, piece.Units);
        break;
      case AvailabilityProfileOperator_Or:
        OrInterval(piece.Start, piece.Stop, piece.Units);
        break;
    }
  }
}

void AvailabilityProfile::ApplyCalendar(const CDateTime& start, const CDateTime& stop) {
  if (!Calendar_) throw ArgumentException(ZelqoResources::RulesRequired());
  std::optional<internal::CalendarDayRules> walk;
  if (ExactPoints_) walk = internal::CalendarDayRules::Of(Calendar_.get());
  if (!walk) {
    // A calendar of another class (or a list of points that must see every change) is asked
    // day by day.
    const CalendarRuleType all(CalendarRuleTypeFlags::FromBits(127));
    for (CDateTime day = start.Date(); day < stop; day = day + CTimeSpan(TicksPerDay)) {
      Ref<List<Ref<ICalendarRule>>> rules = Calendar_->GetRules(day, day + CTimeSpan(TicksPerDay), all, true);
      ApplyCalendarDay(day, rules);
    }
    return;
  }
  // The points change on a copy, which goes back only when every day went well.
  internal::DayByDayPoints points(*ExactPoints_);
  // A calendar's day mostly adds a few points (two for a day of shifts back to back); room
  // for up to a few centuries is taken up front.
  constexpr int64_t PointsADay = 4, MostDays = 400 * 366;
  const int64_t days = std::min((stop.Ticks() - start.Date().Ticks()) / TicksPerDay + 1, MostDays);
  points.Reserve(static_cast<size_t>(days * PointsADay));
  internal::DayProfile t;
  internal::RepeatedDays repeated;
  std::vector<internal::DayPoint> before, after;
  for (int64_t day = start.Date().Ticks(); day < stop.Ticks(); day += TicksPerDay) {
    const std::span<const internal::RuleFacts* const> rules = walk->Day(day);
    if (rules.empty()) continue;
    points.BeginDay(day);
    before.clear();
    // The last day of the date range ends past the largest date: never laid again.
    const bool repeatable = day <= CDateTime::MaxTicks - TicksPerDay && internal::RepeatedDays::Repeatable(rules) &&
                            points.DayPoints(day, before);
    if (const auto* known = repeatable ? repeated.Find(rules, before) : nullptr) {
      points.SetDayPoints(day, *known);
    } else {
      internal::BuildDay(day, rules, t);
      internal::TransferDay(day, t, points);
      after.clear();
      if (repeatable && points.DayPoints(day, after))
        repeated.Keep(rules, before, std::vector<internal::DayPoint>(after.begin() + 1, after.end()));
    }
    points.EndDay();
  }
  points.MoveInto(*ExactPoints_, PointsByValue() ? nullptr : Factory_);
}

void AvailabilityProfile::ApplyCalendarDay(const CDateTime& day, const Ref<List<Ref<ICalendarRule>>>& rules) {
  const int32_t count = rules ? rules->Count() : 0;
  if (count == 0) return;
  std::vector<internal::RuleFacts> facts;
  std::vector<const internal::RuleFacts*> order;
  facts.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) facts.push_back(internal::RuleFacts::Of(rules->get_Item(i).get()));
  for (const internal::RuleFacts& f : facts) order.push_back(&f);
  internal::DayProfile t;
  internal::BuildDay(day.Ticks(), order, t);

  // Writes into this profile, one SetInterval at a time.
  struct Target {
    AvailabilityProfile& Profile;
    void SetInterval(int64_t start, int64_t stop, double units) {
      Profile.SetInterval(CDateTime::Create(start), CDateTime::Create(stop), units, AvailabilityPointFlags{});
    }
    void FlaggedStretches(int64_t start, int64_t stop, std::vector<internal::Stretch>& into) const {
      const AvailabilityPointReader points(Profile.Points_.get());
      const int32_t pointCount = points.Count();
      for (int32_t k = std::max(points.FindDateIndex(CDateTime::Create(start)), 0); k < pointCount; ++k) {
        const ReadPoint p = points[k];
        const int64_t date = p->get_DateTime().Ticks();
        if (date >= stop) break;
        if (!(p->get_Units() > 0) || p->get_Flags().IsEmpty()) continue;
        const int64_t end = k + 1 < pointCount ? std::min(points[k + 1]->get_DateTime().Ticks(), stop) : stop;
        into.push_back({std::max(date, start), end, p->get_Units()});
      }
    }
  } target{*this};
  internal::TransferDay(day.Ticks(), t, target);
}

}  // namespace zelqo
