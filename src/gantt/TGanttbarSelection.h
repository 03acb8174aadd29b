// TGanttbarSelection: the chart's selected bars in the order of selecting, an observable
// list, so that whatever shows the selection learns of every change.
//
//   selection->get_CollectionChanged()->Add(...);
//   selection->Clear();   // Remove of every bar, then "Count", "Item[]" and Reset
//
// Lifetime: reference-counted; holds its bars (and so keeps them alive after their rows
// are rebuilt, until the chart clears the selection). Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/ObservableCollection.h"
#include "gantt/GanttbarIntf.h"

namespace zelqo {

class TGanttbarSelection : public Implements<ObservableCollection, IGanttbarList> {
 public:
  // When someone listens, first a Remove with a copy of all bars as the old items, so that
  // a listener learns which bars lost the selection; then the observable collection's clear.
  void Clear() override;

  Ref<IGanttBar> get_Item_bar(int32_t index) override;
  void set_Item_bar(int32_t index, const Ref<IGanttBar>& value) override;
};

}  // namespace zelqo
