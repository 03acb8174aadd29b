/*
 * Keeps one height per data row in a hashtable and reports writes and clears as collection
 * changes, either at once or, during an update, gathered into one event by the outermost
 * EndUpdate.
 */
#include "grid/TRowHeightCollection.h"

#include <utility>

#include "framework/collections/CArrayList.h"

namespace zelqo {

TRowHeightCollection::TRowHeightCollection() : RowHeights_(MakeRef<CHashtable>()) {}

int32_t TRowHeightCollection::get_RowHeight(const CObject& dataRow) {
  // No row (a null key) has no height either; the table refuses null keys.
  CObject height;
  if (dataRow.IsNull() || !RowHeights_->TryGetValue(dataRow, height)) return 0;
  return height.ToInteger();
}

void TRowHeightCollection::set_RowHeight(const CObject& dataRow, int32_t value) {
  RowHeights_->set_Item(dataRow, CObject(value));
  // The height is stored either way; while nobody has asked for the event there is nothing to
  // raise or hold.
  if (!CollectionChanged_) return;
  if (UpdateCount_ > 0) {
    // A held Clear ends in a Reset, which covers every row, so later writes need no listing.
    if (!HeldReset_) {
      if (!HeldRows_) HeldRows_ = MakeRef<CArrayList>();
      HeldRows_->Add(dataRow);
    }
    return;
  }
  NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Add, dataRow);
  CollectionChanged_->Invoke(this, &args);
}

void TRowHeightCollection::Clear() {
  RowHeights_->Clear();
  if (!CollectionChanged_) return;
  if (UpdateCount_ > 0) {
    HeldReset_ = true;
    HeldRows_ = nullptr;
    return;
  }
  NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Reset);
  CollectionChanged_->Invoke(this, &args);
}

void TRowHeightCollection::EndUpdate() {
  // A call without a BeginUpdate is ignored. After two BeginUpdate calls the first EndUpdate takes
  // the count from 2 to 1 and returns; the second goes on.
  if (UpdateCount_ == 0 || --UpdateCount_ > 0) return;
  // The held state is emptied before the event goes out, so a handler that writes heights or
  // starts an update finds no old rows.
  const bool reset = std::exchange(HeldReset_, false);
  const Ref<IList> rows = std::move(HeldRows_);
  if (!CollectionChanged_) return;
  if (reset) {
    NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Reset);
    CollectionChanged_->Invoke(this, &args);
  } else if (rows) {
    NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Add, rows);
    CollectionChanged_->Invoke(this, &args);
  }
}

Ref<NotifyCollectionChangedEventHandler> TRowHeightCollection::get_CollectionChanged() {
  if (!CollectionChanged_) CollectionChanged_ = MakeRef<NotifyCollectionChangedDelegate>();
  return CollectionChanged_;
}

}  // namespace zelqo
