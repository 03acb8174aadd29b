// The tree control's mouse: a press selects the cell under it (or opens the editor on the
// current cell of a focused grid), moves track the cell part under the mouse (hover), and the
// wheel scrolls the rows without moving the current cell.
#include <QFocusEvent>
#include <utility>

#include "grid/TTreeControl.h"

namespace zelqo {

void TTreeControl::focusInEvent(QFocusEvent* e) {
  FocusedByClick_ = e->reason() == Qt::MouseFocusReason;
  TCssControl::focusInEvent(e);
  // The current cell gets its focus frame.
  Invalidate();
}

void TTreeControl::OnMouseDown(MouseEventArgs* e) {
  EndOpenEditor();
  // Qt focuses a clicked control before the press arrives: a focus that came with this
  // press means the control was not focused.
  const bool wasFocused = hasFocus() && !std::exchange(FocusedByClick_, false);
  // A grid in a window that takes no focus (a drop-down's pick list) still takes clicks.
  if (!hasFocus()) Focus();
  Ref<ITreeRow> row = RowAtY(e->Y());
  const int32_t column = ColumnAtX(e->X());
  Ref<ITreeCell> cell = row && column != -1 ? FindCellAtColumn(row->get_Cells(), column) : nullptr;
  if (cell) {
    const CRectangle rectangle = GetCellRectangle(cell);
    if (MouseTrackContentItem_ && MouseTrackRect_.Contains(e->X(), e->Y())) {
      Ref<ICellContent> item = MouseTrackContentItem_;
      CellMouseEventArgs args(e->Button(), e->Clicks(), e->X() - rectangle.X(), e->Y() - rectangle.Y());
      item->OnMouseDown(&args);
      if (args.get_InvalidateCell()) Invalidate(rectangle);
      if (args.get_Handled()) return;
    } else if (wasFocused && row->get_Index() == get_Current() && cell->get_Index() == Column_) {
      EditActiveCell();
      if (Editor_) return;
    }
    SelectCell(row->get_Index(), cell->get_Index(), false);
  }
  TCssControl::OnMouseDown(e);
}

void TTreeControl::OnMouseMove(MouseEventArgs* e) {
  if (MouseTrackContentItem_) {
    if (MouseTrackRect_.Contains(e->X(), e->Y())) {
      TCssControl::OnMouseMove(e);
      return;
    }
    Ref<ICellContent> item = std::exchange(MouseTrackContentItem_, nullptr);
    MouseTrackRect_ = CRectangle();
    CellMouseEventArgs args(e->Button(), e->Clicks(), -1, -1);
    item->OnMouseLeave(&args);
    if (args.get_InvalidateCell())
      if (Ref<ITreeCell> cell = item->get_Cell()) Invalidate(GetCellRectangle(cell));
    if (args.get_Handled()) return;
  }
  // Rows and columns are being rebuilt: nothing under the mouse is known yet.
  if (!InternalState_.IsEmpty()) return;
  Ref<ITreeCell> cell = CellAtX(RowAtY(e->Y()), e->X());
  if (!cell) {
    TCssControl::OnMouseMove(e);
    return;
  }
  const CRectangle rectangle = GetCellRectangle(cell);
  CellMouseEventArgs args(e->Button(), e->Clicks(), e->X() - rectangle.X(), e->Y() - rectangle.Y());
  cell->OnMouseMove(&args);
  if (args.get_ActiveContent()) {
    MouseTrackContentItem_ = args.get_ActiveContent();
    // The parts are laid out inside the cell's padding and borders.
    Ref<IStyle> style = cell->get_Style();
    const CRectangle inner = style ? style->AdjustRectangle(rectangle, false) : rectangle;
    MouseTrackRect_ = args.get_ActiveRectangle();
    MouseTrackRect_.Offset(inner.X(), inner.Y());
    if (args.get_InvalidateCell()) Invalidate(rectangle);
  }
  if (!args.get_Handled()) TCssControl::OnMouseMove(e);
}

void TTreeControl::OnMouseUp(MouseEventArgs* e) {
  Ref<ITreeRow> row = RowAtY(e->Y());
  const int32_t column = ColumnAtX(e->X());
  Ref<ITreeCell> cell = row && column != -1 ? FindCellAtColumn(row->get_Cells(), column) : nullptr;
  if (!cell || !MouseTrackContentItem_ || !MouseTrackRect_.Contains(e->X(), e->Y())) {
    TCssControl::OnMouseUp(e);
    return;
  }
  const CRectangle rectangle = GetCellRectangle(cell);
  Ref<ICellContent> item = MouseTrackContentItem_;
  CellMouseEventArgs args(e->Button(), e->Clicks(), e->X() - rectangle.X(), e->Y() - rectangle.Y());
  item->OnMouseUp(&args);
  if (args.get_InvalidateCell()) Invalidate(rectangle);
  if (!args.get_Handled()) TCssControl::OnMouseUp(e);
}

void TTreeControl::OnMouseLeave(EventArgs*) {}

void TTreeControl::OnMouseWheel(HandledMouseEventArgs* e) {
  if (Editor_ || !View_) return;
  // The user looks elsewhere: the current row may leave the view.
  Kept_ = Kept::Nothing;
  // One notch is 120; less moves nothing.
  int32_t top = get_TopRow() - e->Delta() / 120;
  const int32_t rowCount = View_->Count();
  if (top <= 0)
    top = 0;
  else if (top >= rowCount)
    top = rowCount - 1;
  set_TopRow(top);
  e->SetHandled(true);
}

}  // namespace zelqo
