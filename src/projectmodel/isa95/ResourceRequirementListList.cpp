/*
 * Gives typed access to an untyped list: reads cast the stored element to a requirement list,
 * writes wrap it in a CObject.
 */
#include "projectmodel/isa95/ResourceRequirementListList.h"

#include "projectmodel/isa95/internal/Isa95Helpers.h"

namespace zelqo {

Ref<IResourceRequirementList> TResourceRequirementListList::get_Item_list(int32_t index) {
  return internal::ElementAs<IResourceRequirementList>(get_Item(index));
}

void TResourceRequirementListList::set_Item_list(int32_t index, const Ref<IResourceRequirementList>& value) {
  set_Item(index, CObject(value));
}

}  // namespace zelqo
