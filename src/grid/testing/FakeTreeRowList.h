// A row list for tests of rows and cells: heights live in a real row-height collection, the
// hierarchy and edit questions answer fixed values and remember the row asked about, and a
// cell's value is whatever the test put into CellValue. Nothing else is answered.
#pragma once

#include "framework/collections/CArrayList.h"
#include "grid/ITreeRowList.h"
#include "grid/TRowHeightCollection.h"

namespace zelqo::testing {

// Stands in for the row list behind rows and cells, so a test can see which question reached it
// and with which row. Methods that take a raw row pointer first pass it to Ask, which overwrites
// AskedRow, and then give their canned answer. Only the latest call is remembered, so a test has
// to check it before asking anything else.
class FakeTreeRowList : public Implements<CArrayList, ITreeRowList> {
 public:
  using CArrayList::IndexOf;

  Ref<IRowHeightCollection> Heights = MakeRef<TRowHeightCollection>();
  // The last row and cell a question named.
  ITreeRow* AskedRow = nullptr;
  // Set only by GetCellData and SetCellData; questions about a row alone leave it, so it can stem
  // from an earlier call than AskedRow.
  ITreeCell* AskedCell = nullptr;
  // One flag shared by all rows: expanding one row makes every row answer expanded.
  bool Expanded = false;
  CObject CellValue;
  // Kept apart from CellValue, so GetCellData does not return what SetCellData stored.
  CObject Written;

  int32_t get_Current() override { return -1; }
  void set_Current(int32_t) override {}
  CObject get_EditItem() override { return CObject(); }
  Ref<IList> get_Data() override { return nullptr; }
  int32_t get_TopRow() override { return 0; }
  void set_TopRow(int32_t) override {}
  // The comma operator runs Ask first and yields the right-hand value as the answer.
  bool get_IsExpanded(ITreeRow* row) override { return Ask(row), Expanded; }
  void set_IsExpanded(ITreeRow* row, bool value) override { Ask(row), Expanded = value; }
  Ref<ITreeRow> get_Row(int32_t) override { return nullptr; }
  void MoveRowsBelow(int32_t, int32_t) override {}
  void PlaceRowsThrough(int32_t) override {}
  void set_Row(int32_t, const Ref<ITreeRow>&) override {}
  int32_t get_RowHeight(const CObject& dataItem) override { return Heights->get_RowHeight(dataItem); }
  void set_RowHeight(const CObject& dataItem, int32_t value) override { Heights->set_RowHeight(dataItem, value); }
  Ref<ITreeRow> CreateRow(const CObject&, int32_t) override { return nullptr; }
  // Answers the row itself as its own top parent, although Level reports 2.
  Ref<ITreeRow> AbsParent(ITreeRow* row) override { return Ask(row), Ref<ITreeRow>::Retain(row); }
  void BeginRowEdit(const CObject&) override {}
  void CancelRowEdit() override {}
  bool CanEdit(ITreeCell*) override { return false; }
  void CreateDefaultColumns(const Ref<ITreeColumnList>&) override {}
  bool DeleteRow() override { return false; }
  void EndRowEdit() override {}
  CObject GetCellData(ITreeRow* row, ITreeCell* cell) override {
    AskedCell = cell;
    return Ask(row), CellValue;
  }
  void GetFormattedData(const Ref<ICellContent>&, const CObject& data, CObject& result, bool& formatApplied) override {
    // Data "abc" becomes "formatted abc".
    result = CObject(CString(u"formatted ") + data.ToString());
    formatApplied = true;
  }
  bool InsertRow(InsertPosition) override { return false; }
  bool IsNew(ITreeRow* row) override { return Ask(row), true; }
  bool IsEdit(ITreeRow* row) override { return Ask(row), false; }
  void SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) override {
    Ask(row);
    AskedCell = cell;
    Written = data;
  }
  int32_t ChildCount(ITreeRow* row) override { return Ask(row), 3; }
  int32_t ChildIndex(ITreeRow* row) override { return Ask(row), 1; }
  bool HasChildren(ITreeRow* row) override { return Ask(row), true; }
  // Answers -1 without searching, even for a row the list holds.
  int32_t IndexOf(ITreeRow* row) override { return Ask(row), -1; }
  bool IsSelfReferencing() override { return false; }
  int32_t Level(ITreeRow* row) override { return Ask(row), 2; }

 private:
  void Ask(ITreeRow* row) { AskedRow = row; }
};

}  // namespace zelqo::testing
