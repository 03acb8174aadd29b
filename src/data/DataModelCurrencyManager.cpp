/*
 * Tracks the current row and the top visible row of a view as indexes, with -1 for no row. Setters
 * clamp to the rows present and raise an event when the index moves. When the view changes, the
 * indexes are not corrected at once: the getters bring them back into range on the next read,
 * without an event.
 */
#include "data/DataModelCurrencyManager.h"

#include "data/TDataModelView.h"

namespace zelqo {

DataModelCurrencyManager::DataModelCurrencyManager(TDataModelView* dataModelView) : DataModelView_(dataModelView) {
  DataModelView_->get_ViewChanged()->Add(EventHandlerProc::Of<&DataModelCurrencyManager::ViewChanged>(this));
}

DataModelCurrencyManager::~DataModelCurrencyManager() {
  // The view's handler list would otherwise keep a handler bound to a destroyed manager.
  if (DataModelView_) DetachView(DataModelView_);
}

void DataModelCurrencyManager::DetachView(TDataModelView* view) {
  // A second call, or one for another view, does nothing. Once detached, the manager behaves as if
  // it had no rows.
  if (view != DataModelView_ || !view) return;
  view->get_ViewChanged()->Remove(EventHandlerProc::Of<&DataModelCurrencyManager::ViewChanged>(this));
  DataModelView_ = nullptr;
}

void DataModelCurrencyManager::ViewChanged(TObject*, EventArgs*) { CheckCurrent_ = true; }

Ref<RowChangedEventHandler> DataModelCurrencyManager::get_CurrentRowChanged() {
  if (!CurrentRowChanged_) CurrentRowChanged_ = MakeRef<RowChangedDelegate>();
  return CurrentRowChanged_;
}

Ref<RowChangedEventHandler> DataModelCurrencyManager::get_TopRowChanged() {
  if (!TopRowChanged_) TopRowChanged_ = MakeRef<RowChangedDelegate>();
  return TopRowChanged_;
}

Ref<IDataModelView> DataModelCurrencyManager::get_DataModelView() {
  return DataModelView_ ? Ref<IDataModelView>::Retain(DataModelView_) : nullptr;
}

int32_t DataModelCurrencyManager::RowCount() { return DataModelView_ ? DataModelView_->get_Rows()->Count() : 0; }

// With 5 rows, -3 gives 0 and 9 gives 4; without rows every value gives -1.
int32_t DataModelCurrencyManager::Clamp(int32_t value) {
  const int32_t count = RowCount();
  if (count == 0) return -1;
  if (value < 0) return 0;
  return value > count - 1 ? count - 1 : value;
}

void DataModelCurrencyManager::RaiseRowChanged(const Ref<RowChangedEventHandler>& handler, int32_t oldIndex,
                                               int32_t newIndex) {
  if (!handler) return;
  RowChangedEventArgs args(oldIndex, newIndex);
  handler->Invoke(this, &args);
}

int32_t DataModelCurrencyManager::get_Current() {
  // The row count is read only after a view change has set the flag.
  if (!CheckCurrent_) return Current_;
  const int32_t count = RowCount();
  if (Current_ == -1 && count > 0) {
    Current_ = 0;
    CheckCurrent_ = false;
    return 0;
  }
  // If the current row is 7 and 3 rows remain, it becomes 2. With no rows left it becomes -1, and
  // the branch above picks row 0 once rows return.
  if (Current_ >= count) Current_ = count - 1;
  CheckCurrent_ = false;
  return Current_;
}

void DataModelCurrencyManager::set_Current(int32_t value) {
  if (value == Current_) return;
  value = Clamp(value);
  // Tested again after clamping: with 5 rows and row 4 current, asking for 9 changes nothing and
  // raises no event.
  if (value == Current_) return;
  const int32_t old = Current_;
  Current_ = value;
  RaiseRowChanged(CurrentRowChanged_, old, value);
  // Reads the field again, as a handler may have moved the current row. Only a move above the top
  // row scrolls the view; one below it does not.
  if (Current_ < TopRow_) set_TopRow(Current_);
}

int32_t DataModelCurrencyManager::get_TopRow() {
  // There is no flag for the top row, so it is checked against the row count on each read.
  const int32_t count = RowCount();
  if (TopRow_ == -1 && count > 0)
    TopRow_ = 0;
  else if (TopRow_ >= count)
    TopRow_ = count - 1;
  return TopRow_;
}

// Scrolling never moves the current row: a current row above the new top row stays current
// (out of view), so that a scroll bar or the wheel cannot change the row a form edits.
void DataModelCurrencyManager::set_TopRow(int32_t value) {
  value = Clamp(value);
  if (value == TopRow_) return;
  const int32_t oldTop = TopRow_;
  // Stored before the event, so a handler that reads the top row gets the new one.
  TopRow_ = value;
  RaiseRowChanged(TopRowChanged_, oldTop, value);
}

}  // namespace zelqo
