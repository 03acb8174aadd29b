// The readers: one per wire struct, each copying a struct into a model object under the
// version rule (VersionRule.h). They serve the service client's loads and the merge of
// update structs.
//
//   ReadTask(*wireTask, task, application);   // references resolve in application's lists
//
// References travel as IDs and are looked up in the lists the application already holds:
// calendars and resources in its Calendars and Resources, resource classes and units of
// measure in its ISA-95 lists, property classes in their resource class, tasks by the
// project's Lookup. An ID that is not found gives no object. The application may be null;
// then no reference resolves.
//
// Stateless; every model object they create comes from Factory::Instance(). Thread rules:
// those of the model objects they change.
#pragma once

#include <vector>

#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/CalendarInterfaces.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

// The project's fields, then its tasks, dependencies and requirements. The wire ID is taken
// only while the project has none, so an answer never moves a project back to the ID it had
// before the service gave it its final one. A task whose ID the project already holds is
// left out; when there were such, DuplicateObjectsException (DuplicateObjects.h) follows the
// whole read. Its loops let events through (framework/threading/EventPump.h), so that an
// open that pumps repaints the windows meanwhile.
void ReadProject(contract::Project& wire, const Ref<IProject>& project, const Ref<IScheduleApplication>& application);
// Creates and places every task of tasks (none: nothing), a child under its parent, listed
// before it or not. Answers the tasks left out because the project held their ID already.
std::vector<CString> ReadTasks(const Ref<contract::TaskArray>& tasks, const Ref<IProject>& project,
                               const Ref<IScheduleApplication>& application);
// Neither the parent nor the project: ReadTasks or the merge places the task.
void ReadTask(contract::Task& wire, const Ref<ITask>& task, const Ref<IScheduleApplication>& application);
// Creates every dependency between the project's tasks and adds it to the project.
void ReadDependencies(const Ref<contract::DependencyArray>& dependencies, const Ref<IProject>& project);
// Predecessor, relation and lag; the successor never changes.
void ReadDependency(contract::Dependency& wire, const Ref<ITaskDependency>& dependency);
// Creates every requirement by class and adds it to the project.
void ReadResourceRequirements(const Ref<contract::ResourceRequirementArray>& requirements,
                              const Ref<IProject>& project, const Ref<IScheduleApplication>& application);
// Replaces the conditions; a requirement without a resource class keeps none.
void ReadResourceRequirement(contract::ResourceRequirement& wire,
                             const Ref<IS95ResourceRequirementByClass>& requirement,
                             const Ref<IScheduleApplication>& application);
// Description, the import flag and the rules; not the parent.
void ReadCalendar(contract::Calendar& wire, const Ref<ICalendar>& calendar);
// No version rule: a rule is read with its calendar.
void ReadCalendarRule(contract::CalendarRule& wire, const Ref<ICalendarRule>& rule);
// Replaces the class's property classes with the wire ones.
void ReadResourceClass(contract::ResourceClass& wire, const Ref<IS95ResourceClass>& resourceClass,
                       const Ref<IScheduleApplication>& application);
// No version rule: a property class is read with its resource class.
void ReadResourceClassProperty(contract::ResourceClassProperty& wire, const Ref<IS95PropertyClass>& propertyClass,
                               const Ref<IScheduleApplication>& application);
// Replaces the resource's classes and property values; a class or property not loaded is
// passed over.
void ReadResource(contract::Resource& wire, const Ref<IS95Resource>& resource,
                  const Ref<IScheduleApplication>& application);
void ReadUnitOfMeasure(contract::UOM& wire, const Ref<IUnitOfMeasure>& unit);

}  // namespace zelqo
