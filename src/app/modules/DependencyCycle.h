// DependencyCycle: whether a new link would close a cycle of links, and the planner's
// message when it would. A cycle cannot be scheduled: the predecessor editor refuses such a
// link rather than leave it for the next reschedule to stop at.
//
//   std::vector<Ref<ITask>> cycle = CycleClosedBy(predecessor, successor);
//   if (!cycle.empty()) AppShell()->ShowMessage(CycleRefusal(predecessor, successor, cycle));
//
// GUI-free; the calling thread only.
#pragma once

#include <vector>

#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

// The tasks from successor along the existing links to predecessor, each a predecessor of
// the next: the cycle that a link from predecessor to successor would close. Empty when it
// would close none; successor alone when the two are one task.
std::vector<Ref<ITask>> CycleClosedBy(const Ref<ITask>& predecessor, const Ref<ITask>& successor);

// "Cannot add 'B' (514) as a predecessor of 'A1' (511): the link would create a circular
// relation (511 -> 513 -> 514 -> 511)."
CString CycleRefusal(const Ref<ITask>& predecessor, const Ref<ITask>& successor, const std::vector<Ref<ITask>>& cycle);

}  // namespace zelqo
