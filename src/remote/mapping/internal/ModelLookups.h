// Lookups of referenced model objects by wire ID in the lists of a schedule application
// (none for a null application, an ID that is not found, or a list the application lacks),
// and the task keys of dependencies and requirements, which hold a task or its ID.
#pragma once

#include <cstdint>

#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo::internal {

Ref<ICalendar> FindCalendar(const Ref<IScheduleApplication>& application, int64_t id);
Ref<IResource> FindResource(const Ref<IScheduleApplication>& application, int64_t id);
Ref<IS95ResourceClass> FindResourceClass(const Ref<IScheduleApplication>& application, int64_t id);
Ref<IUnitOfMeasure> FindUnitOfMeasure(const Ref<IScheduleApplication>& application, int64_t id);
// In the class's own property classes; none without a class.
Ref<IS95PropertyClass> FindPropertyClass(const Ref<IS95ResourceClass>& resourceClass, int64_t id);

// The task itself when the project holds it, else the wire ID, which the sorted lists
// compare alike.
CObject TaskKey(const Ref<IProject>& project, int64_t wireID);
// The task a key names; none for a key that holds only an ID.
Ref<ITask> TaskOfKey(const CObject& key);
// The wire ID behind a key.
int64_t TaskKeyID(const CObject& key);

}  // namespace zelqo::internal
