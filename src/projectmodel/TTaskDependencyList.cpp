#include "projectmodel/TTaskDependencyList.h"

#include "framework/system/CException.h"

namespace zelqo {

Ref<ITaskDependency> TTaskDependencyList::get_Item_dependency(int32_t index) {
  return Query<ITaskDependency>(get_Item(index).ToInterface());
}

void TTaskDependencyList::set_Item_dependency(int32_t index, const Ref<ITaskDependency>& value) {
  set_Item(index, CObject(value));
}

int32_t TTaskDependencyList::Add(const Ref<ITaskDependency>& dependency) { return Add(CObject(dependency)); }

int32_t TTaskDependencyList::Add(const Ref<ITaskDependency>& dependency, bool) { return Add(CObject(dependency)); }

Ref<ITaskDependency> TTaskDependencyList::FindByID(const CObject&) { throw NotImplementedException(); }

Ref<ITaskDependency> TTaskDependencyList::FindByPredecessorID(const CObject&) { throw NotImplementedException(); }

}  // namespace zelqo
