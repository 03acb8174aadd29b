// ITreeRowList: the tree/grid's view of its data. The control never reads its data directly:
// a row list turns the data into rows (made on first request, in order) and answers every
// question the control, its rows and its cells ask about values, heights, hierarchy and row
// edits. TTreeRowList serves a plain IList; the data-model view has a row list of its own.
//
// As an IList the list holds the rows made so far; Count is the number of data items (all
// rows that can be shown).
//
// Row and cell arguments are not counted and not kept: a row or cell passes itself. The id
// is ITreeCellList's too, so the interface is asked for only where the class is known.
#pragma once

#include <cstdint>

#include "data/IDataModel.h"
#include "framework/collections/IList.h"
#include "framework/system/CObject.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class ITreeRowList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{CC4E6A90-EFB1-4E51-8008-9BFD013AAEB2}");

  using IList::IndexOf;

  // The current row's index, -1 without rows; a write is clamped to the rows.
  virtual int32_t get_Current() = 0;
  virtual void set_Current(int32_t value) = 0;
  // The item under row edit, null when no edit is open.
  virtual CObject get_EditItem() = 0;
  virtual Ref<IList> get_Data() = 0;
  // The first row in view; a write is clamped to the rows.
  virtual int32_t get_TopRow() = 0;
  virtual void set_TopRow(int32_t value) = 0;
  virtual bool get_IsExpanded(ITreeRow* row) = 0;
  virtual void set_IsExpanded(ITreeRow* row, bool value) = 0;
  // The row at index, made (with every row before it) on first read.
  virtual Ref<ITreeRow> get_Row(int32_t index) = 0;
  // The row at index changed its height by shift pixels: the rows made below it move (they
  // are placed again when next asked for their tops).
  virtual void MoveRowsBelow(int32_t index, int32_t shift) = 0;
  // Places the made rows that moved, down to index: a row asks before it answers its top.
  virtual void PlaceRowsThrough(int32_t index) = 0;
  virtual void set_Row(int32_t index, const Ref<ITreeRow>& value) = 0;
  // Heights kept in the row-height collection, keyed by what identifies the row.
  virtual int32_t get_RowHeight(const CObject& dataItem) = 0;
  virtual void set_RowHeight(const CObject& dataItem, int32_t value) = 0;
  // A new row object for the item, owned by this list; nothing of it is filled.
  virtual Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) = 0;
  virtual Ref<ITreeRow> AbsParent(ITreeRow* row) = 0;
  // Starts a row edit of an existing item; ignored while an edit is open.
  virtual void BeginRowEdit(const CObject& dataItem) = 0;
  // Abandons the row edit: a new item goes again, an existing one keeps its stored values.
  virtual void CancelRowEdit() = 0;
  virtual bool CanEdit(ITreeCell* cell) = 0;
  // Adds columns that show the data to list.
  virtual void CreateDefaultColumns(const Ref<ITreeColumnList>& list) = 0;
  // Deletes the current row's item; false without a current row.
  virtual bool DeleteRow() = 0;
  // Commits the row edit.
  virtual void EndRowEdit() = 0;
  // A cell value was written into the row in edit since its edit began; true where the list
  // does not know.
  virtual bool EditWritten() { return true; }
  virtual CObject GetCellData(ITreeRow* row, ITreeCell* cell) = 0;
  // The value to show for a part of a cell, after the control's CellFormatting event;
  // formatApplied says whether a handler formatted it.
  virtual void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                                bool& formatApplied) = 0;
  // Adds a new item before or after the current row (InsertPosition 1 or 2) and starts its
  // row edit; false when no new item can be had.
  virtual bool InsertRow(InsertPosition position) = 0;
  // The row shows the new item under edit.
  virtual bool IsNew(ITreeRow* row) = 0;
  // The row shows an existing item under edit.
  virtual bool IsEdit(ITreeRow* row) = 0;
  virtual void SetCellData(ITreeRow* row, ITreeCell* cell, const CObject& data) = 0;
  virtual int32_t ChildCount(ITreeRow* row) = 0;
  virtual int32_t ChildIndex(ITreeRow* row) = 0;
  virtual bool HasChildren(ITreeRow* row) = 0;
  virtual int32_t IndexOf(ITreeRow* row) = 0;
  // The data is hierarchical.
  virtual bool IsSelfReferencing() = 0;
  // Depth, 0 at the top.
  virtual int32_t Level(ITreeRow* row) = 0;

 protected:
  ~ITreeRowList() = default;
};

}  // namespace zelqo
