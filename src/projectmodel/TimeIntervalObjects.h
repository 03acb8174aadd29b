// Time intervals as objects, so that they can live in the framework's lists of CObject
// values: a free interval (TInterfacedTimeInterval, read and write) and an interval in which
// a task was scheduled (TScheduledInterval, fixed when made). TimeIntervalArray is a plain
// growable array of intervals (the ISA-95 placement keeps a candidate per requirement in it).
//
//   Ref<IScheduledInterval> piece = MakeRef<TScheduledInterval>(interval);
//
// Lifetime: the two interval objects are reference-counted; TimeIntervalArray is a value.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/system/BaseInterface.h"
#include "projectmodel/IntervalInterfaces.h"
#include "projectmodel/TimeInterval.h"

namespace zelqo {

class TInterfacedTimeInterval : public Implements<TBaseInterfacedObject, ITimeInterval> {
 public:
  explicit TInterfacedTimeInterval(const TimeInterval& interval) : Interval_(interval) {}

  TimeInterval get_Interval() override { return Interval_; }
  void set_Interval(const TimeInterval& value) override { Interval_ = value; }

 private:
  TimeInterval Interval_;
};

class TScheduledInterval : public Implements<TBaseInterfacedObject, IScheduledInterval> {
 public:
  explicit TScheduledInterval(const TimeInterval& value) : Interval_(value) {}

  TimeInterval get_Interval() override { return Interval_; }

 private:
  const TimeInterval Interval_;
};

class TimeIntervalArray {
 public:
  void SetLength(int32_t length);
  int32_t Length() const noexcept { return static_cast<int32_t>(Data.size()); }
  // An index outside the array raises ArgumentOutOfRangeException "ArgumentOutOfRange_Index".
  TimeInterval Get(int32_t index) const;
  void Set(int32_t index, const TimeInterval& value);

  std::vector<TimeInterval> Data;
};

}  // namespace zelqo
