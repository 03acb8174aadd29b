// TMarkerList: the chart's markers, an observable list (its changes keep the chart's
// current-time marker within range and repaint the chart, TMarkerOptions).
//
// Lifetime: reference-counted; holds its markers. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "gantt/GanttMarkerIntf.h"
#include "data/IAddingNew.h"

namespace zelqo {

class TMarkerList : public Implements<ObservableCollectionEx, IMarkerList, IAddingNew> {
 public:
  Ref<IMarker> get_Item_marker(int32_t index) override;
  void set_Item_marker(int32_t index, const Ref<IMarker>& value) override;
  // A new TMarker, not added.
  CObject AddingNew() override;
  // A new list of the same capacity: each cloneable item as its clone, any other (every
  // TMarker) as it is, so that the clone shares those markers.
  CObject Clone() override;
};

}  // namespace zelqo
