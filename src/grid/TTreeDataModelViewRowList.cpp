/*
 * Keeps the rows of a tree control in step with a data-model view. Rows are made on demand from
 * the top down: Size_ says how many exist, while Count answers with the view's number. Changes of
 * the model, the view, its currency and the row heights arrive as events; a changed value remakes
 * the row and its parents in place, while other changes let the control drop the rows or just
 * refresh. Edits and cell values go to the model, and flags set around this list's own writes keep
 * its handlers from treating them as changes from elsewhere. Questions about hierarchy, types and
 * formats are answered from the model and the view.
 */
#include "grid/TTreeDataModelViewRowList.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/EditedValueChangedEventArgs.h"
#include "data/EDataModelException.h"
#include "data/TDataModelView.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeRow.h"

namespace zelqo {

// Without a height collection the list makes its own; one passed in is shared, so heights set
// through this list show up there. The control is called back from the event handlers, so it has
// to outlive the list.
TTreeDataModelViewRowList::TTreeDataModelViewRowList(IRowListControl& treeControl, const Ref<IDataModelView>& data,
                                                     const Ref<IRowHeightCollection>& rowHeights)
    : TreeControl_(treeControl), DataModelView_(data) {
  RowHeights_ = rowHeights ? rowHeights : Ref<IRowHeightCollection>(MakeRef<TRowHeightCollection>());
  // A collection that does not report its changes gives null here, and no handler is added.
  RowHeightEvents_ = Query<INotifyCollectionChanged>(RowHeights_);
  if (RowHeightEvents_)
    RowHeightEvents_->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeDataModelViewRowList::OnRowHeightsChanged>(this));
  // The list keeps its own reference to the model, so that Hook(false) takes the handler off the
  // model it was added to, even if the view has left that model by then.
  if (IDataModel* model = DataModelView_->get_DataModel()) DataModel_ = Ref<IDataModel>::Retain(model);
  CurrencyManager_ = DataModelView_->get_CurrencyManager();
  Hook(true);
}

// The handlers point at this object, so they all have to be off before it goes.
TTreeDataModelViewRowList::~TTreeDataModelViewRowList() {
  if (RowHeightEvents_)
    RowHeightEvents_->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeDataModelViewRowList::OnRowHeightsChanged>(this));
  Hook(false);
}

// Builds the same handlers for adding and for removing, which is how Remove finds what Add put in.
// An event added in one branch needs its counterpart in the other.
void TTreeDataModelViewRowList::Hook(bool add) {
  auto listChanged = ListChangedEventHandlerProc::Of<&TTreeDataModelViewRowList::OnModelListChanged>(this);
  auto viewChanged = EventHandlerProc::Of<&TTreeDataModelViewRowList::OnViewChanged>(this);
  auto propertiesChanged = RowPropertiesChangeEventHandlerProc::Of<&TTreeDataModelViewRowList::OnRowPropertiesChanged>(this);
  auto currentChanged = RowChangedEventHandlerProc::Of<&TTreeDataModelViewRowList::OnCurrentRowChanged>(this);
  auto topChanged = RowChangedEventHandlerProc::Of<&TTreeDataModelViewRowList::OnTopRowChanged>(this);
  if (add) {
    if (DataModel_) DataModel_->get_ListChanged()->Add(listChanged);
    DataModelView_->get_ViewChanged()->Add(viewChanged);
    DataModelView_->get_RowPropertiesChanged()->Add(propertiesChanged);
    if (CurrencyManager_) {
      CurrencyManager_->get_CurrentRowChanged()->Add(currentChanged);
      CurrencyManager_->get_TopRowChanged()->Add(topChanged);
    }
  } else {
    if (DataModel_) DataModel_->get_ListChanged()->Remove(listChanged);
    DataModelView_->get_ViewChanged()->Remove(viewChanged);
    DataModelView_->get_RowPropertiesChanged()->Remove(propertiesChanged);
    if (CurrencyManager_) {
      CurrencyManager_->get_CurrentRowChanged()->Remove(currentChanged);
      CurrencyManager_->get_TopRowChanged()->Remove(topChanged);
    }
  }
}

// Heights written through set_RowHeight do not unplace rows here, as WritingHeight_ is set then.
// With fewer than two rows made there is nothing below to move. A Reset names no items, so
// everything under the first row is placed again. The refresh is asked for in all these cases.
void TTreeDataModelViewRowList::OnRowHeightsChanged(TObject*, NotifyCollectionChangedEventArgs* e) {
  if (!WritingHeight_ && Size_ > 1) {
    if (e->Action() == NotifyCollectionChangedAction::Reset) {
      FollowHeightOf(nullptr);
    } else if (const Ref<IList>& items = e->NewItems()) {
      for (int32_t i = 0; i < items->Count(); ++i)
        if (Ref<IDataRow> dataRow = Query<IDataRow>(items->get_Item(i).ToInterface())) FollowHeightOf(dataRow);
    }
  }
  TreeControl_.RefreshControl(TreeStates{TreeState_Refresh});
}

// Leaves the row's own top alone and unplaces what lies below it. Null stands for "no particular
// row" and unplaces from row 1 on, because the top of row 0 depends on no other height.
void TTreeDataModelViewRowList::FollowHeightOf(const Ref<IDataRow>& dataRow) {
  if (!dataRow) {
    Tops_.Unplace(1);
    return;
  }
  Ref<IDataRowView> rowView;
  if (!DataModelView_->FindRow(dataRow.get(), rowView) || !rowView) return;
  const int32_t index = rowView->get_ViewIndex();
  // With five rows made, a new height of row 3 unplaces row 4; row 4 is the last one made, so its
  // own height moves nothing.
  if (index >= 0 && index + 1 < Size_) Tops_.Unplace(index + 1);
}

void TTreeDataModelViewRowList::OnModelListChanged(TObject*, ListChangedEventArgs* e) {
  // The value this list writes into the row in edit: the row stays, its parents follow.
  if (WritingCell_ && dynamic_cast<const EditedValueChangedEventArgs*>(e)) {
    // Just noted here, because the write is still under way; SetCellData remakes the parents once
    // the model has returned.
    ParentsDue_ = e->NewIndex();
    return;
  }
  // If the row or one of its parents cannot be remade in place, control falls through and the rows
  // are dropped as for any other change.
  if (e->GetListChangedType() == ListChangedType::ItemChanged && RemakeRowAndParents(e->NewIndex())) return;
  TreeControl_.RefreshControl(TreeStates{TreeState_ViewChanged});
}

// The parents are tried only after the row itself succeeded. False tells the caller that the made
// rows no longer match the view and have to be dropped.
bool TTreeDataModelViewRowList::RemakeRowAndParents(int32_t modelIndex) {
  return RemakeRow(modelIndex) && RemakeParents(modelIndex);
}

// A parent's values are made of its children's (a summary's start is its children's
// earliest): it shows them again with the child.
bool TTreeDataModelViewRowList::RemakeParents(int32_t modelIndex) {
  // The model is not tested for null here: RemakeRow has done so on the one path, and SetCellData
  // has just written through it on the other.
  Ref<IRowList> modelRows = DataModel_->get_Rows();
  if (modelIndex < 0 || modelIndex >= modelRows->Count()) return false;
  // Climbs from the direct parent to the top, since a summary of summaries changes too. The first
  // parent that cannot be remade ends the climb.
  for (Ref<IDataRow> parent = DataModel_->Parent(modelRows->get_Row(modelIndex).get()); parent;
       parent = DataModel_->Parent(parent.get()))
    if (!RemakeRow(DataModel_->RowIndex(parent.get()))) return false;
  return true;
}

// The model's own change follows or went before (the view hears of it first when it was made
// first): a change of values reaches the rows through RemakeRow, any other drops them.
void TTreeDataModelViewRowList::OnViewChanged(TObject*, EventArgs* e) {
  // The model's change drops the rows anyway (OnModelListChanged): comparing every made row
  // first took a tenth of a second at 50,000 rows.
  const auto* modelChange = dynamic_cast<const ListChangedEventArgs*>(e);
  const bool dropped = modelChange && modelChange->GetListChangedType() != ListChangedType::ItemChanged;
  // When the rows are dropped anyway, KeepMadeRows is not even run. A change without list
  // arguments, or one of values, gets the comparison, and if all made rows still fit, a refresh
  // will do.
  TreeControl_.RefreshControl(TreeStates{!dropped && KeepMadeRows() ? TreeState_Refresh : TreeState_ViewChanged});
}

// Works in two passes: the first compares every made row with the view, the second hands out the
// new view rows. Nothing is touched until all have matched, so a false leaves the rows as they
// were.
bool TTreeDataModelViewRowList::KeepMadeRows() {
  if (Size_ == 0) return false;
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  // Compares with the count noted when row 0 was made. With three of five rows made, a sixth row
  // at the end would leave those three matching; only the count gives it away.
  if (rows->Count() != CountWhenMade_) return false;
  std::vector<TTreeDataModelViewRow*> made(static_cast<size_t>(Size_));
  for (int32_t i = 0; i < Size_; ++i) {
    auto* row = dynamic_cast<TTreeDataModelViewRow*>(Query<ITreeRow>(get_Item(i).ToInterface()).get());
    const Ref<IDataRow> dataRow = rows->get_RowView(i)->get_Row();
    // The same data row is not enough: if it has gained its first child or has been opened, it was
    // made with another shape and must be made again.
    if (!row || !dataRow->Equals(row->get_DataRow().get()) || !(ShapeOf(dataRow) == row->MadeAs)) return false;
    made[static_cast<size_t>(i)] = row;
  }
  for (int32_t i = 0; i < Size_; ++i) made[static_cast<size_t>(i)]->TakeViewRow(rows->get_RowView(i));
  return true;
}

// True means that nothing is left to do, which includes a row that is not shown or not made. False
// means that the list cannot be mended in place: there is no model, the index is out of range, or
// another row stands at that position.
bool TTreeDataModelViewRowList::RemakeRow(int32_t modelIndex) {
  if (!DataModel_) return false;
  Ref<IRowList> modelRows = DataModel_->get_Rows();
  if (modelIndex < 0 || modelIndex >= modelRows->Count()) return false;
  Ref<IDataRowView> rowView;
  // A row the view does not show, or not made yet, takes its values when it is made.
  if (!DataModelView_->FindRow(modelRows->get_Row(modelIndex).get(), rowView) || !rowView) return true;
  const int32_t index = rowView->get_ViewIndex();
  if (index >= Size_) return true;
  Ref<ITreeRow> old = Query<ITreeRow>(get_Item(index).ToInterface());
  // The made row at this position belongs to another view row, so positions have shifted and
  // replacing one row would not be enough.
  if (!CObject::Equals(old->get_DataItem(), CObject(rowView))) return false;
  // Measured before the row is replaced, as the shift of the rows below is taken from it.
  const int32_t oldBottom = old->get_Top() + old->get_Height();
  auto* oldPlaced = dynamic_cast<TTreeRow*>(old.get());
  // A row of another class cannot be asked, so it is treated as having its cells.
  const bool cellsMade = !oldPlaced || oldPlaced->CellsMade();
  Ref<ITreeRow> row = TreeControl_.CreateRow(CObject(rowView), index);
  set_Item(index, CObject(row));
  // If the old row ended at 38 and the new one ends at 50, the shift is 12 and the rows below are
  // placed again; at 0 they stay.
  MoveRowsBelow(index, row->get_Top() + row->get_Height() - oldBottom);
  // A row whose cells were made (a row shown, most likely) has them made again at once; the
  // rows below move once more when they need another height than the row's kind.
  if (cellsMade) row->get_Cells();
  // Told last, when the new row is in the list and its cells, where needed, have been made.
  TreeControl_.RowRemade(index);
  return true;
}

// Gathers what a row's making depends on besides its values. No model counts as no children, and
// no properties count as not expanded.
TTreeDataModelViewRow::Shape TTreeDataModelViewRowList::ShapeOf(const Ref<IDataRow>& dataRow) {
  Ref<IRowProperties> properties = DataModelView_->GetRowProperties(dataRow.get());
  return {dataRow->get_Level(), DataModel_ && DataModel_->HasChildren(dataRow.get()),
          properties && properties->get_Flags().Contains(RowFlag_Expanded)};
}

// Opening or closing a row changes which rows the view has, so the made ones are not patched but
// dropped.
void TTreeDataModelViewRowList::OnRowPropertiesChanged(TObject*, RowPropertiesChangedEventArgs*) {
  TreeControl_.RefreshControl(TreeStates{TreeState_ViewChanged});
}

// A move of the current row changes no row's content or place, so a refresh is enough; the same
// holds for the top row.
void TTreeDataModelViewRowList::OnCurrentRowChanged(TObject*, RowChangedEventArgs*) {
  TreeControl_.RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeDataModelViewRowList::OnTopRowChanged(TObject*, RowChangedEventArgs*) {
  TreeControl_.RefreshControl(TreeStates{TreeState_Refresh});
}

// Rows and currency ----------------------------------------------------------------------

int32_t TTreeDataModelViewRowList::Count() { return DataModelView_->get_Rows()->Count(); }

// The inherited searches run up to Count, which here counts rows not made yet.
bool TTreeDataModelViewRowList::Contains(const CObject& value) { return IndexOf(value) != -1; }
int32_t TTreeDataModelViewRowList::IndexOf(const CObject& value) { return CArrayList::IndexOf(value, 0); }

// Gives the view's rows, not the view itself and not the rows made here.
Ref<IList> TTreeDataModelViewRowList::get_Data() { return DataModelView_->get_Rows(); }

// Without a currency manager there is no current row: this answers -1, and setting one does
// nothing. The top row works the same way.
int32_t TTreeDataModelViewRowList::get_Current() { return CurrencyManager_ ? CurrencyManager_->get_Current() : -1; }

void TTreeDataModelViewRowList::set_Current(int32_t value) {
  if (CurrencyManager_) CurrencyManager_->set_Current(value);
}

int32_t TTreeDataModelViewRowList::get_TopRow() { return CurrencyManager_ ? CurrencyManager_->get_TopRow() : -1; }

void TTreeDataModelViewRowList::set_TopRow(int32_t value) {
  if (CurrencyManager_) CurrencyManager_->set_TopRow(value);
}

// Makes all missing rows up to index and then returns that one: with rows 0 to 2 made, asking for
// row 5 makes 3, 4 and 5. The index has to lie below Count, because the loop takes its rows from
// the view without checking.
Ref<ITreeRow> TTreeDataModelViewRowList::get_Row(int32_t index) {
  // Rows are made in order, so each can be placed below the one before it.
  std::optional<RowRunScope> run;
  // The scope is opened only when more than one row is missing. With three made, index 3 needs a
  // single row and no scope, index 5 needs three rows. It lasts until the method returns.
  if (Size_ < index) run.emplace(TreeControl_);
  while (Size_ <= index) {
    const int32_t k = Size_;
    // Noted with the first row, for KeepMadeRows to compare with later.
    if (k == 0) CountWhenMade_ = Count();
    // Goes through the control and not straight to CreateRow below, so the control takes part in
    // the making of each row.
    Ref<ITreeRow> row = TreeControl_.CreateRow(CObject(DataModelView_->get_Rows()->get_RowView(k)), k);
    Insert(k, CObject(row));
  }
  return Query<ITreeRow>(get_Item(index).ToInterface());
}

// The amount of the shift is not used, only whether there is one: unplaced rows get their tops
// from the heights above them when they are next placed.
void TTreeDataModelViewRowList::MoveRowsBelow(int32_t index, int32_t shift) {
  if (shift != 0 && index + 1 < Size_) Tops_.Unplace(index + 1);
}

void TTreeDataModelViewRowList::PlaceRowsThrough(int32_t index) {
  // Reads rows with get_Item, not get_Row, so placing them makes no new ones.
  Tops_.PlaceThrough(index, Size_, [this](int32_t k) { return Query<ITreeRow>(get_Item(k).ToInterface()); });
}

// The tops describe the rows just dropped and have to go with them. CountWhenMade_ can stay, as it
// is set again when row 0 is next made.
void TTreeDataModelViewRowList::Clear() {
  CArrayList::Clear();
  Tops_.Forget();
}

void TTreeDataModelViewRowList::set_Row(int32_t index, const Ref<ITreeRow>& value) {
  set_Item(index, CObject(value));
}

int32_t TTreeDataModelViewRowList::get_RowHeight(const CObject& dataItem) {
  return RowHeights_->get_RowHeight(dataItem);
}

void TTreeDataModelViewRowList::set_RowHeight(const CObject& dataItem, int32_t value) {
  // The former value is put back on both ways out, so a write nested in another does not clear the
  // flag too early, and an exception does not leave it set.
  const bool writing = std::exchange(WritingHeight_, true);
  try {
    RowHeights_->set_RowHeight(dataItem, value);
  } catch (...) {
    WritingHeight_ = writing;
    throw;
  }
  WritingHeight_ = writing;
}

Ref<ITreeRow> TTreeDataModelViewRowList::CreateRow(const CObject& dataItem, int32_t index) {
  Ref<TTreeDataModelViewRow> row = MakeRef<TTreeDataModelViewRow>(this, dataItem, index);
  // Records the shape as it is at the making; KeepMadeRows holds it against the current one.
  row->MadeAs = ShapeOf(row->get_DataRow());
  return row;
}

// Hierarchy -------------------------------------------------------------------------------

Ref<IDataRow> TTreeDataModelViewRowList::DataRowOf(ITreeRow* row) {
  // Gives null when the row's data item is not a view row. The callers below use the result
  // directly, so they need rows made by this list.
  Ref<IDataRowView> view = Query<IDataRowView>(row->get_DataItem().ToInterface());
  return view ? view->get_Row() : nullptr;
}

int32_t TTreeDataModelViewRowList::Level(ITreeRow* row) { return DataRowOf(row)->get_Level(); }

// Asks the model, while ChildCount asks the view, so a row may have children that the view does
// not count.
bool TTreeDataModelViewRowList::HasChildren(ITreeRow* row) {
  return DataModel_->HasChildren(DataRowOf(row).get());
}

int32_t TTreeDataModelViewRowList::ChildCount(ITreeRow* row) {
  return DataModelView_->ChildCount(Query<IDataRowView>(row->get_DataItem().ToInterface()).get());
}

int32_t TTreeDataModelViewRowList::ChildIndex(ITreeRow* row) {
  return Query<IDataRowView>(row->get_DataItem().ToInterface())->get_ChildIndex();
}

// Takes the position from the view row, without a search. The overload for values looks through
// the made rows instead.
int32_t TTreeDataModelViewRowList::IndexOf(ITreeRow* row) {
  return Query<IDataRowView>(row->get_DataItem().ToInterface())->get_ViewIndex();
}

bool TTreeDataModelViewRowList::IsSelfReferencing() { return DataModel_->get_IsSelfReferencing(); }

bool TTreeDataModelViewRowList::get_IsExpanded(ITreeRow* row) {
  Ref<IRowProperties> properties = DataModelView_->GetRowProperties(DataRowOf(row).get());
  return properties && properties->get_Flags().Contains(RowFlag_Expanded);
}

// Carries the other flags over into a new properties object; a row without properties starts from
// no flags. The made rows are not touched here: OnRowPropertiesChanged asks for that when the view
// reports the change.
void TTreeDataModelViewRowList::set_IsExpanded(ITreeRow* row, bool value) {
  Ref<IDataRow> dataRow = DataRowOf(row);
  Ref<IRowProperties> properties = DataModelView_->GetRowProperties(dataRow.get());
  RowFlags flags = properties ? properties->get_Flags() : RowFlags();
  if (value)
    flags = flags.With(RowFlag_Expanded);
  else
    flags.Bits = static_cast<uint8_t>(flags.Bits & ~RowFlags{RowFlag_Expanded}.Bits);
  DataModelView_->SetRowProperties(dataRow.get(), MakeRef<TRowProperties>(flags));
}

Ref<ITreeRow> TTreeDataModelViewRowList::AbsParent(ITreeRow* row) {
  // A filtered view can start below the top level: then no Level-0 row lies above.
  for (int32_t i = row->get_Index() - 1; i >= 0; --i) {
    // For rows at Levels 0, 1, 1, 0, 1 the search from row 4 stops at row 3. The nearest Level-0
    // row above is the right one, since a row's descendants follow it directly.
    Ref<ITreeRow> above = get_Row(i);
    if (Level(above.get()) == 0) return above;
  }
  return nullptr;
}

// Row edit --------------------------------------------------------------------------------

Ref<IDataRow> TTreeDataModelViewRowList::EditRow() const { return EditItem_ ? EditItem_->get_Row() : nullptr; }

void TTreeDataModelViewRowList::BeginRowEdit(const CObject& dataItem) {
  Ref<IDataRowView> item = Query<IDataRowView>(dataItem.ToInterface());
  // An editor opened on another cell of the row in edit goes on with its edit.
  if (!EditItem_ || !CObject::Equals(CObject(EditItem_), CObject(item))) EditWritten_ = false;
  // Has to be set before the next line, because EditRow reads the data row from it.
  EditItem_ = std::move(item);
  DataModel_->BeginEdit(EditRow().get());
}

void TTreeDataModelViewRowList::CancelRowEdit() {
  // Emptied before the model is called, so that anything the model raises while it cancels finds
  // no row in edit, and a second call does nothing.
  const Ref<IDataRowView> item = std::exchange(EditItem_, nullptr);
  if (item) DataModel_->CancelEdit(item->get_Row().get());
}

void TTreeDataModelViewRowList::EndRowEdit() {
  const Ref<IDataRowView> item = std::exchange(EditItem_, nullptr);
  if (!item) return;
  Ref<IDataRow> row = item->get_Row();
  const RowEditFlags flags = DataModel_->EditFlags(row.get());
  // The model no longer knows of an edit of this row, so there is nothing to end or cancel.
  if (flags.IsEmpty()) return;
  // The edit of an existing row into which nothing was written ends as a cancelled one: it
  // changed nothing (a new row is kept, with whatever it was made with).
  if (EditWritten_ || flags.Contains(EditStateFlag_IsNew))
    DataModel_->EndEdit(row.get());
  else
    DataModel_->CancelEdit(row.get());
}

// Both have to hold: the row is the one this list has in edit, and the model still has the flag
// set for it. The rows are compared by data item, so a remade row is recognised too.
bool TTreeDataModelViewRowList::IsEditedWith(ITreeRow* row, RowEditStateFlag flag) {
  if (!EditItem_ || !CObject::Equals(row->get_DataItem(), CObject(EditItem_))) return false;
  return DataModel_->EditFlags(EditRow().get()).Contains(flag);
}

bool TTreeDataModelViewRowList::IsEdit(ITreeRow* row) { return IsEditedWith(row, EditStateFlag_IsEdit); }

bool TTreeDataModelViewRowList::IsNew(ITreeRow* row) { return IsEditedWith(row, EditStateFlag_IsNew); }

bool TTreeDataModelViewRowList::InsertRow(InsertPosition position) {
  EditItem_ = nullptr;
  EditWritten_ = false;
  // A view that has left its model has nowhere to add a row.
  if (!DataModel_) return false;
  Ref<IViewRowList> rows = DataModelView_->get_Rows();
  const int32_t current = get_Current();
  // The new row goes where position says relative to the current row, the last one too (after
  // a last row that is a child the new row is its sibling); into an empty view the model appends.
  Ref<IDataRow> location = current >= 0 && current < rows->Count() ? rows->get_RowView(current)->get_Row() : nullptr;
  Ref<IDataRow> row = DataModel_->AddNew(location.get(), position);
  // The model may decline to add a row; then nothing becomes current or in edit.
  if (!row) return false;
  Ref<IDataRowView> rowView;
  // The view may not show the new row. It is then in the model all the same and the result is
  // true, but no edit is noted and the current row stays.
  if (DataModelView_->FindRow(row.get(), rowView) && rowView) {
    // Set before the current row moves, because that raises an event whose handlers may already
    // ask whether the row is new.
    EditItem_ = rowView;
    set_Current(rowView->get_ViewIndex());
  }
  return true;
}

// Takes the data row from the view, so the row need not have been made. The list itself is not
// changed here; the model's own change event brings that about. No current row, or one beyond the
// end, gives false.
bool TTreeDataModelViewRowList::DeleteRow() {
  const int32_t current = get_Current();
  if (current < 0 || current >= Count()) return false;
  Ref<IDataRow> row = DataModelView_->get_Rows()->get_RowView(current)->get_Row();
  DataModel_->Remove(row.get());
  return true;
}

// Cell values -----------------------------------------------------------------------------

CObject TTreeDataModelViewRowList::GetCellData(ITreeRow* row, ITreeCell* cell) {
  const CString name = cell->get_Column()->get_PropertyName();
  // A column without a property has no data behind it: reading gives the database null, and
  // SetCellData ignores a write.
  if (CString::IsNullOrEmpty(name)) return CObject::DBNullValue();
  return DataModel_->GetPropertyValue(name, DataRowOf(row).get());
}

// While WritingCell_ is set, the change event of an edited value does not remake the row being
// written, which would replace it under its open editor; it leaves the model index in ParentsDue_.
void TTreeDataModelViewRowList::SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) {
  const CString name = cell->get_Column()->get_PropertyName();
  if (CString::IsNullOrEmpty(name)) return;
  // Decided before the write, since handlers called by the model could change the row in edit.
  const bool edited = EditItem_ && CObject::Equals(row->get_DataItem(), CObject(EditItem_));
  const bool writing = std::exchange(WritingCell_, true);
  try {
    DataModel_->SetPropertyValue(name, DataRowOf(row).get(), data);
  } catch (...) {
    WritingCell_ = writing;
    // Discarded, or the next write would remake the parents of a row whose value was not taken.
    ParentsDue_ = -1;
    throw;
  }
  WritingCell_ = writing;
  // Reached only after a successful write; it makes EndRowEdit commit the edit instead of
  // cancelling it.
  if (edited) EditWritten_ = true;
  // With 7 noted, the parents of model row 7 are remade now; -1 means that nothing is due. If a
  // parent cannot be remade, all rows are dropped. The exchange empties the note before the
  // remaking starts.
  if (const int32_t due = std::exchange(ParentsDue_, -1); due >= 0 && !RemakeParents(due))
    TreeControl_.RefreshControl(TreeStates{TreeState_ViewChanged});
}

bool TTreeDataModelViewRowList::CanEdit(ITreeCell* cell) {
  ITreeColumn* column = cell->get_Column();
  // A read-only column settles it without asking the model, which otherwise decides for the
  // property and the row.
  if (column->get_ReadOnly()) return false;
  return DataModel_->CanEdit(column->get_PropertyName(), DataRowOf(cell->get_Row().get()).get());
}

void TTreeDataModelViewRowList::GetFormattedData(const Ref<ICellContent>& content, const CObject& data,
                                                 CObject& result, bool& formatApplied) {
  TreeControl_.FormatCellData(
      content, data,
      [this](const Ref<ITreeRow>& row) {
        return CObject(EditItem_ && CObject::Equals(row->get_DataItem(), CObject(EditItem_)) ? EditRow()
                                                                                            : DataRowOf(row.get()));
      },
      result, formatApplied);
}

// Cell properties -------------------------------------------------------------------------

Type TTreeDataModelViewRowList::DataType(const Ref<ITreeCell>& cell) {
  const CString name = cell->get_Column()->get_PropertyName();
  // No property means an unknown type, but a name that the model has no column for is an error and
  // raises, so a misspelt column does not pass unnoticed.
  if (CString::IsNullOrEmpty(name)) return Type(System_Unknown);
  Ref<IDataModelColumn> column = DataModel_->get_Columns()->FindColumn(name);
  if (!column)
    throw EDataModelException(CString::Format(CString(u"Cannot find a data column with name '{0}'."), CObject(name)));
  return column->get_DataType();
}

CString TTreeDataModelViewRowList::DisplayFormat(const Ref<ITreeCell>& cell) {
  const CString name = cell->get_Column()->get_PropertyName();
  if (CString::IsNullOrEmpty(name)) return CString::Empty();
  return DataModel_->DisplayFormat(name, DataRowOf(cell->get_Row().get()).get());
}

Ref<IList> TTreeDataModelViewRowList::PickList(const Ref<ITreeCell>& cell) {
  return DataModel_->PickList(cell->get_Column()->get_PropertyName(),
                                                   DataRowOf(cell->get_Row().get()).get());
}

// Adds a column for each of the model's, in the model's order, with the name as caption. A view
// without a model leaves the list as it is.
void TTreeDataModelViewRowList::CreateDefaultColumns(const Ref<ITreeColumnList>& list) {
  if (!DataModel_) return;
  Ref<IDataModelColumnCollection> columns = DataModel_->get_Columns();
  for (int32_t i = 0; i < columns->Count(); ++i) {
    const CString name = columns->get_Column(i)->get_Name();
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(name);
    column->set_Caption(name);
    list->Add(CObject(Ref<ITreeColumn>(column)));
  }
}

}  // namespace zelqo
