/*
 * Reverses the usual sign, so an ascending sort puts 8 h of work before 6 h; a requirement that is
 * not an ISA-95 one counts as zero work.
 */
#include "scheduler/isa95/RequirementsSorter.h"

#include "framework/system/CObject.h"
#include "projectmodel/RequirementInterfaces.h"
#include "scheduler/isa95/RequirementWork.h"

namespace zelqo {

int32_t TRequirementsSorter::Compare(const CObject& x, const CObject& y) {
  const CTimeSpan a = PlannedWork(Query<IResourceRequirement>(x.ToInterface()), StatusCode_);
  const CTimeSpan b = PlannedWork(Query<IResourceRequirement>(y.ToInterface()), StatusCode_);
  if (a > b) return -1;
  if (a < b) return 1;
  return 0;
}

}  // namespace zelqo
