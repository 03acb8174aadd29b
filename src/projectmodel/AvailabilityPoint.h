// AvailabilityPoint: one step of an availability profile: from DateTime on, Units are
// available (1.0 one full resource, 0 none) with Flags. Tag is free for the caller.
//
//   Ref<IAvailabilityPoint> p = MakeRef<AvailabilityPoint>(eight, 1.0, AvailabilityPointFlags{});
//
// AvailabilityPointComparer orders two points by date; AvailabilityPointComparerByDate
// compares a point with a boxed date (the searches of a point list by date).
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/IComparable.h"
#include "framework/system/IComparer.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/AvailabilityInterfaces.h"

namespace zelqo {

class AvailabilityPoint : public Implements<TBaseInterfacedObject, IAvailabilityPoint, IComparable> {
 public:
  // Copies date, units, flags and tag.
  explicit AvailabilityPoint(const Ref<IAvailabilityPoint>& copy);
  // The platform's day-count date.
  AvailabilityPoint(TDateTime date, double units, AvailabilityPointFlags flags);
  // The date's ticks, its kind dropped.
  AvailabilityPoint(const CDateTime& date, double units, AvailabilityPointFlags flags);

  // Final: a point list keeps the dates of its AvailabilityPoints beside them.
  CDateTime get_DateTime() final { return DateTime_; }
  void set_DateTime(const CDateTime& value) override;
  AvailabilityPointFlags get_Flags() override { return Flags_; }
  void set_Flags(AvailabilityPointFlags value) override { Flags_ = value; }
  TObject* get_Tag() override { return Tag_; }
  void set_Tag(TObject* value) override { Tag_ = value; }
  double get_Units() override { return Units_; }
  void set_Units(double value) override { Units_ = value; }

  // By date; other must hold a point.
  int32_t CompareTo(const CObject& other) override;

  // How many times a date was set on any point: a point list that keeps its points' dates
  // reads them again when this has changed.
  static uint64_t DatesSet() noexcept { return DatesSet_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<uint64_t> DatesSet_{0};

  CDateTime DateTime_;
  double Units_ = 0;
  AvailabilityPointFlags Flags_;
  // Not owned.
  TObject* Tag_ = nullptr;
};

class AvailabilityPointComparer : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  int32_t Compare(const CObject& x, const CObject& y) override;
};

class AvailabilityPointComparerByDate : public Implements<TBaseInterfacedObject, IComparer> {
 public:
  // x holds a point, y a date.
  int32_t Compare(const CObject& x, const CObject& y) override;
};

// The point a CObject holds; InvalidCastException for anything else.
Ref<IAvailabilityPoint> PointOf(const CObject& value);

}  // namespace zelqo
