/*
 * Gives the observable list typed access to its scales, empty scales for AddingNew and a deep
 * copy.
 */
#include "timebar/TTimescaleList.h"

#include "timebar/TTimescale.h"

namespace zelqo {

Ref<ITimescale> TTimescaleList::get_Item_scale(int32_t index) { return ScaleOf(get_Item(index)); }

void TTimescaleList::set_Item_scale(int32_t index, const Ref<ITimescale>& value) {
  set_Item(index, CObject(value));
}

CObject TTimescaleList::AddingNew() { return CObject(Ref<ITimescale>(MakeRef<TTimescale>())); }

CObject TTimescaleList::Clone() {
  Ref<TTimescaleList> copy = MakeRef<TTimescaleList>();
  // TTimescale::Clone leaves out the name, so such scales arrive in the copy unnamed.
  for (int32_t i = 0; i < Count(); ++i) copy->Add(Query<ICloneable>(get_Item_scale(i))->Clone());
  return CObject(Ref<ITimescaleList>(copy));
}

}  // namespace zelqo
