// The tree control's current cell: selecting a cell with its events, finding the nearest
// selectable cell, the rows that fit, vertical and horizontal scrolling and hit testing.
#include <algorithm>

#include "framework/system/CException.h"
#include "grid/TTreeControl.h"

namespace zelqo {

namespace {

int32_t Sign(int32_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

bool TTreeControl::InitializeDue() const {
  return UpdateCount_ == 0 && (InternalState_.GetBits() & ~TreeStates{TreeState_Refresh}.GetBits()) != 0;
}

Ref<ITreeRow> TTreeControl::RowWithCells(int32_t index) {
  Ref<ITreeRow> row = View_->get_Row(index);
  row->get_Cells();
  return row;
}

Ref<ITreeCell> TTreeControl::CellOfRow(int32_t rowIndex, int32_t cellIndex) {
  Ref<ITreeCellList> cells = View_->get_Row(rowIndex)->get_Cells();
  if (cellIndex < 0 || cellIndex >= cells->Count() || cells->get_Item(cellIndex).IsNull()) return nullptr;
  return cells->get_Item_cell(cellIndex);
}

// Selecting --------------------------------------------------------------------------------

void TTreeControl::SelectCell(int32_t rowIndex, int32_t cellIndex, bool findSelectableCell) {
  if (InitializeDue()) Initialize();
  const int32_t rowCount = View_ ? View_->Count() : 0;
  if (!findSelectableCell) {
    const int32_t columnCount = Layout_ ? Layout_->get_Columns()->Count() : 0;
    if (cellIndex < 0 || cellIndex >= columnCount || rowIndex < 0 || rowIndex >= rowCount)
      throw ArgumentException(CString(u"The cell is outside the grid"));
    Ref<ITreeCell> cell = FindCellAtOrBefore(View_->get_Row(rowIndex)->get_Cells(), cellIndex);
    if (!cell) return;
    cellIndex = cell->get_Index();
    if (!cell->get_Column()->get_Selectable()) return;
    ActiveColumn_ = cellIndex;
  } else if (!FindSelectableCell(rowIndex, cellIndex)) {
    return;
  }

  const int32_t current = get_Current();
  if (rowIndex != current) {
    Ref<ITreeCell> oldCell = current >= 0 && current < rowCount ? get_Cell() : nullptr;
    Ref<ITreeCell> newCell = CellOfRow(rowIndex, cellIndex);
    if (!DoCellChanging(oldCell, newCell)) return;
    if (Editor_) {
      EndOpenEditor();
      Focus();
    }
    if (oldCell) EndEdit();
    if (rowIndex < get_TopRow()) {
      set_TopRow(rowIndex);
    } else if (!InternalState_.Contains(TreeState_DataChanged)) {
      // The row becomes the last fully visible one.
      const int32_t fitting = RowsFittingUp(rowIndex);
      if (rowIndex - fitting >= get_TopRow()) set_TopRow(rowIndex - fitting + 1);
    }
    View_->set_Current(rowIndex);
    Kept_ = Kept::CurrentRow;
    Column_ = cellIndex;
    RefreshControl(TreeStates{TreeState_Refresh});
    if (!InternalState_.Contains(TreeState_DataChanged)) DoCellChanged(oldCell, get_Cell());
  } else if (cellIndex != Column_) {
    Ref<ITreeCell> oldCell = get_Cell();
    if (!DoCellChanging(oldCell, CellOfRow(rowIndex, cellIndex))) return;
    Column_ = cellIndex;
    RefreshControl(TreeStates{TreeState_Refresh});
    DoCellChanged(oldCell, get_Cell());
  }
  ScrollColumnIntoView();
}

void TTreeControl::ScrollColumnIntoView() {
  if (!Layout_) return;
  const int32_t frozen = Layout_->get_FrozenColumns();
  if (Column_ < frozen) return;
  const int32_t position = Layout_->ColumnToFlatIndex(Column_);
  if (position < 0) {
    set_FirstColumn(Layout_->get_FirstColumn() + position);
    return;
  }
  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  if (position >= flat->Count()) return;
  Ref<ITreeLayoutColumn> column = flat->get_Item_layoutColumn(position);
  int32_t over = column->get_Left() + column->get_Width() - get_ContentBounds().Width();
  if (position > frozen && over > 0) {
    int32_t count = 0;
    for (int32_t p = frozen; p < position && over > 0; ++p) {
      ++count;
      over -= flat->get_Item_layoutColumn(p)->get_Width();
    }
    set_FirstColumn(Layout_->get_FirstColumn() + count);
    return;
  }
  const int32_t scrolled = Layout_->get_FirstColumn() - frozen;
  const int32_t current = get_Current();
  if (scrolled <= 0 || current < 0) return;
  Ref<ITreeCell> cell = FindCellAtColumn(View_->get_Row(current)->get_Cells(), Column_);
  if (!cell || cell->get_Index() >= Column_) return;
  Ref<IStyle> style = cell->get_Style();
  const int32_t span = style ? std::max(style->get_ColSpan(), 1) : 1;
  set_FirstColumn(Layout_->get_FirstColumn() - (span + cell->get_Index() - Column_ + scrolled));
}

bool TTreeControl::IsCellSelectable(int32_t rowIndex, int32_t cellIndex) {
  if (!View_ || rowIndex < 0 || rowIndex >= View_->Count()) return false;
  Ref<ITreeCell> cell = CellOfRow(rowIndex, cellIndex);
  return cell && cell->get_Column()->get_Selectable();
}

int32_t TTreeControl::StepRow(int32_t row, int32_t rowDirection, int32_t columnDirection) {
  const int32_t direction = rowDirection != 0 ? rowDirection : columnDirection;
  if (direction == 0) return -1;
  row += direction;
  return row >= View_->Count() ? -1 : row;
}

bool TTreeControl::FindSelectableCell(int32_t& rowIndex, int32_t& cellIndex) {
  const int32_t rowCount = View_ ? View_->Count() : 0;
  const int32_t columnCount = Layout_ ? Layout_->get_Columns()->Count() : 0;
  if (rowIndex < 0 || rowCount == 0) return false;
  if (rowIndex >= rowCount) rowIndex = rowCount - 1;
  const int32_t rowDirection = Sign(rowIndex - get_Current());
  int32_t columnDirection = Sign(cellIndex - Column_);
  if (columnDirection == 0) {
    // A vertical move goes back to the remembered column.
    if (rowDirection != 0)
      cellIndex = ActiveColumn_;
    else
      columnDirection = 1;
  }
  Ref<ITreeCell> cell = CellOfRow(rowIndex, cellIndex);
  for (;;) {
    if (cell && cell->get_Column()->get_Selectable()) {
      if (columnDirection != 0) ActiveColumn_ = cellIndex;
      return true;
    }
    bool stepRow = false;
    if (columnDirection < 0) {
      if (--cellIndex < 0) {
        stepRow = true;
        cellIndex = columnCount - 1;
      }
    } else if (columnDirection > 0) {
      if (++cellIndex >= columnCount) {
        stepRow = true;
        cellIndex = 0;
      }
    } else if (rowDirection == 0 || cell) {
      stepRow = true;
    } else {
      // Inside a span: the cell that starts it.
      Ref<ITreeCell> start = cellIndex >= 0 && cellIndex < columnCount
                                 ? FindCellAtOrBefore(View_->get_Row(rowIndex)->get_Cells(), cellIndex)
                                 : nullptr;
      if (start && start->get_Column()->get_Selectable()) {
        cellIndex = start->get_Index();
        cell = start;
        continue;
      }
      stepRow = true;
    }
    if (stepRow) {
      rowIndex = StepRow(rowIndex, rowDirection, columnDirection);
      if (rowIndex < 0) return false;
    }
    cell = CellOfRow(rowIndex, cellIndex);
  }
}

// Rows that fit ------------------------------------------------------------------------------

int32_t TTreeControl::RowsFittingDown(int32_t row) {
  int32_t available = get_ContentBounds().Height() - (HeaderRows_ ? HeaderRows_->get_Height() : 0);
  const int32_t rowCount = View_ ? View_->Count() : 0;
  int32_t count = 0;
  for (int32_t r = std::max(row, 0); available > 0 && r < rowCount; ++r) {
    const int32_t height = RowWithCells(r)->get_Height();
    if (available < height) break;
    available -= height;
    ++count;
  }
  return std::max(count, 1);
}

// Without rows (row -1) nothing fits, and the answer is the least one.
int32_t TTreeControl::RowsFittingUp(int32_t row) {
  int32_t available = get_ContentBounds().Height() - (HeaderRows_ ? HeaderRows_->get_Height() : 0);
  int32_t count = 0;
  for (int32_t r = View_ ? std::min(row, View_->Count() - 1) : -1; available > 0 && r >= 0; --r) {
    const int32_t height = RowWithCells(r)->get_Height();
    if (available < height) break;
    available -= height;
    ++count;
  }
  return std::max(count, 1);
}

void TTreeControl::ScrollCurrentIntoView() {
  const int32_t current = get_Current();
  if (current < 0) return;
  const int32_t fitting = RowsFittingUp(current);
  if (current - fitting >= get_TopRow()) set_TopRow(current - fitting + 1);
}

bool TTreeControl::KeepInView() {
  if (Kept_ == Kept::Nothing || !View_ || InitializeDue()) return false;
  const int32_t top = get_TopRow();
  if (Kept_ == Kept::LastRow) {
    const int32_t count = View_->Count();
    if (count > 0) set_TopRow(count - RowsFittingUp(count - 1));
  } else if (get_Current() >= top) {
    ScrollCurrentIntoView();
  }
  return get_TopRow() != top;
}

// Hit testing --------------------------------------------------------------------------------

Ref<ITreeRow> TTreeControl::RowAtY(int32_t y) {
  if (InitializeDue()) Initialize();
  if (!View_ || View_->Count() == 0) return nullptr;
  int32_t first = 0;
  if (y >= 0) {
    first = std::max(get_TopRow(), 0);
    y += View_->get_Row(first)->get_Top() - get_ContentBounds().Y() - (HeaderRows_ ? HeaderRows_->get_Height() : 0);
  }
  const int32_t rowCount = View_->Count();
  for (int32_t r = first; r < rowCount; ++r) {
    Ref<ITreeRow> row = RowWithCells(r);
    if (y < row->get_Top() + row->get_Height()) return row;
  }
  return nullptr;
}

int32_t TTreeControl::ColumnAtX(int32_t x) {
  if (!Layout_) return -1;
  Ref<ITreeLayoutColumnList> flat = Layout_->get_FlatColumns();
  for (int32_t p = 0; p < flat->Count(); ++p) {
    Ref<ITreeLayoutColumn> column = flat->get_Item_layoutColumn(p);
    if (x < column->get_Left() + column->get_Width()) return Layout_->FlatToColumnIndex(p);
  }
  return -1;
}

Ref<ITreeCell> TTreeControl::CellAtX(const Ref<ITreeRow>& row, int32_t x) {
  const int32_t column = ColumnAtX(x);
  if (!row || column == -1) return nullptr;
  return FindCellAtColumn(row->get_Cells(), column);
}

// Scroll bars --------------------------------------------------------------------------------

void TTreeControl::UpdateVerticalScrollBar() {
  if (!View_ || !IsHandleCreated() || !TScrollBarOptions::NamesVertical(get_Scrollbars()->get_Visible())) return;
  const int32_t rowCount = View_->Count();
  SetRowScrollInfo(rowCount, rowCount > 0 ? RowsFittingDown(get_TopRow()) : 0, get_TopRow());
}

int32_t TTreeControl::ColumnsFittingAtTheEnd() {
  Ref<ITreeLayoutColumnList> columns = Layout_->get_Columns();
  const int32_t frozen = Layout_->get_FrozenColumns();
  int32_t room = get_ContentBounds().Width() - Layout_->FixedWidth();
  int32_t fitting = 0;
  for (int32_t i = columns->Count() - 1; i >= frozen; --i) {
    room -= columns->get_Item_layoutColumn(i)->get_Width();
    if (room < 0) break;
    ++fitting;
  }
  return std::max(fitting, 1);
}

void TTreeControl::UpdateHorizontalScrollBar() {
  if (!Layout_ || !IsHandleCreated() || !TScrollBarOptions::NamesHorizontal(get_Scrollbars()->get_Visible())) return;
  const int32_t frozen = Layout_->get_FrozenColumns();
  const int32_t scrollable = Layout_->get_Columns()->Count() - frozen;
  const int32_t fitting = scrollable > 0 ? ColumnsFittingAtTheEnd() : 0;
  SCROLLINFO info;
  if (fitting < scrollable) {
    info.nMin = 0;
    info.nMax = scrollable - 1;
    info.nPage = static_cast<uint32_t>(fitting);
    info.nPos = std::max(Layout_->get_FirstColumn() - frozen, 0);
  } else {
    info.nMin = 1;
    info.nMax = 1;
    info.nPage = 1;
    info.nPos = 0;
    // Every column fits now (the grid grew): none may stay scrolled out without a bar to
    // bring it back.
    if (Layout_->get_FirstColumn() != frozen) set_FirstColumn(frozen);
  }
  info.fMask = SIF_ALL;
  if (TScrollBarOptions::NamesHorizontal(get_Scrollbars()->get_AlwaysVisible())) info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(SB_HORZ, info, true);
}

bool TTreeControl::ScrollToTopRow() {
  // Only a picture of the current rows, without an editor over them, can be moved.
  if (!InternalState_.IsEmpty() || !View_ || !Layout_ || Editor_ || ShownTopRow_ < 0) return false;
  const CRectangle content = get_ContentBounds();
  if (content != get_ClientRectangle()) return false;
  const int32_t top = get_TopRow();
  const int32_t count = View_->Count();
  // The current row that a scroll pulled into view: only its old and new rows change.
  if (top == ShownTopRow_ && get_Current() != ShownCurrent_ && ShownCurrent_ >= 0)
    return RepaintCurrentRows(content);
  if (top == ShownTopRow_ || top < 0 || top >= count || ShownTopRow_ >= count) return false;
  const int32_t shownTop = ShownTopRow_;
  const int32_t shownTopY = View_->get_Row(shownTop)->get_Top();
  // Rows coming into view above get their cells now: a height that changes moves the rows
  // below, and then the picture cannot be moved. What the cells report meanwhile is not a
  // scroll of its own.
  ShownTopRow_ = top;
  // A jump further than the window is high paints the window whole: the rows it passes over
  // need no cells.
  const int32_t header = HeaderRows_ ? HeaderRows_->get_Height() : 0;
  int32_t passed = 0;
  for (int32_t i = top; i < shownTop; ++i)
    if ((passed += RowWithCells(i)->get_Height()) >= content.Height() - header) return false;
  if (!InternalState_.IsEmpty() || View_->get_Row(shownTop)->get_Top() != shownTopY) return false;
  const int32_t topY = View_->get_Row(top)->get_Top();
  const int32_t dy = shownTopY - topY;
  if (std::abs(dy) >= content.Height() - header) return false;
  // So do the rows coming into view below. A column that these rows (or any made since the
  // picture was painted) widened moves the columns right of it in every row: then the picture
  // cannot be moved either.
  RowsFittingDown(top);
  if (!InternalState_.IsEmpty() || ColumnsWidth() != ShownColumnsWidth_) return false;
  ScrollClientArea(0, dy, CRectangle());
  // The header rows stay; rows that came into view at the top lie below them.
  InvalidateScrolled(CRectangle(content.X(), content.Y(), content.Width(), header + std::max(dy, 0)));
  // Where borders collapse, the top row's cells draw their top borders themselves and the rows
  // below leave them to the cells above: such rows from the new top row down to the old one
  // are painted again.
  const Ref<IStyle> style = get_Style();
  if (style && style->get_Border()->get_Collapse() == BorderCollapse_Collapse) {
    const int32_t lowest = std::max(top, shownTop);
    bool topBorders = false;
    for (int32_t i = top; i <= lowest && !topBorders; ++i) {
      Ref<ITreeCellList> cells = RowWithCells(i)->get_Cells();
      for (int32_t c = 0; c < cells->Count() && !topBorders; ++c) {
        if (cells->get_Item(c).IsNull()) continue;
        const Ref<IStyle> cellStyle = cells->get_Item_cell(c)->get_Style();
        topBorders = cellStyle && cellStyle->get_Border()->get_Top()->Showing();
      }
    }
    if (topBorders) {
      const Ref<ITreeRow> last = View_->get_Row(lowest);
      InvalidateScrolled(CRectangle(content.X(), content.Y() + header, content.Width(),
                                    std::min(last->get_Top() + last->get_Height() - topY, content.Height() - header)));
    }
  }
  UpdateVerticalScrollBar();
  return true;
}

bool TTreeControl::RepaintCurrentRows(const CRectangle& content) {
  const int32_t current = get_Current();
  const int32_t count = View_->Count();
  if (current < 0 || current >= count || ShownCurrent_ >= count) return false;
  const int32_t header = HeaderRows_ ? HeaderRows_->get_Height() : 0;
  const int32_t shift = content.Y() + header - View_->get_Row(ShownTopRow_)->get_Top();
  const int32_t shownCurrent = ShownCurrent_;
  ShownCurrent_ = current;
  for (int32_t index : {shownCurrent, current}) {
    if (index < ShownTopRow_) continue;
    const Ref<ITreeRow> row = RowWithCells(index);
    const int32_t y = row->get_Top() + shift;
    if (y >= content.Bottom()) continue;
    // The rows below it that paint their scrolled-out parents over it are painted with it.
    int32_t last = index;
    while (last + 1 < count && last + 1 - View_->get_Row(last + 1)->Level() < ShownTopRow_) ++last;
    const Ref<ITreeRow> lastRow = RowWithCells(last);
    // Below the header: a row reaching up into it is cut there.
    const int32_t from = std::max(y, content.Y() + header);
    InvalidateScrolled(
        CRectangle(content.X(), from, content.Width(), std::min(lastRow->get_Top() + lastRow->get_Height() + shift, content.Bottom()) - from));
  }
  // A row whose cells were made only now (the old current row, scrolled away) may have widened
  // a column: then every row is painted again.
  return InternalState_.IsEmpty() && ColumnsWidth() == ShownColumnsWidth_;
}

int32_t TTreeControl::ColumnsWidth() const {
  if (!Layout_) return 0;
  Ref<ITreeLayoutColumnList> columns = Layout_->get_Columns();
  int32_t width = 0;
  for (int32_t i = 0; i < columns->Count(); ++i) width += columns->get_Item_layoutColumn(i)->get_Width();
  return width;
}

void TTreeControl::OnVScroll(ScrollEventArgs* e) {
  if (!View_) return;
  // The user looks elsewhere: the current row may leave the view.
  if (e->ScrollType != ScrollEventType::EndScroll) Kept_ = Kept::Nothing;
  const int32_t top = get_TopRow();
  const int32_t rowCount = View_->Count();
  switch (e->ScrollType) {
    case ScrollEventType::SmallDecrement:
      if (top > 0) set_TopRow(top - 1);
      break;
    case ScrollEventType::SmallIncrement:
      if (top < rowCount - 1) set_TopRow(top + 1);
      break;
    case ScrollEventType::LargeDecrement:
      set_TopRow(top - RowsFittingUp(top));
      break;
    case ScrollEventType::LargeIncrement:
      set_TopRow(top + RowsFittingDown(top));
      break;
    case ScrollEventType::ThumbPosition:
    case ScrollEventType::ThumbTrack: {
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS | SIF_RANGE | SIF_PAGE;
      GetScrollInfo(SB_VERT, info);
      // The thumb at the bar's end shows the last full page: the page the bar was given
      // counts the rows at the top, and taller rows at the end would stay out of reach.
      const int32_t end = info.nMax - static_cast<int32_t>(info.nPage) + 1;
      if (info.nPage > 0 && info.nTrackPos >= end) {
        set_TopRow(rowCount - RowsFittingUp(rowCount - 1));
        Kept_ = Kept::LastRow;
      } else {
        set_TopRow(info.nTrackPos);
      }
      break;
    }
    case ScrollEventType::First:
      set_TopRow(0);
      break;
    case ScrollEventType::Last:
      // The last full page, counted up from the last row, wherever the view was.
      set_TopRow(rowCount - RowsFittingUp(rowCount - 1));
      Kept_ = Kept::LastRow;
      break;
    case ScrollEventType::EndScroll:
      break;
  }
  // The bar shows the new top row at once: left at its old value until the next paint, it
  // pulled a dragged thumb back, and a quick drag to the end stopped part of the way.
  if (e->ScrollType != ScrollEventType::EndScroll) UpdateVerticalScrollBar();
}

// The bar's arrows, pages and ends move the current cell, which scrolls the columns; its thumb
// scrolls them to where it is dragged, the current cell staying. The bar then shows where they
// stand.
void TTreeControl::OnHScroll(ScrollEventArgs* e) {
  if (!Layout_) return;
  if (e->ScrollType == ScrollEventType::ThumbTrack || e->ScrollType == ScrollEventType::ThumbPosition) {
    SCROLLINFO info;
    info.fMask = SIF_TRACKPOS | SIF_RANGE | SIF_PAGE;
    GetScrollInfo(SB_HORZ, info);
    const int32_t largest = std::max(info.nMax - std::max(static_cast<int32_t>(info.nPage), 1) + 1, 0);
    set_FirstColumn(Layout_->get_FrozenColumns() + std::clamp(info.nTrackPos, 0, largest));
    UpdateHorizontalScrollBar();
    return;
  }
  int32_t column;
  switch (e->ScrollType) {
    case ScrollEventType::SmallDecrement:
      column = Column_ - 1;
      break;
    case ScrollEventType::SmallIncrement:
      column = Column_ + 1;
      break;
    case ScrollEventType::LargeDecrement:
      column = Column_ - 2;
      break;
    case ScrollEventType::LargeIncrement:
      column = Column_ + 2;
      break;
    case ScrollEventType::First:
      column = 0;
      break;
    case ScrollEventType::Last:
      column = Layout_->get_Columns()->Count() - 1;
      break;
    default:
      UpdateHorizontalScrollBar();
      return;
  }
  SelectCell(get_Current(), column, true);
  UpdateHorizontalScrollBar();
}

}  // namespace zelqo
