#include "grid/TRowHeightCollection.h"

namespace zelqo {

TRowHeightCollection::TRowHeightCollection() : RowHeights_(MakeRef<CHashtable>()) {}

int32_t TRowHeightCollection::get_RowHeight(const CObject& dataRow) {
  // No row (a null key) has no height either; the table refuses null keys.
  if (dataRow.IsNull() || !RowHeights_->ContainsKey(dataRow)) return 0;
  return RowHeights_->get_Item(dataRow).ToInteger();
}

void TRowHeightCollection::set_RowHeight(const CObject& dataRow, int32_t value) {
  RowHeights_->set_Item(dataRow, CObject(value));
  if (!CollectionChanged_) return;
  NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Add, dataRow);
  CollectionChanged_->Invoke(this, &args);
}

void TRowHeightCollection::Clear() {
  RowHeights_->Clear();
  if (!CollectionChanged_) return;
  NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Reset);
  CollectionChanged_->Invoke(this, &args);
}

Ref<NotifyCollectionChangedEventHandler> TRowHeightCollection::get_CollectionChanged() {
  if (!CollectionChanged_) CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
  return CollectionChanged_;
}

}  // namespace zelqo
