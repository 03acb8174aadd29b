// TTreeLayout: the control's working copy of its visible columns in display order (frozen
// ones first) with their left positions and widths, and which of them are in view after
// horizontal scrolling: the frozen columns, then the columns from FirstColumn on.
//
//   layout->get_Columns()->Add(CObject(Ref<ITreeLayoutColumn>(MakeRef<TTreeLayoutColumn>(column, 3))));
//   layout->set_FrozenColumns(1);
//   layout->set_FirstColumn(2);                    // column 1 scrolled out of view
//   Ref<ITreeLayoutColumnList> flat = layout->get_FlatColumns();
//
// Indexes named "flat" count the columns in view; the others are positions in Columns. The
// flat list is a cache, built on first read and dropped when FirstColumn changes or a
// width grows; with nothing scrolled away it is the Columns list itself.
//
// Lifetime: reference-counted; the layout holds its layout columns, they hold their columns.
// The control rebuilds the layout whenever its columns change. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "framework/collections/CArrayList.h"
#include "grid/TreeIntf.h"

namespace zelqo {

// One column of the layout.
class ITreeLayoutColumn : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{BD6D3CDC-592C-4F72-8604-ED219202D2DE}");

  virtual Ref<ITreeColumn> get_Column() = 0;
  // The column's index in the control's full column list.
  virtual int32_t get_ColumnIndex() = 0;
  // Pixels.
  virtual int32_t get_Left() = 0;
  virtual void set_Left(int32_t value) = 0;
  virtual int32_t get_Width() = 0;
  virtual void set_Width(int32_t value) = 0;

 protected:
  ~ITreeLayoutColumn() = default;
};

class TTreeLayoutColumn : public Implements<TBaseInterfacedObject, ITreeLayoutColumn> {
 public:
  // Left and Width 0.
  TTreeLayoutColumn(const Ref<ITreeColumn>& column, int32_t columnIndex);

  Ref<ITreeColumn> get_Column() override { return Column_; }
  int32_t get_ColumnIndex() override { return ColumnIndex_; }
  int32_t get_Left() override { return Left_; }
  void set_Left(int32_t value) override { Left_ = value; }
  int32_t get_Width() override { return Width_; }
  void set_Width(int32_t value) override { Width_ = value; }

 private:
  Ref<ITreeColumn> Column_;
  int32_t ColumnIndex_;
  int32_t Left_ = 0;
  int32_t Width_ = 0;
};

// The id is ICellContentList's too.
class ITreeLayoutColumnList : public virtual IList {
 public:
  static constexpr GUID IID = Guid("{F84B6F7B-8AA3-4F30-BF13-4492D5E94C4E}");

  // An item that is not a layout column raises the interface-cast error.
  virtual Ref<ITreeLayoutColumn> get_Item_layoutColumn(int32_t index) = 0;
  virtual void set_Item_layoutColumn(int32_t index, const Ref<ITreeLayoutColumn>& value) = 0;

 protected:
  ~ITreeLayoutColumnList() = default;
};

class TTreeLayoutColumnList : public Implements<CArrayList, ITreeLayoutColumnList> {
 public:
  Ref<ITreeLayoutColumn> get_Item_layoutColumn(int32_t index) override;
  void set_Item_layoutColumn(int32_t index, const Ref<ITreeLayoutColumn>& value) override;
};

class ITreeLayout : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{0404CF39-9A97-4875-8AD1-FF90F3E7F4B8}");

  // The visible columns in display order, frozen ones first.
  virtual Ref<ITreeLayoutColumnList> get_Columns() = 0;
  // The first non-frozen column in view (the horizontal scroll position).
  virtual int32_t get_FirstColumn() = 0;
  virtual void set_FirstColumn(int32_t value) = 0;
  // How many columns at the start of Columns are frozen.
  virtual int32_t get_FrozenColumns() = 0;
  virtual void set_FrozenColumns(int32_t value) = 0;
  // The columns in view, with Left laid out from 0.
  virtual Ref<ITreeLayoutColumnList> get_FlatColumns() = 0;
  // The first flat index whose column is selectable; -1 for none.
  virtual int32_t FirstSelectableColumn() = 0;
  virtual int32_t FlatToColumnIndex(int32_t index) = 0;
  // Negative for a column scrolled out of view.
  virtual int32_t ColumnToFlatIndex(int32_t index) = 0;
  // The width of the frozen columns.
  virtual int32_t FixedWidth() = 0;
  // Grows the colSpan columns from columnIndex evenly until together they are at least
  // width wide; never shrinks them.
  virtual void UpdateColumnWidth(int32_t columnIndex, int32_t width, int32_t colSpan) = 0;
  // The width the columns fill: the last column takes what the others leave of it, never
  // less than its content asked for. 0 (the start): every column is as wide as its content.
  virtual int32_t get_FillWidth() = 0;
  virtual void set_FillWidth(int32_t value) = 0;

 protected:
  ~ITreeLayout() = default;
};

class TTreeLayout : public Implements<TBaseInterfacedObject, ITreeLayout> {
 public:
  // No columns; FirstColumn and FrozenColumns 0.
  TTreeLayout();

  Ref<ITreeLayoutColumnList> get_Columns() override { return Columns_; }
  int32_t get_FirstColumn() override { return FirstColumn_; }
  void set_FirstColumn(int32_t value) override;
  int32_t get_FrozenColumns() override { return FrozenColumns_; }
  // Keeps the flat list: the control sets it only while it fills a new layout.
  void set_FrozenColumns(int32_t value) override { FrozenColumns_ = value; }
  Ref<ITreeLayoutColumnList> get_FlatColumns() override;
  int32_t FirstSelectableColumn() override;
  int32_t FlatToColumnIndex(int32_t index) override;
  int32_t ColumnToFlatIndex(int32_t index) override;
  int32_t FixedWidth() override;
  // A colSpan below 1 (a style sheet's "colspan: 0") counts as 1; a span past the last
  // column ends there; an index past the last column changes nothing.
  void UpdateColumnWidth(int32_t columnIndex, int32_t width, int32_t colSpan) override;
  int32_t get_FillWidth() override { return FillWidth_; }
  // Its content's width is the last column's width when the fill begins.
  void set_FillWidth(int32_t value) override;

 private:
  void GrowColumns(int32_t columnIndex, int32_t width, int32_t colSpan);
  // The last column's width: its content's or what the others leave of FillWidth_; the flat
  // list goes when that is not the width shown before.
  void FillLastColumn(int32_t shown);

  Ref<ITreeLayoutColumnList> Columns_;
  int32_t FirstColumn_ = 0;
  int32_t FrozenColumns_ = 0;
  int32_t FillWidth_ = 0;
  // What the last column's content asked for, while the columns fill.
  int32_t LastContentWidth_ = 0;
  Ref<ITreeLayoutColumnList> FlatColumns_;
};

}  // namespace zelqo
