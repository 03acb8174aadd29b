/*
 * Resolves wire IDs to objects the application or project already holds, and turns task references
 * into keys and back. The Find functions wrap the 64-bit ID as a CObject and search one list each.
 * TaskKey yields either a task or a bare ID; TaskOfKey and TaskKeyID tell the two apart by the
 * key's kind.
 */
#include "remote/mapping/internal/ModelLookups.h"

#include "framework/system/CObject.h"
#include "remote/mapping/WireValues.h"

namespace zelqo::internal {

Ref<ICalendar> FindCalendar(const Ref<IScheduleApplication>& application, int64_t id) {
  if (!application) return nullptr;
  return application->get_Calendars()->Lookup(CObject(id));
}

Ref<IResource> FindResource(const Ref<IScheduleApplication>& application, int64_t id) {
  if (!application) return nullptr;
  return application->get_Resources()->Lookup(CObject(id));
}

Ref<IS95ResourceClass> FindResourceClass(const Ref<IScheduleApplication>& application, int64_t id) {
  // One test covers both a null application and one without the ISA-95 lists.
  Ref<IS95Application> s95 = Query<IS95Application>(application);
  if (!s95) return nullptr;
  return s95->get_ResourceClasses()->FindByID(CObject(id));
}

Ref<IUnitOfMeasure> FindUnitOfMeasure(const Ref<IScheduleApplication>& application, int64_t id) {
  Ref<IS95Application> s95 = Query<IS95Application>(application);
  if (!s95) return nullptr;
  return s95->get_UnitOfMeasures()->FindByID(CObject(id));
}

Ref<IS95PropertyClass> FindPropertyClass(const Ref<IS95ResourceClass>& resourceClass, int64_t id) {
  if (!resourceClass) return nullptr;
  return resourceClass->get_PropertyClasses()->FindByID(CObject(id));
}

CObject TaskKey(const Ref<IProject>& project, int64_t wireID) {
  Ref<ITask> task = project ? project->Lookup(CObject(wireID)) : nullptr;
  // A project without task 7 gives the key 7, and TaskKeyID reads 7 back from it.
  return task ? CObject(task) : CObject(wireID);
}

Ref<ITask> TaskOfKey(const CObject& key) {
  if (key.GetKind() != System_Interface) return nullptr;
  return Query<ITask>(key.ToInterface());
}

int64_t TaskKeyID(const CObject& key) {
  // An interface that is not a task gives 0, the same as no reference.
  if (key.GetKind() == System_Interface) return WireIDOf(Query<ITask>(key.ToInterface()));
  return ToWireID(key);
}

}  // namespace zelqo::internal
