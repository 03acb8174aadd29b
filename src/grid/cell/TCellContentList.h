// TCellContentList: the content parts of a cell or of an editor's panel, in drawing order,
// as an untyped list of CObject values holding the parts and with typed item access.
//
// Lifetime: counted; it holds its parts.
#pragma once

#include "framework/collections/CArrayList.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class TCellContentList : public Implements<CArrayList, ICellContentList> {
 public:
  // An item that is not a part raises the interface-cast error.
  Ref<ICellContent> get_Item_content(int32_t index) override;
  void set_Item_content(int32_t index, const Ref<ICellContent>& value) override;
};

}  // namespace zelqo
