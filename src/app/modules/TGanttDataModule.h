// TGanttDataModule: the data module of one project of the space. The master data module
// holds one per project of its list; the service client's LoadProjects creates them through
// the installed project-module factory (GanttModuleFactory) and reads each project's
// summary inside the module's update bracket, so that loading records nothing.
//
//   Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(application);
//   module->BeginUpdate();  ...  module->EndUpdate(true);
//
// The module owns its components (the project data model component with the task table's
// columns). Its lock guards what the resource-load window's thread reads; everything else
// runs on the GUI thread.
#pragma once

#include <memory>

#include "app/modules/ReadWriteSync.h"
#include "platform/TComponent.h"
#include "remote/ProjectDataModule.h"
#include "scheduler/components/TProjectDataModelComponent.h"

namespace zelqo {

class TGanttDataModule : public Implements<TBaseInterfacedObject, IProjectDataModule> {
 public:
  // A module with an empty project of application (ScheduleEngine 2).
  explicit TGanttDataModule(const Ref<IScheduleApplication>& application);
  ~TGanttDataModule() override;
  TGanttDataModule(const TGanttDataModule&) = delete;
  TGanttDataModule& operator=(const TGanttDataModule&) = delete;

  // IProjectDataModule
  void BeginUpdate() override;
  // At the outermost level the duration factor follows the project's hours per day.
  void EndUpdate(bool ignoreUpdates) override;
  Ref<IProject> get_Project() override { return ProjectDataModel->Project(); }
  Ref<IProject> Project() { return get_Project(); }

  void BeginRead() { Synchronizer_->BeginRead(); }
  void EndRead() { Synchronizer_->EndRead(); }
  void BeginWrite() { Synchronizer_->BeginWrite(); }
  void EndWrite() { Synchronizer_->EndWrite(); }

  int32_t UpdateCount() const noexcept { return UpdateCount_; }
  // Shown duration = stored duration x factor.
  double DurationFactor() const noexcept { return DurationFactor_; }

 private:
  void DataModuleCreate();
  void UpdateDurationFactor();

  // Owns the components below; declared first, so it frees them last.
  std::unique_ptr<platform::TComponent> Form_;

 public:
  TProjectDataModelComponent* ProjectDataModel = nullptr;

 private:
  double DurationFactor_ = 1.0;
  int32_t UpdateCount_ = 0;
  Ref<IReadWriteSync> Synchronizer_;
};

// Creates a TGanttDataModule per project the service client reads.
class TGanttModuleFactory : public Implements<TBaseInterfacedObject, IProjectModuleFactory> {
 public:
  Ref<IProjectDataModule> CreateModule(const Ref<IScheduleApplication>& application) override;
};

}  // namespace zelqo
