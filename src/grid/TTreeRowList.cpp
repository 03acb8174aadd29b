/*
 * Presents a plain list of objects as the flat rows and cells of a grid. get_Row makes rows lazily
 * and keeps them in the inherited array; Size_ counts those, while Count answers with the number
 * of data items. Cells are read and written through property infos held per column index, which
 * BuildPropertyInfos takes from the first item's class and a column change drops. InsertRow or
 * BeginRowEdit opens an edit, EndRowEdit or CancelRowEdit closes it. Changes of the data first
 * clamp the current and top rows and then ask the control for a refresh.
 */
#include "grid/TTreeRowList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/IAddingNew.h"
#include "framework/reflection/Assembly.h"
#include "grid/ICancelAddNew.h"
#include "grid/column/TTreeColumn.h"
#include "grid/column/TTreeColumnList.h"
#include "grid/row/TTreeRow.h"

namespace zelqo {

namespace {
bool IsObjectColumn(const CString& propertyName) {
  return propertyName == CString(TTreeRowList::ObjectPropertyName);
}

// InsertPosition 2: after the location.
constexpr InsertPosition InsertAfter{2};
}  // namespace

TTreeRowList::TTreeRowList(IRowListControl& treeControl, const Ref<IList>& data,
                           const Ref<IRowHeightCollection>& rowHeights)
    : TreeControl_(treeControl), Data_(data) {
  Current_ = Data_->Count() > 0 ? 0 : -1;
  ColumnsEvents_ = Query<INotifyCollectionChanged>(TreeControl_.get_Columns());
  if (ColumnsEvents_)
    ColumnsEvents_->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnColumnsChanged>(this));
  DataEvents_ = Query<INotifyCollectionChanged>(Data_);
  if (DataEvents_)
    DataEvents_->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnDataChanged>(this));
  RowHeights_ = rowHeights ? rowHeights : Ref<IRowHeightCollection>(MakeRef<TRowHeightCollection>());
  RowHeightEvents_ = Query<INotifyCollectionChanged>(RowHeights_);
  if (RowHeightEvents_)
    RowHeightEvents_->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnRowHeightsChanged>(this));
  BuildPropertyInfos();
}

// The sources are counted and can outlive this list, so a handler left behind would be called on a
// destroyed object. Of gets the same method and object as in the constructor, which lets Remove
// match the handler added there.
TTreeRowList::~TTreeRowList() {
  if (ColumnsEvents_)
    ColumnsEvents_->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnColumnsChanged>(this));
  if (DataEvents_)
    DataEvents_->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnDataChanged>(this));
  if (RowHeightEvents_)
    RowHeightEvents_->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TTreeRowList::OnRowHeightsChanged>(this));
}

int32_t TTreeRowList::Count() { return Data_->Count(); }

// The inherited searches run up to Count, which here counts rows not made yet.
bool TTreeRowList::Contains(const CObject& value) { return IndexOf(value) != -1; }
int32_t TTreeRowList::IndexOf(const CObject& value) { return CArrayList::IndexOf(value, 0); }

void TTreeRowList::OnColumnsChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  // The infos are stored by column index, so an added or renamed column can make them wrong; the
  // next BuildPropertyInfos looks the names up again. While CreateDefaultColumns adds its columns,
  // UpdateCount_ is above 0 and nothing is dropped.
  if (UpdateCount_ <= 0) ColumnPropertyInfos_.reset();
}

void TTreeRowList::OnDataChanged(TObject*, NotifyCollectionChangedEventArgs*) { DataChanged(); }

void TTreeRowList::OnRowHeightsChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  TreeControl_.RefreshControl(TreeStates{TreeState_ViewChanged});
}

void TTreeRowList::DataChanged() {
  const int32_t count = Count();
  if (count > 0) {
    // With Current_ 9 and 9 items left, min gives 8; the outer max lifts a -1 to row 0 once there
    // are items.
    Current_ = std::max(0, std::min(count - 1, Current_));
    // A top row past the end would make the next paint ask for a row that is not there.
    TopRow_ = std::max(0, std::min(count - 1, TopRow_));
  } else {
    Current_ = -1;
  }
  TreeControl_.RefreshControl(TreeStates{TreeState_DataChanged});
}

void TTreeRowList::DataChangedUnannounced() {
  // Data that notifies has already reached DataChanged through OnDataChanged; a second run would
  // ask for the rebuild twice.
  if (!DataEvents_) DataChanged();
}

int32_t TTreeRowList::ClampToRows(int32_t value) {
  const int32_t count = Count();
  return count > 0 ? std::max(0, std::min(count - 1, value)) : -1;
}

void TTreeRowList::set_Current(int32_t value) {
  // Clamping comes before the comparison: with 3 rows and row 2 current, 99 becomes 2 and no
  // repaint is asked for.
  value = ClampToRows(value);
  if (value == Current_) return;
  Current_ = value;
  TreeControl_.RefreshControl(TreeStates{TreeState_Refresh});
}

void TTreeRowList::set_TopRow(int32_t value) {
  value = ClampToRows(value);
  if (value == TopRow_) return;
  TopRow_ = value;
  TreeControl_.RefreshControl(TreeStates{TreeState_Refresh});
}

Ref<ITreeRow> TTreeRowList::get_Row(int32_t index) {
  // Rows are made in order, so each can be placed below the one before it.
  std::optional<RowRunScope> run;
  // A run is opened only when at least two rows are to be made: with Size_ 0, index 5 makes rows 0
  // to 5, while index 0 makes one row without a run.
  if (Size_ < index) run.emplace(TreeControl_);
  // Size_ is the number of rows made, not Count. An index past the data makes the remaining rows
  // first and then fails on the missing item; the rows made so far stay.
  while (Size_ <= index) {
    const int32_t k = Size_;
    Ref<ITreeRow> row = TreeControl_.CreateRow(Data_->get_Item(k), k);
    Insert(k, CObject(row));
  }
  return Query<ITreeRow>(get_Item(index).ToInterface());
}

void TTreeRowList::MoveRowsBelow(int32_t index, int32_t shift) {
  if (shift != 0 && index + 1 < Size_) Tops_.Unplace(index + 1);
}

void TTreeRowList::PlaceRowsThrough(int32_t index) {
  // The callback reads the inherited array instead of calling get_Row, so placing rows makes no
  // new ones.
  Tops_.PlaceThrough(index, Size_, [this](int32_t k) { return Query<ITreeRow>(get_Item(k).ToInterface()); });
}

void TTreeRowList::Clear() {
  CArrayList::Clear();
  Tops_.Forget();
}

void TTreeRowList::set_Row(int32_t index, const Ref<ITreeRow>& value) { set_Item(index, CObject(value)); }

int32_t TTreeRowList::get_RowHeight(const CObject& dataItem) { return RowHeights_->get_RowHeight(dataItem); }

void TTreeRowList::set_RowHeight(const CObject& dataItem, int32_t value) {
  RowHeights_->set_RowHeight(dataItem, value);
}

Ref<ITreeRow> TTreeRowList::CreateRow(const CObject& dataItem, int32_t index) {
  return MakeRef<TTreeRow>(this, dataItem, index);
}

int32_t TTreeRowList::ChildIndex(ITreeRow* row) { return row->get_Index(); }
int32_t TTreeRowList::IndexOf(ITreeRow* row) { return row->get_Index(); }

void TTreeRowList::BeginRowEdit(const CObject& dataItem) {
  if (EditItem_ != nullptr) return;
  EditItem_ = dataItem;
  IsNewItem_ = false;
}

bool TTreeRowList::Shows(ITreeRow* row, const CObject& item) { return row->get_DataItem() == item; }

// IsNewItem_ is not reset when an edit closes, so it has a meaning only while EditItem_ is set.
bool TTreeRowList::IsEdit(ITreeRow* row) { return EditItem_ != nullptr && !IsNewItem_ && Shows(row, EditItem_); }

bool TTreeRowList::IsNew(ITreeRow* row) { return EditItem_ != nullptr && IsNewItem_ && Shows(row, EditItem_); }

bool TTreeRowList::StandsAt(int32_t index, const CObject& item) {
  return index >= 0 && index < Count() && Data_->get_Item(index) == item;
}

void TTreeRowList::EndRowEdit() {
  // The edit closes first, so that it is closed also when the list refuses the item.
  const CObject item = std::exchange(EditItem_, CObject());
  if (item == nullptr || !StandsAt(Current_, item)) return;
  if (IsNewItem_)
    if (Ref<ICancelAddNew> addNew = Query<ICancelAddNew>(Data_)) addNew->EndNew(Current_);
  Data_->set_Item(Current_, item);
}

void TTreeRowList::CancelRowEdit() {
  const CObject item = std::exchange(EditItem_, CObject());
  // An edit of an existing item is just closed: SetCellData wrote the values straight to the item,
  // and they stay there.
  if (item == nullptr || !IsNewItem_) return;
  // Only the new item goes, also when the current row has moved away from it.
  const int32_t index = StandsAt(Current_, item) ? Current_ : Data_->IndexOf(item);
  if (index < 0) return;
  // CancelNew gets the index while the item still stands there; the removal itself is done here.
  if (Ref<ICancelAddNew> addNew = Query<ICancelAddNew>(Data_)) addNew->CancelNew(index);
  Data_->RemoveAt(index);
  DataChangedUnannounced();
}

bool TTreeRowList::InsertRow(InsertPosition position) {
  CObject item = TreeControl_.DoAddingNew();
  // The control is asked first, then IAddingNew of the data, then a new object of the first item's
  // class is made. If none gives an item, the list is left unchanged.
  if (item == nullptr) {
    if (Ref<IAddingNew> factory = Query<IAddingNew>(Data_)) item = factory->AddingNew();
    if (item == nullptr && Count() > 0) item = Assembly::CreateInstanceFromObject(Data_->get_Item(0));
  }
  if (item == nullptr) return false;
  // Without a current row the item goes to 0 for either position. Otherwise after means one
  // further: from row 2 of 3 the item goes to 3, the end. Any other position inserts at Current_
  // and pushes that row down.
  if (Current_ == -1)
    Current_ = 0;
  else if (position == InsertAfter)
    ++Current_;
  // The edit and Current_ are set before the insert, because data that notifies runs DataChanged
  // from inside Insert, and the control may then ask IsNew about the row.
  EditItem_ = item;
  IsNewItem_ = true;
  Data_->Insert(Current_, item);
  DataChangedUnannounced();
  return true;
}

bool TTreeRowList::DeleteRow() {
  if (Current_ < 0 || Current_ >= Count()) return false;
  Data_->RemoveAt(Current_);
  // Deleting the last of 3 rows moves Current_ from 2 to 1; deleting the sole row gives -1.
  if (Current_ >= Count()) Current_ = Count() - 1;
  DataChangedUnannounced();
  return true;
}

void TTreeRowList::BuildPropertyInfos() {
  // Empty data has no class to look names up on, so the infos stay unset and a later call tries
  // again.
  if (ColumnPropertyInfos_ || Count() == 0) return;
  const Type itemType = Data_->get_Item(0).GetType();
  Ref<ITreeColumnList> columns = TreeControl_.get_Columns();
  PropertyInfoArray infos(static_cast<size_t>(columns->Count()));
  for (int32_t i = 0; i < columns->Count(); ++i) {
    const CString name = columns->get_Item_column(i)->get_PropertyName();
    // An unnamed column, the item's own column and a name the class does not have keep a null
    // entry, so the array index still equals the column index.
    if (!CString::IsNullOrEmpty(name) && !IsObjectColumn(name)) infos[static_cast<size_t>(i)] = itemType.GetProperty(name);
  }
  ColumnPropertyInfos_ = std::move(infos);
}

Ref<PropertyInfo_> TTreeRowList::PropertyOf(ITreeCell* cell) {
  BuildPropertyInfos();
  if (!ColumnPropertyInfos_) return nullptr;
  const int32_t index = cell->get_Column()->get_Index();
  if (index < 0 || static_cast<size_t>(index) >= ColumnPropertyInfos_->size()) return nullptr;
  return (*ColumnPropertyInfos_)[static_cast<size_t>(index)];
}

void TTreeRowList::CreateDefaultColumns(const Ref<ITreeColumnList>& list) {
  ColumnPropertyInfos_.reset();
  if (Count() > 0) {
    // The columns added here announce themselves; their infos are the ones being built.
    ++UpdateCount_;
    try {
      PropertyInfoArray infos;
      for (const Ref<PropertyInfo_>& property : Data_->get_Item(0).GetType().GetProperties()) {
        if (!property) continue;  // an event or a class reference: nothing to show
        Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
        column->set_PropertyName(property->Name());
        column->set_Caption(property->Name());
        const auto index = static_cast<size_t>(list->Add(CObject(Ref<ITreeColumn>(column))));
        if (infos.size() <= index) infos.resize(index + 1);
        infos[index] = property;
      }
      ColumnPropertyInfos_ = std::move(infos);
    } catch (...) {
      // Otherwise a failed add would leave UpdateCount_ above 0, and later column changes would no
      // longer drop the infos.
      --UpdateCount_;
      throw;
    }
    --UpdateCount_;
  }
  if (TreeControl_.get_Columns()->Count() == 0) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(ObjectPropertyName));
    column->set_Caption(CString(u"item"));
    list->Add(CObject(Ref<ITreeColumn>(column)));
  }
}

CObject TTreeRowList::GetCellData(ITreeRow* row, ITreeCell* cell) {
  BuildPropertyInfos();
  if (!ColumnPropertyInfos_ || IsObjectColumn(cell->get_Column()->get_PropertyName()))
    return Data_->get_Item(row->get_Index());
  Ref<PropertyInfo_> property = PropertyOf(cell);
  if (!property) return CObject();
  return property->GetValue(IsEdit(row) ? EditItem_ : Data_->get_Item(row->get_Index()));
}

void TTreeRowList::SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) {
  Ref<PropertyInfo_> property = PropertyOf(cell);
  if (!property) return;
  // The value goes to the item object, not through Data_; the list sees no set_Item before
  // EndRowEdit.
  property->SetValue(IsEdit(row) ? EditItem_ : Data_->get_Item(row->get_Index()), data);
}

bool TTreeRowList::CanEdit(ITreeCell* cell) {
  ITreeColumn* column = cell->get_Column();
  const CString name = column->get_PropertyName();
  if (column->get_ReadOnly() || CString::IsNullOrEmpty(name) || IsObjectColumn(name)) return false;
  Ref<PropertyInfo_> property = PropertyOf(cell);
  return property && property->CanWrite();
}

void TTreeRowList::GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                                    bool& formatApplied) {
  TreeControl_.FormatCellData(
      content, data,
      [this](const Ref<ITreeRow>& row) {
        // A new item counts here too, unlike in GetCellData, where IsEdit leaves it out.
        return EditItem_ != nullptr && Shows(row.get(), EditItem_) ? EditItem_ : row->get_DataItem();
      },
      result, formatApplied);
}

Type TTreeRowList::DataType(const Ref<ITreeCell>& cell) {
  BuildPropertyInfos();
  if (!ColumnPropertyInfos_) return Type(System_Object);
  // PropertyOf looks only at the cell's column, so a cell without a row is answered as well.
  Ref<PropertyInfo_> property = PropertyOf(cell.get());
  return property ? property->GetType() : Type(System_Unknown);
}

}  // namespace zelqo
