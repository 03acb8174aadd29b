// THeaderRow: one row of the header area above a tree's body rows, with its header cells;
// THeaderRowList: the header rows and the height of the whole header area. The control
// builds both and sets heights, tops and styles.
//
// Lifetime: reference-counted; the list holds its rows, a row its cells. Thread rules: GUI
// thread only.
#pragma once

#include "framework/collections/CArrayList.h"
#include "grid/TreeIntf.h"

namespace zelqo {

class THeaderRow : public Implements<TBaseInterfacedObject, IHeaderRow> {
 public:
  // An empty cell list; height and top 0.
  explicit THeaderRow(int32_t index);

  Ref<ITreeCellList> get_Cells() override { return Cells_; }
  int32_t get_Height() override { return Height_; }
  void set_Height(int32_t value) override { Height_ = value; }
  int32_t get_Index() override { return Index_; }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }
  int32_t get_Top() override { return Top_; }
  void set_Top(int32_t value) override { Top_ = value; }

 private:
  Ref<ITreeCellList> Cells_;
  int32_t Height_ = 0;
  int32_t Index_;
  Ref<IStyle> Style_;
  int32_t Top_ = 0;
};

class THeaderRowList : public Implements<CArrayList, IHeaderRowList> {
 public:
  int32_t get_Height() override { return Height_; }
  void set_Height(int32_t value) override { Height_ = value; }
  Ref<IHeaderRow> get_Item_headerRow(int32_t index) override;
  void set_Item_headerRow(int32_t index, const Ref<IHeaderRow>& value) override;

 private:
  int32_t Height_ = 0;
};

}  // namespace zelqo
