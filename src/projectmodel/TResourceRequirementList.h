// TResourceRequirementList: an observable list of resource requirements (CObject values
// holding IResourceRequirement) that also passes on the property changes of its items.
// Unsorted; TSortedResourceRequirementList builds the per-project sorted list on it.
#pragma once

#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/internal/SequenceList.h"

namespace zelqo {

class TResourceRequirementList : public Implements<internal::SequenceList, IResourceRequirementList> {
 public:
  TResourceRequirementList() : Implements(true) {}

  // Null when the item is no requirement.
  Ref<IResourceRequirement> get_Item_requirement(int32_t index) override;
  // Replaces in place (Replace event), without any order check.
  void set_Item_requirement(int32_t index, const Ref<IResourceRequirement>& value) override;
  // The first requirement whose resource has that ID; requirements without a resource (by
  // resource class) are passed over.
  Ref<IResourceRequirement> Lookup(const CObject& resourceID) override;
  // A new, unsorted list holding the same requirements in the same order.
  CObject Clone() override;

 protected:
  // The item's requirement interface, found once when it is stored.
  const void* TagOf(const CObject& value) override;
};

}  // namespace zelqo
