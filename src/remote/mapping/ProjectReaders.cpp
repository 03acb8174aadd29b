// The readers of the project structs: project, tasks, dependencies and requirements.
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/IDataModel.h"
#include "framework/threading/EventPump.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ResourceInterfaces.h"
#include "remote/extenders/DependencyServiceState.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/extenders/ProjectServiceState.h"
#include "remote/extenders/RequirementServiceState.h"
#include "remote/extenders/TaskServiceState.h"
#include "remote/mapping/DuplicateObjects.h"
#include "remote/mapping/StructReaders.h"
#include "remote/mapping/VersionRule.h"
#include "remote/mapping/WireValues.h"
#include "remote/mapping/internal/ModelLookups.h"
#include "remote/mapping/internal/RequireInterface.h"

namespace zelqo {

using internal::TaskKey;

namespace {

}  // namespace

// Reads the project's own fields first and then its tasks, dependencies and requirements. When the
// version rule answers false, the method returns at once and the children in the struct are not
// read either. Tasks come before dependencies and requirements because both of these name tasks of
// the project.
void ReadProject(contract::Project& wire, const Ref<IProject>& project, const Ref<IScheduleApplication>& application) {
  if (!ApplyVersionRuleRemembering<ProjectFields>(project, wire)) return;
  // Only a project without an ID takes the one from the wire, such as the project of a newly made
  // module. One that has an ID keeps it.
  if (ToWireID(project->get_ID()) == 0) project->set_ID(CObject(wire.get_ID()));
  project->set_Description(ToCString(wire.get_Description()));
  project->set_Window(
      TimeInterval::Create(WireDateToDateTime(wire.get_Start()), WireDateToDateTime(wire.get_Stop())));
  project->set_ReleaseDate(WireDateToDateTime(wire.get_ReleaseDate()));
  project->set_EstimatedFinish(WireDateToDateTime(wire.get_EstimatedFinish()));
  project->set_ScheduleEngine(ScheduleEngine(wire.get_ScheduleEngine()));
  // A calendar ID of 0 or less leaves the project's present calendar in place and does not clear
  // it.
  if (wire.get_CalendarID() > 0) project->set_Calendar(internal::FindCalendar(application, wire.get_CalendarID()));
  project->set_AllowPushOutEnd(wire.get_AllowPushOutEnd());
  project->set_AllowPushOutStart(wire.get_AllowPushOutStart());
  project->set_Status(StatusCode(wire.get_Status()));
  // The working-time figures are set only on a project that also supports the extended interface.
  // For others they are passed over.
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(project)) {
    extended->set_DaysPerMonth(wire.get_DaysPerMonth());
    extended->set_HoursPerDay(WireSpanToTimeSpan(wire.get_HoursPerDay()));
    extended->set_HoursPerWeek(WireSpanToTimeSpan(wire.get_HoursPerWeek()));
  }
  // Has to run before the next line, so that the remembered state is taken from the dates as they
  // stand after this step.
  FixDateTypes(project);
  // The state is taken from the project and not from the wire, so it holds the values as the
  // setters left them.
  RememberServiceState(project, ProjectFields::Of(project));
  std::vector<CString> duplicates = ReadTasks(wire.get_Tasks(), project, application);
  ReadDependencies(wire.get_Dependencies(), project);
  ReadResourceRequirements(wire.get_ResourceRequirements(), project, application);
  // Thrown last, so the tasks that could be held, the dependencies and the requirements are
  // already in the project. The exception still leaves ReadProject, and AddProjectModules then
  // does not add the module to its target.
  if (!duplicates.empty()) throw DuplicateObjectsException(std::move(duplicates));
}

// Reads the tasks into the project's table and returns one text for each task left out because its
// ID was already held, such as "Task 7 'Paint'". An empty result means that no ID occurred twice.
// The project must also be an IDataModel, as the tree is built through its rows.
std::vector<CString> ReadTasks(const Ref<contract::TaskArray>& tasks, const Ref<IProject>& project,
                               const Ref<IScheduleApplication>& application) {
  std::vector<CString> duplicates;
  if (!tasks || tasks->get_Count() == 0) return duplicates;
  Ref<IDataModel> table = internal::RequireInterface<IDataModel>(project);
  Factory* factory = Factory::Instance();
  // The IDs held: the project's tasks so far (a merge before may have brought some), then
  // each task read. A parent named before it is listed holds a place only, not an ID.
  std::unordered_set<int64_t> held;
  Ref<ITaskList> before = project->get_Tasks();
  for (int32_t i = 0; before && i < before->Count(); ++i) {
    const CObject id = before->get_Item_task(i)->get_ID();
    // A task without an ID cannot clash with a wire ID, and it has no number to convert.
    if (!id.IsNull()) held.insert(id.ToInt64());
  }
  for (int32_t i = 0; i < tasks->get_Count(); ++i) {
    LetEventsThrough(i, tasks->get_Count());
    Ref<contract::Task> wire = tasks->get_Items(i);
    if (!wire) continue;
    // A second task with one ID cannot be held (the project finds its tasks by ID): the
    // first stays, the caller names the other.
    if (!held.insert(wire->get_ID()).second) {
      duplicates.push_back(CString::Format(CString(u"Task {0} '{1}'"), CObject(wire->get_ID()),
                                           CObject(ToCString(wire->get_Description()))));
      continue;
    }
    Ref<ITask> task = factory->CreateTask(CObject(wire->get_ID()), project);
    // The task is read before it goes into the table, so its row does not appear while the fields
    // are still being set.
    ReadTask(*wire, task, application);
    // If task 2 (parent 1) is listed before task 1, adding 2 names a row for 1 that has not been
    // read yet. The ID 1 is not put into held here, so task 1 is not taken for a duplicate when
    // its turn comes.
    if (wire->get_ParentID() > 0) {
      // Names the parent's row only: rows are found by task equality, which compares IDs.
      Ref<ITask> parent = factory->CreateTask(CObject(wire->get_ParentID()), project);
      table->Add(CObject(task), CObject(parent), InsertPosition(3));
    } else {
      table->Add(CObject(task), CObject(), InsertPosition(2));
    }
  }
  return duplicates;
}

// Fills one task and does not place it in the tree: the parent ID goes only into the remembered
// state, and ReadTasks makes the row. If the version rule answers false, the task stays as it is.
void ReadTask(contract::Task& wire, const Ref<ITask>& task, const Ref<IScheduleApplication>& application) {
  if (!ApplyVersionRuleRemembering<TaskFields>(task, wire)) return;
  task->set_Description(ToCString(wire.get_Description()));
  task->set_Duration(WireSpanToTimeSpan(wire.get_Duration()));
  task->set_Constraint(Constraint::FromInteger(wire.get_Constraint()));
  task->set_ConstraintDate(WireDateToDateTime(wire.get_ConstraintDate()));
  task->set_Priority(wire.get_Priority());
  task->set_Progress(wire.get_Progress());
  task->set_Start(WireDateToDateTime(wire.get_Start()));
  task->set_ActualStart(WireDateToDateTime(wire.get_ActualStart()));
  task->set_Stop(WireDateToDateTime(wire.get_Stop()));
  task->set_ActualStop(WireDateToDateTime(wire.get_ActualStop()));
  task->set_TaskType(TaskType(wire.get_TaskType()));
  task->set_Status(StatusCode(wire.get_Status()));
  if (Ref<IExtendedTask> extended = Query<IExtendedTask>(task)) {
    extended->set_SortOrder(wire.get_SortOrder());
    extended->set_Comments(wire.get_Comments());
    extended->set_Comments2(wire.get_Comments2());
    // The owner is looked up among the application's resources, so these have to be loaded first.
    // An owner ID of 0 or less leaves the present owner unchanged.
    if (wire.get_TaskOwner() > 0) extended->set_Owner(internal::FindResource(application, wire.get_TaskOwner()));
  }
  // The parent ID is passed in from the wire because ReadTasks calls this before the task has a
  // row, when the task could not yet tell its parent.
  RememberServiceState(task, TaskFields::Of(task, wire.get_ParentID()));
}

// Every value is given to the factory at creation, so ReadDependency is not used here. That method
// updates a dependency that already exists.
void ReadDependencies(const Ref<contract::DependencyArray>& dependencies, const Ref<IProject>& project) {
  if (!dependencies || dependencies->get_Count() == 0) return;
  Factory* factory = Factory::Instance();
  Ref<ITaskDependencyList> target = project->get_Dependencies();
  for (int32_t i = 0; i < dependencies->get_Count(); ++i) {
    LetEventsThrough(i, dependencies->get_Count());
    Ref<contract::Dependency> wire = dependencies->get_Items(i);
    if (!wire) continue;
    Ref<ITaskDependency> dependency = factory->CreateTaskDependency(
        CObject(wire->get_ID()), TaskKey(project, wire->get_PredecessorID()), TaskKey(project, wire->get_TaskID()),
        DependencyType::FromInteger(wire->get_Relation()), WireSpanToTimeSpan(wire->get_Lag()));
    // The version rule is not applied to a new dependency, so its version has to be set by hand.
    internal::RequireInterface<IVersionedObject>(dependency)->SetVersion(wire->get_Version());
    RememberServiceState(dependency, DependencyFields::Of(dependency));
    target->Add(dependency);
  }
}

// Updates an existing dependency. The successor is not changed: it serves to find the project,
// which the key of the new predecessor needs. If the successor's key gives no task, the key is
// made with a null project.
void ReadDependency(contract::Dependency& wire, const Ref<ITaskDependency>& dependency) {
  if (!ApplyVersionRuleRemembering<DependencyFields>(dependency, wire)) return;
  Ref<ITask> successor = internal::TaskOfKey(dependency->get_SuccessorID());
  Ref<IProject> project = successor ? successor->get_Project() : nullptr;
  dependency->set_PredecessorID(TaskKey(project, wire.get_PredecessorID()));
  dependency->set_Relation(DependencyType::FromInteger(wire.get_Relation()));
  dependency->set_Lag(WireSpanToTimeSpan(wire.get_Lag()));
  RememberServiceState(dependency, DependencyFields::Of(dependency));
}

// Creates each requirement with its task key but with null in the last two places, and leaves the
// resource, the class and the conditions to ReadResourceRequirement. The requirement is added once
// it has been read.
void ReadResourceRequirements(const Ref<contract::ResourceRequirementArray>& requirements,
                              const Ref<IProject>& project, const Ref<IScheduleApplication>& application) {
  if (!requirements || requirements->get_Count() == 0) return;
  Factory* factory = Factory::Instance();
  Ref<IResourceRequirementList> target = project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->get_Count(); ++i) {
    LetEventsThrough(i, requirements->get_Count());
    Ref<contract::ResourceRequirement> wire = requirements->get_Items(i);
    if (!wire) continue;
    Ref<IS95ResourceRequirementByClass> requirement = internal::RequireInterface<IS95ResourceRequirementByClass>(
        factory->CreateS95ResourceRequirement(CObject(wire->get_ID()), TaskKey(project, wire->get_TaskID()), nullptr,
                                              nullptr));
    ReadResourceRequirement(*wire, requirement, application);
    target->Add(CObject(requirement));
  }
}

void ReadResourceRequirement(contract::ResourceRequirement& wire,
                             const Ref<IS95ResourceRequirementByClass>& requirement,
                             const Ref<IScheduleApplication>& application) {
  if (!ApplyVersionRuleRemembering<RequirementFields>(Ref<IResourceRequirement>(requirement), wire)) return;
  // An ID of 0 stands for a requirement without a named resource, so the resource is cleared
  // without a lookup.
  requirement->set_Resource(wire.get_ResourceID() == 0 ? nullptr
                                                        : internal::FindResource(application, wire.get_ResourceID()));
  requirement->set_ResourceClass(internal::FindResourceClass(application, wire.get_ResourceClassID()));
  requirement->set_Duration(WireSpanToTimeSpan(wire.get_Duration()));
  requirement->set_Units(wire.get_Units());
  requirement->set_WorkRemaining(WireSpanToTimeSpan(wire.get_WorkRemaining()));

  Ref<IS95ResourceRequirementPropertyList> conditions = requirement->get_RequirementProperties();
  // The conditions are replaced as a whole, so reading again neither doubles them nor keeps one
  // that the service no longer sends. This happens before the class is checked, so a requirement
  // without a class ends with no conditions.
  conditions->Clear();
  // Asked for after set_ResourceClass above, because the property IDs are resolved within the
  // class just read. Without a class the loop below does not run.
  Ref<IS95ResourceClass> resourceClass = requirement->get_ResourceClass();
  Ref<contract::ResourceRequirementPropertyValueArray> values = wire.get_Properties();
  Factory* factory = Factory::Instance();
  for (int32_t i = 0; resourceClass && values && i < values->get_Count(); ++i) {
    Ref<contract::ResourceRequirementPropertyValue> value = values->get_Items(i);
    // One of a property class the class does not hold (another client deleted it) no resource
    // could meet: skipped, as a resource's value of it is.
    Ref<IS95PropertyClass> propertyClass = value ? internal::FindPropertyClass(resourceClass, value->get_PropertyID()) : nullptr;
    if (!propertyClass) continue;
    Ref<IS95ResourceRequirementProperty> condition =
        factory->CreateS95ResourceRequirementProperty(CObject(value->get_ID()), propertyClass);
    condition->set_PropertyOperator(PropertyOperator(static_cast<uint8_t>(value->get_PropertyOperator())));
    condition->set_Value(CObject(value->get_Value()));
    conditions->Add(CObject(condition));
  }
  // Remembered after the loop, so the state is taken from a requirement that has its conditions.
  RememberServiceState(Ref<IResourceRequirement>(requirement), RequirementFields::Of(requirement));
}

}  // namespace zelqo
