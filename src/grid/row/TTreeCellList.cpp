/*
 * Typed access to the cells of an untyped list: wrapped as CObject going in, cast back coming out.
 */
#include "grid/row/TTreeCellList.h"

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

Ref<ITreeCell> TTreeCellList::get_Item_cell(int32_t index) {
  return CObjectCast<Ref<ITreeCell>>::Default()->ReverseCast(get_Item(index));
}

void TTreeCellList::set_Item_cell(int32_t index, const Ref<ITreeCell>& value) { set_Item(index, CObject(value)); }

}  // namespace zelqo
