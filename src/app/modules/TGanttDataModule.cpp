#include "app/modules/TGanttDataModule.h"

#include "app/modules/internal/TaskTableColumns.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

TGanttDataModule::TGanttDataModule(const Ref<IScheduleApplication>& application)
    : Form_(std::make_unique<platform::TComponent>(nullptr)) {
  ProjectDataModel = new TProjectDataModelComponent(Form_.get());
  ProjectDataModel->SetName(u"ProjectDataModel");
  internal::SetTaskTableColumns(*ProjectDataModel->DataModel());
  DataModuleCreate();
  ProjectDataModel->set_Application(application);
}

TGanttDataModule::~TGanttDataModule() {
  // The project leaves the application, which would otherwise keep it.
  ProjectDataModel->set_Application(nullptr);
}

void TGanttDataModule::DataModuleCreate() {
  DurationFactor_ = 1.0;
  Synchronizer_ = MakeRef<TMultiReadExclusiveWriteSynchronizer>();
  BeginUpdate();
  try {
    Project()->set_ScheduleEngine(ScheduleEngine(2));
  } catch (...) {
    EndUpdate(true);
    throw;
  }
  EndUpdate(true);
}

void TGanttDataModule::BeginUpdate() { ++UpdateCount_; }

void TGanttDataModule::EndUpdate(bool) {
  if (--UpdateCount_ > 0) return;
  UpdateDurationFactor();
}

void TGanttDataModule::UpdateDurationFactor() {
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(Project());
  const int64_t hoursPerDay = extended ? extended->get_HoursPerDay().Ticks() : 0;
  DurationFactor_ = hoursPerDay == 0 ? 1.0
                                     : static_cast<double>(CTimeSpan::TicksPerDay) / static_cast<double>(hoursPerDay);
}

Ref<IProjectDataModule> TGanttModuleFactory::CreateModule(const Ref<IScheduleApplication>& application) {
  return MakeRef<TGanttDataModule>(application);
}

}  // namespace zelqo
