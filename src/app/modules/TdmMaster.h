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
// Thread rules: the GUI thread, except that other threads may walk DataModules between
// BeginRead and EndRead. The thread that holds the write lock may take it and the read lock
// again.
#pragma once

#include <cstdint>
#include <memory>

#include "app/modules/ReadWriteSync.h"
#include "app/modules/TGanttDataModule.h"
#include "data/TVirtualDataset.h"
#include "data/dataset/TDataSource.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CTimeSpan.h"
#include "platform/TComponent.h"
#include "remote/ServerUpdateHandler.h"
#include "remote/contract/ServiceInterfaces.h"
#include "scheduler/components/TS95ScheduleApplicationComponent.h"

namespace zelqo {

class TdmMaster : public Implements<TBaseInterfacedObject, contract::IServerUpdateSink, IServerUpdateHandler> {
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
  // Rebuilds DataModules and Projects from the service.
  void LoadProjectSummaryList();
  void UnloadData();

  void BeginRead() { Synchronizer_->BeginRead(); }
  void EndRead() { Synchronizer_->EndRead(); }
  void BeginWrite() { Synchronizer_->BeginWrite(); }
  void EndWrite() { Synchronizer_->EndWrite(); }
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

  // Sends everything the service client has queued (master and project data alike) in one
  // request and merges the answer with the module as handler. True when nothing queued is
  // left waiting: the answer came back and was merged, or nothing was queued. False while
  // SaveAllUpdates delays the send, or when the send got no answer (the client showed the
  // service's error and keeps its queue): the caller keeps its records, and its next send
  // starts from ClearUpdates and queues them anew, so no record goes twice.
  bool ApplyClientUpdates();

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

  // Pushed updates and the merge come with the module's merge of server updates.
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
  void DataModuleCreate();
  void CreateResourceDataset();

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
  int32_t UpdateCount_ = 0;
  // True only inside SaveAllUpdates: the single saves queue without sending.
  bool DelayUpdates_ = false;
  Ref<IReadWriteSync> Synchronizer_;
  bool RegisteredForUpdates_ = false;
  bool Destroyed_ = false;
};

// The master data module of the active space; none before the first is set.
Ref<TdmMaster> dmMaster();
// Counted; null clears it.
void SetDmMaster(const Ref<TdmMaster>& master);

}  // namespace zelqo
