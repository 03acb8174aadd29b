// TTreeRowList: the row list of a tree/grid whose data is a plain IList of objects. The
// list is flat (one row per item, no hierarchy); columns show published properties of the
// items, found by name on the class of the first item and read from every item as if it
// were of that class (an item of another class raises the framework's cast error).
//
//   Ref<TTreeRowList> rows = MakeRef<TTreeRowList>(control, items, heights);  // heights may be null
//   Ref<ITreeRow> row = rows->get_Row(5);   // the control makes rows 0..5, in that order
//   CObject value = rows->GetCellData(row.get(), cell.get());
//
// Rows are made on first request through the control (IRowListControl::CreateRow), which
// calls back CreateRow here and fills the row. Changes of the data, the control's columns
// and the row heights become refresh requests to the control.
//
// Lifetime: counted; the control makes one for its data and drops it when the data or the
// view changes. It refers to the control without counting it (the control outlives it) and
// holds the data, the row heights (a private collection when none is given) and the rows
// it made. GUI thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "framework/reflection/PropertyInfo.h"
#include "grid/IRowListControl.h"
#include "grid/ITreeRowList.h"
#include "grid/RowTops.h"
#include "grid/TRowHeightCollection.h"

namespace zelqo {

class TTreeRowList : public Implements<CArrayList, ITreeRowList, ICellPropertiesProvider> {
 public:
  // The property name of a column that shows the item itself.
  static constexpr const char16_t* ObjectPropertyName = u"[object]";

  TTreeRowList(IRowListControl& treeControl, const Ref<IList>& data, const Ref<IRowHeightCollection>& rowHeights);
  ~TTreeRowList() override;

  using CArrayList::IndexOf;

  // The number of data items: every row that can be shown, made or not.
  int32_t Count() override;
  // Among the rows made so far.
  bool Contains(const CObject& value) override;
  int32_t IndexOf(const CObject& value) override;

  int32_t get_Current() override { return Current_; }
  void set_Current(int32_t value) override;
  CObject get_EditItem() override { return EditItem_; }
  Ref<IList> get_Data() override { return Data_; }
  int32_t get_TopRow() override { return TopRow_; }
  void set_TopRow(int32_t value) override;
  // Flat: never expanded.
  bool get_IsExpanded(ITreeRow*) override { return false; }
  void set_IsExpanded(ITreeRow*, bool) override {}
  Ref<ITreeRow> get_Row(int32_t index) override;
  void MoveRowsBelow(int32_t index, int32_t shift) override;
  void PlaceRowsThrough(int32_t index) override;
  // The made rows go; those made again are placed as they come.
  void Clear() override;
  void set_Row(int32_t index, const Ref<ITreeRow>& value) override;
  int32_t get_RowHeight(const CObject& dataItem) override;
  void set_RowHeight(const CObject& dataItem, int32_t value) override;
  Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) override;
  Ref<ITreeRow> AbsParent(ITreeRow*) override { return nullptr; }
  void BeginRowEdit(const CObject& dataItem) override;
  void CancelRowEdit() override;
  bool CanEdit(ITreeCell* cell) override;
  void CreateDefaultColumns(const Ref<ITreeColumnList>& list) override;
  bool DeleteRow() override;
  void EndRowEdit() override;
  CObject GetCellData(ITreeRow* row, ITreeCell* cell) override;
  void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                        bool& formatApplied) override;
  bool InsertRow(InsertPosition position) override;
  bool IsNew(ITreeRow* row) override;
  bool IsEdit(ITreeRow* row) override;
  void SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) override;
  int32_t ChildCount(ITreeRow*) override { return 0; }
  int32_t ChildIndex(ITreeRow* row) override;
  bool HasChildren(ITreeRow*) override { return false; }
  int32_t IndexOf(ITreeRow* row) override;
  bool IsSelfReferencing() override { return false; }
  int32_t Level(ITreeRow*) override { return 0; }

  // ICellPropertiesProvider: System_Object before the property infos exist (empty data),
  // System_Unknown for a column without a property, else the property's type.
  Type DataType(const Ref<ITreeCell>& cell) override;
  CString DisplayFormat(const Ref<ITreeCell>&) override { return CString::Empty(); }
  CString EditFormat(const Ref<ITreeCell>&) override { return CString::Empty(); }
  Ref<IList> PickList(const Ref<ITreeCell>&) override { return nullptr; }

 private:
  void OnColumnsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void OnDataChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void OnRowHeightsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  // Clamps the current and top rows to the data and asks the control to rebuild its rows.
  void DataChanged();
  // For data that does not announce its own changes.
  void DataChangedUnannounced();

  // Builds the per-column property infos unless they exist or the data is empty.
  void BuildPropertyInfos();
  // The property shown by the cell's column, null when it has none; infos built first.
  Ref<PropertyInfo_> PropertyOf(ITreeCell* cell);
  // The value clamped to the rows: -1 without data.
  int32_t ClampToRows(int32_t value);
  // item stands in the data at index.
  bool StandsAt(int32_t index, const CObject& item);
  bool Shows(ITreeRow* row, const CObject& item);

  IRowListControl& TreeControl_;
  Ref<IList> Data_;
  CObject EditItem_;
  bool IsNewItem_ = false;
  // Per column index; empty (nil) until built.
  std::optional<PropertyInfoArray> ColumnPropertyInfos_;
  int32_t Current_ = -1;
  int32_t TopRow_ = 0;
  Ref<IRowHeightCollection> RowHeights_;
  RowTops Tops_;
  int32_t UpdateCount_ = 0;
  // The sources whose CollectionChanged this list listens to, null for one that does not
  // announce its changes (DataEvents_ null: the data does not notify); the handlers are
  // removed from the same lists.
  Ref<INotifyCollectionChanged> ColumnsEvents_;
  Ref<INotifyCollectionChanged> DataEvents_;
  Ref<INotifyCollectionChanged> RowHeightEvents_;
};

}  // namespace zelqo
