// IRowListControl: the tree/grid control as its row lists use it, and nothing more: its
// column list, making and filling a row, refresh requests, a row made again, a new item for an inserted row,
// and the CellFormatting event. The control implements it; tests give a row list a fake.
//
//   TTreeRowList list(control, data, nullptr);   // control: IRowListControl&
//
// Lifetime: a row list refers to its control without counting it; the control outlives the
// lists it makes. GUI thread only.
#pragma once

#include <cstdint>

#include "framework/system/CObject.h"
#include "grid/TreeEventArgs.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class IRowListControl {
 public:
  // The control's columns; the list raises CollectionChanged (INotifyCollectionChanged).
  virtual Ref<ITreeColumnList> get_Columns() = 0;
  // The complete row for dataItem at index: made by the control's row list (its CreateRow),
  // then given its cells, style, top and height.
  virtual Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) = 0;
  // A run of rows made one after the other begins or ends (nothing but the control's own
  // events runs between them): what the rows are made of is read once for the run, not for
  // every row.
  virtual void BeginRowRun() {}
  virtual void EndRowRun() {}
  // Asks for the work of flags at the next paint, selection or interface access.
  virtual void RefreshControl(TreeStates flags) = 0;
  // The row at index was made again in place (its values changed, no row moved): the control
  // lets go of the old row and repaints.
  virtual void RowRemade(int32_t index) = 0;
  // The item the AddingNew event supplies; null without a handler or when it supplies none.
  virtual CObject DoAddingNew() = 0;
  // A CellFormatting handler is attached.
  virtual bool HasCellFormatting() = 0;
  // Raises CellFormatting with the control as sender.
  virtual void DoCellFormatting(CellFormattingEventArgs& e) = 0;

  // The value to show for a part of a cell: data itself without a CellFormatting handler,
  // else the handler's answer for the row's item (asked only when a handler exists).
  template <class ItemOf>
  void FormatCellData(const Ref<ICellContent>& content, const CObject& data, ItemOf itemOf, CObject& result,
                      bool& formatApplied) {
    formatApplied = false;
    if (!HasCellFormatting()) {
      result = data;
      return;
    }
    Ref<ITreeCell> cell = content->get_Cell();
    CellFormattingEventArgs e(cell, content, itemOf(cell->get_Row()), data);
    DoCellFormatting(e);
    result = e.get_Value();
    formatApplied = e.get_FormattingApplied();
  }

 protected:
  ~IRowListControl() = default;
};

// Begins a run of rows on the control and ends it when it goes.
class RowRunScope {
 public:
  explicit RowRunScope(IRowListControl& control) : Control_(control) { Control_.BeginRowRun(); }
  ~RowRunScope() { Control_.EndRowRun(); }
  RowRunScope(const RowRunScope&) = delete;
  RowRunScope& operator=(const RowRunScope&) = delete;

 private:
  IRowListControl& Control_;
};

}  // namespace zelqo
