// The tree control's geometry: where a cell lies (unscrolled and at the scroll position),
// which cell covers a column when spans are taken into account, which border sides a cell
// draws when the control collapses its borders, and the outline of an expanded parent.
#include <array>

#include "css/IStyleParts.h"
#include "drawing/GraphicsPath.h"
#include "framework/system/CException.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"
#include "grid/internal/ColumnSpan.h"

namespace zelqo {

namespace {

constexpr Borders Without(Borders borders, Borders side) {
  return static_cast<Borders>(static_cast<uint8_t>(borders) & ~static_cast<uint8_t>(side));
}

bool ShowsBottom(const Ref<ITreeCell>& cell) { return cell->get_Style()->get_Border()->get_Bottom()->Showing(); }
bool ShowsRight(const Ref<ITreeCell>& cell) { return cell->get_Style()->get_Border()->get_Right()->Showing(); }

Ref<ITreeCell> CellAt(const Ref<ITreeCellList>& cells, int32_t index) {
  if (index < 0 || index >= cells->Count() || cells->get_Item(index).IsNull()) return nullptr;
  return cells->get_Item_cell(index);
}

}  // namespace

CRectangle TTreeControl::CellBounds(const Ref<ITreeCell>& cell) {
  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  const int32_t positions = flat->Count();
  const int32_t position = Layout_->ColumnToFlatIndex(cell->get_Index());
  Ref<ITreeLayoutColumn> column = flat->get_Item_layoutColumn(position);
  int32_t width = column->get_Width() - cell->get_Indent();
  const int32_t span = internal::SpanAt(cell->get_Style(), position, positions);
  for (int32_t k = 1; k < span; ++k) width += flat->get_Item_layoutColumn(position + k)->get_Width();
  Ref<ITreeRow> row = cell->get_Row();
  return CRectangle::Create(column->get_Left() + cell->get_Indent(), row->get_Top(), width, row->get_Height());
}

CRectangle TTreeControl::GetCellRectangle(const Ref<ITreeCell>& cell) {
  CRectangle bounds = CellBounds(cell);
  const int32_t headerHeight = HeaderRows_ ? HeaderRows_->get_Height() : 0;
  const int32_t shift = get_ContentBounds().Y() + headerHeight - View_->get_Row(View_->get_TopRow())->get_Top();
  return CRectangle::Create(bounds.X(), bounds.Y() + shift, bounds.Width(), bounds.Height());
}

Ref<ITreeCell> TTreeControl::FindCellAtColumn(const Ref<ITreeCellList>& cells, int32_t columnIndex) {
  const int32_t target = Layout_->ColumnToFlatIndex(columnIndex);
  const int32_t positions = Layout_->get_FlatColumns()->Count();
  for (int32_t position = 0; position < positions;) {
    Ref<ITreeCell> cell = CellAt(cells, Layout_->FlatToColumnIndex(position));
    position += internal::SpanAt(cell ? cell->get_Style() : nullptr, position, positions);
    if (position > target) return cell;
  }
  return nullptr;
}

Ref<ITreeCell> TTreeControl::FindCellAtOrBefore(const Ref<ITreeCellList>& cells, int32_t index) {
  for (int32_t i = std::min(index, cells->Count() - 1); i >= 0; --i)
    if (Ref<ITreeCell> cell = CellAt(cells, i)) return cell;
  return nullptr;
}

Ref<ITreeCell> TTreeControl::CellAbove(int32_t row, int32_t column) {
  if (row < 1) throw ArgumentException(CString(u"row"));
  return FindCellAtColumn(View_->get_Row(row - 1)->get_Cells(), column);
}

// A side is left out where the neighbour that shares it draws it already.
Borders TTreeControl::GetCellBorders(int32_t rowIndex, int32_t position) {
  Borders borders = Borders::All;
  Ref<IStyle> style = get_Style();
  if (!style || style->get_Border()->get_Collapse() != BorderCollapse_Collapse) return borders;
  const int32_t column = Layout_->FlatToColumnIndex(position);
  const int32_t topRow = View_->get_TopRow();
  Ref<ITreeCell> above;
  if (rowIndex == topRow && HeaderRows_ && HeaderRows_->Count() > 0) {
    above = FindCellAtColumn(HeaderRows_->get_Item_headerRow(HeaderRows_->Count() - 1)->get_Cells(), column);
    ZELQO_ASSERT(above);
  } else if (rowIndex > topRow) {
    above = CellAbove(rowIndex, column);
    ZELQO_ASSERT(above);
  }
  if (above && ShowsBottom(above)) borders = Without(borders, Borders::Top);
  if (position == 0) {
    if (style->get_Border()->get_Left()->Showing()) borders = Without(borders, Borders::Left);
  } else {
    Ref<ITreeCell> left =
        FindCellAtColumn(View_->get_Row(rowIndex)->get_Cells(), Layout_->FlatToColumnIndex(position - 1));
    ZELQO_ASSERT(left);
    if (ShowsRight(left)) borders = Without(borders, Borders::Left);
  }
  return borders;
}

Borders TTreeControl::GetHeaderCellBorders(int32_t headerRowIndex, int32_t position) {
  Borders borders = Borders::All;
  Ref<IStyle> style = get_Style();
  if (!style || style->get_Border()->get_Collapse() != BorderCollapse_Collapse) return borders;
  const int32_t column = Layout_->FlatToColumnIndex(position);
  if (headerRowIndex > 0) {
    Ref<ITreeCell> above = FindCellAtColumn(HeaderRows_->get_Item_headerRow(headerRowIndex - 1)->get_Cells(), column);
    ZELQO_ASSERT(above);
    if (ShowsBottom(above)) borders = Without(borders, Borders::Top);
  } else if (style->get_Border()->get_Top()->Showing()) {
    borders = Without(borders, Borders::Top);
  }
  if (position == 0) {
    if (style->get_Border()->get_Left()->Showing()) borders = Without(borders, Borders::Left);
  } else {
    Ref<ITreeCell> left = FindCellAtColumn(HeaderRows_->get_Item_headerRow(headerRowIndex)->get_Cells(),
                                           Layout_->FlatToColumnIndex(position - 1));
    ZELQO_ASSERT(left);
    if (ShowsRight(left)) borders = Without(borders, Borders::Left);
  }
  return borders;
}

// The sum over the rows below stops once the strip passes the bottom of what the running
// paint pass shows: under a one-root tree it would otherwise make every row of the tree.
std::unique_ptr<GraphicsPath> TTreeControl::GetCellPath(const Ref<ITreeCell>& cell, const CRectangle& r) {
  Ref<IStyle> style = cell->get_Style();
  if (!style || style->get_Hierarchy()->get_Layout() != HierarchyLayout_Indented)
    throw Exception(CString(u"Not implemented"));
  Ref<ITreeRow> row = cell->get_Row();
  Ref<ITreeRowList> rows = row->get_Owner();
  const int32_t last = std::min(row->get_Index() + row->ChildCount(), rows->Count() - 1);
  const int32_t bottom = r.Bottom() - 1;
  // A pen wider than a pixel reaches above the line it draws.
  const int32_t limit = PaintBottom_ == INT32_MAX ? INT32_MAX : PaintBottom_ + style->get_Border()->get_Bottom()->get_Width();
  // The first child always counts: the outline keeps its seven corners.
  const int32_t firstChild = row->get_Index() + 1;
  int32_t childHeight = 0;
  for (int32_t i = firstChild; i <= last && (i == firstChild || bottom + childHeight <= limit); ++i)
    childHeight += rows->get_Row(i)->get_Height();
  return CellOutline(r, style->get_Hierarchy()->get_Indent(), childHeight);
}

std::unique_ptr<GraphicsPath> TTreeControl::CellOutline(const CRectangle& r, int32_t indent, int32_t childHeight) {
  const int32_t right = r.Right() - 1;
  const int32_t bottom = r.Bottom() - 1;
  const int32_t strip = r.X() + indent - 1;
  const std::array<CPoint, 7> points{CPoint{r.X(), r.Y()}, CPoint{right, r.Y()},
                                     CPoint{right, bottom},  CPoint{strip, bottom},
                                     CPoint{strip, bottom + childHeight}, CPoint{r.X(), bottom + childHeight},
                                     CPoint{r.X(), r.Y()}};
  auto path = std::make_unique<GraphicsPath>();
  path->AddLines(points);
  return path;
}

}  // namespace zelqo
