// A stand-in for the tree/grid control as a row list uses it: a real column list, rows made
// through the row list it is given (List) with the order of making recorded, every refresh
// request recorded, an AddingNew answer and a CellFormatting callback a test can set. Like
// the control, a request that says the data, the view or the columns changed drops the rows
// the list has made, so that they are made again over the changed data.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "grid/IRowListControl.h"
#include "grid/ITreeRowList.h"
#include "grid/TreeEventArgs.h"
#include "grid/column/TTreeColumnList.h"

namespace zelqo::testing {

class FakeRowListControl : public IRowListControl {
 public:
  Ref<ITreeColumnList> Columns = MakeRef<TTreeColumnList>(nullptr);
  // The list whose rows this control makes; not counted.
  ITreeRowList* List = nullptr;
  // Indexes of the rows made, in order.
  std::vector<int32_t> MadeRows;
  std::vector<TreeStates> Refreshes;
  // Indexes of the rows made again in place, in order.
  std::vector<int32_t> RemadeRows;
  // What the AddingNew event answers (null: no item).
  CObject NewItem;
  // The CellFormatting handler; none when empty.
  std::function<void(CellFormattingEventArgs&)> CellFormatting;

  Ref<ITreeColumnList> get_Columns() override { return Columns; }
  Ref<ITreeRow> CreateRow(const CObject& dataItem, int32_t index) override {
    MadeRows.push_back(index);
    return List->CreateRow(dataItem, index);
  }
  void RefreshControl(TreeStates flags) override {
    Refreshes.push_back(flags);
    const bool rowsChanged = flags.Contains(TreeState_DataChanged) || flags.Contains(TreeState_ViewChanged) ||
                             flags.Contains(TreeState_ColumnsChanged);
    if (rowsChanged && List) List->Clear();
  }
  void RowRemade(int32_t index) override { RemadeRows.push_back(index); }
  CObject DoAddingNew() override { return NewItem; }
  bool HasCellFormatting() override { return static_cast<bool>(CellFormatting); }
  void DoCellFormatting(CellFormattingEventArgs& e) override { CellFormatting(e); }

  // How many requests carried flag.
  int Count(TreeStateFlag flag) const {
    int n = 0;
    for (TreeStates s : Refreshes) n += s.Contains(flag) ? 1 : 0;
    return n;
  }
};

}  // namespace zelqo::testing
