/*
 * Hash and equality both rest on the task alone, so entries for one task with different load
 * factors, windows or flags count as equal.
 */
#include "scheduler/ccr/TCCRTask.h"

#include "framework/collections/generic/CObjectCast.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {

TCCRTask::TCCRTask(const Ref<ITask>& task, double loadFactor, const TimeInterval& window, ScheduleResult flags)
    : Flags_(flags), LoadFactor_(loadFactor), Task_(task), Window_(window) {}

// An entry without a task hashes to 0.
int32_t TCCRTask::GetHashCode() { return Task_ ? Task_->GetHashCode() : 0; }

bool TCCRTask::Equals(const CObject& other) {
  Ref<ICCRTask> that = CObjectCast<Ref<ICCRTask>>::Default()->ReverseCast(other);
  if (!that) return false;
  return TBaseInterfacedObject::Equals(Task_.get(), that->get_Task().get());
}

}  // namespace zelqo
