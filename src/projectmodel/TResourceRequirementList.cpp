/*
 * Gives the sequence list typed access to requirements and a linear search by resource ID, and
 * supplies the tag stored beside an item so that later reads can skip the interface cast.
 */
#include "projectmodel/TResourceRequirementList.h"

#include "projectmodel/ResourceInterfaces.h"

namespace zelqo {

Ref<IResourceRequirement> TResourceRequirementList::get_Item_requirement(int32_t index) {
  return ItemAs<IResourceRequirement>(index);
}

void TResourceRequirementList::set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) {
  set_Item(index, CObject(value));
}

Ref<IResourceRequirement> TResourceRequirementList::Lookup(const CObject& resourceID) {
  for (int32_t i = 0; i < Count(); ++i) {
    Ref<IResourceRequirement> requirement = get_Item_requirement(i);
    if (!requirement) continue;
    Ref<IResource> resource = requirement->get_Resource();
    if (resource && resource->get_ID() == resourceID) return requirement;
  }
  return nullptr;
}

// Null means that the item has no requirement interface; readers of the tag must then fall back to
// the item itself.
const void* TResourceRequirementList::TagOf(const CObject& value) {
  if (value.GetKind() != System_Interface) return nullptr;
  IBaseInterface* item = value.GetReference().get();
  return item ? internal::CastAnswer<IResourceRequirement>(item) : nullptr;
}

CObject TResourceRequirementList::Clone() {
  Ref<TResourceRequirementList> copy = MakeRef<TResourceRequirementList>();
  // The items are shared with the copy, so changing a requirement's units shows in both lists.
  for (int32_t i = 0; i < Count(); ++i) copy->Add(get_Item(i));
  return CObject(Ref<IResourceRequirementList>(copy));
}

}  // namespace zelqo
