// TCCRFactory: the factory a capacity-constrained-resource profile makes its points with, so
// they can carry task lists. It is never installed as the application's factory: every other
// creator is the base one.
//
// Lifetime and threads: the factory keeps no state; the profiles share one instance
// (Shared) that lives for the whole program and may be used from any thread.
#pragma once

#include "projectmodel/Factory.h"

namespace zelqo {

class TCCRFactory : public Factory {
 public:
  // The instance every profile hands to its base; not owned by the caller.
  static TCCRFactory* Shared();

  // A TCCRPoint.
  Ref<IAvailabilityPoint> CreateAvailabilityPoint(const CDateTime& date, double units,
                                                  AvailabilityPointFlags flags) override;
  // A TCCRPoint with point's date, units, flags and tag, without a task list.
  Ref<IAvailabilityPoint> CreateAvailabilityPoint(const Ref<IAvailabilityPoint>& point) override;
  // An empty TCCRPointList.
  Ref<IAvailabilityPointList> CreateAvailabilityPointList() override;
};

}  // namespace zelqo
