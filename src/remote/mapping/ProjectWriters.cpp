// The writers of the project structs: project, task, dependency and requirement.
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/mapping/StructWriters.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/ModelLookups.h"
#include "remote/mapping/internal/WriterHelpers.h"

namespace zelqo {

// Writes the project's own fields into a new struct, in the forms that ReadProject takes back.
// Tasks, dependencies and requirements are not included: the methods below write them one by one.
Ref<contract::Project> WriteProject(const Ref<IProject>& project) {
  Ref<contract::Project> wire = MakeRef<contract::Project>();
  internal::WriteIdentity(project, *wire);
  wire->set_Description(ToWireText(project->get_Description()));
  const TimeInterval window = project->get_Window();
  wire->set_Start(DateTimeToWire(window.Start()));
  wire->set_Stop(DateTimeToWire(window.Stop()));
  wire->set_ReleaseDate(DateTimeToWire(project->get_ReleaseDate()));
  wire->set_EstimatedFinish(DateTimeToWire(project->get_EstimatedFinish()));
  wire->set_ScheduleEngine(project->get_ScheduleEngine().ToInteger());
  // Without a calendar the field stays as the struct was made. ReadProject treats only IDs above 0
  // as a calendar.
  if (Ref<ICalendar> calendar = project->get_Calendar()) wire->set_CalendarID(WireIDOf(calendar));
  wire->set_AllowPushOutEnd(project->get_AllowPushOutEnd());
  wire->set_AllowPushOutStart(project->get_AllowPushOutStart());
  wire->set_Status(project->get_Status().ToInteger());
  // The counterpart of the reader's query: a project without the extended interface sends the
  // struct's initial values for these three fields.
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project)) {
    wire->set_DaysPerMonth(extended->get_DaysPerMonth());
    wire->set_HoursPerDay(TimeSpanToWire(extended->get_HoursPerDay()));
    wire->set_HoursPerWeek(TimeSpanToWire(extended->get_HoursPerWeek()));
  }
  return wire;
}

// Writes one task with its place in the tree given as the parent's ID, which ReadTasks uses to
// find the row again. The owner, the sort order and the comments are written only if the task
// supports the extended interface.
Ref<contract::Task> WriteTask(const Ref<ITask>& task) {
  Ref<contract::Task> wire = MakeRef<contract::Task>();
  internal::WriteIdentity(task, *wire);
  wire->set_ProjectID(WireIDOf(task->get_Project()));
  wire->set_Description(ToWireText(task->get_Description()));
  wire->set_Start(DateTimeToWire(task->get_Start()));
  wire->set_ActualStart(DateTimeToWire(task->get_ActualStart()));
  wire->set_Stop(DateTimeToWire(task->get_Stop()));
  wire->set_ActualStop(DateTimeToWire(task->get_ActualStop()));
  wire->set_ParentID(WireIDOf(task->GetParent()));
  wire->set_Duration(TimeSpanToWire(task->get_Duration()));
  wire->set_Constraint(task->get_Constraint().ToInteger());
  wire->set_ConstraintDate(DateTimeToWire(task->get_ConstraintDate()));
  wire->set_Priority(task->get_Priority());
  wire->set_Progress(task->get_Progress());
  wire->set_TaskType(task->get_TaskType().ToInteger());
  wire->set_Status(task->get_Status().ToInteger());
  if (Ref<IExtendedTask> extended = Query<IExtendedTask>(task)) {
    if (Ref<IResource> owner = extended->get_Owner()) wire->set_TaskOwner(WireIDOf(owner));
    wire->set_SortOrder(extended->get_SortOrder());
    // Empty comments are not written, so the field keeps the value it had when the struct was
    // made.
    if (!CString::IsNullOrEmpty(extended->get_Comments())) wire->set_Comments(extended->get_Comments());
    if (!CString::IsNullOrEmpty(extended->get_Comments2())) wire->set_Comments2(extended->get_Comments2());
  }
  return wire;
}

// A dependency holds task keys and not tasks. The two task IDs are taken straight from the keys,
// while the project ID needs the successor's task.
Ref<contract::Dependency> WriteDependency(const Ref<ITaskDependency>& dependency) {
  Ref<contract::Dependency> wire = MakeRef<contract::Dependency>();
  internal::WriteIdentity(dependency, *wire);
  Ref<ITask> successor = internal::TaskOfKey(dependency->get_SuccessorID());
  // A key that gives no task yields project ID 0, and the rest of the dependency is still written.
  wire->set_ProjectID(successor ? WireIDOf(successor->get_Project()) : 0);
  wire->set_PredecessorID(internal::TaskKeyID(dependency->get_PredecessorID()));
  wire->set_TaskID(internal::TaskKeyID(dependency->get_SuccessorID()));
  wire->set_Lag(TimeSpanToWire(dependency->get_Lag()));
  wire->set_Relation(dependency->get_Relation().ToInteger());
  return wire;
}

// Writes in three steps, depending on what the requirement supports: the basic fields for any
// requirement, the durations for an IS95ResourceRequirement, and the class with its conditions for
// an IS95ResourceRequirementByClass.
Ref<contract::ResourceRequirement> WriteResourceRequirement(const Ref<IResourceRequirement>& requirement) {
  Ref<contract::ResourceRequirement> wire = MakeRef<contract::ResourceRequirement>();
  internal::WriteIdentity(requirement, *wire);
  Ref<ITask> task = internal::TaskOfKey(requirement->get_TaskID());
  // As with dependencies, the project is found through the task, and 0 is written when the key
  // gives none.
  wire->set_ProjectID(task ? WireIDOf(task->get_Project()) : 0);
  wire->set_TaskID(internal::TaskKeyID(requirement->get_TaskID()));
  wire->set_ResourceID(WireIDOf(requirement->get_Resource()));
  wire->set_Units(requirement->get_Units());
  if (Ref<IS95ResourceRequirement> s95 = Query<IS95ResourceRequirement>(requirement)) {
    wire->set_Duration(TimeSpanToWire(s95->get_Duration()));
    wire->set_WorkRemaining(TimeSpanToWire(s95->get_WorkRemaining()));
  }
  Ref<IS95ResourceRequirementByClass> byClass = Query<IS95ResourceRequirementByClass>(requirement);
  // A requirement that is not by class is complete here and goes out without a class ID or
  // conditions.
  if (!byClass) return wire;
  wire->set_ResourceClassID(WireIDOf(byClass->get_ResourceClass()));
  Ref<contract::ResourceRequirementPropertyValueArray> values = wire->get_Properties();
  Ref<IS95ResourceRequirementPropertyList> conditions = byClass->get_RequirementProperties();
  // Conditions are written in list order. Each is tied to its property class by ID, which
  // ReadResourceRequirement looks up in the requirement's class. The condition's own ID is not
  // written.
  for (int32_t i = 0; i < conditions->Count(); ++i) {
    Ref<IS95ResourceRequirementProperty> condition = conditions->get_Item_property(i);
    Ref<contract::ResourceRequirementPropertyValue> value = values->Add();
    value->set_PropertyID(WireIDOf(condition->get_PropertyClass()));
    value->set_PropertyOperator(condition->get_PropertyOperator().ToInteger());
    // The value travels as text whatever its type in the model, and the reader stores what comes
    // back without converting it.
    value->set_Value(internal::ValueText(condition->get_Value()));
  }
  return wire;
}

}  // namespace zelqo
