// The data model unit's start-up: DataModelColumn is registered by class name, so a stored
// column can be recreated; the datasets publish their properties. Counted: the first start
// registers, the last stop unregisters (and lets go of the list dataset's shared empty list).
#include "data/DataModelColumn.h"
#include "data/TDataModelViewComponent.h"
#include "data/TDataModelViewDataset.h"
#include "data/TListDataset.h"
#include "data/TVirtualDataset.h"
#include "data/TVirtualDatasetDataModel.h"
#include "framework/reflection/Assembly.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/threading/Lock.h"

namespace zelqo {

namespace {
int Starts = 0;  // under the process-wide lock
}  // namespace

void StartDataModelUnit() {
  Ref<IInterface> guard = Lock();
  if (Starts++ > 0) return;
  RegisterClass<DataModelColumn, TObject>();
  Assembly::RegisterClass<DataModelColumn>();
  RegisterVirtualDatasetClasses();
  RegisterVirtualDatasetDataModelClasses();
  RegisterDataModelViewDatasetClasses();
  RegisterDataModelViewComponentClasses();
  RegisterListDatasetClasses();
}

void StopDataModelUnit() {
  Ref<IInterface> guard = Lock();
  if (Starts == 0 || --Starts > 0) return;
  UnregisterListDatasetClasses();
  ReleaseListDatasetEmptyList();
  UnregisterDataModelViewComponentClasses();
  UnregisterDataModelViewDatasetClasses();
  UnregisterVirtualDatasetDataModelClasses();
  UnregisterVirtualDatasetClasses();
  Assembly::UnRegisterClass<DataModelColumn>();
  UnregisterClass<DataModelColumn>();
}

}  // namespace zelqo
