// Lazy preparation of availability profiles: sources first, then the calendar day by day,
// on a list of the points a range touches that is spliced back in one go.
#include <algorithm>
#include <vector>

#include "framework/collections/generic/CList.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/CException.h"
#include "projectmodel/AvailabilityPointReader.h"
#include "projectmodel/AvailabilityProfile.h"
#include "projectmodel/Factory.h"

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

// The working time of one day before it goes into the profile: a small step function that
// starts at tick 0, kept in as few steps as SetInterval of a profile keeps them.
class DayProfile {
 public:
  struct Step {
    int64_t Ticks;
    double Units;
  };

  explicit DayProfile(double units) { Steps_.push_back({0, units}); }

  const std::vector<Step>& Steps() const noexcept { return Steps_; }

  void Set(int64_t start, int64_t stop, double units) {
    if (start >= stop) throw ArgumentException(ZelqoResources::StartMustBeBeforeStop());
    auto at = [&](int64_t t) {
      return std::lower_bound(Steps_.begin(), Steps_.end(), t, [](const Step& s, int64_t v) { return s.Ticks < v; }) -
             Steps_.begin();
    };
    // The value from stop on stays.
    ptrdiff_t e = at(stop);
    bool removeAtStop = false;
    if (e < static_cast<ptrdiff_t>(Steps_.size()) && Steps_[e].Ticks == stop) {
      removeAtStop = Steps_[e].Units == units;
    } else if (Steps_[e - 1].Units != units) {
      Steps_.insert(Steps_.begin() + e, Step{stop, Steps_[e - 1].Units});
    }
    ptrdiff_t s = at(start);
    ptrdiff_t carrier;
    if (s < static_cast<ptrdiff_t>(Steps_.size()) && Steps_[s].Ticks == start) {
      if (s > 0 && Steps_[s - 1].Units == units) {
        carrier = s - 1;
      } else {
        Steps_[s].Units = units;
        carrier = s;
      }
    } else if (Steps_[s - 1].Units == units) {
      carrier = s - 1;
    } else {
      Steps_.insert(Steps_.begin() + s, Step{start, units});
      carrier = s;
      ++e;
    }
    const ptrdiff_t end = removeAtStop ? e + 1 : e;
    if (end > carrier + 1) Steps_.erase(Steps_.begin() + carrier + 1, Steps_.begin() + end);
  }

 private:
  std::vector<Step> Steps_;
};

bool IsWholeDay(ICalendarRule* rule) {
  return rule->get_Start().TimeOfDay().Ticks() == 0 && rule->get_Stop().TimeOfDay().Ticks() == 0;
}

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
  for (int32_t i = first; i < last; ++i)
    apart->InsertPoint(i - first, Ref<IAvailabilityPoint>::Retain(own.PointAt(i)));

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
  Ref<IAvailabilityPoint> atStop;
  if (!PreparedRange_.IsEmpty() && stop == PreparedRange_.Start()) {
    const int32_t j = points.FindDateIndex(stop);
    if (j >= 0 && points[j]->get_DateTime() < stop) atStop = points[j].AsRef();
  }
  int32_t k;
  points.Find(start, k);
  while (k < list->Count() && points[k]->get_DateTime() < stop) list->RemoveAt(k);
  if (atStop) InsertPoint(k, NewPoint(stop, atStop->get_Units(), atStop->get_Flags()));

  const AvailabilityPointReader from(source.get());
  const int32_t first = from.FindDateIndex(start);
  int32_t place = k;
  for (int32_t i = first + 1; i < from.Count(); ++i) {
    const ReadPoint p = from[i];
    if (p->get_DateTime() >= stop) break;
    InsertPoint(place++, Factory_->CreateAvailabilityPoint(p.AsRef()));
  }
  if (first >= 0) {
    const ReadPoint inEffect = from[first];
    if (k == 0 || points[k - 1]->get_Units() != inEffect->get_Units() ||
        !(points[k - 1]->get_Flags() == inEffect->get_Flags()))
      InsertPoint(k, NewPoint(start, inEffect->get_Units(), inEffect->get_Flags()));
  }
  // The kept step is only needed where the copied values differ from it.
  int32_t j;
  if (atStop && points.Find(stop, j) && j > 0 && points[j - 1]->get_Units() == atStop->get_Units() &&
      points[j - 1]->get_Flags() == atStop->get_Flags())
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
  const CalendarRuleType all(CalendarRuleTypeFlags::FromBits(127));
  for (CDateTime day = start.Date(); day < stop; day = day + CTimeSpan(TicksPerDay)) {
    Ref<List<Ref<ICalendarRule>>> rules = Calendar_->GetRules(day, day + CTimeSpan(TicksPerDay), all, true);
    ApplyCalendarDay(day, rules);
  }
}

void AvailabilityProfile::ApplyCalendarDay(const CDateTime& day, const Ref<List<Ref<ICalendarRule>>>& rules) {
  const int32_t count = rules ? rules->Count() : 0;
  if (count == 0) return;
  const int64_t d = day.Ticks(), next = d + TicksPerDay;

  // Whole-day rules decide whether the day works; the last one wins.
  bool dayWorking = true;
  for (int32_t i = 0; i < count; ++i) {
    ICalendarRule* rule = rules->get_Item(i).get();
    if (rule->get_RuleType() != CalendarRuleType_WorkingHour && IsWholeDay(rule)) dayWorking = rule->get_Working();
  }
  DayProfile t(dayWorking ? 1.0 : 0.0);

  // Working hours cut the working day.
  if (dayWorking) {
    int64_t cursor = d;
    for (int32_t i = 0; i < count; ++i) {
      ICalendarRule* rule = rules->get_Item(i).get();
      if (rule->get_RuleType() != CalendarRuleType_WorkingHour) continue;
      const int64_t a = d + rule->get_Start().TimeOfDay().Ticks();
      if (a > cursor) t.Set(cursor, a, 0.0);
      cursor = d + rule->get_Stop().TimeOfDay().Ticks();
    }
    if (d < cursor && cursor < next) t.Set(cursor, next, 0.0);
  }

  // Rules for part of a day, later ones over earlier ones.
  for (int32_t i = 0; i < count; ++i) {
    ICalendarRule* rule = rules->get_Item(i).get();
    const CalendarRuleTypeFlag kind = rule->get_RuleType();
    if (kind == CalendarRuleType_WorkingHour || IsWholeDay(rule)) continue;
    int64_t a, b;
    if (kind == CalendarRuleType_FixedPeriod) {
      a = std::max(d, rule->get_Start().Ticks());
      b = std::min(next, rule->get_Stop().Ticks());
    } else {
      a = d + rule->get_Start().TimeOfDay().Ticks();
      b = d + rule->get_Stop().TimeOfDay().Ticks();
    }
    t.Set(a, b, rule->get_Working() ? 1.0 : 0.0);
  }

  // Into the profile: non-working time 0, working time inside the day's changes keeps the
  // profile's own value (with its flags cleared), working time at the day's ends 1.0.
  const AvailabilityPointFlags none{};
  const auto& steps = t.Steps();
  const size_t n = steps.size();
  auto at = [](int64_t ticks) { return CDateTime::Create(ticks); };
  if (n == 1) {
    if (steps[0].Units == 0) SetInterval(day, at(next), 0.0, none);
    return;
  }
  if (steps[1].Ticks > d) SetInterval(day, at(steps[1].Ticks), steps[0].Units, none);
  for (size_t i = 1; i + 1 < n; ++i) {
    const int64_t a = steps[i].Ticks, b = steps[i + 1].Ticks;
    if (steps[i].Units == 0) {
      SetInterval(at(a), at(b), 0.0, none);
      continue;
    }
    // Own positive stretches with flags get their units again without flags.
    struct Stretch {
      int64_t Start, Stop;
      double Units;
    };
    std::vector<Stretch> stretches;
    const AvailabilityPointReader points(Points_.get());
    const int32_t pointCount = points.Count();
    for (int32_t k = std::max(points.FindDateIndex(at(a)), 0); k < pointCount; ++k) {
      const ReadPoint p = points[k];
      const int64_t date = p->get_DateTime().Ticks();
      if (date >= b) break;
      if (!(p->get_Units() > 0) || p->get_Flags().IsEmpty()) continue;
      const int64_t end = k + 1 < pointCount ? std::min(points[k + 1]->get_DateTime().Ticks(), b) : b;
      stretches.push_back({std::max(date, a), end, p->get_Units()});
    }
    for (const Stretch& s : stretches) SetInterval(at(s.Start), at(s.Stop), s.Units, none);
  }
  if (steps[n - 1].Ticks < next) SetInterval(at(steps[n - 1].Ticks), at(next), steps[n - 1].Units, none);
}

}  // namespace zelqo
