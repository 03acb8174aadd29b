/*
 * Gives the observable list typed access to its bands, default bands for AddingNew and a deep
 * copy.
 */
#include "timebar/TTimescaleBandList.h"

#include "timebar/TTimescaleBand.h"

namespace zelqo {

Ref<ITimescaleBand> TTimescaleBandList::get_Item_band(int32_t index) { return BandOf(get_Item(index)); }

void TTimescaleBandList::set_Item_band(int32_t index, const Ref<ITimescaleBand>& value) {
  set_Item(index, CObject(value));
}

CObject TTimescaleBandList::AddingNew() { return CObject(Ref<ITimescaleBand>(MakeRef<TTimescaleBand>())); }

CObject TTimescaleBandList::Clone() {
  Ref<TTimescaleBandList> copy = MakeRef<TTimescaleBandList>();
  // Adds clones, since a band held by both lists would report its changes to both.
  for (int32_t i = 0; i < Count(); ++i) copy->Add(Query<ICloneable>(get_Item_band(i))->Clone());
  return CObject(Ref<ITimescaleBandList>(copy));
}

}  // namespace zelqo
