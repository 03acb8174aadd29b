// TCellData: the data part of a cell, its value drawn as text. The display text is asked of
// the cell (which lets the tree's CellFormatting answer first) and formatted with Format and
// FormatProvider; it is cached until EndEdit or a new Data.
//
//   Ref<TCellData> part = MakeRef<TCellData>(cell, style);
//   part->set_Format(CString(u"d"));
//   CString text = part->get_DisplayText();   // "3/5/2010" for that date, en-US
//
// Lifetime: as TCellContent's.
#pragma once

#include "framework/system/Type.h"
#include "grid/cell/TCellContent.h"

namespace zelqo {

class TCellData : public Implements<TCellContent, ICellData> {
 public:
  TCellData(ITreeCell* cell, const Ref<IStyle>& style);

  CObject get_Data() override;
  // Passes the value to the cell and drops the cached text.
  void set_Data(const CObject& value) override;
  Type get_DataType() override { return DataType_; }
  void set_DataType(const Type& value) override { DataType_ = value; }
  CString get_Format() override { return Format_; }
  void set_Format(const CString& value) override { Format_ = value; }
  Ref<IFormatProvider> get_FormatProvider() override;
  void set_FormatProvider(const Ref<IFormatProvider>& value) override;
  CString FormatData(const CObject& value) override;
  CString get_DisplayText() override;

  void EndEdit() override;
  // The whole given rectangle.
  CRectangle Layout(const CRectangle& rect) override;
  // Empty for an empty text, else the text's size in the style, rounded up.
  CSize Measure() override;
  // Nothing while the part is edited (the editor covers it).
  void Paint(CGraphics& graphics, const CRectangle& rect) override;

 private:
  CString Format_;
  Ref<IFormatProvider> FormatProvider_;
  Type DataType_;
  CString DisplayText_;
  bool DisplayTextValid_ = false;
  // Draws the text of a part without style.
  Ref<IStyle> DefaultStyle_;
};

}  // namespace zelqo
