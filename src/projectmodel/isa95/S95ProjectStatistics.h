// S95ProjectStatistics: a project's statistics with the resource classes its tasks require
// besides the resources. Made directly by the project and by the load-factor profiler.
//
// Lifetime: reference-counted, immutable. Thread rules: none.
#pragma once

#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TProjectList.h"

namespace zelqo {

class S95ProjectStatistics : public Implements<ProjectStatistics, IS95ProjectStatistics> {
 public:
  S95ProjectStatistics(const Ref<IProject>& project, const TimeInterval& makeSpan, const CTimeSpan& totalWork,
                       const CTimeSpan& workRemaining, const Ref<IResourceList>& resources,
                       const Ref<IS95ResourceClassList>& classes)
      : Implements(project, makeSpan, totalWork, workRemaining, resources), Classes_(classes) {}

  Ref<IS95ResourceClassList> get_Classes() override { return Classes_; }

 private:
  Ref<IS95ResourceClassList> Classes_;
};

}  // namespace zelqo
