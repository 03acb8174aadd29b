/*
 * Adds project-typed access over the untyped list: a read unwraps the stored value, giving null
 * for non-interface kinds, and a write wraps the project.
 */
#include "projectmodel/TProjectList.h"

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

Ref<IProject> TProjectList::get_Item_project(int32_t index) {
  const CObject item = get_Item(index);
  if (item.GetKind() != System_Interface) return nullptr;
  return Query<IProject>(item.ToInterface());
}

void TProjectList::set_Item_project(int32_t index, const Ref<IProject>& value) { set_Item(index, CObject(value)); }

}  // namespace zelqo
