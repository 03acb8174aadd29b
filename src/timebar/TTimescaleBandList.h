// TTimescaleBandList: the bands of a scale, top first. An observable list that also raises
// CollectionChanged when a band's property changes (item monitoring), so that a scale learns
// of every change of its bands.
//
//   Ref<TTimescaleBandList> bands = MakeRef<TTimescaleBandList>();
//   bands->Add(CObject(Ref<ITimescaleBand>(MakeRef<TTimescaleBand>())));
//
// Lifetime: reference-counted; holds its bands. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class TTimescaleBandList : public Implements<ObservableCollectionEx, ITimescaleBandList> {
 public:
  Ref<ITimescaleBand> get_Item_band(int32_t index) override;
  void set_Item_band(int32_t index, const Ref<ITimescaleBand>& value) override;
  CObject AddingNew() override;
  // A new band list with a clone of every band, in order.
  CObject Clone() override;
};

}  // namespace zelqo
