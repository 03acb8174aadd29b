/*
 * Tells listeners which bars are leaving before the selection is emptied, and gives typed access
 * to its items.
 */
#include "gantt/TGanttbarSelection.h"

#include "gantt/TGanttbarList.h"

namespace zelqo {

void TGanttbarSelection::Clear() {
  if (CollectionChanged_) {
    // Copied while the bars are still here; the clear below would leave nothing to report.
    Ref<IList> oldItems = MakeRef<CArrayList>(Ref<ICollection>::Retain(this));
    RaiseCollectionChanged(NotifyCollectionChangedAction(NotifyCollectionChangedAction::Remove), oldItems);
  }
  ObservableCollection::Clear();
}

Ref<IGanttBar> TGanttbarSelection::get_Item_bar(int32_t index) { return GanttbarOf(get_Item(index)); }

void TGanttbarSelection::set_Item_bar(int32_t index, const Ref<IGanttBar>& value) { set_Item(index, CObject(value)); }

}  // namespace zelqo
