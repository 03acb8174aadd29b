// The master data module's project operations that go through a project's data module: a
// new project made in the properties dialog, and the properties of an existing one.
#include "app/modules/TdmMaster.h"

namespace zelqo {

int32_t TdmMaster::AddProject() {
  Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(Application());
  if (!module->AddProject()) return -1;
  AddNewDatamodule(module);
  const int32_t index = Projects_->IndexOf(CObject(module->Project()));
  module->SaveData();
  return index;
}

void TdmMaster::EditProjectProperties(const Ref<IProject>& project) {
  Ref<TGanttDataModule> module = DataModuleOf(project->get_ID());
  if (!module || !module->EditProjectProperties()) return;
  module->SaveData();
  // Setting the element to itself raises a Replace, so every view of the list shows it anew.
  const int32_t index = Projects_->IndexOf(CObject(project));
  if (index >= 0) Projects_->set_Item(index, CObject(project));
}

}  // namespace zelqo
