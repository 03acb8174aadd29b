// The tree control's paint pass: the control's background, the header rows, then the body
// rows shifted up by the scroll position, each only over the columns and rows that the clip
// rectangle reaches. Every cell is painted by its column; the current cell gets the focus
// highlight, and a focus frame while the grid has the focus.
#include <QPalette>

#include "css/Renderer.h"
#include "drawing/CGraphics.h"
#include "drawing/Pen.h"
#include "framework/system/Exception.h"
#include "grid/TTreeControl.h"
#include "grid/internal/ColumnSpan.h"

namespace zelqo {

namespace {

// The painted width of a row: up to the right edge of the last display position.
// The frame that shows which cell takes the keys: two pixels inside the highlighted area, in the
// desktop's selection colour, strong enough to be found at a glance on the pale highlight.
void DrawFocusFrame(CGraphics& graphics, const CRectangle& area, const QColor& colour) {
  if (area.Width() < 4 || area.Height() < 4) return;
  const Pen pen(CColor::FromArgb(colour.rgba()));
  // A 1-pixel pen outlines (width + 1) x (height + 1) pixels.
  graphics.DrawRectangle(pen, area.X(), area.Y(), area.Width() - 1, area.Height() - 1);
  graphics.DrawRectangle(pen, area.X() + 1, area.Y() + 1, area.Width() - 3, area.Height() - 3);
}

int32_t RowWidth(const Ref<ITreeLayoutColumnList>& flat) {
  Ref<ITreeLayoutColumn> last = flat->get_Item_layoutColumn(flat->Count() - 1);
  return last->get_Left() + last->get_Width();
}

Ref<ITreeCell> CellAt(const Ref<ITreeCellList>& cells, int32_t index) {
  if (index < 0 || index >= cells->Count() || cells->get_Item(index).IsNull()) return nullptr;
  return cells->get_Item_cell(index);
}

// Whether the outline a row's cell paints (its own rectangle, or down over its children when
// it is an expanded parent) reaches the first row in view: the rows before it end above the
// view.
bool OutlineReaches(const Ref<ITreeRow>& row, int32_t firstRow) {
  int32_t last = row->get_Index();
  if (row->get_IsExpanded()) last += row->ChildCount();
  return last >= firstRow;
}

}  // namespace

void TTreeControl::OnPaint(PaintEventArgs* e) {
  if (!InternalState_.IsEmpty()) {
    const CRectangle client = get_ClientRectangle();
    try {
      Initialize();
    } catch (...) {
      InternalState_ = TreeStates();
      throw;
    }
    InternalState_ = TreeStates();
    // A scroll bar came or went: the whole control is painted again at its new size (a
    // repaint from inside a paint is refused, the invalidation outlives this pass).
    if (get_ClientRectangle() != client) {
      ContentBounds_ = CRectangle();
      Invalidate();
      return;
    }
  }
  // A scroll bar that came or went changed the width the last column fills.
  FitLastColumn();
  IsPainting_ = true;
  bool movedInView = false;
  const int32_t columnsWidth = ColumnsWidth();
  try {
    Ref<ITreeControlDrawInfo> info = GetDrawInfo(e);
    PaintBackground(info);
    if (info->get_FirstHeaderRow() != -1) PaintHeaderRows(info);
    if (info->get_FirstRow() != -1 && info->get_FirstColumn() != -1) {
      CGraphics& graphics = *info->get_Graphics();
      const uint32_t saved = graphics.Save();
      std::unique_ptr<Matrix> transform = graphics.Transform();
      transform->Translate(0.0f, static_cast<float>(-info->get_TopRowPosition()));
      graphics.SetTransform(*transform);
      const CRectangle content = get_ContentBounds();
      const int32_t top = View_->get_Row(info->get_FirstRow())->get_Top();
      Ref<ITreeRow> lastRow = View_->get_Row(info->get_LastRow());
      graphics.SetClip(
          CRectangle::Create(content.X(), top, content.Width(), lastRow->get_Top() + lastRow->get_Height() - top),
          CombineMode::Intersect);
      PaintBottom_ = info->get_TopRowPosition() + info->get_ClipRectangle().Bottom();
      PaintRows(info);
      PaintBottom_ = INT32_MAX;
      graphics.Restore(saved);
      // A parent above the view whose cells were first made for its outline can have changed
      // its height and moved the rows in view: they are painted again where they now are.
      movedInView = View_->get_Row(info->get_FirstRow())->get_Top() != top;
    }
  } catch (...) {
    PaintBottom_ = INT32_MAX;
    IsPainting_ = false;
    throw;
  }
  IsPainting_ = false;
  ShownTopRow_ = View_ ? View_->get_TopRow() : -1;
  ShownCurrent_ = View_ ? View_->get_Current() : -1;
  ShownColumnsWidth_ = ColumnsWidth();
  // So can cells made during this pass widen a column: what was painted before them moves.
  // The horizontal bar follows the columns and the room as painted: cells made since it was
  // set (the rows counted for the vertical bar) or a resize while the grid was hidden left a
  // project list wider than its panel without a bar.
  UpdateHorizontalScrollBar();
  if (movedInView || ShownColumnsWidth_ != columnsWidth) Invalidate();
}

Ref<ITreeControlDrawInfo> TTreeControl::GetDrawInfo(PaintEventArgs* e) {
  Ref<ITreeControlDrawInfo> info = MakeRef<TTreeControlDrawInfo>();
  info->set_Graphics(e->Graphics());
  const CRectangle clip = e->ClipRectangle();
  info->set_ClipRectangle(clip);
  if (clip.IsEmpty() || !Layout_) return info;

  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  const int32_t positions = flat->Count();
  int32_t first = 0;
  while (first < positions && clip.X() >= flat->get_Item_layoutColumn(first)->get_Left() +
                                              flat->get_Item_layoutColumn(first)->get_Width())
    ++first;
  if (first == positions) return info;
  int32_t last = first;
  while (last < positions && flat->get_Item_layoutColumn(last)->get_Left() < clip.Right()) ++last;
  info->set_FirstColumn(first);
  info->set_LastColumn(last - 1);

  const int32_t headerCount = HeaderRows_ ? HeaderRows_->Count() : 0;
  if (headerCount > 0) {
    const int32_t t0 = HeaderRows_->get_Item_headerRow(0)->get_Top();
    int32_t h = 0;
    for (; h < headerCount; ++h) {
      Ref<IHeaderRow> row = HeaderRows_->get_Item_headerRow(h);
      if (clip.Y() + t0 < row->get_Top() + row->get_Height()) break;
    }
    if (h < headerCount) {
      info->set_FirstHeaderRow(h);
      int32_t end = h;
      while (end < headerCount && HeaderRows_->get_Item_headerRow(end)->get_Top() < clip.Bottom() + t0) ++end;
      info->set_LastHeaderRow(end - 1);
    }
  }

  const int32_t rowCount = View_ ? View_->Count() : 0;
  if (rowCount == 0) return info;
  const int32_t topRow = View_->get_TopRow();
  const int32_t position = View_->get_Row(topRow)->get_Top() - get_ContentBounds().Y() - HeaderRows_->get_Height();
  info->set_TopRowPosition(position);
  // The rows painted have their cells made before they are placed on the paint: their
  // heights are then the ones their cells need.
  int32_t r = topRow;
  for (; r < rowCount; ++r) {
    Ref<ITreeRow> row = RowWithCells(r);
    if (position + clip.Y() < row->get_Top() + row->get_Height()) break;
  }
  if (r == rowCount) return info;
  info->set_FirstRow(r);
  int32_t end = r;
  while (end < rowCount && RowWithCells(end)->get_Top() < position + clip.Bottom()) ++end;
  info->set_LastRow(std::max(r, end - 1));
  return info;
}

void TTreeControl::PaintBackground(const Ref<ITreeControlDrawInfo>& drawInfo) {
  if (Ref<IStyle> style = get_Style()) Renderer::RenderBackground(*drawInfo->get_Graphics(), style.get(), get_ContentBounds());
}

void TTreeControl::PaintHeaderRows(const Ref<ITreeControlDrawInfo>& drawInfo) {
  CGraphics& graphics = *drawInfo->get_Graphics();
  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  const int32_t x = get_ContentBounds().X();
  const int32_t width = RowWidth(flat);
  const int32_t first = drawInfo->get_FirstHeaderRow();
  const int32_t last = drawInfo->get_LastHeaderRow();
  for (int32_t h = first; h <= last; ++h) {
    Ref<IHeaderRow> row = HeaderRows_->get_Item_headerRow(h);
    if (Ref<IStyle> style = row->get_Style())
      Renderer::RenderBackground(graphics, style.get(), CRectangle::Create(x, row->get_Top(), width, row->get_Height()));
  }
  for (int32_t h = first; h <= last; ++h) {
    Ref<IHeaderRow> row = HeaderRows_->get_Item_headerRow(h);
    Ref<ITreeCellList> cells = row->get_Cells();
    for (int32_t p = drawInfo->get_FirstColumn(); p <= drawInfo->get_LastColumn(); ++p) {
      Ref<ITreeCell> cell = cells->get_Item_cell(Layout_->FlatToColumnIndex(p));
      Ref<ITreeLayoutColumn> column = flat->get_Item_layoutColumn(p);
      const CRectangle rect = CRectangle::Create(column->get_Left() + cell->get_Indent(), row->get_Top(),
                                                 column->get_Width() - cell->get_Indent(), row->get_Height());
      cell->get_Column()->PaintCell(this, graphics, cell, rect, GetHeaderCellBorders(h, p), false);
    }
  }
}

void TTreeControl::PaintRows(const Ref<ITreeControlDrawInfo>& drawInfo) {
  CGraphics& graphics = *drawInfo->get_Graphics();
  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  const int32_t positions = flat->Count();
  const int32_t x = get_ContentBounds().X();
  const int32_t width = RowWidth(flat);
  const int32_t first = drawInfo->get_FirstRow();
  const int32_t last = drawInfo->get_LastRow();
  for (int32_t r = first; r <= last; ++r) {
    Ref<ITreeRow> row = View_->get_Row(r);
    if (Ref<IStyle> style = row->get_Style())
      Renderer::RenderBackground(graphics, style.get(), CRectangle::Create(x, row->get_Top(), width, row->get_Height()));
  }
  const int32_t topRow = View_->get_TopRow();
  const int32_t current = View_->get_Current();
  for (int32_t r = first; r <= last; ++r) {
    Ref<ITreeRow> row = View_->get_Row(r);
    Ref<ITreeCellList> cells = row->get_Cells();
    int32_t p = drawInfo->get_FirstColumn();
    // A clip that starts inside a span starts with the cell the span belongs to.
    if (Ref<ITreeCell> covering = FindCellAtOrBefore(cells, Layout_->FlatToColumnIndex(p)))
      p = std::min(p, std::max(0, Layout_->ColumnToFlatIndex(covering->get_Index())));
    while (p <= drawInfo->get_LastColumn()) {
      Ref<ITreeCell> cell = CellAt(cells, Layout_->FlatToColumnIndex(p));
      ZELQO_ASSERT(cell);
      Ref<IStyle> style = cell->get_Style();
      // Parents scrolled out above draw their outlines down over the rows below them; so do
      // the parents above a strip painted alone, which a paint of everything drew before it.
      if (style && style->get_Hierarchy()->get_Layout() != HierarchyLayout_None) {
        if (r - row->Level() < topRow) PaintScrolledOutParents(graphics, row, p, first, r);
        else if (r - row->Level() < first) PaintScrolledOutParents(graphics, row, p, first, first);
      }
      PaintCell(graphics, cell, true, r == current && cell->get_Index() == Column_);
      p += internal::SpanAt(style, p, positions);
    }
  }
}

// The rows from the row's top-level parent down to the row above it that have children, at
// the same position: their outlines reach down over their children, so the bracket of a
// parent scrolled out above stays visible. Only rows whose outline reaches into the view can
// show: a subtree that ends above it is passed over whole, so a tall tree above the view
// costs a walk down its levels, not a visit of every row.
void TTreeControl::PaintScrolledOutParents(CGraphics& graphics, const Ref<ITreeRow>& row, int32_t position,
                                           int32_t firstRow, int32_t end) {
  Ref<ITreeRow> parent = row->AbsParent();
  const int32_t column = Layout_->FlatToColumnIndex(position);
  const int32_t index = std::min(row->get_Index(), end);
  int32_t k = parent ? parent->get_Index() : 0;
  while (k < index) {
    Ref<ITreeRow> above = View_->get_Row(k);
    if (!above->HasChildren()) {
      ++k;
      continue;
    }
    if (k < firstRow && !OutlineReaches(above, firstRow)) {
      k += 1 + (above->get_IsExpanded() ? above->ChildCount() : 0);
      continue;
    }
    if (Ref<ITreeCell> cell = CellAt(above->get_Cells(), column)) PaintCell(graphics, cell, true, false);
    ++k;
  }
}

void TTreeControl::PaintCell(CGraphics& graphics, const Ref<ITreeCell>& cell, bool flag, bool isCurrent) {
  const int32_t position = Layout_->ColumnToFlatIndex(cell->get_Index());
  CRectangle rect = CellBounds(cell);
  const Borders borders = GetCellBorders(cell->get_Row()->get_Index(), position);
  cell->get_Column()->PaintCell(this, graphics, cell, rect, borders, flag);
  if (!isCurrent || Editor_) return;
  Ref<IStyle> style = cell->get_Style();
  Ref<IBorderStyle> border = style->get_Border();
  auto shows = [&](Borders side, const Ref<IBorderLineStyle>& line) {
    return (borders & side) == side && line->Showing() ? line->get_Width() : 0;
  };
  const int32_t top = shows(Borders::Top, border->get_Top());
  const int32_t left = shows(Borders::Left, border->get_Left());
  const int32_t right = shows(Borders::Right, border->get_Right());
  const int32_t bottom = shows(Borders::Bottom, border->get_Bottom());
  rect = CRectangle::Create(rect.X() + left, rect.Y() + top, rect.Width() - left - right, rect.Height() - top - bottom);
  Renderer::RenderHighLight(graphics, style.get(), rect);
  if (hasFocus()) DrawFocusFrame(graphics, rect, palette().color(QPalette::Active, QPalette::Highlight));
}

}  // namespace zelqo
