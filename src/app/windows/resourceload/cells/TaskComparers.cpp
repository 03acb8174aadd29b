/*
 * Orders tasks by start and, for equal starts, by stop; the three Compare methods only unwrap
 * their arguments and hand the tasks to one shared function, so the orders cannot drift apart.
 */
#include "app/windows/resourceload/cells/TaskComparers.h"

namespace zelqo {

namespace {

int32_t ByStartThenStop(ITask& x, ITask& y) {
  if (int32_t byStart = CDateTime::Compare(x.get_Start(), y.get_Start())) return byStart;
  return CDateTime::Compare(x.get_Stop(), y.get_Stop());
}

}  // namespace

int32_t TStartDateComparer::Compare(const CObject& x, const CObject& y) {
  return ByStartThenStop(*Query<ITask>(x.ToInterface()), *Query<ITask>(y.ToInterface()));
}

int32_t TStartDateComparer::Compare(const Ref<ITask>& x, const Ref<ITask>& y) { return ByStartThenStop(*x, *y); }

int32_t TCCRTaskStartDateComparer::Compare(const Ref<ICCRTask>& x, const Ref<ICCRTask>& y) {
  return ByStartThenStop(*x->get_Task(), *y->get_Task());
}

}  // namespace zelqo
