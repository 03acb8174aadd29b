// Availability profiles: step functions of available units over time (1.0 one full resource,
// 0 none), read and allocated by the scheduling engines.
//
//   Ref<IAvailabilityProfile> p = MakeRef<AvailabilityProfile>(1.0);
//   p->set_Calendar(calendar);                    // working time from the calendar's rules
//   p->AllocateInterval(nine, eleven, 1.0, false);   // prepares the days it touches first
//   CTimeSpan worked = p->CalcWorkingHours(monday, saturday);
//
// A profile is prepared lazily: every query and allocation first prepares the days it
// touches, by combining the source profiles and then applying the calendar's rules to each
// day (the rules found by walking each rule's periods, not by asking the calendar for every
// day, when the calendar is a TCalendar); a day is prepared only once until the next Clear. Intervals are half-open
// [Start, Stop). Dates are local wall-clock times: a day is always 24 hours of ticks, also
// on the days the clocks change.
//
// GraphLine is the drawable base: the points and the prepared range.
//
// Lifetime: reference-counted; a profile holds its points, its sources and its calendar.
// Thread rules: a profile is used on the thread that owns it.
#pragma once

#include <span>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "projectmodel/AvailabilityInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"

namespace zelqo {

class AvailabilityPointList;

class GraphLine : public Implements<TBaseInterfacedObject, IGraphLine> {
 public:
  GraphLine();

  Ref<IAvailabilityPointList> get_Points() override { return Points_; }
  TimeInterval get_PreparedRange() override { return PreparedRange_; }
  bool get_RequiresPrepare() override { return false; }
  CTimeSpan get_PrepareBlockSize() override { return PrepareBlockSize_; }
  void set_PrepareBlockSize(const CTimeSpan& value) override { PrepareBlockSize_ = value; }
  bool IsStepped() override = 0;
  // Nothing to prepare in a plain line: false.
  bool PrepareDateRange(const TimeInterval& interval) override;
  bool PrepareDateRange(const CDateTime& start, const CDateTime& stop) override;
  bool PrepareDate(const CDateTime& value) override;

 protected:
  // A line over points, an empty list that the derived line fills.
  explicit GraphLine(Ref<IAvailabilityPointList> points);

  TimeInterval PreparedRange_;
  CTimeSpan PrepareBlockSize_;
  bool Preparing_ = false;
  Ref<IAvailabilityPointList> Points_;
};

class AvailabilityProfile : public Implements<GraphLine, IAvailabilityProfile> {
 public:
  // Points and point list from Factory::Instance.
  explicit AvailabilityProfile(double defaultAllocation);
  // Points and point list from factory (not owned; it outlives the profile).
  AvailabilityProfile(double defaultAllocation, Factory* factory);
  // Leaves the change events of its calendar and sources.
  ~AvailabilityProfile() override;

  bool get_RequiresPrepare() override;
  bool IsStepped() override { return true; }

  // Preparation (the range is widened to whole days, see the source for the rules).
  bool PrepareDateRange(const TimeInterval& interval) override;
  bool PrepareDateRange(const CDateTime& start, const CDateTime& stop) override;
  // Prepares a block around value (PrepareBlockSize); true when the points changed.
  bool PrepareDate(const CDateTime& value) override;

  Ref<ICalendar> get_Calendar() override { return Calendar_; }
  // Another calendar: DefaultAllocation becomes 1.0 and the profile is cleared.
  void set_Calendar(const Ref<ICalendar>& value) override;
  double get_DefaultAllocation() override { return DefaultAllocation_; }
  // Takes effect at the next Clear.
  void set_DefaultAllocation(double value) override { DefaultAllocation_ = value; }
  AvailabilityProfileOperatorFlag get_SourceOperator() override { return SourceOperator_; }
  void set_SourceOperator(AvailabilityProfileOperatorFlag value) override;
  Ref<IAvailabilityProfileList> get_Sources() override { return Sources_; }
  // ArgumentException CantAddSelf for a source sharing this profile's points, the duplicate
  // text for a source already there; then Clear. With subscribe, a source that raises
  // collection changes clears this profile on each of them.
  void AddSource(const Ref<IAvailabilityProfile>& source, bool subscribe) override;
  void ClearSources();

  // Only for units 0: prepares and sets 0 on [start, stop).
  void AndInterval(const CDateTime& start, const CDateTime& stop, double units) override;
  // Prepares, then takes units away with the IsAllocated flag; true when some value went
  // below 0 (only with allowNegative).
  bool AllocateInterval(const CDateTime& start, const CDateTime& stop, double units, bool allowNegative) override;
  // Back to one point (empty date, DefaultAllocation) and nothing prepared.
  void Clear() override;
  // The intervals of [Start, Stop) with units above 0, one per step.
  void CopyTo(const TimeInterval& interval, const Ref<ITimeIntervalList>& destination) override;
  // Only for units above 0: prepares and sets units on [start, stop).
  void OrInterval(const CDateTime& start, const CDateTime& stop, double units) override;
  // Exactly units with flags on [start, stop), in as few points as possible; no preparation.
  void SetInterval(const CDateTime& start, const CDateTime& stop, double units, AvailabilityPointFlags flags) override;
  // Exactly Units (no flags) on each step's [Start, Stop): what SetInterval on each step in
  // turn leaves, written in one splice of the points the steps touch when several steps come
  // in ascending order without overlapping (a single step is a SetInterval). No preparation.
  struct UnitsStep {
    CDateTime Start, Stop;
    double Units;
  };
  void SetSteps(std::span<const UnitsStep> steps);
  // Adds delta on [start, stop) (not below 0 unless allowNegative); no preparation.
  bool SumInterval(const CDateTime& start, const CDateTime& stop, double delta, bool allowNegative) override;
  // Unit-weighted time: two units over one hour count two hours.
  CTimeSpan CalcWorkingHours(const TimeInterval& interval) override;
  CTimeSpan CalcWorkingHours(const CDateTime& start, const CDateTime& stop) override;
  bool HasAvailability(const TimeInterval& interval) override;
  bool HasAvailability(const CDateTime& start, const CDateTime& stop) override;

  // The core of SumInterval and AllocateInterval.
  bool AddToInterval(const CDateTime& start, const CDateTime& stop, double delta, bool allowNegative, bool allocate);

 protected:
  // Applies the calendar's rules to every day from start's midnight before stop.
  virtual void ApplyCalendar(const CDateTime& start, const CDateTime& stop);
  // The expansion of one day's rules (as the calendar lists them, root calendar first).
  virtual void ApplyCalendarDay(const CDateTime& day, const Ref<List<Ref<ICalendarRule>>>& rules);
  // Whether p2 (with flags f2) may be dropped when p1 (with flags f1) ends up with u1 and p2
  // with u2.
  virtual bool CanMerge(AvailabilityPointFlags f1, AvailabilityPointFlags f2, double u1, double u2, bool allocate);

 private:
  // The sources and the calendar on [start, stop), a step at a time on the profile's points.
  void PrepareRange(const CDateTime& start, const CDateTime& stop);
  // PrepareRange on a list of the points it touches, spliced back in one go (ExactPoints_ only).
  void PrepareRangeApart(const CDateTime& start, const CDateTime& stop);
  // The first source's points on interval replace the own ones.
  void CopyFrom(const TimeInterval& interval, const Ref<IAvailabilityPointList>& source);
  // A further source's points combined by SourceOperator.
  void CopyWithOperator(const TimeInterval& interval, const Ref<IAvailabilityPointList>& source);
  void CheckInterval(const CDateTime& start, const CDateTime& stop) const;
  // Source index as a profile; the list's item is asked for its interface again only when it
  // is another object than last time.
  Ref<IAvailabilityProfile> Source(int32_t index);
  Ref<IAvailabilityPoint> NewPoint(const CDateTime& date, double units, AvailabilityPointFlags flags);
  // Points_->Insert, past the CObject round trip where no subclass of the list needs to see it.
  void InsertPoint(int32_t index, Ref<IAvailabilityPoint> point);
  // A new point inserted at, or put in the place of the point at, index: by value where the
  // list keeps plain points so, else made by the factory.
  void InsertNew(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags);
  void ReplaceWithNew(int32_t index, const CDateTime& date, double units, AvailabilityPointFlags flags);
  // Whether new points go into the list by value: its type is exactly AvailabilityPointList
  // and the factory makes plain AvailabilityPoints.
  bool PointsByValue() const { return ExactPoints_ && PlainFactory_; }
  // A calendar or source that raises collection changes (TCalendar raises none).
  void Listen(const Ref<IBaseInterface>& notifier, bool add);
  void Changed(TObject* sender, NotifyCollectionChangedEventArgs* args);

  Ref<ICalendar> Calendar_;
  // Not owned.
  Factory* Factory_;
  // Factory_ is exactly a Factory, whose points are plain AvailabilityPoints.
  bool PlainFactory_;
  // Points_ when its type is exactly AvailabilityPointList, else null.
  AvailabilityPointList* ExactPoints_ = nullptr;
  Ref<IAvailabilityProfileList> Sources_;
  // Sources_ as profiles, asked of the list once per source: every preparation reads them.
  std::vector<Ref<IAvailabilityProfile>> SourceProfiles_;
  double DefaultAllocation_;
  AvailabilityProfileOperatorFlag SourceOperator_ = AvailabilityProfileOperator_Subtract;
};

// The sources of a profile.
class AvailabilityProfileList : public Implements<CArrayList, IAvailabilityProfileList> {
 public:
  Ref<IAvailabilityProfile> get_Item_profile(int32_t index) override;
  void set_Item_profile(int32_t index, const Ref<IAvailabilityProfile>& value) override;
};

}  // namespace zelqo
