/*
 * Brings up the service client's layer first, then the class registrations and the project-module
 * factory; shutdown drops the factory first and that layer last.
 */
#include "app/modules/AppInit.h"

#include "app/modules/RequirementClass.h"
#include "app/modules/ScheduleMessageClass.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TaskDependencyClass.h"
#include "app/modules/TServerUpdateFailed.h"
#include "remote/RemoteInit.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

}  // namespace

void AppStartup() {
  if (StartCount_++ > 0) return;
  RemoteStartup();
  RegisterServerUpdateFailedClass();
  RegisterScheduleMessageClass();
  RegisterTaskDependencyClasses();
  RegisterRequirementClass();
  SetProjectModuleFactory(MakeRef<TGanttModuleFactory>());
}

void AppShutdown() {
  // An unmatched shutdown stops before the decrement, so the count stays at zero or above. After
  // two starts, the first shutdown only takes 2 to 1.
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  SetProjectModuleFactory(nullptr);
  UnregisterTaskDependencyClasses();
  UnregisterRequirementClass();
  UnregisterScheduleMessageClass();
  UnregisterServerUpdateFailedClass();
  RemoteShutdown();
}

}  // namespace zelqo
