#include "projectmodel/ProjectModelInit.h"

#include "data/ColumnCollectionCreator.h"
#include "data/DataModelColumn.h"
#include "framework/FrameworkInit.h"
#include "projectmodel/Factory.h"
#include "projectmodel/internal/ProjectEnumRegistration.h"
#include "projectmodel/internal/ScheduleApplicationRegistration.h"
#include "projectmodel/isa95/internal/Isa95Registration.h"

namespace zelqo {

namespace {

int StartCount_ = 0;

// Every data model takes its columns from whichever factory is installed at that moment.
ColumnCollectionCreator* InstalledFactory() { return Factory::Instance(); }

}  // namespace

void ProjectModelStartup() {
  if (StartCount_++ > 0) return;
  FrameworkStartup();
  // Stored forms recreate the data layer's columns and datasets by class name.
  StartDataModelUnit();
  internal::RegisterProjectEnums();
  internal::RegisterIsa95Classes();
  internal::RegisterScheduleApplicationClass();
  SetColumnCollectionCreatorSource(&InstalledFactory);
}

void ProjectModelShutdown() {
  if (StartCount_ == 0 || --StartCount_ > 0) return;
  SetColumnCollectionCreatorSource(nullptr);
  Factory::ReleaseInstance();
  internal::UnregisterScheduleApplicationClass();
  internal::UnregisterIsa95Classes();
  internal::UnregisterProjectEnums();
  StopDataModelUnit();
  FrameworkShutdown();
}

}  // namespace zelqo
