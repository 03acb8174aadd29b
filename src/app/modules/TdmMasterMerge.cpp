// The master data module's side of the merge of server updates (answers to its sends, the
// records that come with a loaded project, the service's pushes): finding, creating and
// deleting local objects, final IDs for objects created here, the placement of new and moved
// tasks, the batch's projects in update mode, and the refusals shown at the end.
#include <algorithm>
#include <set>

#include "app/modules/AppShell.h"
#include "app/modules/TServerUpdateFailed.h"
#include "app/modules/TaskPlacement.h"
#include "app/modules/TdmMaster.h"
#include "app/modules/internal/FindByWalk.h"
#include "app/modules/internal/ListedLines.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "remote/RemoteData.h"
#include "remote/extenders/DependencyServiceState.h"
#include "remote/extenders/ProjectServiceState.h"
#include "remote/extenders/RequirementServiceState.h"
#include "remote/extenders/TaskServiceState.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"

namespace zelqo {

namespace {

bool Is(const UpdateInfo& info, int32_t state) { return info.State == ListChangedType(state); }

using internal::FindByWalk;
using internal::IdOf;

// A dependency names its tasks by ID or by the task itself: the ID either way.
CObject TaskIdOf(const CObject& task) {
  if (task.GetKind() != System_Interface) return task;
  Ref<ITask> named = Query<ITask>(task.ToInterface());
  return named ? named->get_ID() : task;
}

// The update bracket of a module's project model.
IUpdatable& ProjectModel(const Ref<IProjectDataModule>& module) {
  IUpdatable* model = dynamic_cast<IUpdatable*>(module->get_Project().get());
  if (!model) throw InvalidOperationException(CString(u"The project has no update bracket."));
  return *model;
}

// The records' names of a task, its descendants, and the links and requirements of them all:
// what goes with the task.
std::set<UpdatedObject> TaskWithWhatHangsOnIt(const Ref<IProject>& project, const Ref<ITask>& task) {
  std::set<UpdatedObject> objects;
  std::set<int64_t> tasks;
  std::vector<Ref<ITask>> open{task};
  while (!open.empty()) {
    Ref<ITask> next = open.back();
    open.pop_back();
    tasks.insert(IdOf(next->get_ID()));
    objects.insert({UpdateKind::Task, IdOf(next->get_ID())});
    Ref<ITaskList> children = project->GetChildTasks(next);
    for (int32_t i = 0; children && i < children->Count(); ++i) open.push_back(children->get_Item_task(i));
  }
  Ref<ITaskDependencyList> links = project->get_Dependencies();
  for (int32_t i = 0; i < links->Count(); ++i) {
    Ref<ITaskDependency> link = links->get_Item_dependency(i);
    if (tasks.contains(IdOf(TaskIdOf(link->get_PredecessorID()))) || tasks.contains(IdOf(TaskIdOf(link->get_SuccessorID()))))
      objects.insert({UpdateKind::Dependency, IdOf(link->get_ID())});
  }
  Ref<IResourceRequirementList> requirements = project->get_ResourceRequirements();
  for (int32_t i = 0; i < requirements->Count(); ++i) {
    Ref<IResourceRequirement> requirement = requirements->get_Item_requirement(i);
    if (tasks.contains(IdOf(TaskIdOf(requirement->get_TaskID()))))
      objects.insert({UpdateKind::Requirement, IdOf(requirement->get_ID())});
  }
  return objects;
}

}  // namespace

void RegisterServerUpdateFailedClass() {
  RegisterClass<TServerUpdateFailed, TObject>()
      .Property(u"TypeName", &TServerUpdateFailed::get_TypeName)
      .Property(u"Message", &TServerUpdateFailed::get_Message);
}

void UnregisterServerUpdateFailedClass() { UnregisterClass<TServerUpdateFailed>(); }

// --- The batch ---

void TdmMaster::BeginServerUpdates(Ref<IScheduleApplication>& application) {
  // The batch changes the master data and the projects: readers on other threads wait.
  BeginWrite();
  BeginUpdate();
  UpdatedProjects_.clear();
  Placements_.clear();
  FinalTaskIDs_.clear();
  PlannerEdits_.Clear();
  KeptOverOthers_.clear();
  KeptPendingOverOthers_.clear();
  DeletedEdits_.clear();
  UpdateErrors_ = MakeRef<CArrayList>();
  application = Application();
}

void TdmMaster::EndServerUpdates() {
  // The final IDs of the batch's new tasks serve the batch alone (one per task of an import).
  struct BatchEnds {
    std::unordered_map<int64_t, int64_t>& FinalTaskIDs;
    ~BatchEnds() { FinalTaskIDs = {}; }
  } batchEnds{FinalTaskIDs_};
  try {
    EndBatch();
  } catch (...) {
    EndUpdate();
    EndWrite();
    throw;
  }
  EndUpdate();
  EndWrite();
  AnnounceKeptOverOthers();
  std::vector<CString> kept;
  kept.swap(KeptPendingOverOthers_);
  AnnounceKeptWhileEditing(kept);
  AnnounceDeletedEdits();
}

void TdmMaster::NoteKeptOverOthers(const std::function<CString()>& object) {
  const std::vector<const char16_t*>& names = PlannerEdits_.ChangedByBoth();
  if (!names.empty()) KeptOverOthers_.push_back(internal::WithValueNames(object(), names));
}

void TdmMaster::AnnounceKeptOverOthers() {
  std::vector<CString> lines;
  lines.swap(KeptOverOthers_);
  if (lines.empty()) return;
  AppShell()->Announce(internal::ListedLines(u"Another user saved other values where you have unsaved changes. Yours are kept and "
                              u"replace them when you save:",
                              lines),
                       CString(u"Changed by another user"));
}

void TdmMaster::DiscardDeletedEdits(const Ref<IProject>& project, const std::set<UpdatedObject>& objects,
                                    const std::function<CString()>& line) {
  TGanttDataModule* module = ModuleOfBatch(project);
  if (!module) return;
  if (std::none_of(objects.begin(), objects.end(),
                   [&](const UpdatedObject& object) { return PlannerEdits_.Edited(*module, object); }))
    return;
  module->DiscardRecordsOf(objects);
  DeletedEdits_.push_back(line());
}

void TdmMaster::AnnounceDeletedEdits() {
  std::vector<CString> lines;
  lines.swap(DeletedEdits_);
  AnnounceDeleted(lines);
}

void TdmMaster::EndBatch() {
  // Every new task gets its row, and every touched project leaves update mode, also when an
  // earlier one raises.
  std::exception_ptr failure;
  for (auto& [project, placement] : Placements_) {
    try {
      placement->Flush();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  Placements_.clear();
  std::vector<BatchProject> projects;
  projects.swap(UpdatedProjects_);
  for (auto entry = projects.begin(); entry != projects.end(); ++entry) {
    // A project that took its final ID in this batch stands here under both IDs but went
    // into update mode once: it leaves it once, or its next load would record every row.
    if (std::any_of(projects.begin(), entry, [&](const BatchProject& earlier) { return earlier.Module == entry->Module; }))
      continue;
    try {
      ProjectModel(entry->Module).EndUpdate();
      entry->Module->EndUpdate(true);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  AppShell()->RefreshResourceLoad();
  Ref<CArrayList> errors = UpdateErrors_;
  UpdateErrors_ = nullptr;
  PlannerEdits_.Clear();
  RefusedUpdates_ = errors ? errors : MakeRef<CArrayList>();
  if (errors && errors->Count() > 0) AppShell()->ShowUpdateErrors(errors);
  if (failure) std::rethrow_exception(failure);
}

Ref<IProject> TdmMaster::ProjectOfBatch(const CObject& projectID) {
  const int64_t id = IdOf(projectID);
  for (const BatchProject& entry : UpdatedProjects_)
    if (entry.ID == id) return entry.Module->get_Project();
  Ref<IProjectDataModule> module = Query<IProjectDataModule>(GetDataModuleByID(projectID).ToInterface());
  if (!module) return nullptr;
  // A project that took its final ID in this batch is in update mode already.
  for (const BatchProject& entry : UpdatedProjects_) {
    if (entry.Module == module) {
      UpdatedProjects_.push_back({id, module});
      return module->get_Project();
    }
  }
  module->BeginUpdate();
  try {
    ProjectModel(module).BeginUpdate();
  } catch (...) {
    module->EndUpdate(true);
    throw;
  }
  UpdatedProjects_.push_back({id, module});
  return module->get_Project();
}

TGanttDataModule* TdmMaster::ModuleOfBatch(const Ref<IProject>& project) const {
  for (const BatchProject& entry : UpdatedProjects_)
    if (entry.Module->get_Project().get() == project.get()) return dynamic_cast<TGanttDataModule*>(entry.Module.get());
  return nullptr;
}

void TdmMaster::AddUpdateError(const char16_t* type, const UpdateInfo& info, const CString& message) {
  // Refused objects that are not (or no longer) here are reported all the same.
  const CString text = message.IsNull() ? CString::Format(CString(u"Failed to update object with ID {0}"), info.ObjectID)
                                        : message;
  UpdateErrors_->Add(CObject(MakeRef<TServerUpdateFailed>(CString(type), IdOf(info.ObjectID), text)));
}

CObject TdmMaster::CurrentTaskID(const CObject& id) const {
  const auto found = FinalTaskIDs_.find(IdOf(id));
  return found == FinalTaskIDs_.end() ? id : CObject(found->second);
}

// The scheme every Find operation but the project's follows: refusals are listed, deletions
// remove, answers to local inserts give the final ID, anything else finds or makes the object.
template <class I, class Remove, class SetNewID, class Create>
Ref<I> TdmMaster::FindForUpdate(const UpdateInfo& info, const Ref<I>& found, const char16_t* type,
                                const CString& message, Remove remove, SetNewID setNewID, Create create) {
  if (info.Failed) {
    AddUpdateError(type, info, message);
    return nullptr;
  }
  if (Is(info, ListChangedType::ItemDeleted)) {
    if (found) remove(found);
    return nullptr;
  }
  if (Is(info, ListChangedType::ItemAdded)) {
    // An answer to an insert names an object of this client; without one, nothing changes.
    if (!found) return nullptr;
    setNewID(found);
    IsNewObject_ = false;
    return found;
  }
  if (found) {
    IsNewObject_ = false;
    return found;
  }
  IsNewObject_ = true;
  return create();
}

template <class Fields, class I>
void TdmMaster::HoldPlannerEdits(const UpdateInfo& info, UpdateKind kind, const Ref<I>& object,
                                 const Ref<IProject>& project) {
  // A newer version must not overwrite what the planner changed and has not saved yet.
  if (object && !IsNewObject_ && Is(info, ListChangedType::ItemChanged))
    PlannerEdits_.Before<Fields>(object, {kind, IdOf(info.ObjectID)}, ModuleOfBatch(project));
}

namespace {

CString Described(const char16_t* format, const CString& description) {
  return CString::Format(CString(format), CObject(description));
}

}  // namespace

// --- Master data ---

void TdmMaster::FindCalendarForUpdate(const UpdateInfo& info, Ref<ICalendar>& calendar) {
  Ref<ICalendarList> calendars = Application()->get_Calendars();
  Ref<ICalendar> found = calendars->Lookup(info.ObjectID);
  calendar = FindForUpdate<ICalendar>(
      info, found, u"Calendar",
      found ? Described(u"Failed to update calendar '{0}'", found->get_Description()) : CString(),
      [&](const Ref<ICalendar>& c) {
        DiscardPending(UpdatedCalendars_, c, u"Calendar '{0}'");
        calendars->Remove(CObject(c));
      },
      [&](const Ref<ICalendar>& c) { c->set_ID(info.NewID); },
      [&] { return Factory::Instance()->CreateCalendar(info.ObjectID); });
  HoldPending<CalendarFields>(info, UpdatedCalendars_, calendar);
}

void TdmMaster::CalendarUpdated(const Ref<ICalendar>& calendar, const CObject& parentID) {
  Ref<ICalendarList> calendars = Application()->get_Calendars();
  // 0 or less: the calendar keeps its parent.
  if (IdOf(parentID) > 0) {
    calendar->set_Parent(calendars->Lookup(parentID));
    RememberServiceParent(calendar);
  }
  if (IsNewObject_)
    calendars->Add(CObject(calendar));
  else
    KeepPendingOnTop<CalendarFields>(calendar, u"Calendar '{0}'");
}

void TdmMaster::FindResourceClassForUpdate(const UpdateInfo& info, Ref<IS95ResourceClass>& resourceClass) {
  Ref<IS95ResourceClassList> classes = Application()->get_ResourceClasses();
  Ref<IS95ResourceClass> found = classes->FindByID(info.ObjectID);
  resourceClass = FindForUpdate<IS95ResourceClass>(
      info, found, u"Resource class",
      found ? Described(u"Failed to update object '{0}'", found->get_Description()) : CString(),
      [&](const Ref<IS95ResourceClass>& c) {
        DiscardPending(UpdatedResourceClasses_, c, u"Resource class '{0}'");
        classes->Remove(CObject(c));
      },
      [&](const Ref<IS95ResourceClass>& c) { c->set_ID(info.NewID); },
      [&] { return Factory::Instance()->CreateS95ResourceClass(info.ObjectID); });
  HoldPending<ResourceClassFields>(info, UpdatedResourceClasses_, resourceClass);
}

void TdmMaster::ResourceClassUpdated(const Ref<IS95ResourceClass>& resourceClass) {
  if (IsNewObject_)
    Application()->get_ResourceClasses()->Add(CObject(resourceClass));
  else
    KeepPendingOnTop<ResourceClassFields>(resourceClass, u"Resource class '{0}'");
}

void TdmMaster::FindResourceForUpdate(const UpdateInfo& info, Ref<IResource>& resource) {
  Ref<IResourceList> resources = Application()->get_Resources();
  Ref<IResource> found = Query<IS95Resource>(resources->Lookup(info.ObjectID));
  resource = FindForUpdate<IResource>(
      info, found, u"Resource",
      found ? Described(u"Failed to update object '{0}'", found->get_Description()) : CString(),
      [&](const Ref<IResource>& r) {
        DiscardPending(UpdatedResources_, r, u"Resource '{0}'");
        resources->Remove(CObject(r));
      },
      [&](const Ref<IResource>& r) { r->set_ID(info.NewID); },
      [&]() -> Ref<IResource> { return Factory::Instance()->CreateS95Resource(info.ObjectID); });
  HoldPending<ResourceFields>(info, UpdatedResources_, resource);
}

void TdmMaster::ResourceUpdated(const Ref<IResource>& resource) {
  if (IsNewObject_)
    Application()->get_Resources()->Add(CObject(resource));
  else
    KeepPendingOnTop<ResourceFields>(resource, u"Resource '{0}'");
}

void TdmMaster::FindUnitOfMeasureForUpdate(const UpdateInfo& info, Ref<IUnitOfMeasure>& unit) {
  Ref<IUnitOfMeasureList> units = Application()->get_UnitOfMeasures();
  Ref<IUnitOfMeasure> found = units->FindByID(info.ObjectID);
  unit = FindForUpdate<IUnitOfMeasure>(
      info, found, u"Unit of Measure",
      found ? Described(u"Failed to update object '{0}'", found->get_Description()) : CString(),
      [&](const Ref<IUnitOfMeasure>& u) {
        DiscardPending(UpdatedUnits_, u, u"Unit of measure '{0}'");
        units->Remove(CObject(u));
      },
      [&](const Ref<IUnitOfMeasure>& u) { u->set_ID(info.NewID); },
      [&] { return Factory::Instance()->CreateUnitOfMeasure(info.ObjectID); });
  HoldPending<UnitFields>(info, UpdatedUnits_, unit);
}

void TdmMaster::UnitOfMeasureUpdated(const Ref<IUnitOfMeasure>& unit) {
  Ref<IUnitOfMeasureList> units = Application()->get_UnitOfMeasures();
  if (IsNewObject_) {
    units->Add(CObject(unit));
    return;
  }
  KeepPendingOnTop<UnitFields>(unit, u"Unit of measure '{0}'");
  // A Replace with itself, so that every view of the list shows the new values.
  const int32_t index = units->IndexOf(CObject(unit));
  if (index >= 0) units->set_Item(index, CObject(unit));
}

// --- Projects ---

void TdmMaster::FindProjectForUpdate(const UpdateInfo& info, Ref<IProject>& project) {
  project = nullptr;
  IsNewObject_ = false;
  const CObject element = GetDataModuleByID(info.ObjectID);
  Ref<IProjectDataModule> module = Query<IProjectDataModule>(element.ToInterface());
  if (info.Failed) {
    AddUpdateError(u"Project", info,
                   module ? Described(u"Failed to update project '{0}'", module->get_Project()->get_Description())
                          : CString());
    return;
  }
  if (Is(info, ListChangedType::ItemDeleted)) {
    if (module) RemoveProjectOfPush(module, element, info.ObjectID);
    return;
  }
  if (!module) {
    IsNewObject_ = true;
    Ref<TGanttDataModule> created = MakeRef<TGanttDataModule>(Ref<IScheduleApplication>(Application()));
    created->Project()->set_ID(info.ObjectID);
    WriteLock lock(*Synchronizer_);
    DataModules_->Add(CObject(Ref<IProjectDataModule>(created)));
  }
  project = ProjectOfBatch(info.ObjectID);
  if (Is(info, ListChangedType::ItemAdded)) project->set_ID(info.NewID);
  HoldPlannerEdits<ProjectFields>(info, UpdateKind::Project, project, project);
}

void TdmMaster::RemoveProjectOfPush(const Ref<IProjectDataModule>& module, const CObject& element, const CObject& id) {
  const CString description = module->get_Project()->get_Description();
  auto* projectModule = dynamic_cast<TGanttDataModule*>(module.get());
  const bool unsaved = projectModule && projectModule->DataChanged();
  if (AppShell()->CloseDeletedProjectWindow(id) || unsaved) {
    CString text = Described(u"Another user deleted the project '{0}'.", description);
    if (unsaved) text = CString::Concat(text, CString(u" Your unsaved changes of it are discarded."));
    AppShell()->Announce(text, CString(u"Project deleted"));
  }
  // A module that this batch put into update mode leaves it before it goes.
  for (auto entry = UpdatedProjects_.begin(); entry != UpdatedProjects_.end();) {
    if (entry->Module != module) {
      ++entry;
      continue;
    }
    entry = UpdatedProjects_.erase(entry);
    if (std::none_of(UpdatedProjects_.begin(), UpdatedProjects_.end(),
                     [&](const BatchProject& other) { return other.Module == module; })) {
      ProjectModel(module).EndUpdate();
      module->EndUpdate(true);
    }
  }
  Placements_.erase(module->get_Project().get());
  WriteLock lock(*Synchronizer_);
  Projects_->Remove(CObject(module->get_Project()));
  DataModules_->Remove(element);
}

void TdmMaster::ProjectUpdated(const Ref<IProject>& project) {
  if (IsNewObject_) {
    WriteLock lock(*Synchronizer_);
    Projects_->Add(CObject(project));
    return;
  }
  PlannerEdits_.After<ProjectFields>(project);
  NoteKeptOverOthers([&] { return Described(u"Project '{0}'", project->get_Description()); });
  // A Replace with itself, so that every view of the project list shows the new values.
  const int32_t index = Projects_->IndexOf(CObject(project));
  if (index >= 0) Projects_->set_Item(index, CObject(project));
}

// --- Tasks, dependencies, requirements ---

void TdmMaster::FlushPlacement(const Ref<IProject>& project) {
  if (auto placement = Placements_.find(project.get()); placement != Placements_.end()) placement->second->Flush();
}

TaskPlacement& TdmMaster::PlacementOf(const Ref<IProject>& project) {
  auto placement = Placements_.find(project.get());
  if (placement == Placements_.end())
    placement = Placements_.emplace(project.get(), std::make_unique<TaskPlacement>(project)).first;
  return *placement->second;
}

void TdmMaster::FindTaskForUpdate(const CObject& projectID, const UpdateInfo& info, Ref<ITask>& task) {
  task = nullptr;
  Ref<IProject> project = ProjectOfBatch(projectID);
  if (!project) {
    if (info.Failed) AddUpdateError(u"Task", info, CString());
    return;
  }
  TaskPlacement& placement = PlacementOf(project);
  Ref<ITask> found = placement.Find(info.ObjectID);
  task = FindForUpdate<ITask>(
      info, found, u"Task", found ? Described(u"Failed to update task '{0}'", found->get_Description()) : CString(),
      [&](const Ref<ITask>& t) {
        DiscardDeletedEdits(project, TaskWithWhatHangsOnIt(project, t),
                            [&] { return Described(u"Task '{0}'", t->get_Description()); });
        placement.Forget(t);
        project->DeleteTask(t);
      },
      [&](const Ref<ITask>& t) {
        // The ID is the task table's key: it changes through the table.
        placement.Flush();
        Ref<IDataModel> table = Query<IDataModel>(project);
        Ref<IDataRow> row = table->get_Rows()->get_Row(table->IndexOf(CObject(t)));
        table->BeginEdit(row.get());
        table->SetPropertyValue(CString(u"ID"), row.get(), info.NewID);
        table->EndEdit(row.get());
        placement.IDChanged(t);
        FinalTaskIDs_[IdOf(info.ObjectID)] = IdOf(info.NewID);
      },
      [&] { return Factory::Instance()->CreateTask(info.ObjectID, project); });
  HoldPlannerEdits<TaskFields>(info, UpdateKind::Task, task, project);
}

void TdmMaster::TaskUpdated(const Ref<ITask>& task, const CObject& serviceParentID, bool containsData) {
  TaskPlacement& placement = PlacementOf(task->get_Project());
  if (IsNewObject_) {
    placement.Place(task, serviceParentID);
    return;
  }
  if (!containsData) return;
  CObject parentID = serviceParentID;
  // A parent the planner changed is kept too.
  if (auto merged = PlannerEdits_.After<TaskFields>(task, [&] { return TaskFields::Of(task, IdOf(serviceParentID)); }))
    parentID = CObject(merged->ParentID);
  NoteKeptOverOthers([&] { return Described(u"Task '{0}'", task->get_Description()); });
  if (placement.Moved(task, parentID)) {
    placement.Move(task, parentID);
    IsNewObject_ = true;
  } else {
    placement.SortOrderChanged(task);
  }
}

void TdmMaster::FindDependencyForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                                        Ref<ITaskDependency>& dependency) {
  dependency = nullptr;
  Ref<IProject> project = ProjectOfBatch(projectID);
  if (project) FlushPlacement(project);
  Ref<ITask> successor = project ? project->Lookup(CurrentTaskID(taskID)) : nullptr;
  if (!successor) {
    if (info.Failed) AddUpdateError(u"Dependency", info, CString());
    return;
  }
  Ref<ITaskDependency> found = FindByWalk<ITaskDependency>(successor->get_Predecessors(), IdOf(info.ObjectID));
  const CString message =
      found ? CString::Format(CString(u"Could not update the relation between predecessor '{0}' and successor '{1}'"),
                              TaskIdOf(found->get_PredecessorID()), TaskIdOf(found->get_SuccessorID()))
            : CString();
  dependency = FindForUpdate<ITaskDependency>(
      info, found, u"Dependency", message,
      [&](const Ref<ITaskDependency>& d) {
        DiscardDeletedEdits(project, {{UpdateKind::Dependency, IdOf(d->get_ID())}}, [&] { return message; });
        project->get_Dependencies()->Remove(CObject(d));
      },
      [&](const Ref<ITaskDependency>& d) { d->set_ID(info.NewID); },
      [&] { return Factory::Instance()->CreateTaskDependency(info.ObjectID, successor); });
  HoldPlannerEdits<DependencyFields>(info, UpdateKind::Dependency, dependency, project);
}

void TdmMaster::DependencyUpdated(const Ref<ITaskDependency>& dependency) {
  if (!IsNewObject_) {
    PlannerEdits_.After<DependencyFields>(dependency);
    NoteKeptOverOthers([&] {
      return CString::Format(CString(u"Relation between predecessor '{0}' and successor '{1}'"),
                             TaskIdOf(dependency->get_PredecessorID()), TaskIdOf(dependency->get_SuccessorID()));
    });
    return;
  }
  // A new link knows its successor by key only: the task itself, as its find made it.
  Ref<ITask> successor = Query<ITask>(dependency->get_SuccessorID().ToInterface());
  if (successor) successor->get_Project()->get_Dependencies()->Add(CObject(dependency));
}

void TdmMaster::FindResourceRequirementForUpdate(const CObject& projectID, const CObject& taskID,
                                                 const UpdateInfo& info, Ref<IResourceRequirement>& requirement) {
  requirement = nullptr;
  Ref<IProject> project = ProjectOfBatch(projectID);
  if (project) FlushPlacement(project);
  Ref<ITask> task = project ? project->Lookup(CurrentTaskID(taskID)) : nullptr;
  if (!task) {
    if (info.Failed) AddUpdateError(u"Resource requirement", info, CString());
    return;
  }
  // The task's list looks its elements up by resource; the record names the requirement. A
  // loaded requirement's task key is the task itself, so the list is asked by the task.
  Ref<IResourceRequirement> found = Query<IS95ResourceRequirementByClass>(
      FindByWalk<IResourceRequirement>(project->TaskResourceRequirements(CObject(task)), IdOf(info.ObjectID)));
  requirement = FindForUpdate<IResourceRequirement>(
      info, found, u"Resource requirement",
      found ? Described(u"Could not update the resource requirement '{0}'", CObject(found).ToString()) : CString(),
      [&](const Ref<IResourceRequirement>& r) {
        DiscardDeletedEdits(project, {{UpdateKind::Requirement, IdOf(r->get_ID())}},
                            [&] { return Described(u"Resource requirement '{0}'", CObject(r).ToString()); });
        project->get_ResourceRequirements()->Remove(CObject(r));
      },
      [&](const Ref<IResourceRequirement>& r) { r->set_ID(info.NewID); },
      [&]() -> Ref<IResourceRequirement> {
        return Factory::Instance()->CreateS95ResourceRequirement(info.ObjectID, CObject(task), nullptr, nullptr);
      });
  HoldPlannerEdits<RequirementFields>(info, UpdateKind::Requirement, requirement, project);
}

void TdmMaster::ResourceRequirementUpdated(const CObject& projectID, const Ref<IResourceRequirement>& requirement) {
  if (!IsNewObject_) {
    PlannerEdits_.After<RequirementFields>(requirement);
    NoteKeptOverOthers([&] { return Described(u"Resource requirement '{0}'", CObject(requirement).ToString()); });
    return;
  }
  if (Ref<IProject> project = ProjectOfBatch(projectID)) project->get_ResourceRequirements()->Add(CObject(requirement));
}

// --- The event sink ---

void TdmMaster::ServerUpdates(const Ref<contract::UpdateableObjectArray>& updates) {
  // The elements stay the array's: the sink's invoker frees it after the call.
  Ref<CArrayList> list = MakeRef<CArrayList>();
  const int32_t count = updates ? updates->get_Count() : 0;
  for (int32_t i = 0; i < count; ++i) list->Add(CObject(updates->get_Items(i)));
  const bool posted = updates && PostOpenEditsOf(*updates);
  MergedPending_ = false;
  {
    // Only another user's newer version merges under master data not stored yet.
    MergingPush_ = true;
    struct Pushing {
      bool& Flag;
      ~Pushing() { Flag = false; }
    } pushing{MergingPush_};
    Remote()->MergeServerUpdates(Ref<IServerUpdateHandler>::Retain(this), list);
  }
  // The service answers (it pushed): what now rests on the newer version goes.
  if (std::exchange(MergedPending_, false) || (posted && HasPendingMasterData())) SendPendingMasterData();
}

bool TdmMaster::PostOpenEditsOf(const contract::UpdateableObjectArray& updates) {
  // A value typed into a row that is still in edit is in the task but not yet a recorded
  // change: the merge would take the other's version over it.
  std::set<int64_t> projects;
  bool units = false;
  for (int32_t i = 0; i < updates.get_Count(); ++i) {
    const Ref<contract::UpdateableObject> update = updates.get_Items(i);
    units = units || dynamic_cast<contract::UOM*>(update.get()) != nullptr;
    if (auto* project = dynamic_cast<contract::Project*>(update.get())) projects.insert(project->get_ID());
    else if (auto* task = dynamic_cast<contract::Task*>(update.get())) projects.insert(task->get_ProjectID());
    else if (auto* link = dynamic_cast<contract::Dependency*>(update.get())) projects.insert(link->get_ProjectID());
    else if (auto* requirement = dynamic_cast<contract::ResourceRequirement*>(update.get()))
      projects.insert(requirement->get_ProjectID());
  }
  for (int64_t project : projects) AppShell()->PostOpenEdits(CObject(project));
  if (!units) return false;
  // The unit committed waits: sent now, on the version the push replaces, it would be refused.
  DelayUpdates_ = true;
  struct Delayed {
    bool& Flag;
    ~Delayed() { Flag = false; }
  } delayed{DelayUpdates_};
  AppShell()->PostOpenMasterDataEdits();
  return true;
}

void TdmMaster::Hello(const std::string& sessionID) {
  AppShell()->ShowMessage(CString::Concat(CString(u"Server said hello: "), CString(sessionID.c_str())));
}

}  // namespace zelqo
