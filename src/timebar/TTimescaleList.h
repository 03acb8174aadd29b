// TTimescaleList: the scales of a configuration, from the finest (index 0) to the coarsest.
// An observable list that also raises CollectionChanged when a scale changes, its bands
// included (item monitoring), so that the configuration learns of every change below it.
//
// Lifetime: reference-counted; holds its scales. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "timebar/TimescaleIntf.h"

namespace zelqo {

class TTimescaleList : public Implements<ObservableCollectionEx, ITimescaleList> {
 public:
  Ref<ITimescale> get_Item_scale(int32_t index) override;
  void set_Item_scale(int32_t index, const Ref<ITimescale>& value) override;
  CObject AddingNew() override;
  // A new scale list with a clone of every scale, in order.
  CObject Clone() override;
};

}  // namespace zelqo
