#include "app/modules/AppInit.h"

#include "app/modules/ScheduleMessageClass.h"
#include "app/modules/TGanttDataModule.h"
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
  SetProjectModuleFactory(MakeRef<TGanttModuleFactory>());
}

void AppShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  SetProjectModuleFactory(nullptr);
  UnregisterScheduleMessageClass();
  UnregisterServerUpdateFailedClass();
  RemoteShutdown();
}

}  // namespace zelqo
