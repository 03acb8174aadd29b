// The ISA-95 loader's checks of a task's requirements: they are put in order, longest work
// first (the first one leads the placement), the task's estimate is taken from the leading
// one, and every requirement is checked. Each finding ignores the task; the loader turns
// the findings into error messages in the order found.
//
//   RequirementChecks checks = CheckS95Requirements(requirements, status, CObject(task));
//   for (const RequirementFinding& f : checks.Findings) ...   // key and formatted text
//
// The requirement list is sorted in place.
#pragma once

#include <vector>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/RequirementInterfaces.h"

namespace zelqo {

// One message: its catalogue key and its catalogue text, formatted.
struct RequirementFinding {
  CString Key;
  CString Text;
};

struct RequirementChecks {
  // The leading requirement's Duration for a task Scheduling or Released, its WorkRemaining
  // for one Started or Paused, zero for any other status.
  CTimeSpan Estimate;
  std::vector<RequirementFinding> Findings;
};

// requirements must hold at least one requirement; task fills the ResourceMustBeSet text.
RequirementChecks CheckS95Requirements(const Ref<IResourceRequirementList>& requirements, StatusCode status,
                                       const CObject& task);

}  // namespace zelqo
