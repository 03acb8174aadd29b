/*
 * Gives typed access to an untyped list: a part is wrapped as a CObject when written and cast back
 * when read.
 */
#include "grid/cell/TCellContentList.h"

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

Ref<ICellContent> TCellContentList::get_Item_content(int32_t index) {
  return CObjectCast<Ref<ICellContent>>::Default()->ReverseCast(get_Item(index));
}

void TCellContentList::set_Item_content(int32_t index, const Ref<ICellContent>& value) {
  set_Item(index, CObject::FromInterface(value));
}

}  // namespace zelqo
