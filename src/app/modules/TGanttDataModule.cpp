/*
 * Holds one project's data, counts its loads and gathers the changes made to it as records in
 * ListChangedEventCache_. The first Load reads the data and the last Unload drops it, both under
 * the master's write scope and then the module's own lock. BeginUpdate and EndUpdate bracket a
 * group of changes: the outermost pair keeps the project's earlier values and turns its property
 * changes into one record or none. Deletions append their records directly, and records are
 * numbered through UndoID_, which an undo group holds still.
 */
#include "app/modules/TGanttDataModule.h"

#include "app/modules/AppShell.h"
#include "app/modules/TdmMaster.h"
#include "remote/mapping/DuplicateObjects.h"
#include "app/modules/UpdateRecords.h"
#include "app/modules/internal/ChangeSender.h"
#include "app/modules/ServerEventHoldScope.h"
#include "app/modules/internal/TaskDatasetFields.h"
#include "app/modules/internal/TaskTableColumns.h"
#include "remote/DataAccess.h"
#include "remote/RemoteData.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {
constexpr const char16_t* CorruptedProjectText = u"Project data is corrupted, this project cannot be used.";
}

TGanttDataModule::TGanttDataModule(const Ref<IScheduleApplication>& application)
    : Form_(std::make_unique<platform::TComponent>(nullptr)) {
  ProjectDataModel = new TProjectDataModelComponent(Form_.get());
  ProjectDataModel->SetName(u"ProjectDataModel");
  internal::SetTaskTableColumns(*ProjectDataModel->DataModel());
  ProjectDataModel->set_AddingNewTask(AddingNewEventHandler::Of<&TGanttDataModule::ProjectDataModelAddingNewTask>(this));
  ProjectDataModel->set_TaskListChanged(
      ListChangedEventHandlerProc::Of<&TGanttDataModule::ProjectDataModelTaskListChanged>(this));
  ProjectDataModel->set_ProjectPropertyChanged(
      PropertyChangedEventHandlerProc::Of<&TGanttDataModule::ProjectDataModelProjectPropertyChanged>(this));
  ProjectDataModel->set_ResourceRequirementsChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TGanttDataModule::ProjectDataModelResourceRequirementsChanged>(this));
  ProjectDataModel->set_TaskDependenciesChanged(
      NotifyCollectionChangedEventHandlerProc::Of<&TGanttDataModule::ProjectDataModelTaskDependenciesChanged>(this));
  ProjectDataModel->set_ChangeGuard(MakeRef<MasterDataChangeGuard>());
  DataModelViewDataset = new TDataModelViewDataset(Form_.get());
  DataModelViewDataset->SetName(u"DataModelViewDataset");
  DataModelViewDataset->SetDataModelView(ProjectDataModel->DataModelView());
  internal::CreateTaskDatasetFields(*this);
  // Creates the change cache, the lock and the ProjectChanged delegate, so it has to come before
  // the module is used or the project joins the application below.
  DataModuleCreate();
  ProjectDataModel->set_Application(application);
}

TGanttDataModule::~TGanttDataModule() {
  // The project leaves the application, which would otherwise keep it.
  ProjectDataModel->set_Application(nullptr);
}

void TGanttDataModule::DataModuleCreate() {
  DurationFactor_ = 1.0;
  ListChangedEventCache_ = MakeRef<CArrayList>();
  Synchronizer_ = MakeRef<TMultiReadExclusiveWriteSynchronizer>();
  ProjectChanged_ = MakeRef<EventHandlerDelegate>();
  // Setting the engine changes a project property. The bracket, ended with true, keeps a new
  // module from starting out with a change to save.
  BeginUpdate();
  try {
    Project()->set_ScheduleEngine(ScheduleEngine(2));
  } catch (...) {
    EndUpdate(true);
    throw;
  }
  EndUpdate(true);
}

// --- load count ---------------------------------------------------------------------------

void TGanttDataModule::Load() {
  // The master's lock first, as every change of a loaded project takes it.
  MasterDataWriteScope master;
  WriteLock lock(*Synchronizer_);
  // The count rises after the read, so a read that throws leaves 0 and the next Load tries again.
  if (LoadCount_ == 0) LoadUnlocked();
  ++LoadCount_;
}

void TGanttDataModule::LoadUnlocked() {
  ServerEventHoldScope hold;
  BeginUpdate();
  try {
    Ref<TdmMaster> master = dmMaster();
    try {
      RemoteData()->LoadProject(master->Application(), Project(), master);
    } catch (const DuplicateObjectsException& e) {
      // The project was read but for the objects that shared an ID with one read before:
      // what could be read opens, and the user is told what was left out.
      AppShell()->ShowMessage(CString::Format(CString(u"Project '{0}' could not be read completely. {1}"),
                                              CObject(Project()->get_Description()), CObject(e.GetMessage())));
    }
    Ref<IRowList> invented = ProjectDataModel->DataModel()->get_AutoCreatedRows();
    if (invented && invented->Count() > 0) AppShell()->ShowMessage(CorruptedProjectText);
  } catch (...) {
    EndUpdate(true);
    throw;
  }
  EndUpdate(true);
  // Reached after a completed read, outside the bracket; a read that threw leaves the dataset
  // unopened.
  Open();
}

void TGanttDataModule::Unload() {
  // The master's lock first, as every change of a loaded project takes it.
  MasterDataWriteScope master;
  WriteLock lock(*Synchronizer_);
  // Needs a matching earlier Load. After two Loads, the first Unload goes from 2 to 1 and returns
  // here; the second reaches 0 and goes on.
  if (--LoadCount_ != 0) return;
  // The service is told while the project still has its data; Clear empties it next.
  RemoteData()->UnloadProject(Project());
  Clear();
  // The working time its runs read day by day stays with the space's resources, over every
  // year they reached: given back, prepared again by the next run that needs it.
  if (Ref<TdmMaster> master = dmMaster()) master->ClearAvailabilityProfiles();
}

void TGanttDataModule::ReloadWithoutSaving() {
  // The master's lock first, as every change of a loaded project takes it.
  MasterDataWriteScope master;
  WriteLock lock(*Synchronizer_);
  const int32_t count = LoadCount_;
  // With the count at 0 the Load below takes its first-load path. A count of 3 goes to 0, becomes
  // 1 in Load and is set back to 3, so the holders' later Unloads still match. Load takes both
  // locks again, which the module's lock allows the thread that is already writing.
  LoadCount_ = 0;
  try {
    Clear();
    Load();
  } catch (...) {
    LoadCount_ = count;
    throw;
  }
  LoadCount_ = count;
}

void TGanttDataModule::Clear() {
  BeginUpdate();
  try {
    Close();
  } catch (...) {
    EndUpdate(true);
    throw;
  }
  EndUpdate(true);
}

void TGanttDataModule::Close() {
  // The dataset closes first, so it is not open over rows that the model is removing.
  DataModelViewDataset->Close();
  ProjectDataModel->Clear();
}

void TGanttDataModule::Open() { DataModelViewDataset->Open(); }

// --- update nesting -----------------------------------------------------------------------

void TGanttDataModule::BeginUpdate() {
  // Just the outermost bracket takes the snapshot; an inner one would overwrite the earlier values
  // with some already changed.
  if (UpdateCount_ == 0) {
    SavedProjectData_ = ProjectDataModel->ProjectDataModel()->get_ProjectData();
    ProjectPropertiesChanged_ = false;
  }
  ++UpdateCount_;
}

void TGanttDataModule::EndUpdate(bool ignoreUpdates) {
  if (--UpdateCount_ > 0) return;
  // Runs even when updates are ignored, since a load may have brought other hours per day.
  UpdateDurationFactor();
  if (!ignoreUpdates && ProjectPropertiesChanged_) RecordProjectUpdate();
}

void TGanttDataModule::RecordProjectUpdate() {
  // The record carries the project's values from before the bracket, so it must be built before
  // the snapshot is cleared.
  AppendRecord(MakeRef<ProjectUpdate>(NextModificationID(), SavedProjectData_, ListChangedType::ItemChanged));
  SavedProjectData_.Clear();
}

void TGanttDataModule::UpdateDurationFactor() {
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(Project());
  const int64_t hoursPerDay = extended ? extended->get_HoursPerDay().Ticks() : 0;
  // With 8 hours per day the factor is 24 / 8 = 3, so a stored duration of 8 hours is shown as 24
  // hours, one full day. Zero hours, or a project without the extended interface, gives 1.0 and
  // avoids dividing by zero.
  DurationFactor_ = hoursPerDay == 0 ? 1.0
                                     : static_cast<double>(CTimeSpan::TicksPerDay) / static_cast<double>(hoursPerDay);
}

bool TGanttDataModule::DataChanged() const { return ListChangedEventCache_ && ListChangedEventCache_->Count() > 0; }

bool TGanttDataModule::DataChangedBesidesAdding(const Ref<ITask>& task) const {
  const int32_t count = ListChangedEventCache_ ? ListChangedEventCache_->Count() : 0;
  // Settles all but the case of one record and a given task: no records answer false, two or more
  // answer true, and a single record with a null task answers true.
  if (count != 1 || !task) return count > 0;
  DataUpdate* record = AsDataUpdate(ListChangedEventCache_->get_Item(0));
  return !record || record->Kind() != UpdateKind::Task || record->get_ChangedType() != ListChangedType::ItemAdded ||
         !CObject::Equals(record->Key(), task->get_ID());
}

void TGanttDataModule::CancelUpdates() {
  ListChangedEventCache_->Clear();
  ListChangedEventCache_->SetCapacity(0);
}

std::set<UpdatedObject> TGanttDataModule::EditedObjects() const {
  std::set<UpdatedObject> edited;
  const int32_t count = ListChangedEventCache_ ? ListChangedEventCache_->Count() : 0;
  const CObject projectID = ProjectDataModel->Project()->get_ID();
  // Several records of one object end up as one entry in the set; an element that is no DataUpdate
  // is passed over.
  for (int32_t i = 0; i < count; ++i)
    if (DataUpdate* record = AsDataUpdate(ListChangedEventCache_->get_Item(i))) edited.insert(SentObjectOf(*record, projectID));
  return edited;
}

bool TGanttDataModule::DiscardRecordsOf(const std::set<UpdatedObject>& objects) {
  const int32_t count = ListChangedEventCache_ ? ListChangedEventCache_->Count() : 0;
  const CObject projectID = ProjectDataModel->Project()->get_ID();
  bool dropped = false;
  // Runs from the end because RemoveAt moves the later elements down: removing index 2 of 5 shifts
  // 3 and 4, which were already looked at.
  for (int32_t i = count - 1; i >= 0; --i) {
    DataUpdate* record = AsDataUpdate(ListChangedEventCache_->get_Item(i));
    if (!record || !objects.contains(SentObjectOf(*record, projectID))) continue;
    ListChangedEventCache_->RemoveAt(i);
    dropped = true;
  }
  return dropped;
}

void TGanttDataModule::AppendRecord(const Ref<IDataUpdate>& record) { ListChangedEventCache_->Add(CObject(record)); }

void TGanttDataModule::RaiseProjectChanged() { ProjectChanged_->Invoke(this, EventArgs::Empty()); }

// --- modification numbering ---------------------------------------------------------------

int32_t TGanttDataModule::NextModificationID() {
  // Outside a group each call gives a new number. With UndoID_ at 7, BeginUndoGroup makes it 8,
  // all records of the group get 8, and the first record after the group gets 9. Nested groups
  // stay on the outer one's number.
  if (GroupUndos_ <= 0) ++UndoID_;
  return UndoID_;
}

void TGanttDataModule::BeginUndoGroup() {
  if (GroupUndos_ == 0) ++UndoID_;
  ++GroupUndos_;
}

void TGanttDataModule::EndUndoGroup() {
  // An End without a Begin is ignored, so the count cannot fall below 0 and upset the next group's
  // start.
  if (GroupUndos_ > 0) --GroupUndos_;
}

// --- project and task operations ----------------------------------------------------------

bool TGanttDataModule::AddProject() {
  // The new ID and the dialog's edits share this bracket, so they make one record. The bracket
  // inside EditProjectProperties is then an inner one and records nothing itself.
  BeginUpdate();
  try {
    Project()->set_ID(CObject(TdmMaster::NextObjectID()));
    EditProjectProperties();
  } catch (...) {
    EndUpdate(false);
    throw;
  }
  EndUpdate(false);
  // Asked again here because the record is appended by the EndUpdate just above, after
  // EditProjectProperties gave its own answer.
  return DataChanged();
}

bool TGanttDataModule::EditProjectProperties() {
  BeginUpdate();
  try {
    AppShell()->RunProjectProperties(*this);
  } catch (...) {
    // The bracket also closes with false on failure, so properties changed before the exception
    // are still recorded.
    EndUpdate(false);
    throw;
  }
  EndUpdate(false);
  return DataChanged();
}

void TGanttDataModule::DeleteRow(const Ref<IDataRow>& row) {
  DeleteTask(Query<ITask>(row->get_Data().ToInterface()));
}

void TGanttDataModule::DeleteTask(const Ref<ITask>& task) {
  // Subtasks go first, from the last to the first, so the remaining indexes hold while the list
  // shrinks. Outside an undo group a task with three childless subtasks takes four modification
  // numbers and raises ProjectChanged four times; a caller that wants one number opens a group
  // around the call.
  Ref<ITaskList> children = Project()->GetChildTasks(task);
  if (children)
    for (int32_t i = children->Count() - 1; i >= 0; --i) DeleteTask(children->get_Item_task(i));
  Ref<IDataRow> row = task->get_Row();
  ++TaskDeleting_;
  try {
    // The record takes the row while it is still in the table. TaskDeleting_ stays above 0 through
    // the removal, marking it as a deletion that already has its record.
    AppendRecord(MakeRef<TaskUpdate>(NextModificationID(), row, ListChangedType::ItemDeleted));
    ProjectDataModel->DataModel()->Remove(row.get());
  } catch (...) {
    --TaskDeleting_;
    throw;
  }
  --TaskDeleting_;
  RaiseProjectChanged();
}

bool TGanttDataModule::TaskCanStart(const Ref<ITask>& task) {
  // Climbs from the task to its topmost ancestor, so a summary's unfinished predecessor holds back
  // its subtasks as well. A null task answers true.
  for (Ref<ITask> current = task; current; current = Project()->GetParentTask(current)) {
    // The dependency lists are keyed by the task itself.
    Ref<ITaskDependencyList> predecessors = Project()->FindPredecessors(CObject(current));
    if (!predecessors) continue;
    for (int32_t i = 0; i < predecessors->Count(); ++i) {
      Ref<ITask> predecessor =
          internal::LiveTaskOf(Project(), predecessors->get_Item_dependency(i)->get_PredecessorID());
      // A predecessor for which no live task is found does not hold the task back.
      if (predecessor && predecessor->get_Status() != StatusCode(StatusCode::Completed)) return false;
    }
  }
  return true;
}

bool TGanttDataModule::IsProfessionalVersion() {
  const int32_t engine = Project()->get_ScheduleEngine().ToInteger();
  return engine >= 2 && engine <= 6;
}

// Every call makes a new module with a load count of 0.
Ref<IProjectDataModule> TGanttModuleFactory::CreateModule(const Ref<IScheduleApplication>& application) {
  return MakeRef<TGanttDataModule>(application);
}

}  // namespace zelqo
