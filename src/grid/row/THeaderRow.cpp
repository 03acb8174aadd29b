/*
 * Creates header rows with an empty cell list and gives typed access to the rows of an untyped
 * list.
 */
#include "grid/row/THeaderRow.h"

#include "framework/collections/generic/CObjectCast.h"
#include "grid/row/TTreeCellList.h"

namespace zelqo {

THeaderRow::THeaderRow(int32_t index) : Cells_(MakeRef<TTreeCellList>()), Index_(index) {}

Ref<IHeaderRow> THeaderRowList::get_Item_headerRow(int32_t index) {
  // An item that is no header row raises InvalidCastException.
  return CObjectCast<Ref<IHeaderRow>>::Default()->ReverseCast(get_Item(index));
}

void THeaderRowList::set_Item_headerRow(int32_t index, const Ref<IHeaderRow>& value) {
  set_Item(index, CObject(value));
}

}  // namespace zelqo
