// TCCRPoint: one step of a capacity-constrained-resource profile, from its date to the next
// point's date, with the CCR tasks whose load makes up its units.
//
// Lifetime: reference-counted; holds its task list. Thread rules: none.
#pragma once

#include "framework/collections/generic/GenericInterfaces.h"
#include "projectmodel/AvailabilityPoint.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class TCCRPoint : public Implements<AvailabilityPoint, ICCRPoint> {
 public:
  // Date, units, flags and tag of copy; no task list.
  explicit TCCRPoint(const Ref<IAvailabilityPoint>& copy);
  TCCRPoint(const CDateTime& date, double units, AvailabilityPointFlags flags);

  // Null until a list is assigned.
  Ref<List<Ref<ICCRTask>>> get_Tasks() override { return Tasks_; }
  void set_Tasks(const Ref<List<Ref<ICCRTask>>>& value) override { Tasks_ = value; }

 private:
  Ref<List<Ref<ICCRTask>>> Tasks_;
};

}  // namespace zelqo
