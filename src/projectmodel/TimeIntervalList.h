// Lists of intervals over the framework's array list: TimeIntervalList holds free intervals
// (each wrapped in a new TInterfacedTimeInterval, so reads and writes copy), and
// TScheduledIntervalList the intervals in which a task was scheduled (the objects themselves).
//
//   Ref<IScheduledIntervalList> pieces = MakeRef<TScheduledIntervalList>();
//   pieces->Add(TimeInterval::Create(start, stop));
//
// All other list operations, the index checks and the version checks of enumerators are the
// array list's. Lifetime: reference-counted; thread rules: none.
#pragma once

#include <cstdint>

#include "framework/collections/CArrayList.h"
#include "projectmodel/IntervalInterfaces.h"

namespace zelqo {

class TimeIntervalList : public Implements<CArrayList, ITimeIntervalList> {
 public:
  TimeIntervalList() = default;

  // A copy of the interval; an item that is no interval raises InvalidCastException, a null
  // item NullReferenceException.
  TimeInterval get_Item_interval(int32_t index) override;
  // Replaces the item by a new interval object holding value.
  void set_Item_interval(int32_t index, const TimeInterval& value) override;
  using CArrayList::Add;
  int32_t Add(const TimeInterval& value) override;
};

class TScheduledIntervalList : public Implements<CArrayList, IScheduledIntervalList> {
 public:
  TScheduledIntervalList() = default;
  // A list of c's elements, sharing them.
  explicit TScheduledIntervalList(const Ref<ICollection>& c) : Implements(c) {}

  Ref<IScheduledInterval> get_Item_interval(int32_t index) override;
  void set_Item_interval(int32_t index, const Ref<IScheduledInterval>& value) override;
  using CArrayList::Add;
  int32_t Add(const TimeInterval& value) override;
  int32_t Add(const Ref<IScheduledInterval>& value) override;
  // A new TScheduledIntervalList sharing the interval objects, as its IScheduledIntervalList.
  CObject Clone() override;
};

}  // namespace zelqo
