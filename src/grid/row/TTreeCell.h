// TTreeCell: one cell of a row: its drawn parts (Content), its column, indent and style.
// The value is the row list's: Data reads and writes through the row's owner. The cell lays
// its parts out once (LayoutComplete), measures its preferred size from its style and its
// parts, passes the mouse to the part under it, and paints its parts after its column has
// painted the background and borders.
//
//   Ref<TTreeCell> cell = MakeRef<TTreeCell>(row, column, 2);
//   cell->get_Content()->Add(CObject(part));
//   cell->LayoutContent(CRectangle::Create(0, 0, 100, 18));
//
// THeaderCell is a cell of a header row, made without a row: its value is the column's
// caption.
//
// Lifetime: reference-counted, held by its row's cell list; holds its parts. The row and
// the column outlive the cell and are not counted. Thread rules: GUI thread only.
#pragma once

#include "grid/TreeIntf.h"

namespace zelqo {

class TTreeCell : public Implements<TBaseInterfacedObject, ITreeCell> {
 public:
  // row (nil for a header cell) and column: not counted. A nil column fails an assertion
  // (EAssertionFailed) and makes no cell.
  TTreeCell(ITreeRow* row, ITreeColumn* column, int32_t index);

  Ref<ICellContentList> get_Content() override { return Content_; }
  ITreeColumn* get_Column() override { return column_; }
  CObject get_Data() override;
  void set_Data(const CObject& value) override;
  int32_t get_Index() override { return Index_; }
  int32_t get_Indent() override { return Indent_; }
  void set_Indent(int32_t value) override { Indent_ = value; }
  bool get_LayoutComplete() override { return LayoutComplete_; }
  void set_LayoutComplete(bool value) override { LayoutComplete_ = value; }
  Ref<ITreeRow> get_Row() override { return Ref<ITreeRow>::Retain(Row_); }
  Ref<IStyle> get_Style() override { return Style_; }
  void set_Style(const Ref<IStyle>& value) override { Style_ = value; }
  void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                        bool& formatApplied) override;
  // Once, until LayoutComplete is cleared: in the cell's own coordinates, left-aligned parts
  // (and parts without a style) fill from the left, the others from the right, each in the
  // space the earlier ones left.
  void LayoutContent(const CRectangle& cellRectangle) override;
  // The style's Width and Height where set (not -1), else the parts' measured sizes (widths
  // added, the tallest height) with padding and borders, capped at the maximum and raised
  // to the minimum.
  CSize Measure() override;
  // To the first part whose bounds hold the mouse.
  void OnMouseMove(CellMouseEventArgs* e) override;
  // Lays the parts out, then paints them in list order.
  void Paint(CGraphics& graphics, const CRectangle& cellRectangle) override;

 private:
  Ref<ICellContentList> Content_;
  ITreeColumn* column_;
  int32_t Index_;
  int32_t Indent_ = 0;
  bool LayoutComplete_ = false;
  ITreeRow* Row_;
  Ref<IStyle> Style_;
};

class THeaderCell : public TTreeCell {
 public:
  THeaderCell(ITreeColumn* column, int32_t index) : TTreeCell(nullptr, column, index) {}

  // The column's caption.
  CObject get_Data() override;
  // Ignored: a header shows its column's caption.
  void set_Data(const CObject&) override {}
  // data unchanged; formatApplied as given.
  void GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                        bool& formatApplied) override;
};

}  // namespace zelqo
