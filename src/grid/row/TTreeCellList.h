// TTreeCellList: the cells of a row or header row in view order, as an untyped list of
// CObject values holding the cells, with typed item access.
//
// Lifetime: reference-counted; holds its cells.
#pragma once

#include "framework/collections/CArrayList.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class TTreeCellList : public Implements<CArrayList, ITreeCellList> {
 public:
  Ref<ITreeCell> get_Item_cell(int32_t index) override;
  void set_Item_cell(int32_t index, const Ref<ITreeCell>& value) override;
};

}  // namespace zelqo
