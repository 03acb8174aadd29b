/*
 * Measures a cell, lays out its content parts next to each other, and passes painting and mouse
 * moves on to them. Values and their formatting come from the owner of the row, while a header
 * cell answers from its column. Painting lays the parts out first if that is still to be done, and
 * mouse moves are matched against the bounds of the parts.
 */
#include "grid/row/TTreeCell.h"

#include <algorithm>

#include "css/IStyleParts.h"
#include "framework/system/Exception.h"
#include "grid/ITreeRowList.h"
#include "grid/TreeEventArgs.h"
#include "grid/cell/TCellContentList.h"

namespace zelqo {

namespace {

// The preferred length along one side: fixed by the style, or measured within its limits.
struct Side {
  bool measured;
  int32_t fixed;
  int32_t maximum;
  int32_t spacing;
  // True once more content cannot change the result. A maximum of -1 means no limit; with a
  // maximum of 100 and spacing of 10, content of 90 is enough.
  bool Reached(int32_t content) const { return !measured || (maximum != -1 && content >= maximum - spacing); }
  int32_t Result(int32_t content, int32_t minimum) const {
    // A fixed length is returned as it is, without spacing or limits.
    if (!measured) return fixed;
    int32_t length = spacing + content;
    if (maximum != -1) length = std::min(length, maximum);
    // The minimum is applied last and wins: a maximum of 50 with a minimum of 80 gives 80.
    return std::max(length, minimum);
  }
};

}  // namespace

TTreeCell::TTreeCell(ITreeRow* row, ITreeColumn* column, int32_t index)
    : Content_(MakeRef<TCellContentList>()), column_(column), Index_(index), Row_(row) {
  ZELQO_ASSERT(column != nullptr);
}

CObject TTreeCell::get_Data() { return Row_->get_Owner()->GetCellData(Row_, this); }

void TTreeCell::set_Data(const CObject& value) { Row_->get_Owner()->SetCellData(Row_, this, value); }

void TTreeCell::GetFormattedData(const Ref<ICellContent>& content, const CObject& data, CObject& result,
                                 bool& formatApplied) {
  Row_->get_Owner()->GetFormattedData(content, data, result, formatApplied);
}

void TTreeCell::LayoutContent(const CRectangle& cellRectangle) {
  if (LayoutComplete_) return;
  // Parts are placed relative to the cell's own corner, not to the grid.
  CRectangle free = CRectangle::Create(0, 0, cellRectangle.Width(), cellRectangle.Height());
  for (int32_t i = 0; i < Content_->Count(); ++i) {
    Ref<ICellContent> part = Content_->get_Item_content(i);
    const CRectangle bounds = part->Layout(free);
    Ref<IStyle> style = part->get_Style();
    if (style && style->get_HorizontalAlign() != Alignment_Left) {
      // A part that is not left-aligned uses up the right end: with 0 to 100 free, a part starting
      // at 80 leaves 0 to 80. A left-aligned part ending at 30 leaves 30 to 100.
      free.SetWidth(bounds.X() - free.X());
    } else {
      const int32_t right = free.Right();
      free = CRectangle::Create(bounds.Right(), free.Y(), right - bounds.Right(), free.Height());
    }
  }
  LayoutComplete_ = true;
}

CSize TTreeCell::Measure() {
  Ref<IBox> padding = Style_->get_Padding();
  Ref<IBorderStyle> border = Style_->get_Border();
  const Side across{Style_->get_Width() == -1, Style_->get_Width(), Style_->get_MaxWidth(),
                    padding->get_Left() + padding->get_Right() + border->get_Left()->get_Width() +
                        border->get_Right()->get_Width()};
  const Side down{Style_->get_Height() == -1, Style_->get_Height(), Style_->get_MaxHeight(),
                  padding->get_Top() + padding->get_Bottom() + border->get_Top()->get_Width() +
                      border->get_Bottom()->get_Width()};
  int32_t width = 0;
  int32_t height = 0;
  if (across.measured || down.measured) {
    for (int32_t i = 0; i < Content_->Count(); ++i) {
      const CSize size = Content_->get_Item_content(i)->Measure();
      // Widths add up while the tallest part sets the height: parts of 30x10 and 20x16 need 50x16
      // before spacing.
      if (across.measured) width += size.Width();
      if (down.measured) height = std::max(height, size.Height());
      if (across.Reached(width) && down.Reached(height)) break;
    }
  }
  return CSize::Create(across.Result(width, Style_->get_MinWidth()), down.Result(height, Style_->get_MinHeight()));
}

void TTreeCell::OnMouseMove(CellMouseEventArgs* e) {
  for (int32_t i = 0; i < Content_->Count(); ++i) {
    Ref<ICellContent> part = Content_->get_Item_content(i);
    if (part->get_Bounds().Contains(e->get_X(), e->get_Y())) {
      part->OnMouseMove(e);
      // Only the first part under the pointer gets the event.
      return;
    }
  }
}

void TTreeCell::Paint(CGraphics& graphics, const CRectangle& cellRectangle) {
  LayoutContent(cellRectangle);
  for (int32_t i = 0; i < Content_->Count(); ++i) Content_->get_Item_content(i)->Paint(graphics, cellRectangle);
}

CObject THeaderCell::get_Data() { return CObject(get_Column()->get_Caption()); }

void THeaderCell::GetFormattedData(const Ref<ICellContent>& /*content*/, const CObject& data, CObject& result,
                                   bool& /*formatApplied*/) {
  // The caption is passed through unformatted, without asking the row's owner.
  result = data;
}

}  // namespace zelqo
