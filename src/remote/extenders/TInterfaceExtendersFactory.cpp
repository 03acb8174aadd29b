/*
 * Decides which concrete class stands behind each model interface the program asks for. Each
 * creator makes a new object, passes the caller's arguments to its constructor and returns it as a
 * counted reference to the interface. The factory keeps no state of its own, so the creators may
 * be called in any order.
 */
#include "remote/extenders/TInterfaceExtendersFactory.h"

#include "remote/extenders/TExtendedCalendar.h"
#include "remote/extenders/TExtendedProjectDataModel.h"
#include "remote/extenders/TExtendedResource.h"
#include "remote/extenders/TExtendedTask.h"
#include "remote/extenders/TExtendedUnitOfMeasure.h"
#include "remote/extenders/VersionedModelClasses.h"

namespace zelqo {

Ref<IBaseInterface> TInterfaceExtendersFactory::CreateProjectDataModel() {
  // The model is converted to IProject first, so the IBaseInterface returned is the one reached
  // through IProject.
  return Ref<IProject>(MakeRef<TExtendedProjectDataModel>());
}

Ref<ICalendar> TInterfaceExtendersFactory::CreateCalendar(const CObject& id) {
  return MakeRef<TExtendedCalendar>(id);
}

Ref<ICalendarRule> TInterfaceExtendersFactory::CreateCalendarRule(const CObject& id) {
  return MakeRef<TExtendedCalendarRule>(id);
}

Ref<ITask> TInterfaceExtendersFactory::CreateTask(const CObject& id, const Ref<IProject>& project) {
  // The task's constructor takes a plain project pointer, so this call hands over no counted
  // reference.
  return MakeRef<TExtendedTask>(id, project.get());
}

Ref<ITaskDependency> TInterfaceExtendersFactory::CreateTaskDependency(const CObject& id,
                                                                      const Ref<ITask>& successorTask) {
  // Only the successor is given here; it is boxed as an object, and the predecessor is left to the
  // constructor.
  return MakeRef<TExtendedTaskDependency>(id, CObject(successorTask));
}

Ref<ITaskDependency> TInterfaceExtendersFactory::CreateTaskDependency(const CObject& id, const CObject& predecessor,
                                                                      const CObject& successor,
                                                                      DependencyType relation, const CTimeSpan& lag) {
  return MakeRef<TExtendedTaskDependency>(id, predecessor, successor, relation, lag);
}

Ref<IS95Resource> TInterfaceExtendersFactory::CreateS95Resource(const CObject& id) {
  return MakeRef<TExtendedResource>(id);
}

Ref<IS95ResourceClass> TInterfaceExtendersFactory::CreateS95ResourceClass(const CObject& id) {
  return MakeRef<TExtendedS95ResourceClass>(id);
}

Ref<IS95ResourceRequirement> TInterfaceExtendersFactory::CreateS95ResourceRequirement(
    const CObject& id, const CObject& taskID, const Ref<IS95ResourceClass>& resourceClass,
    const Ref<IS95Resource>& resource) {
  // The constructor takes the resource before the class and the task last, unlike this method.
  // Both id and taskID are CObject, so swapping them would still compile.
  return MakeRef<TExtendedS95ResourceRequirement>(id, resource, resourceClass, taskID);
}

Ref<IUnitOfMeasure> TInterfaceExtendersFactory::CreateUnitOfMeasure(const CObject& id) {
  return MakeRef<TExtendedUnitOfMeasure>(id);
}

Ref<IDBRResource> TInterfaceExtendersFactory::CreateDBRResource(const CObject& id) {
  return MakeRef<TExtendedResource>(id);
}

}  // namespace zelqo
