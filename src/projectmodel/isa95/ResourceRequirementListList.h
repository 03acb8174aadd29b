// TResourceRequirementListList: the combinations of resources for one task's requirements,
// one requirement list per combination, as the ISA-95 scheduler tries them.
//
// Lifetime: reference-counted. Thread rules: none.
#pragma once

#include "framework/collections/CArrayList.h"
#include "projectmodel/S95Interfaces.h"

namespace zelqo {

class TResourceRequirementListList : public Implements<CArrayList, IResourceRequirementListList> {
 public:
  TResourceRequirementListList() = default;

  Ref<IResourceRequirementList> get_Item_list(int32_t index) override;
  void set_Item_list(int32_t index, const Ref<IResourceRequirementList>& value) override;
};

}  // namespace zelqo
