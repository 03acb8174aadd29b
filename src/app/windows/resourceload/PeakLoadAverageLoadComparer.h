// PeakLoadAverageLoadComparer: orders profile statistics by peak load, then by average load,
// both ascending. The resource-load window sorts its statistics with it and stacks each new
// cell on top, so the cells read from the highest peak (ties: the higher average) down.
//
//   statistics->Sort(MakeRef<PeakLoadAverageLoadComparer>());
#pragma once

#include "framework/collections/generic/GenericComparers.h"
#include "projectmodel/CCRInterfaces.h"

namespace zelqo {

class PeakLoadAverageLoadComparer
    : public Implements<TBaseInterfacedObject, IComparerOf<Ref<IProfileStatistics>>> {
 public:
  int32_t Compare(const Ref<IProfileStatistics>& left, const Ref<IProfileStatistics>& right) override;
};

}  // namespace zelqo
