/*
 * Counts start-ups against shut-downs so that only the outermost pair does the work, the shut-down
 * dropping the process-wide references first and then undoing the start-up's steps in reverse
 * order.
 */
#include "remote/RemoteInit.h"

#include "projectmodel/ProjectModelInit.h"
#include "remote/contract/ContractRegistration.h"
#include "remote/ConfigurationPage.h"
#include "remote/DataAccess.h"
#include "remote/ProjectDataModule.h"
#include "remote/RemoteData.h"
#include "remote/SplashLog.h"
#include "remote/UserPrompt.h"
#include "remote/extenders/TInterfaceExtendersFactory.h"
#include "remote/extenders/internal/ExtenderRegistration.h"

namespace zelqo {

namespace {

// A plain int without a lock, so both calls belong on one thread.
int StartCount_ = 0;

}  // namespace

void RemoteStartup() {
  if (StartCount_++ > 0) return;
  ProjectModelStartup();
  contract::RegisterZelqoServiceLibrary();
  internal::RegisterExtendedClasses();
  Factory::SetFactory(new TInterfaceExtendersFactory());
}

void RemoteShutdown() {
  // A shut-down without a start-up returns before the decrement, so the count never goes negative.
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  // The installed objects are released while the model and the registrations still stand, since
  // dropping a last reference may run a destructor.
  SetRemoteData(nullptr);
  SetUserPrompt(nullptr);
  SetConfigurationPageFactory(nullptr);
  SetProjectModuleFactory(nullptr);
  SetSplashLog(nullptr);
  Factory::SetFactory(nullptr);
  internal::UnregisterExtendedClasses();
  contract::UnregisterZelqoServiceLibrary();
  ProjectModelShutdown();
}

}  // namespace zelqo
