// TTreeColumnList: the columns of a tree/grid in display order. It keeps every column's
// Index equal to its position, gives columns that arrive through Add or Insert the list's
// control, and passes the columns' announced changes on as collection changes (Replace of
// the column), which the control turns into a column refresh. In forms it is stored with
// each column's class name, so indicator columns read back as indicator columns:
//
//   <Columns><Item type="TTreeColumn">...</Item><Item type="TTreeIndicatorColumn">...</Item></Columns>
//
// Lifetime: reference-counted; holds its columns, not its control. Thread rules: GUI thread
// only.
#pragma once

#include "framework/collections/ICollection.h"
#include "framework/componentmodel/ObservableCollectionEx.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class TTreeColumnList : public Implements<ObservableCollectionEx, ITreeColumnList> {
 public:
  // Empty; treeControl is not counted and may be nil.
  explicit TTreeColumnList(ITreeControl* treeControl);
  // With the items of columns, in order.
  TTreeColumnList(ITreeControl* treeControl, const Ref<ICollection>& columns);

  // Renumbering follows every change, whether or not anyone listens to the list; a value
  // that is no column raises InvalidCastException and changes nothing.
  Ref<ITreeColumn> get_Item_column(int32_t index) override;
  void set_Item_column(int32_t index, const Ref<ITreeColumn>& value) override;
  ITreeControl* get_TreeControl() override { return treeControl_; }

  int32_t Add(const CObject& value) override;
  void Insert(int32_t index, const CObject& value) override;
  void RemoveAt(int32_t index) override;
  // The new column keeps the TreeControl it has.
  void set_Item(int32_t index, const CObject& value) override;

 protected:
  void MoveItem(int32_t oldIndex, int32_t newIndex) override;

 private:
  // Index := position for every column from first on.
  void Renumber(int32_t first);

  ITreeControl* treeControl_;
};

}  // namespace zelqo
