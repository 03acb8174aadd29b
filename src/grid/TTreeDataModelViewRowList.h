// TTreeDataModelViewRowList: the row list of a tree/grid whose data is a data-model view
// (IDataModelView), such as a project's task list. The model does the work: it knows the
// columns by name, reads and writes values, keeps the edit state of its rows and adds and
// removes rows; the view keeps the hierarchy and each row's expansion; the view's currency
// manager keeps the current and the top row. This list turns the view's rows into tree rows
// and forwards every question to one of the three.
//
//   Ref<TTreeDataModelViewRowList> rows = MakeRef<TTreeDataModelViewRowList>(control, view, heights);
//   Ref<ITreeRow> row = rows->get_Row(3);   // the control makes rows 0..3, in that order
//   rows->set_IsExpanded(row.get(), true);  // new row properties in the view
//
// A row's data item is its view row (IDataRowView); heights are keyed by the view row's data
// row. Changes of the model, the view, the row properties, the current and top rows and the
// row heights become refresh requests to the control; a height that another control (a
// chart beside it) wrote for a made row moves the rows below it at once, so that the rows
// of both stay at the same places. Two changes keep the rows made so far,
// so that an edit in a long list costs one row, not all rows again: a view filled again in
// the same shape (the same data rows in the same places, with the levels, children and
// expansion the rows were made with) keeps them, taking the new view rows; a model row whose
// values changed (ItemChanged) has its row made again in place, the rows below it moved by
// the change of its height. Every other model change drops them.
//
// Lifetime: counted; the control makes one for its view and drops it when the binding
// changes. It refers to the control without counting it (the control outlives it) and holds
// the view, its model and currency manager (to leave their events), the row heights (a
// private collection when none is given) and the rows made so far. GUI thread only.
#pragma once

#include <cstdint>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "grid/IRowListControl.h"
#include "grid/ITreeRowList.h"
#include "grid/RowTops.h"
#include "grid/TRowHeightCollection.h"
#include "grid/row/TTreeRow.h"

namespace zelqo {

class TTreeDataModelViewRowList : public Implements<CArrayList, ITreeRowList, ICellPropertiesProvider> {
 public:
  TTreeDataModelViewRowList(IRowListControl& treeControl, const Ref<IDataModelView>& data,
                            const Ref<IRowHeightCollection>& rowHeights);
  ~TTreeDataModelViewRowList() override;

  using CArrayList::IndexOf;

  // The view's rows: every row that can be shown, made or not.
  int32_t Count() override;
  // Among the rows made so far.
  bool Contains(const CObject& value) override;
  int32_t IndexOf(const CObject& value) override;

  // Through the view's currency manager; -1 without one.
  int32_t get_Current() override;
  void set_Current(int32_t value) override;
  CObject get_EditItem() override { return CObject(EditItem_); }
  // A cell value was written into the row in edit since its edit began (an existing row whose
  // edit ends without one is cancelled: it stays as it was).
  bool EditWritten() override { return EditWritten_; }
  // The view's rows, the data items of the tree rows in order.
  Ref<IList> get_Data() override;
  int32_t get_TopRow() override;
  void set_TopRow(int32_t value) override;
  bool get_IsExpanded(ITreeRow* row) override;
  // Replaces the row's view properties; the view announces it and the control refreshes.
  void set_IsExpanded(ITreeRow* row, bool value) override;
  Ref<ITreeRow> get_Row(int32_t index) override;
  void MoveRowsBelow(int32_t index, int32_t shift) override;
  void PlaceRowsThrough(int32_t index) override;
  // The made rows go; those made again are placed as they come.
  void Clear() override;
  void set_Row(int32_t index, const Ref<ITreeRow>& value) override;
  int32_t get_RowHeight(const CObject& dataItem) override;
  void set_RowHeight(const CObject& dataItem, int32_t value) override;
  Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) override;
  // The nearest Level-0 row above row; nil when none lies above (a view whose filter dropped
  // the top-level rows).
  Ref<ITreeRow> AbsParent(ITreeRow* row) override;
  void BeginRowEdit(const CObject& dataItem) override;
  void CancelRowEdit() override;
  bool CanEdit(ITreeCell* cell) override;
  // A column per model column, in order, named and captioned by it.
  void CreateDefaultColumns(const Ref<ITreeColumnList>& list) override;
  bool DeleteRow() override;
  void EndRowEdit() override;
  CObject GetCellData(ITreeRow* row, ITreeCell* cell) override;
  void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                        bool& formatApplied) override;
  // Adds a model row relative to the current one (none when it is the last) and makes it
  // the current row under edit.
  bool InsertRow(InsertPosition position) override;
  bool IsNew(ITreeRow* row) override;
  bool IsEdit(ITreeRow* row) override;
  void SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) override;
  int32_t ChildCount(ITreeRow* row) override;
  int32_t ChildIndex(ITreeRow* row) override;
  bool HasChildren(ITreeRow* row) override;
  int32_t IndexOf(ITreeRow* row) override;
  bool IsSelfReferencing() override;
  int32_t Level(ITreeRow* row) override;

  // ICellPropertiesProvider: System_Unknown for a column without a property name; a name the
  // model lacks raises EDataModelException.
  Type DataType(const Ref<ITreeCell>& cell) override;
  CString DisplayFormat(const Ref<ITreeCell>& cell) override;
  CString EditFormat(const Ref<ITreeCell>&) override { return CString::Empty(); }
  Ref<IList> PickList(const Ref<ITreeCell>& cell) override;

 private:
  void OnRowHeightsChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void OnModelListChanged(TObject* sender, ListChangedEventArgs* e);
  void OnViewChanged(TObject* sender, EventArgs* e);
  void OnRowPropertiesChanged(TObject* sender, RowPropertiesChangedEventArgs* e);
  void OnCurrentRowChanged(TObject* sender, RowChangedEventArgs* e);
  void OnTopRowChanged(TObject* sender, RowChangedEventArgs* e);
  // Attaches (add) or detaches the five handlers on the model, view and currency manager.
  void Hook(bool add);
  // The view holds the rows made so far in the shape they were made in: they take its new
  // view rows and stay. False when nothing is made or the shape differs.
  bool KeepMadeRows();
  // The made rows below the one of dataRow follow its bottom (when next asked for their
  // tops); every made row when null.
  void FollowHeightOf(const Ref<IDataRow>& dataRow);
  // Makes the row of the model's row at modelIndex again in place (nothing when the view
  // does not show it or it is not made yet); false when the change cannot be placed.
  bool RemakeRow(int32_t modelIndex);
  // The same for the row and then each of its parents.
  bool RemakeRowAndParents(int32_t modelIndex);
  // The same for each parent of the model's row at modelIndex.
  bool RemakeParents(int32_t modelIndex);
  TTreeDataModelViewRow::Shape ShapeOf(const Ref<IDataRow>& dataRow);

  // The data row behind a tree row (the view row in its data item).
  static Ref<IDataRow> DataRowOf(ITreeRow* row);
  Ref<IDataRow> EditRow() const;
  // An edit is open on row's item and the model's edit state of it holds flag.
  bool IsEditedWith(ITreeRow* row, RowEditStateFlag flag);

  IRowListControl& TreeControl_;
  // Kept so that the handlers leave the same sources they were added to. Declared before
  // the view, so that a view this list holds last goes first, while its model still lives.
  Ref<IDataModel> DataModel_;
  Ref<IDataModelView> DataModelView_;
  Ref<IDataModelCurrencyManager> CurrencyManager_;
  Ref<IDataRowView> EditItem_;
  // A cell value was written into the row in edit since its edit began.
  bool EditWritten_ = false;
  // The view's row count when row 0 was made.
  int32_t CountWhenMade_ = 0;
  Ref<IRowHeightCollection> RowHeights_;
  RowTops Tops_;
  // Null when the heights do not announce their changes.
  Ref<INotifyCollectionChanged> RowHeightEvents_;
  // True while this list writes a height: its rows move by themselves then.
  bool WritingHeight_ = false;
  // True while this list writes a cell's value: the cell shows it, and the row it writes into
  // is not made again under the grid's edit.
  bool WritingCell_ = false;
  // The model row whose parents show a value that the list wrote meanwhile; -1 for none.
  int32_t ParentsDue_ = -1;
};

}  // namespace zelqo
