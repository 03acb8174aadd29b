/*
 * Typed access over the hashtable's untyped items: keys and values are wrapped in CObject on the
 * way in, and values cast back to ICellReference on the way out.
 */
#include "grid/PMCellReferenceDictionary.h"

#include "framework/collections/generic/CObjectCast.h"

namespace zelqo {

Ref<ICellReference> PMCellReferenceDictionary::get_Item_reference(const Ref<IBaseInterface>& key) {
  return CObjectCast<Ref<ICellReference>>::Default()->ReverseCast(get_Item(CObject(key)));
}

void PMCellReferenceDictionary::set_Item_reference(const Ref<IBaseInterface>& key, const Ref<ICellReference>& value) {
  set_Item(CObject(key), CObject(value));
}

}  // namespace zelqo
