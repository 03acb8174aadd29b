// TGanttDataModule: the data module of one project of the space. The master data module
// holds one per project of its list; the service client's LoadProjects creates them through
// the installed project-module factory (GanttModuleFactory) and reads each project's
// summary inside the module's update bracket, so that loading records nothing.
//
//   Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(application);
//   module->Load();                  // the first Load reads the project from the service
//   ... edits through the task table record change records ...
//   module->Reschedule({}, {});      // with the engine the project's ScheduleEngine names
//   module->SaveData();              // sends the records in the service's order
//   module->Unload();                // the last Unload tells the service and clears the data
//
// The module owns its components (the project data model with the task table's columns,
// the task dataset over its view). Changes made while the update count is above 0 are not
// recorded. Load, SaveData and Reschedule hold the service client's pushed events for their
// run.
//
// Thread rules: the GUI thread, except Load and Unload, which the resource-load window's
// thread also calls; they run under the module's write lock.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "app/modules/ReadWriteSync.h"
#include "app/modules/UpdateRecords.h"
#include "data/TDataModelViewDataset.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/CancelEventArgs.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/componentmodel/PropertyChangedEventArgs.h"
#include "framework/system/EventHandler.h"
#include "platform/TComponent.h"
#include "projectmodel/ProjectData.h"
#include "projectmodel/ScheduleInformationInterfaces.h"
#include "remote/ProjectDataModule.h"
#include "scheduler/components/TProjectDataModelComponent.h"
#include "scheduler/components/TSchedulerComponent.h"
#include "scheduler/core/ScheduleEventArgs.h"

namespace zelqo {

class IDataUpdate;

class IUndoGroup : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{20175F14-BFF4-4B69-AEBA-A79B6686C355}");

  virtual int32_t GetUndoID() = 0;
  virtual void BeginUndoGroup() = 0;
  virtual void EndUndoGroup() = 0;

 protected:
  ~IUndoGroup() = default;
};

class TGanttDataModule : public Implements<TBaseInterfacedObject, IProjectDataModule, IUndoGroup> {
 public:
  // A module with an empty project of application (ScheduleEngine 2).
  explicit TGanttDataModule(const Ref<IScheduleApplication>& application);
  ~TGanttDataModule() override;
  TGanttDataModule(const TGanttDataModule&) = delete;
  TGanttDataModule& operator=(const TGanttDataModule&) = delete;

  // --- Load count (under the write lock) ---
  // The first call loads the project from the service (a project whose task table had to
  // invent parent rows is reported as corrupted, and still loads) and opens the dataset;
  // every call counts. A failing load raises and leaves the count as it was.
  void Load();
  // The call that matches the first Load tells the service and clears the project data.
  void Unload();
  // Reads the project again, keeping the count; the service is not told to unload.
  void ReloadWithoutSaving();
  int32_t LoadCount() const noexcept { return LoadCount_; }
  // Empties the project (recording nothing); Close also closes the dataset, Open opens it.
  void Clear();
  void Close();
  void Open();

  // --- Update nesting and change records ---
  // IProjectDataModule
  void BeginUpdate() override;
  // At the outermost level the duration factor follows the project's hours per day and,
  // unless ignoreUpdates, a project property change is recorded.
  void EndUpdate(bool ignoreUpdates) override;
  Ref<IProject> get_Project() override { return ProjectDataModel->Project(); }
  Ref<IProject> Project() { return get_Project(); }

  // True when the change cache holds a record.
  bool DataChanged() const;
  // Changes other than the addition of task and nothing else (a blank row appended to the
  // grid, which goes again when the planner leaves it untouched).
  bool DataChangedBesidesAdding(const Ref<ITask>& task) const;
  void CancelUpdates();
  // The change cache: each element a CObject of an IDataUpdate, in the order of the changes.
  const Ref<CArrayList>& ChangeCache() const noexcept { return ListChangedEventCache_; }
  // The objects whose structs the change cache's records would send (SentObjectOf).
  std::set<UpdatedObject> EditedObjects() const;
  // Drops the records that would send one of objects (another user deleted them); true when
  // it dropped any.
  bool DiscardRecordsOf(const std::set<UpdatedObject>& objects);
  // A new project (ID from NextObjectID) through the properties dialog; true when it changed.
  bool AddProject();
  // The project properties dialog of the shell; true when the cache holds records afterwards.
  bool EditProjectProperties();
  void DeleteRow(const Ref<IDataRow>& row);
  // Deletes the task's children (last first), then the task, each recorded once.
  void DeleteTask(const Ref<ITask>& task);
  int32_t NextModificationID();
  // IUndoGroup
  int32_t GetUndoID() override { return UndoID_; }
  void BeginUndoGroup() override;
  void EndUndoGroup() override;

  // False while a predecessor of the task or of one of its ancestors is not Completed.
  bool TaskCanStart(const Ref<ITask>& task);
  // Engines 2 to 6.
  bool IsProfessionalVersion();

  // Sends the records of the change cache to the service and merges the answer. Nothing
  // happens without records. When no answer came, the records stay for the next save; the
  // records of an object the service refused stay too (but for a refused deletion), so a
  // change refused because another client changed the object first is not lost: the newer
  // version merges under it and the next save sends it again. A save asked for while one
  // runs (by an event let through meanwhile) does nothing: the running one sends the records.
  void SaveData();
  // A SaveData is running.
  bool Saving() const noexcept { return Saving_; }

  // --- Rescheduling ---
  // A new engine owned by the module, by the project's ScheduleEngine: 0 the standard engine
  // forward, 1 backward, 2 ISA-95 forward, 3 backward, anything else critical chain.
  TSchedulerComponent* CreateScheduleEngine();
  // Runs the project's engine and writes the result back (recording each written task).
  // With engine 6 (outside the standard application) the critical-chain dialog comes first.
  void Reschedule(const ScheduleMessageEventHandler& onMessage, const ScheduleProgressEventHandler& onProgress);
  // Writes a schedule into the project's tasks.
  void SaveScheduleData(const Ref<ITaskScheduleInformationDictionary>& scheduleData, bool saveUpdates,
                        bool saveAllProperties);
  // Writes the project's window as the run left it: a run moves it out only where the
  // project allows it (a window pushed out by a task before its start or after its end), so
  // the project's Window takes the moved start or stop, recorded as any change of the project.
  void SaveScheduleWindow(const Ref<IProjectScheduleInformationDictionary>& projects);
  // The buffer kinds of the critical-chain dialog (1 resource, 2 feeding, 4 project), kept
  // from one reschedule to the next.
  int32_t SelectedBufferTypes() const noexcept { return SelectedBufferTypes_; }

  // --- Durations (shown = stored x factor) ---
  CString FormatDuration(const CTimeSpan& duration) const;
  // A summary task, or one with requirements, shows its bracketed working time; one with
  // requirements that is not scheduled, the work its requirements plan.
  CString FormatDuration(const Ref<ITask>& task);
  // Why a duration cannot be typed for the task (a summary's follows its subtasks, a task
  // with requirements' follows them), naming typed when it is not null; null when it can.
  CString DurationRefusal(const Ref<ITask>& task, const CString& typed);
  // False (after a message) for a text that is no duration.
  bool ParseDuration(const CString& value, CTimeSpan& timespan);
  double DurationFactor() const noexcept { return DurationFactor_; }

  // --- Events and locks ---
  const ScheduleProgressEventHandler& OnProgress() const noexcept { return OnProgress_; }
  void set_OnProgress(const ScheduleProgressEventHandler& value) { OnProgress_ = value; }
  // Raised after each recorded change.
  const Ref<EventHandler>& ProjectChanged() const noexcept { return ProjectChanged_; }

  void BeginRead() { Synchronizer_->BeginRead(); }
  void EndRead() { Synchronizer_->EndRead(); }
  void BeginWrite() { Synchronizer_->BeginWrite(); }
  void EndWrite() { Synchronizer_->EndWrite(); }

  int32_t UpdateCount() const noexcept { return UpdateCount_; }

  // The model's handlers.
  void ProjectDataModelAddingNewTask(TObject* sender, AddingNewEventArgs* e);
  void ProjectDataModelTaskListChanged(TObject* sender, ListChangedEventArgs* e);
  void ProjectDataModelProjectPropertyChanged(TObject* sender, PropertyChangedEventArgs* e);
  void ProjectDataModelResourceRequirementsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ProjectDataModelTaskDependenciesChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);

 private:
  void DataModuleCreate();
  void UpdateDurationFactor();
  void AppendRecord(const Ref<IDataUpdate>& record);
  void RecordProjectUpdate();
  void RaiseProjectChanged();
  // A snapshot of a task row for a record: a row over a clone of the task, with its level.
  Ref<IDataRow> SnapshotRow(const Ref<ITask>& task, int32_t level);
  void RecordCollectionChange(NotifyCollectionChangedEventArgs* e, bool requirements);
  void LoadUnlocked();

  // Owns the components below; declared first, so it frees them last.
  std::unique_ptr<platform::TComponent> Form_;

 public:
  TDataModelViewDataset* DataModelViewDataset = nullptr;
  TProjectDataModelComponent* ProjectDataModel = nullptr;

 private:
  double DurationFactor_ = 1.0;
  int32_t LoadCount_ = 0;
  int32_t UpdateCount_ = 0;
  int32_t TaskDeleting_ = 0;
  bool Saving_ = false;
  Ref<CArrayList> ListChangedEventCache_;
  bool ProjectPropertiesChanged_ = false;
  ProjectData SavedProjectData_;
  int32_t SelectedBufferTypes_ = 7;
  int32_t UndoID_ = 0;
  int32_t GroupUndos_ = 0;
  ScheduleProgressEventHandler OnProgress_;
  Ref<EventHandler> ProjectChanged_;
  Ref<IReadWriteSync> Synchronizer_;
};

// Creates a TGanttDataModule per project the service client reads.
class TGanttModuleFactory : public Implements<TBaseInterfacedObject, IProjectModuleFactory> {
 public:
  Ref<IProjectDataModule> CreateModule(const Ref<IScheduleApplication>& application) override;
};

}  // namespace zelqo
