// The writers: one new wire struct per model object, for the queue of local updates.
//
//   Ref<contract::Task> wire = WriteTask(task);   // ID and Version as the model holds them
//
// Every writer fills ID and, for versioned objects, Version (the version the local change
// is based on); State is the queue's to set, and ContainsData, Failed, Imported and NewID
// keep their defaults. References travel as IDs, 0 for none. An object that cannot carry a
// version raises InvalidCastException "Interface not supported". Stateless.
#pragma once

#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

// The project's own fields; its tasks, dependencies and requirements travel as structs of
// their own, so the three arrays stay absent.
Ref<contract::Project> WriteProject(const Ref<IProject>& project);
Ref<contract::Task> WriteTask(const Ref<ITask>& task);
Ref<contract::Dependency> WriteDependency(const Ref<ITaskDependency>& dependency);
Ref<contract::ResourceRequirement> WriteResourceRequirement(const Ref<IResourceRequirement>& requirement);
// With its rules; a rule's ID only when it has one.
Ref<contract::Calendar> WriteCalendar(const Ref<ICalendar>& calendar);
// Without ID: the calendar's writer adds it.
Ref<contract::CalendarRule> WriteCalendarRule(const Ref<ICalendarRule>& rule);
Ref<contract::ResourceClass> WriteResourceClass(const Ref<IS95ResourceClass>& resourceClass);
Ref<contract::ResourceClassProperty> WriteResourceClassProperty(const Ref<IS95PropertyClass>& propertyClass);
Ref<contract::Resource> WriteResource(const Ref<IS95Resource>& resource);
Ref<contract::UOM> WriteUnitOfMeasure(const Ref<IUnitOfMeasure>& unit);

}  // namespace zelqo
