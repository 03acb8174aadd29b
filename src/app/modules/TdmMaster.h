// TdmMaster: the master data module of the active space. It holds the space's ISA-95
// application (calendars, resource classes, resources, units of measure), one project data
// module per project of the space with the list of their projects, a read-only dataset over
// the resources, and the process-wide counter of local object IDs. One module exists at a
// time; everyone reaches it through dmMaster().
//
//   Ref<TdmMaster> master = MakeRef<TdmMaster>();
//   SetDmMaster(master);
//   master->LoadData();             // splash lines, registered for pushed updates
//   ...
//   master->DataModuleDestroy();    // a space switch or the end: unloads and unregisters
//   SetDmMaster(nullptr);
//
// While registered for pushed updates the service client's event receiver holds the module,
// so its owner ends it with DataModuleDestroy (which runs UnloadData) before dropping it.
//
// Thread rules: the GUI thread, except that other threads may walk DataModules and read the
// master data and the loaded projects between BeginRead and EndRead. A merge of pushed updates
// runs under the write lock (and project loads, unloads and written schedules under
// MasterDataWriteScope). The thread that holds the write lock may take it and the read lock
// again.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/modules/ChangedObjectSet.h"
#include "app/modules/PlannerEdits.h"
#include "app/modules/ReadWriteSync.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TaskPlacement.h"
#include "data/DataChangeGuard.h"
#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/EventHandler.h"
#include "platform/TComponent.h"
#include "remote/RemoteData.h"
#include "remote/ServerUpdateHandler.h"
#include "remote/ServiceReturnHandler.h"
#include "remote/extenders/MasterDataServiceState.h"
#include "remote/contract/ServiceInterfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"

namespace zelqo {

class TdmMaster : public Implements<TBaseInterfacedObject, contract::IServerUpdateSink, IServerUpdateHandler,
                                     IServiceReturnHandler> {
 public:
  TdmMaster();
  ~TdmMaster() override;
  TdmMaster(const TdmMaster&) = delete;
  TdmMaster& operator=(const TdmMaster&) = delete;

  // Unloads and releases the project data modules; later calls do nothing.
  void DataModuleDestroy();

  // Loads the space: the display names, units of measure, calendars, resource classes,
  // resources and the project list (a splash line for each of the last four), then
  // registers for pushed updates and opens vdResources. A failing step raises to the caller
  // and ends the load there.
  void LoadData();
  // Rebuilds DataModules and Projects from the service, then raises
  // ProjectSummaryListChanged.
  void LoadProjectSummaryList();
  // Raised once new DataModules and Projects lists are in place, so that views bound to the
  // old ones bind again (changes within a list are its own CollectionChanged).
  const Ref<EventHandler>& ProjectSummaryListChanged() const noexcept { return ProjectSummaryListChanged_; }
  void UnloadData();

  void BeginRead() { Synchronizer_->BeginRead(); }
  // BeginRead without waiting; false, holding nothing, while another thread writes.
  bool TryBeginRead() { return Synchronizer_->TryBeginRead(); }
  void EndRead() { Synchronizer_->EndRead(); }
  // A writer counts as waiting from its call until it holds the lock, so that a long reader
  // on another thread (the resource-load run) can stop early for it.
  void BeginWrite();
  void EndWrite() { Synchronizer_->EndWrite(); }
  bool WriterWaiting() const noexcept { return WritersWaiting_.load(std::memory_order_acquire) > 0; }
  // True on the thread that made the module (the GUI thread).
  bool OnOwnerThread() const noexcept { return std::this_thread::get_id() == OwnerThread_; }
  // While the count is above 0, list changes are not collected as local changes.
  void BeginUpdate() { ++UpdateCount_; }
  void EndUpdate() { --UpdateCount_; }
  int32_t UpdateCount() const noexcept { return UpdateCount_; }

  // One element per project: a CObject holding its TGanttDataModule. Read it only between
  // BeginRead and EndRead.
  const Ref<CArrayList>& DataModules() const noexcept { return DataModules_; }
  // The IProject of each data module, in the same order.
  const Ref<ObservableCollection>& Projects() const noexcept { return Projects_; }
  Ref<IS95Application> Application() const { return S95Application->Application(); }

  // The next local object ID of the program: -1, -2, ...; never reset.
  static int64_t NextObjectID();
  // The data module whose project has that ID (the same kind of value: project IDs are
  // Int64), or the null CObject.
  CObject GetDataModuleByID(const CObject& id);
  Ref<TGanttDataModule> DataModuleOf(const CObject& id);
  // Appends a module (of an imported project) and its project.
  void AddNewDatamodule(const Ref<TGanttDataModule>& dataModule);
  // The release wizard for the project, through the shell.
  void ReleaseProject(const Ref<IProject>& project);

  // Deletes the project here and on the service: its window closes, it leaves Projects and
  // its module DataModules, and one deletion record is sent.
  void DeleteProject(const Ref<IProject>& project);
  // A new project made in the project properties dialog, saved: its index in Projects, or -1
  // when the dialog changed nothing.
  int32_t AddProject();
  // The properties dialog for a project of Projects; a change is saved and shown anew.
  void EditProjectProperties(const Ref<IProject>& project);

  // --- Saving master data (TdmMasterSave.cpp) ---
  // Collect changed calendars, resource classes and resources while the update count is 0;
  // units of measure go to the service at once (a unit's copy that the unit editor commits
  // over another user's newer version takes that version's values where it left them).
  void S95ApplicationCalendarListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void S95ApplicationResourceClassListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void S95ApplicationResourceListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void S95ApplicationUnitOfMeasureListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  // Queue the collected changes of one kind and send them; nothing while the update count
  // is raised. A send without answer keeps the changes for the next save, and so does a
  // refusal (but of a deletion): another user's newer version merges under them.
  void SaveCalendarUpdates();
  void SaveResourceClassUpdates();
  void SaveResourceUpdates();
  void SaveUnitOfMeasureUpdates();
  // The saves in one request: units of measure (that classes name), calendars, resource
  // classes, resources.
  void SaveAllUpdates();
  // Sends everything the service client has queued (master and project data alike) in one
  // request and merges the answer with the module as handler. True when nothing queued is
  // left waiting: the answer came back and was merged, or nothing was queued. False while
  // SaveAllUpdates delays the send, or when the send got no answer (the client showed the
  // service's error and keeps its queue): the caller keeps its records, and its next send
  // starts from ClearUpdates and queues them anew, so no record goes twice.
  bool ApplyClientUpdates();
  // The updates the service refused in the answer that the last ApplyClientUpdates merged
  // (a TServerUpdateFailed each); empty when it merged none.
  const Ref<CArrayList>& RefusedUpdates() const noexcept { return RefusedUpdates_; }
  // The editors work on a copy of the master list; on OK with changes the changes are
  // replayed into the master list and saved. Where another user's newer version of an object
  // came in meanwhile, the planner's values go on top of it; values both changed, and objects
  // the planner changed that another user deleted meanwhile, are named for the planner. May be
  // given nothing to preselect.
  void EditCalendars(const Ref<ICalendar>& calendar);
  void EditResources(const Ref<IResource>& select);
  void EditResourceClasses(const Ref<IS95ResourceClass>& select);
  // Every resource's and project's working time back to nothing prepared: after a calendar
  // changed, and to give back what the runs of a closed project read.
  void ClearAvailabilityProfiles();

  // "8H 30M", "(-1H 30M)", "+3H": whole hours, then minutes and seconds when not 0.
  static CString FormatWorkingHours(const CTimeSpan& duration, bool addBrackets, bool forceSign);
  // "Today 14:05", "Tomorrow ", "3 Mar 09:30", "3 Mar 2009 14:05"; the null CString for the
  // empty date.
  static CString ShortestDateString(const CDateTime& date);

  // The read-only resource dataset's events.
  void vdResourcesGetRecordCount(TCustomVirtualDataset* sender, int32_t& count);
  void vdResourcesGetFieldValue(TCustomVirtualDataset* sender, TField* field, int32_t index, CObject& value);
  void vdResourcesLocate(TCustomVirtualDataset* sender, const CString& keyFields, const CObject& keyValues,
                         TLocateOptions options, int32_t& index);
  void vdResourcesLookupValue(TCustomVirtualDataset* sender, const CString& keyFields, const CObject& keyValues,
                              const CString& resultFields, CObject& value);

  // --- Master data the service has not stored (TdmMasterPending.cpp) ---
  bool HasPendingMasterData() const;
  // "Resource 'Saw 1'" for each object with a change not stored: calendars, resource classes,
  // resources, units of measure.
  std::vector<CString> PendingMasterData() const;
  // Sends every change not stored in one request; true when none is left.
  bool SendPendingMasterData();
  // Lets the changes not stored go (the planner chose so).
  void DiscardPendingMasterData();
  // The service answers again after it was out of reach: the changes not stored go now.
  void ServiceAnswersAgain() override;
  // What the end of the program asks of the master data: nothing when every change is stored;
  // else whether to send them (Yes: true when the send stored them; No: they go, true; Cancel:
  // false).
  bool MasterDataCloseQuery();

  // --- Pushed updates and the merge (TdmMasterMerge.cpp) ---
  void ServerUpdates(const Ref<contract::UpdateableObjectArray>& updates) override;
  void Hello(const std::string& sessionID) override;
  void BeginServerUpdates(Ref<IScheduleApplication>& application) override;
  void EndServerUpdates() override;
  void FindCalendarForUpdate(const UpdateInfo& info, Ref<ICalendar>& calendar) override;
  void CalendarUpdated(const Ref<ICalendar>& calendar, const CObject& parentID) override;
  void FindProjectForUpdate(const UpdateInfo& info, Ref<IProject>& project) override;
  void ProjectUpdated(const Ref<IProject>& project) override;
  void FindTaskForUpdate(const CObject& projectID, const UpdateInfo& info, Ref<ITask>& task) override;
  void TaskUpdated(const Ref<ITask>& task, const CObject& parentID, bool containsData) override;
  void FindDependencyForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                               Ref<ITaskDependency>& dependency) override;
  void DependencyUpdated(const Ref<ITaskDependency>& dependency) override;
  void FindResourceRequirementForUpdate(const CObject& projectID, const CObject& taskID, const UpdateInfo& info,
                                        Ref<IResourceRequirement>& requirement) override;
  void ResourceRequirementUpdated(const CObject& projectID, const Ref<IResourceRequirement>& requirement) override;
  void FindUnitOfMeasureForUpdate(const UpdateInfo& info, Ref<IUnitOfMeasure>& unit) override;
  void UnitOfMeasureUpdated(const Ref<IUnitOfMeasure>& unit) override;
  void FindResourceForUpdate(const UpdateInfo& info, Ref<IResource>& resource) override;
  void ResourceUpdated(const Ref<IResource>& resource) override;
  void FindResourceClassForUpdate(const UpdateInfo& info, Ref<IS95ResourceClass>& resourceClass) override;
  void ResourceClassUpdated(const Ref<IS95ResourceClass>& resourceClass) override;

 private:
  // A project data module that the running batch put into update mode, under one of the
  // IDs the batch named it by.
  struct BatchProject {
    int64_t ID;
    Ref<IProjectDataModule> Module;
  };

  // The installed service client; InvalidOperationException without one.
  static Ref<IRemoteData> Remote();
  void DataModuleCreate();
  void CreateResourceDataset();
  void BindCollectors();
  void UnbindCollectors();
  // Empties the client's queue unless SaveAllUpdates is queueing.
  void BeginSend();
  // Queues set through queue and sends it; once answered, keepRefused leaves in the set what
  // the service refused.
  template <class I, class Queue>
  void SaveSet(ChangedObjectSet<I>& set, Queue queue, void (TdmMaster::*keepRefused)());
  void ReleaseChangeSets();
  // The service refused the update of that type (a TServerUpdateFailed's TypeName) and ID in
  // the last answer.
  bool Refused(const char16_t* type, const CObject& id) const;
  template <class I, class Find>
  void KeepRefused(ChangedObjectSet<I>& set, const char16_t* type, Find find);
  void KeepRefusedCalendars();
  void KeepRefusedResourceClasses();
  void KeepRefusedResources();
  void KeepRefusedUnits();
  // Before a push's newer version is read into an object with a change not stored: its values
  // are held (PlannerEdits), to stay on top.
  template <class Fields, class I>
  void HoldPending(const UpdateInfo& info, const ChangedObjectSet<I>& set, const Ref<I>& object);
  // After the read: the held values on top, and those both changed named (name formats the
  // object's line).
  template <class Fields, class I>
  void KeepPendingOnTop(const Ref<I>& object, const char16_t* name);
  // Another user deleted an object with a change not stored: the change goes, named.
  template <class I>
  void DiscardPending(ChangedObjectSet<I>& set, const Ref<I>& object, const char16_t* name);
  // The unit editor committed a copy of units in their places (a Replace).
  void MergeReplacedUnits(const NotifyCollectionChangedEventArgs& e);
  // The class properties that name old name copy, its replacement in the unit list.
  void PointPropertyClassesAt(const Ref<IUnitOfMeasure>& old, const Ref<IUnitOfMeasure>& copy);
  // Tells the planner what an editor's confirmation kept over another user's newer values and
  // what another user's deletion took.
  static void AnnounceKeptWhileEditing(const std::vector<CString>& lines);
  static void AnnounceDeleted(const std::vector<CString>& lines);
  // The project of the batch's data module with that ID, put into update mode at its first
  // use; none when the space has no such project.
  Ref<IProject> ProjectOfBatch(const CObject& projectID);
  // The project data module of a project of the batch; none for a module of another class.
  TGanttDataModule* ModuleOfBatch(const Ref<IProject>& project) const;
  TaskPlacement& PlacementOf(const Ref<IProject>& project);
  // The new tasks of the batch in project get their rows, for what needs rows.
  void FlushPlacement(const Ref<IProject>& project);
  // A refusal for the update-errors list; an object not found here is named by its ID.
  void AddUpdateError(const char16_t* type, const UpdateInfo& info, const CString& message);
  // The ID the batch gave a task that it still names by its temporary ID (a refused link's
  // answer does); other IDs stay as they are.
  CObject CurrentTaskID(const CObject& id) const;
  template <class I, class Remove, class SetNewID, class Create>
  Ref<I> FindForUpdate(const UpdateInfo& info, const Ref<I>& found, const char16_t* type, const CString& message,
                       Remove remove, SetNewID setNewID, Create create);
  // Before the reader writes a newer version of an object of project that the find answered:
  // the planner's unsaved values of it are remembered, to stay on top (PlannerEdits).
  template <class Fields, class I>
  void HoldPlannerEdits(const UpdateInfo& info, UpdateKind kind, const Ref<I>& object, const Ref<IProject>& project);
  void RemoveProjectOfPush(const Ref<IProjectDataModule>& module, const CObject& element, const CObject& id);
  // Before a push is merged: the windows of the projects it names end their open edits, and
  // for units of measure the unit editor; true when it ended that one's (whose change then
  // waits to go on top of the push).
  bool PostOpenEditsOf(const contract::UpdateableObjectArray& updates);
  // After a merge kept the planner's values of an object over the newer version's change of
  // them (PlannerEdits::ChangedByBoth): a line naming object and the values, for the planner.
  void NoteKeptOverOthers(const std::function<CString()>& object);
  // Tells the planner the batch's lines, once the batch is done.
  void AnnounceKeptOverOthers();
  // Before a pushed deletion removes objects of project (a task with what hangs on it, a link,
  // a requirement): when the planner's unsaved records name any of them, those records go and
  // line() names what was deleted, for the planner.
  void DiscardDeletedEdits(const Ref<IProject>& project, const std::set<UpdatedObject>& objects,
                           const std::function<CString()>& line);
  // Tells the planner what the batch's deletions took, once the batch is done.
  void AnnounceDeletedEdits();
  // EndServerUpdates but its EndUpdate: the batch's projects leave update mode, refusals shown.
  void EndBatch();

  // Owns the components below; declared first, so it frees them last.
  std::unique_ptr<platform::TComponent> Form_;

 public:
  TS95ScheduleApplicationComponent* S95Application = nullptr;
  TVirtualDataset* vdResources = nullptr;
  TField* vdResourcesID = nullptr;
  TField* vdResourcesDescription = nullptr;
  TField* vdResourcesResource = nullptr;
  TDataSource* dsResources = nullptr;

 private:
  Ref<CArrayList> DataModules_;
  Ref<ObservableCollection> Projects_;
  Ref<EventHandler> ProjectSummaryListChanged_;
  int32_t UpdateCount_ = 0;
  // True only inside SaveAllUpdates: the single saves queue without sending.
  bool DelayUpdates_ = false;
  ChangedObjectSet<ICalendar> UpdatedCalendars_;
  ChangedObjectSet<IS95ResourceClass> UpdatedResourceClasses_;
  ChangedObjectSet<IResource> UpdatedResources_;
  ChangedObjectSet<IUnitOfMeasure> UpdatedUnits_;
  // A merge of pushed updates runs; a change not stored went on top of a newer version in it.
  bool MergingPush_ = false;
  bool MergedPending_ = false;
  // The batch's lines of master data whose values both changed (KeepPendingOnTop).
  std::vector<CString> KeptPendingOverOthers_;
  // During one batch of merged records.
  std::vector<BatchProject> UpdatedProjects_;
  std::unordered_map<const IProject*, std::unique_ptr<TaskPlacement>> Placements_;
  Ref<CArrayList> UpdateErrors_;
  // The final IDs of the batch's inserted tasks, by their temporary IDs.
  std::unordered_map<int64_t, int64_t> FinalTaskIDs_;
  PlannerEdits PlannerEdits_;
  std::vector<CString> KeptOverOthers_;
  std::vector<CString> DeletedEdits_;
  // The refusals of the last batch, kept for ApplyClientUpdates' caller.
  Ref<CArrayList> RefusedUpdates_ = MakeRef<CArrayList>();
  // Set by each Find operation for the Updated operation that follows.
  bool IsNewObject_ = false;
  Ref<IReadWriteSync> Synchronizer_;
  std::atomic<int32_t> WritersWaiting_{0};
  const std::thread::id OwnerThread_ = std::this_thread::get_id();
  bool RegisteredForUpdates_ = false;
  bool Destroyed_ = false;
};

// The master data module of the active space; none before the first is set.
Ref<TdmMaster> dmMaster();
// Counted; null clears it.
void SetDmMaster(const Ref<TdmMaster>& master);

// Holds the write lock of the master data module of the moment (none: nothing) for one
// scope. Changes of a loaded project or of the master data on the GUI thread run under it,
// so the resource-load window's background run, which reads under the read lock, sees each
// object before or after a change, never during it.
class MasterDataWriteScope {
 public:
  MasterDataWriteScope() : Master_(dmMaster()) {
    if (Master_) Master_->BeginWrite();
  }
  ~MasterDataWriteScope() {
    if (Master_) Master_->EndWrite();
  }
  MasterDataWriteScope(const MasterDataWriteScope&) = delete;
  MasterDataWriteScope& operator=(const MasterDataWriteScope&) = delete;

 private:
  Ref<TdmMaster> Master_;
};

// The change guard of the project data modules and of the grids that edit a loaded project's
// lists: every change made through them on the master data module's own thread holds that
// module's write lock (changes on other threads hold nothing: they never touch a loaded
// project).
class MasterDataChangeGuard : public Implements<TBaseInterfacedObject, IDataChangeGuard> {
 public:
  void BeginChange() override;
  void EndChange() override;

 private:
  // The module locked by each open BeginChange (null: none), innermost last.
  std::vector<Ref<TdmMaster>> Held_;
};

}  // namespace zelqo
