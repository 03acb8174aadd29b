/*
 * Completes the base class's clone with the extra task fields; the copy shares the owner object
 * rather than cloning it.
 */
#include "remote/extenders/TExtendedTask.h"

namespace zelqo {

CObject TExtendedTask::Clone() {
  CObject copy = TTask::Clone();
  if (Ref<IExtendedTask> task = Query<IExtendedTask>(copy.ToInterface())) {
    task->set_Comments(Comments_);
    task->set_Comments2(Comments2_);
    task->set_Owner(Owner_);
    task->set_SortOrder(SortOrder_);
  }
  return copy;
}

}  // namespace zelqo
