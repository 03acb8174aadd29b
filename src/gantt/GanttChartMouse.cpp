// The chart and the mouse: the hit test, hover feedback and cursors, selection by click and
// by rubber band, resizing a bar at either end with the 50 ms edge scroll, wheel zoom and
// tool tips.
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

#include "drawing/SystemColors.h"
#include "forms/UnhandledException.h"
#include "forms/services/ControlPaint.h"
#include "forms/services/CursorPosition.h"
#include "framework/system/Exception.h"
#include "gantt/TCustomGanttChart.h"
#include "gantt/TGanttDragInfo.h"
#include "gantt/TGanttHitInfo.h"

namespace zelqo {

namespace {

// Bars whose click area is wider than this have resize zones at both ends.
constexpr int32_t ResizableWidth = 6;
// The width of a resize zone inside the drawn bar, and of a row's border zones.
constexpr int32_t EdgeZone = 4;
// The mouse must move this far from the press before a bar is dragged.
constexpr int32_t DragThreshold = 2;
// Near a side edge by less than this, a resize scrolls the time scale.
constexpr int32_t AutoScrollZone = 10;
constexpr int32_t AutoScrollInterval = 50;
// OnMouseWheel divides the wheel delta by this as integers: -119 gives 0 and leaves the scale
// alone, -240 gives -2.
constexpr int32_t WheelNotch = 120;
constexpr int ToolTipTime = 10000;

bool Has(const Ref<IGanttBar>& bar, GanttbarOptionFlag option) { return bar->get_Options().Contains(option); }

// Where on a bar the content x lies. A resize zone reaches EdgeZone pixels into the drawn
// body from its end, and over the click area's margin beyond it: measured on the click area,
// which is the body widened by 2 pixels, a zone held a pixel or two of what the planner sees,
// and a press on the drawn end moved the bar instead. Each zone takes at most a third of the
// body, so that the middle still moves the bar; a milestone, which has no body, is measured
// on its click area.
HitPositionFlag ZoneOf(const Ref<IGanttBar>& bar, const CRectangle& click, int32_t x) {
  // A click area of 6 pixels or less is all middle, so such a narrow bar can be moved but offers
  // no end to resize.
  if (click.Width() <= ResizableWidth) return HitPosition_OverBar;
  const CRectangle drawn = bar->get_BarRectangle();
  const CRectangle body = drawn.Width() > 0 ? drawn : click;
  // For a body of 36 pixels this is min(4, 12) = 4, for one of 8 pixels min(4, 2) = 2. The third
  // keeps the two zones from meeting, so the order of the tests below does not matter.
  const int32_t zone = std::min(EdgeZone, body.Width() / 3);
  if (x >= body.Right() - zone) return HitPosition_BarStop;
  if (x < body.X() + zone) return HitPosition_BarStart;
  return HitPosition_OverBar;
}

// The rectangle between two points, with non-negative sides.
CRectangle Between(const CPoint& a, const CPoint& b) {
  return CRectangle::FromLTRB(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

// Whether the segment's box (from its smaller to its larger coordinates, both ends in) holds p.
bool SegmentHolds(const CPoint& a, const CPoint& b, const CPoint& p) {
  // A horizontal or vertical segment has a box one pixel thick, so only the line itself is hit; a
  // slanting segment would be hit anywhere in its box. The min and max make the direction
  // irrelevant: (60,15) to (10,15) holds (30,15).
  return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
         p.Y <= std::max(a.Y, b.Y);
}

}  // namespace

// --- hit test ---

Ref<IGanttHitInfo> TCustomGanttChart::GetHitInfo(int32_t x, int32_t y) {
  // The stored location is a mix: X has the scroll offset added, Y is the plain client coordinate.
  // Code that compares a press with a later mouse position must add XOffset_ to the new X, or take
  // it off the stored one.
  Ref<TGanttHitInfo> hit = MakeRef<TGanttHitInfo>(CPoint{x + XOffset_, y});
  hit->set_Row(RowIndexFromY(y));
  // Outside the rows the result has no bar, no line and no position flags, as the flags are set
  // only at the end. Predecessor lines are therefore found only where there is a row.
  if (hit->get_Row() == -1) return hit;
  HitPositionFlags position{HitPosition_Row};
  Ref<IGanttRow> row = View_->GetRow(hit->get_Row());
  const CPoint content = ClientToContent(CPoint{x, y});
  const int32_t top = row->get_Top();
  const int32_t height = row->get_Height();
  // Both ends count here, so the top zone is 5 pixels high and the bottom zone 4: in a row of 20
  // pixels they are 0 to 4 and 16 to 19.
  if (top <= content.Y && content.Y <= top + EdgeZone) position.Include(HitPosition_RowTopBorder);
  if (top + height - EdgeZone <= content.Y && content.Y < top + height) position.Include(HitPosition_RowBottomBorder);
  // Click areas are measured from the top of their row, so the row's top is taken off Y. The
  // predecessor lines below are in content coordinates and are tested with the unchanged point.
  const CPoint p{content.X, content.Y - top};
  Ref<IGanttbarList> bars = row->get_Bars();
  for (int32_t i = 0; i < bars->Count(); ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    const CRectangle click = bar->get_ClickRect();
    if (!click.Contains(p)) continue;
    // The loop goes on after a hit: where bars overlap, the last one in the list is reported,
    // while the position gathers the zones of them all. A position can thus hold OverBar from one
    // bar and BarStart from another.
    hit->set_Bar(bar);
    position.Include(ZoneOf(bar, click, p.X));
  }
  for (int32_t i = 0; i < PredecessorLines_->Count(); ++i) {
    Ref<IPredecessorLineInfo> line = PredecessorLines_->get_Item_line(i);
    const PointArray& points = line->get_Points();
    // Writing the test as s + 1 < size keeps a line without points out of the loop; size - 1 would
    // wrap around, the size being unsigned.
    for (size_t s = 0; s + 1 < points.size(); ++s) {
      if (!SegmentHolds(points[s], points[s + 1], content)) continue;
      position.Include(HitPosition_PredecessorLine);
      hit->set_PredecessorLine(line);
      // One hit segment is enough for this line. The outer loop still goes on, so among crossing
      // lines the last in the list is kept.
      break;
    }
  }
  hit->set_Position(position);
  return hit;
}

// --- hover ---

void TCustomGanttChart::UpdateHover(const Ref<IGanttHitInfo>& hit) {
  bool wanted = false;
  Ref<Cursor> cursor = Cursors::Default();
  if (Ref<IGanttBar> bar = hit->get_Bar()) {
    const HitPositionFlags position = hit->get_Position();
    const bool over = position.Contains(HitPosition_OverBar);
    // A bar that can only be selected is marked on hover too, but keeps the default cursor. The
    // branches below also turn the hover on for bars that can be dragged, moved or resized at the
    // end under the mouse.
    wanted = over && (Has(bar, GanttbarOption_Selectable) || Has(bar, GanttbarOption_GroupSelectable));
    if (over && (Has(bar, GanttbarOption_CanDrag) || Has(bar, GanttbarOption_CanMove))) {
      cursor = CursorMoveGanttbar_;
      wanted = true;
    } else if (position.Contains(HitPosition_BarStart) && Has(bar, GanttbarOption_CanResizeFront)) {
      cursor = CursorMoveStartDate_;
      wanted = true;
    } else if (position.Contains(HitPosition_BarStop) && Has(bar, GanttbarOption_CanResizeBack)) {
      cursor = CursorMoveStopDate_;
      wanted = true;
    }
  }
  set_Cursor(cursor);
  if (!wanted) {
    ClearHover();
  } else if (MouseHoverInfo_) {
    // While the mouse stays on an equal hit, nothing is cleared or set, which spares the bar a
    // repaint on each move. For a different hit the old bar must lose its mark first, because
    // SetHover overwrites the only reference to it.
    if (!MouseHoverInfo_->Equals(CObject::FromInterface(hit))) {
      ClearHover();
      SetHover(hit);
    }
  } else {
    SetHover(hit);
  }
}

void TCustomGanttChart::SetHover(const Ref<IGanttHitInfo>& hit) {
  Ref<IGanttBar> bar = hit->get_Bar();
  ZELQO_ASSERT(bar);
  Ref<IStyle> style = bar->get_Style();
  // Without a hover style nothing is remembered either, so MouseHoverInfo_ is set only while a bar
  // carries the hover state, and the caller's cursor is the whole feedback.
  if (!style || !style->get_Hover()) return;
  MouseHoverInfo_ = hit;
  GanttbarStateFlags state = bar->get_State();
  state.Include(GanttbarState_Hover);
  bar->set_State(state);
  InvalidateBar(bar);
}

// Takes the mark off the bar kept by SetHover, not off the one now under the mouse. Calling it
// with no hover does nothing, so callers need not ask first.
void TCustomGanttChart::ClearHover() {
  if (!MouseHoverInfo_) return;
  Ref<IGanttBar> bar = MouseHoverInfo_->get_Bar();
  GanttbarStateFlags state = bar->get_State();
  state.Exclude(GanttbarState_Hover);
  bar->set_State(state);
  InvalidateBar(bar);
  MouseHoverInfo_ = nullptr;
}

// --- selection ---

void TCustomGanttChart::SelectBar(const Ref<IGanttBar>& bar) {
  // A bar that lacks the Selectable option is passed over silently, even if it is GroupSelectable;
  // EndRubberBand adds those to the list itself.
  if (!Has(bar, GanttbarOption_Selectable)) return;
  SelectedBars_->Add(CObject::FromInterface(bar));
  InvalidateBar(bar);
}

void TCustomGanttChart::DeselectBar(const Ref<IGanttBar>& bar) {
  SelectedBars_->Remove(CObject::FromInterface(bar));
  InvalidateBar(bar);
}

void TCustomGanttChart::ClearSelection() {
  const int32_t count = SelectedBars_->Count();
  // A single bar is repainted alone; with several, one repaint of the whole chart replaces a
  // repaint for each. An empty selection causes no painting.
  if (count == 1) {
    DeselectBar(SelectedBars_->get_Item_bar(0));
  } else if (count > 1) {
    SelectedBars_->Clear();
    Invalidate();
  }
}

// Runs on the release but judges the place of the press, which OnMouseUp must still hold. It
// clears raiseMouseUp when the click lands on a bar whose selection it leaves as it is.
void TCustomGanttChart::ClickSelect(MouseEventArgs*, bool& raiseMouseUp) {
  Ref<IGanttBar> bar = MouseDownHitInfo_->get_Bar();
  // A press in a resize zone that was never moved counts as a click beside the bars and empties
  // the selection.
  if (!bar || !MouseDownHitInfo_->get_Position().Contains(HitPosition_OverBar)) {
    ClearSelection();
    return;
  }
  const int32_t keys = ModifierKeys();
  const bool shift = (keys & Keys_Shift) != 0;
  const bool active = bar->get_State().Contains(GanttbarState_Active);
  // This case comes before the one for Control, so a click on the only selected bar leaves it
  // selected whichever key is held. With Shift, a bar within a larger selection is kept as well.
  if (active && (SelectedBars_->Count() == 1 || shift)) {
    raiseMouseUp = false;
  } else if ((keys & Keys_Control) != 0) {
    if (active) DeselectBar(bar);
    else SelectBar(bar);
  } else if (shift) {
    if (!active) SelectBar(bar);
  } else {
    // A plain click replaces the selection. If the bar is not Selectable, the selection ends up
    // empty.
    ClearSelection();
    SelectBar(bar);
  }
}

void TCustomGanttChart::DrawRubberBand() {
  // A reversible frame inverts the screen, so drawing the same rectangle a second time removes it.
  // Each drawn band must be drawn once more, unchanged, before SelectionRectangle_ takes a new
  // value.
  ControlPaint::DrawReversibleFrame(RectangleToScreen(SelectionRectangle_), SystemColors::HotTrack(),
                                    FrameStyle::Dashed);
}

void TCustomGanttChart::EndRubberBand() {
  IsDraggingSelection_ = false;
  const CRectangle band = std::exchange(SelectionRectangle_, CRectangle());
  // With no band on the screen there is nothing to erase, and the selection stays as it was.
  if (band.IsEmpty()) return;
  ControlPaint::DrawReversibleFrame(RectangleToScreen(band), SystemColors::HotTrack(), FrameStyle::Dashed);
  bool changed = false;
  // Shift drops the old selection before the touched bars are added; without it the band adds to
  // what is selected.
  if ((ModifierKeys() & Keys_Shift) != 0 && SelectedBars_->Count() > 0) {
    SelectedBars_->Clear();
    changed = true;
  }
  const int32_t first = RowIndexFromY(band.Y());
  if (first >= 0) {
    int32_t last = RowIndexFromY(band.Bottom());
    // A band that ends below the last row finds no row there, so it is taken to reach the last
    // one. A band whose top lies on no row selects nothing.
    if (last == -1) last = View_->Count() - 1;
    for (int32_t r = first; r <= last; ++r) {
      Ref<IGanttRow> row = View_->GetRow(r);
      Ref<IGanttbarList> bars = row->get_Bars();
      for (int32_t i = 0; i < bars->Count(); ++i) {
        Ref<IGanttBar> bar = bars->get_Item_bar(i);
        if (!Has(bar, GanttbarOption_GroupSelectable)) continue;
        CRectangle click = bar->get_ClickRect();
        click.Offset(0, row->get_Top());
        // The click area was moved from its row to the content above and is now brought to client
        // coordinates, where the band was drawn. Touching is enough; the band need not enclose the
        // bar.
        if (!ContentToClient(click).IntersectsWith(band)) continue;
        // The check keeps a bar that was selected before from entering the list twice.
        if (!SelectedBars_->Contains(CObject::FromInterface(bar))) SelectedBars_->Add(CObject::FromInterface(bar));
        changed = true;
      }
    }
  }
  if (changed) Invalidate();
}

// --- the mouse's state machine ---

void TCustomGanttChart::OnMouseDown(MouseEventArgs* e) {
  if (!ContainsFocus()) Focus();
  // The press is recorded only once the chart has the focus. This hit decides later whether a move
  // resizes, drags or opens a rubber band, and what a click selects.
  if (ContainsFocus()) MouseDownHitInfo_ = GetHitInfo(e->X(), e->Y());
  TCssControl::OnMouseDown(e);
}

void TCustomGanttChart::OnMouseMove(MouseEventArgs* e) {
  // The states are tried from the most to the least specific. MouseDownHitInfo_ stays set during a
  // resize, so BarSizingInfo_ must be asked before it, or each move would begin the resize anew.
  if (IsDraggingSelection_) {
    if (!SelectionRectangle_.IsEmpty()) DrawRubberBand();
    SelectionRectangle_ = Between(SelectionLocation_, e->Location());
    if (!SelectionRectangle_.IsEmpty()) DrawRubberBand();
  } else if (BarSizingInfo_) {
    SizeBar(e);
  } else if (MouseDownHitInfo_) {
    if (Ref<IGanttBar> bar = MouseDownHitInfo_->get_Bar()) {
      const HitPositionFlags position = MouseDownHitInfo_->get_Position();
      if (position.Contains(HitPosition_BarStart) && Has(bar, GanttbarOption_CanResizeFront)) {
        // There is no threshold for a resize: the first move begins it and changes no date, and
        // the following moves go to SizeBar.
        BeginSizing(MouseDownHitInfo_);
      } else if (position.Contains(HitPosition_BarStop) && Has(bar, GanttbarOption_CanResizeBack)) {
        BeginSizing(MouseDownHitInfo_);
      } else if (position.Contains(HitPosition_OverBar) &&
                 (Has(bar, GanttbarOption_CanMove) || Has(bar, GanttbarOption_CanDrag))) {
        const CPoint press = MouseDownHitInfo_->get_Location();
        // The press holds X with the scroll offset added, so the same is added to the mouse's X; Y
        // needs no shift. A move by (1,1) keeps the press, one by (2,0) starts the drag.
        if (std::abs(e->X() + XOffset_ - press.X) >= DragThreshold || std::abs(e->Y() - press.Y) >= DragThreshold)
          StartDrag(std::exchange(MouseDownHitInfo_, nullptr));
      }
    } else {
      const CPoint press = MouseDownHitInfo_->get_Location();
      IsDraggingSelection_ = true;
      // The anchor goes back to client coordinates, the ones the band is drawn in. The band starts
      // empty, so the next move does not try to erase a frame that was never drawn.
      SelectionLocation_ = CPoint{press.X - XOffset_, press.Y};
      SelectionRectangle_ = CRectangle();
      MouseDownHitInfo_ = nullptr;
    }
  } else {
    // Hover is updated only while no press is pending, so cursor and mark stay put during a resize
    // or a rubber band.
    UpdateHover(GetHitInfo(e->X(), e->Y()));
  }
  TCssControl::OnMouseMove(e);
}

void TCustomGanttChart::OnMouseUp(MouseEventArgs* e) {
  bool raiseMouseUp = true;
  if (BarSizingInfo_) {
    // The press is forgotten before EndSizing, which can throw; otherwise the next move would take
    // the old press up again.
    MouseDownHitInfo_ = nullptr;
    raiseMouseUp = false;
    EndSizing(e);
  } else if (IsDraggingSelection_) {
    MouseDownHitInfo_ = nullptr;
    EndRubberBand();
  } else if (MouseDownHitInfo_ && e->Button() == MouseButtons::Left) {
    // Only the left button selects, and the press is dropped after the call because ClickSelect
    // reads it.
    ClickSelect(e, raiseMouseUp);
    MouseDownHitInfo_ = nullptr;
  } else {
    MouseDownHitInfo_ = nullptr;
  }
  // The base class, and with it the MouseUp handlers, hears nothing of a release that ended a
  // resize or of a click that ClickSelect held back.
  if (raiseMouseUp) TCssControl::OnMouseUp(e);
}

void TCustomGanttChart::OnMouseLeave(EventArgs* e) {
  set_Cursor(Cursors::Default());
  ClearHover();
  TCssControl::OnMouseLeave(e);
}

void TCustomGanttChart::OnMouseWheel(HandledMouseEventArgs* e) {
  TCssControl::OnMouseWheel(e);
  // Without an active time bar the event is not marked as handled.
  if (!HasActiveTimebar()) return;
  // Whole notches, truncated toward zero.
  Timebar_->Zoom(e->Delta() / WheelNotch, e->X());
  e->SetHandled(true);
}

// --- resizing ---

void TCustomGanttChart::BeginSizing(const Ref<IGanttHitInfo>& pressHit) {
  MouseHoverInfo_ = nullptr;
  // The timer is made on the first resize and reused; EndSizing only stops it.
  if (!Timer_) {
    Timer_ = MakeRef<CTimer>();
    Timer_->set_Interval(AutoScrollInterval);
    Timer_->set_OnTimer(EventHandlerProc::Of<&TCustomGanttChart::AutoScrollTimerTick>(this));
  }
  // From here there are two bars: the drag info's own bar is a copy that takes the new dates, and
  // the bar of its hit information is the source, hidden until finish shows it again.
  BarSizingInfo_ = MakeRef<TGanttDragInfo>(static_cast<IGanttChart*>(this), pressHit, CPoint{0, 0});
  Ref<IGanttBar> source = pressHit->get_Bar();
  GanttbarStateFlags state = source->get_State();
  state.Include(GanttbarState_Hidden);
  source->set_State(state);
  InvalidateBar(source);
  Timer_->Start();
}

Ref<CBitmap> TCustomGanttChart::CreateCopyImage(const Ref<IGanttBar>& copy, CPoint& location, int32_t& y0) {
  y0 = copy->get_BarRectangle().Y();
  GanttbarStateFlags state = copy->get_State();
  // Without this flag the copy is measured again for its changed dates. Its row-relative top is
  // saved in y0 beforehand, since measuring may move it.
  state.Exclude(GanttbarState_MeasureComplete);
  copy->set_State(state);
  CRectangle clip = get_ClientRectangle();
  clip.Offset(XOffset_, 0);
  Ref<CBitmap> image = CreateBarImage(copy, clip, location, copy->get_GanttRow()->get_Height());
  // Measuring places the copy on its lane again; it keeps its height on the row.
  copy->Offset(0, y0 - copy->get_BarRectangle().Y());
  return image;
}

void TCustomGanttChart::SizeBar(MouseEventArgs* e) {
  Ref<IGanttBar> copy = BarSizingInfo_->get_Bar();
  const CDateTime date = SnapDate(Timebar_->X2DateTime(e->X()));
  const bool front = BarSizingInfo_->get_HitInformation()->get_Position().Contains(HitPosition_BarStart);
  // The date is set before the handler is asked, so that the handler sees the copy as it would
  // become. The old date is kept to undo the change, and a refusal leaves the previous picture
  // standing.
  const CDateTime old = front ? copy->get_Start() : copy->get_Stop();
  if (front) copy->set_Start(date);
  else copy->set_Stop(date);
  if (!DoBarSizing(BarSizingInfo_, e)) {
    if (front) copy->set_Start(old);
    else copy->set_Stop(old);
    return;
  }
  // The last picture goes before the new one is made, so that there is at most one; if no image
  // comes back, none is shown.
  EraseDragFeedback();
  CPoint location;
  int32_t y0 = 0;
  Ref<CBitmap> image = CreateCopyImage(copy, location, y0);
  if (!image) return;
  const int32_t rowTop = ContentToClient(CRectangle(0, copy->get_GanttRow()->get_Top(), 0, 0)).Y();
  // X comes in content coordinates and loses the scroll offset; Y is the bar's top within its row
  // plus the row's top on the client. With a row at 20 and a bar at 4 the picture starts at 24.
  DragImageRectangle_ = CRectangle(location.X - XOffset_, y0 + rowTop, image->Width(), image->Height());
  AddFeedback(image, DragImageRectangle_);
}

void TCustomGanttChart::EndSizing(MouseEventArgs* e) {
  if (Timer_) Timer_->Stop();
  // Held until the end: it keeps the source bar's row alive.
  const Ref<IGanttDragInfo> info = BarSizingInfo_;
  const Ref<IGanttBar> source = info->get_HitInformation()->get_Bar();
  // Both ways out, normal and by exception, go through this, so the source never stays hidden and
  // the resize never stays open.
  auto finish = [&] {
    GanttbarStateFlags state = source->get_State();
    state.Exclude(GanttbarState_Hidden);
    source->set_State(state);
    InvalidateBar(source);
    BarSizingInfo_ = nullptr;
    set_Cursor(Cursors::Default());
  };
  try {
    EraseDragFeedback();
    if (DoBarSized(info, e)) {
      Ref<IGanttBar> copy = info->get_Bar();
      const bool front = info->get_HitInformation()->get_Position().Contains(HitPosition_BarStart);
      const Ref<IGanttbarTemplate> barTemplate = source->get_Template();
      IDataModel* model = DataModelView_->get_DataModel();
      Ref<IDataRow> dataRow = Query<IDataRow>(Ref<IBaseInterface>::Retain(source->get_DataRow()));
      // Only the date at the dragged end is written, inside one edit of the data row. If the field
      // refuses it, the edit is cancelled and the exception goes on to the outer handler, which
      // ends the resize before passing it further.
      model->BeginEdit(dataRow.get());
      try {
        if (front) model->SetPropertyValue(barTemplate->get_StartField(), dataRow.get(), copy->get_Start().ToCObject());
        else model->SetPropertyValue(barTemplate->get_StopField(), dataRow.get(), copy->get_Stop().ToCObject());
      } catch (...) {
        model->CancelEdit(dataRow.get());
        throw;
      }
      model->EndEdit(dataRow.get());
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TCustomGanttChart::AutoScrollTimerTick(TObject*, EventArgs*) { AutoScrollTick(); }

void TCustomGanttChart::AutoScrollTick() {
  // The position is asked for anew on each tick, so the scale keeps scrolling while the mouse
  // rests near an edge and sends no moves.
  const CPoint p = PointToClient(CursorPosition());
  const CRectangle client = get_ClientRectangle();
  // Beyond the edges scrolling stops. With a client 400 pixels wide, x from 0 to 9 scrolls back
  // one unit and x from 391 to 399 forward one.
  if (!client.Contains(p)) return;
  if (p.X < AutoScrollZone) ScrollByUnits(-1);
  else if (p.X > client.Right() - AutoScrollZone) ScrollByUnits(1);
}

bool TCustomGanttChart::DoBarSizing(const Ref<IGanttDragInfo>& barInfo, MouseEventArgs* e) {
  // With no handler the resize is accepted; otherwise the handler's answer decides whether SizeBar
  // keeps the new date.
  if (!BarSizing_) return true;
  BarSizingEventArgs args(barInfo, e);
  BarSizing_(this, &args);
  return args.Accept();
}

bool TCustomGanttChart::DoBarSized(const Ref<IGanttDragInfo>& barInfo, MouseEventArgs* e) {
  // The same rule at the release, where a refusal means that EndSizing writes nothing to the data
  // row.
  if (!BarSized_) return true;
  BarSizingEventArgs args(barInfo, e);
  BarSized_(this, &args);
  return args.Accept();
}

// --- tool tips ---

CString TCustomGanttChart::DoToolTipNeeded(const Ref<IGanttHitInfo>& hit) {
  if (!ToolTipNeeded_) return CString(u"");
  ToolTipNeededEventArgs args(hit);
  ToolTipNeeded_(this, &args);
  return args.ToolTip();
}

bool TCustomGanttChart::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return TCssControl::viewportEvent(e);
  CString text;
  GuardQtEntry([&] {
    const CPoint p = PointToClient(CursorPosition());
    Ref<IGanttHitInfo> hit = GetHitInfo(p.X, p.Y);
    // Without ShowHint the handler is not called at all, and the empty text leads to the hiding
    // branch below.
    if (get_ShowHint()) text = DoToolTipNeeded(hit);
  });
  if (CString::IsNullOrEmpty(text)) {
    QToolTip::hideText();
    e->ignore();
  } else {
    // No cursor rectangle: the next move asks again.
    const std::u16string_view chars = text.View();
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                       QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size())), viewport(), QRect(),
                       ToolTipTime);
  }
  // The event counts as dealt with in both cases, so the base class does not see tool tip events.
  return true;
}

}  // namespace zelqo
