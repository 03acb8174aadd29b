// Dragging bars: the drag's start with the "ganttbar" data, what a drop over a point would
// do (link, move in time, move the task row), the feedback pictures laid over the chart
// while the mouse moves, and the drop itself.
#include "forms/ole/DataObjectEx.h"
#include "framework/resources/ZelqoResources.h"
#include "framework/system/Environment.h"
#include "gantt/TCustomGanttChart.h"
#include "gantt/TGanttDragInfo.h"
#include "gantt/TGanttDropInfo.h"
#include "gantt/internal/SnapMarks.h"

namespace zelqo {

namespace {

// Within this distance of a side edge each drag-over scrolls the time scale.
constexpr int32_t EdgeScrollZone = 10;
// The mouse rests while it stays within this box (centred on its last place) ...
constexpr int32_t RestBox = 4;
// ... and after this long a collapsed row under it opens.
constexpr uint32_t ExpandAfterMs = 800;
// The move indicator overlaps the row edge it points at by this much.
constexpr int32_t IndicatorOverlap = 3;
// Drag key-state bits of the left and the middle button.
constexpr int32_t LeftOrMiddleButton = 0x01 | 0x10;

// These numbers reach MoveRow unchanged, and the tests expect them in its record: 1 before, 2
// after, 3 as child.
constexpr InsertPosition InsertBefore{1};
constexpr InsertPosition InsertAfter{2};
constexpr InsertPosition InsertAsChild{3};

// Tells a change of row from DropAction_Move, which changes dates within the same row, and from a
// link. OnDragOver draws the move indicator by this answer.
bool IsRowMove(DropActionFlag action) {
  return action == DropAction_MoveAfter || action == DropAction_MoveBefore || action == DropAction_MoveToChild;
}

}  // namespace

// The press must have hit a bar, because the bar is used without a null check. The chart, the hit
// and the grab offset travel together in one drag info, which the later drag handlers read back
// through DragInfoOf.
void TCustomGanttChart::StartDrag(const Ref<IGanttHitInfo>& pressHit) {
  Ref<IGanttBar> bar = pressHit->get_Bar();
  const CRectangle bounds = bar->get_BoundingRectangle();
  const CPoint press = pressHit->get_Location();
  // The vertical offset is measured inside the row: the press becomes a content position, then the
  // row's top and the bar's top within the row come off. With content y 65, row top 40 and bar top
  // 4 the offset is 21, whatever the vertical scroll.
  const int32_t rowY = ClientToContent(CPoint{0, press.Y}).Y - bar->get_GanttRow()->get_Top();
  const CPoint offset{press.X - bounds.X(), rowY - bounds.Y()};
  Ref<IGanttDragInfo> dragInfo = MakeRef<TGanttDragInfo>(static_cast<IGanttChart*>(this), pressHit, offset);
  // Registers the format's name once, so that it has a clipboard number.
  static const Ref<CFormat> format = MakeRef<CFormat>(CString(GanttbarFormat));
  // The drag info is stored under the format's name, the same key that DragInfoOf asks for.
  Ref<DataObjectEx> data = MakeRef<DataObjectEx>(format->get_Name(), Ref<IBaseInterface>(dragInfo));
  // The allowed effects have to cover what DropEffect can answer: link, move and copy.
  DoDragDrop(Query<IDataObject>(Ref<IBaseInterface>(data)),
             {DragDropEffectFlag::DragDrop_Copy, DragDropEffectFlag::DragDrop_Link, DragDropEffectFlag::DragDrop_Move});
}

// Answers null for a drag that did not come from a chart: either the data object has another type
// or it lacks the ganttbar format. Callers take null as the sign of a foreign drag.
Ref<IGanttDragInfo> TCustomGanttChart::DragInfoOf(DragEventArgs* e) {
  Ref<IDataObjectEx> data = Query<IDataObjectEx>(e->Data);
  if (!data || !data->GetDataPresent(CString(GanttbarFormat))) return nullptr;
  return Query<IGanttDragInfo>(data->GetData(CString(GanttbarFormat)));
}

// --- drop information ---

Ref<IGanttDropInfo> TCustomGanttChart::GetDropInfo(DragEventArgs*, const Ref<IGanttHitInfo>& hit,
                                                   const Ref<IGanttDragInfo>& dragInfo) {
  // The drop info starts out refused, so an early return below means that nothing may be dropped
  // here.
  Ref<IGanttDropInfo> drop = MakeRef<TGanttDropInfo>(hit);
  Ref<IGanttBar> copy = dragInfo->get_Bar();
  const HitPositionFlags position = hit->get_Position();
  // A link: the dragged task is the predecessor, the task under the mouse the successor.
  if (Ref<IGanttBar> target = hit->get_Bar(); target && position.Contains(HitPosition_OverBar) &&
                                              target->get_Options().Contains(GanttbarOption_IsLinkTarget) &&
                                              !target->Equals(CObject::FromInterface(copy))) {
    // The grab side was fixed when the drag began, so it stays the same while the mouse moves.
    // With a click width of 80, an offset of 39 counts as left and 40 as right.
    const bool grabbedLeft = dragInfo->get_MouseOffset().X < copy->get_ClickRect().Width() / 2;
    const CRectangle click = target->get_ClickRect();
    const bool overLeft = hit->get_Location().X < click.X() + click.Width() / 2;
    drop->set_Accept(true);
    drop->set_DropAction(DropAction_LinkTasks);
    // The first half of the relation's name is the grabbed end of the dragged task, the second
    // half the end of the task under the mouse. Grabbing the right half and dropping on a left
    // half gives FinishStart.
    if (grabbedLeft) drop->set_Relation(overLeft ? Relation_StartStart : Relation_StartFinish);
    else drop->set_Relation(overLeft ? Relation_FinishStart : Relation_FinishFinish);
    return drop;
  }
  // Outside the rows there is neither a date change nor a row to move to.
  if (!position.Contains(HitPosition_Row)) return drop;
  const CPoint p{hit->get_Location().X - XOffset_, hit->get_Location().Y};
  const int32_t sourceIndex = dragInfo->get_HitInformation()->get_Row();
  const int32_t targetIndex = hit->get_Row();
  // On its own row a bar moves in time. This needs the template's CanMove option, and without it
  // the drop stays refused.
  if (targetIndex == sourceIndex) {
    if (!copy->get_Options().Contains(GanttbarOption_CanMove)) return drop;
    drop->set_Accept(true);
    drop->set_DropAction(DropAction_Move);
    SetDropDates(dragInfo, p, drop);
    return drop;
  }
  Ref<IGanttRow> source = View_->GetRow(sourceIndex);
  Ref<IGanttRow> target = View_->GetRow(targetIndex);
  // A repeated bar stands in a row that is not its own task's, so it cannot carry that row away.
  // The second test keeps a row from being moved under itself or one of its descendants, which
  // would close a loop in the tree.
  if (dragInfo->get_HitInformation()->get_Bar()->IsRepeat() || View_->IsSelfOrAncestor(target, source)) return drop;
  if (position.Contains(HitPosition_RowTopBorder)) {
    drop->set_Accept(true);
    drop->set_DropAction(DropAction_MoveBefore);
  } else if (position.Contains(HitPosition_RowBottomBorder)) {
    drop->set_Accept(true);
    // A row with children takes a drop on its lower border as a child, even while it is collapsed.
    // A row without children gets the dragged row as its next neighbour.
    drop->set_DropAction(target->HasChildren() ? DropAction_MoveToChild : DropAction_MoveAfter);
  } else if (!(sourceIndex == targetIndex + 1 && source->Level() > target->Level())) {
    // A first child dropped on its own parent stays where it is.
    drop->set_Accept(true);
    drop->set_DropAction(DropAction_MoveToChild);
  }
  // Row moves shift the copy's dates too, which the feedback and the event handlers can see.
  // OnDragDrop writes dates to the model for DropAction_Move alone.
  if (drop->get_Accept()) SetDropDates(dragInfo, p, drop);
  return drop;
}

// Changes the bar copy held by the drag info, not the model. The copy lives through the whole
// drag, so each call works out the start from the mouse again instead of adding to the last move.
void TCustomGanttChart::SetDropDates(const Ref<IGanttDragInfo>& dragInfo, const CPoint& p,
                                     const Ref<IGanttDropInfo>& drop) {
  Ref<IGanttBar> copy = dragInfo->get_Bar();
  CDateTime start;
  CDateTime stop;
  // A stop of zero ticks marks a milestone. It has no length to keep, so the date under the mouse
  // is snapped directly, and BarSnap stays unset, which leaves out the snap marks.
  if (copy->get_Stop().Ticks() == 0) {
    start = SnapDate(Timebar_->X2DateTime(p.X));
  } else {
    // Taking off the grab offset gives the date at the bar's left end: grabbed 40 pixels in, with
    // the mouse at 103, the start is read at x 63.
    start = Timebar_->X2DateTime(p.X - dragInfo->get_MouseOffset().X);
    stop = start + (copy->get_Stop() - copy->get_Start());
    // Snapping may change both dates and tells which end it used: 1 for the start, 2 for the stop,
    // 0 for none. It has to run before the comparison below, so that a snapped start that equals
    // the present one counts as unchanged.
    drop->set_BarSnap(SnapDates(start, stop));
  }
  if (start == copy->get_Start()) return;
  copy->set_Start(start);
  // For a milestone this writes the zero stop back, so it remains a milestone for the next call.
  copy->set_Stop(stop);
}

// Expects an accepted drop, so the default branch stands for the three row moves. Key state 0x01
// meets the mask 0x11 and gives Copy; key state 0 gives Move.
DragDropEffectFlag TCustomGanttChart::DropEffect(DragEventArgs* e, const Ref<IGanttDropInfo>& drop) {
  switch (drop->get_DropAction()) {
    case DropAction_LinkTasks: return DragDropEffectFlag::DragDrop_Link;
    case DropAction_Move: return DragDropEffectFlag::DragDrop_Move;
    default:
      return (e->KeyState & LeftOrMiddleButton) != 0 ? DragDropEffectFlag::DragDrop_Copy
                                                     : DragDropEffectFlag::DragDrop_Move;
  }
}

// The handler gets the same drop info that OnDragOver goes on to read, so a changed Accept or
// action decides which feedback follows. For a foreign drag the hit, drop and drag infos are null.
void TCustomGanttChart::DoDragOverEvent(DragEventArgs* e, const Ref<IGanttHitInfo>& hit,
                                        const Ref<IGanttDropInfo>& drop, const Ref<IGanttDragInfo>& dragInfo) {
  if (!GanttDragOver_) return;
  GanttDragEventArgs args(e, hit, dragInfo, drop);
  GanttDragOver_(this, &args);
}

// Raised before the model is touched: a handler that takes Accept back stops the write or row move
// that would follow.
void TCustomGanttChart::DoDragDropEvent(DragEventArgs* e, const Ref<IGanttHitInfo>& hit,
                                        const Ref<IGanttDropInfo>& drop, const Ref<IGanttDragInfo>& dragInfo) {
  if (!GanttDragDrop_) return;
  GanttDragEventArgs args(e, hit, dragInfo, drop);
  GanttDragDrop_(this, &args);
}

// --- the drag handlers ---

void TCustomGanttChart::OnDragEnter(DragEventArgs* e) {
  TCssControl::OnDragEnter(e);
  DragImageRectangle_ = CRectangle();
  // The time line goes before the flag is set. While the flag stands, UpdateCurrentTimeMarker does
  // not bring the line back over the drag pictures.
  EraseCurrentTimeMarker();
  DragObjectOverControl_ = true;
  // The chart draws its own picture of the bar.
  get_DragManager()->Show(false);
}

void TCustomGanttChart::OnDragLeave(EventArgs* e) {
  TCssControl::OnDragLeave(e);
  // Lowering the flag lets the next marker update show the time line again.
  DragObjectOverControl_ = false;
  EraseDragFeedback();
}

// Keeps a resting place and the tick at which the rest began. Leaving the box restarts both, so
// slow creeping across the row does not add up to a rest.
void TCustomGanttChart::ExpandRowAtRest(const Ref<IGanttHitInfo>& hit, const CPoint& p,
                                        const Ref<IGanttDragInfo>& dragInfo) {
  // Around a last place of (100, 50) the box begins at (98, 48) and is 4 wide and high: x 101 is
  // still inside, x 102 is not.
  const CRectangle rest(DragLastPosition_.X - RestBox / 2, DragLastPosition_.Y - RestBox / 2, RestBox, RestBox);
  if (!rest.Contains(p)) {
    DragLastMessage_ = Environment::TickCount();
    DragLastPosition_ = p;
    return;
  }
  // The row the bar came from is left closed, however long the mouse waits there.
  if (hit->get_Row() == dragInfo->get_HitInformation()->get_Row()) return;
  // The wait must be longer than the limit: 800 ms keeps the row closed, 801 ms opens it.
  if (Environment::TickCount() - DragLastMessage_ <= ExpandAfterMs) return;
  Ref<IGanttRow> row = View_->GetRow(hit->get_Row());
  if (row->HasChildren() && !row->get_IsExpanded()) row->set_IsExpanded(true);
}

// Works in a fixed order: old feedback off, foreign drags out, edge scrolling, then hit, proposal,
// event and new feedback. The event comes after the proposal and before the drawing, so that a
// handler can still change the outcome.
void TCustomGanttChart::OnDragOver(DragEventArgs* e) {
  // Done before the early returns, so that none of them leaves an outdated picture on the chart.
  EraseDragFeedback();
  Ref<IGanttDragInfo> dragInfo = DragInfoOf(e);
  if (!dragInfo) {
    // A foreign drag is offered to the application alone; the chart leaves its Effect as it came.
    DoDragOverEvent(e, nullptr, nullptr, nullptr);
    return;
  }
  const CPoint p = PointToClient(CPoint{e->X, e->Y});
  const CRectangle client = get_ClientRectangle();
  if (client.Contains(p)) {
    // A scrolling drag-over ends here, without event or picture, because the dates under the mouse
    // have just shifted. The next drag-over starts from the new scale.
    if (p.X < EdgeScrollZone) {
      ScrollByUnits(-1);
      return;
    }
    if (p.X > client.Right() - EdgeScrollZone) {
      ScrollByUnits(1);
      return;
    }
  }
  if (!dragInfo->get_HitInformation()->get_Bar()) return;
  Ref<IGanttHitInfo> hit = GetHitInfo(p.X, p.Y);
  if (hit->get_Row() != -1) ExpandRowAtRest(hit, p, dragInfo);
  Ref<IGanttDropInfo> drop = GetDropInfo(e, hit, dragInfo);
  // Set before the event, so that the handler sees the chart's proposal and may replace it.
  if (drop->get_Accept()) e->Effect = DropEffect(e, drop);
  DoDragOverEvent(e, hit, drop, dragInfo);
  // Accept is read again because the handler may have changed it. A refused drop still shows the
  // bar under the mouse, but its effect is forced to None.
  if (!drop->get_Accept()) {
    DrawDragImage(dragInfo, p, drop);
    e->Effect = DragDropEffectFlag::DragDrop_None;
    return;
  }
  // A link moves nothing, so no bar picture is laid over the two tasks.
  if (drop->get_DropAction() == DropAction_LinkTasks) return;
  DrawDragImage(dragInfo, p, drop);
  if (IsRowMove(drop->get_DropAction())) DrawMoveIndicator(dragInfo, drop);
  // Must follow DrawDragImage, because the marks extend the rectangle that the bar picture has
  // set.
  if (drop->get_BarSnap().value != 0) DrawSnapMarks(dragInfo, drop);
}

// Works out hit and proposal afresh at the drop point instead of trusting the last drag-over. This
// also brings the copy's dates up to date before they are written.
void TCustomGanttChart::OnDragDrop(DragEventArgs* e) {
  EraseDragFeedback();
  DragObjectOverControl_ = false;
  Ref<IGanttDragInfo> dragInfo = DragInfoOf(e);
  // Besides a drag of the chart's own, the drop needs a press that was over the bar itself.
  if (!dragInfo || !dragInfo->get_HitInformation()->get_Position().Contains(HitPosition_OverBar)) return;
  const CPoint p = PointToClient(CPoint{e->X, e->Y});
  Ref<IGanttHitInfo> hit = GetHitInfo(p.X, p.Y);
  Ref<IGanttDropInfo> drop = GetDropInfo(e, hit, dragInfo);
  if (drop->get_Accept()) e->Effect = DropEffect(e, drop);
  DoDragDropEvent(e, hit, drop, dragInfo);
  if (!drop->get_Accept()) return;
  Ref<IGanttBar> copy = dragInfo->get_Bar();
  const Ref<IDataRow> dataRow = Query<IDataRow>(Ref<IBaseInterface>::Retain(copy->get_DataRow()));
  switch (drop->get_DropAction()) {
    // GetDropInfo has already put the new dates into the copy; here they go to the model.
    case DropAction_Move: WriteBarDates(copy); break;
    case DropAction_MoveAfter:
    case DropAction_MoveBefore:
    case DropAction_MoveToChild: {
      const InsertPosition position = drop->get_DropAction() == DropAction_MoveAfter    ? InsertAfter
                                      : drop->get_DropAction() == DropAction_MoveBefore ? InsertBefore
                                                                                        : InsertAsChild;
      // The target is the row under the mouse, and the position tells on which side of it, or
      // under it, the dragged row lands.
      View_->MoveRow(dataRow, View_->GetRow(hit->get_Row())->get_DataRow(), position);
      break;
    }
    case DropAction_LinkTasks: break;  // the application links the tasks
  }
}

// Writes start and stop as one edit of the data row. If a setter throws, the edit is cancelled and
// the exception passed on, so a half-written pair is not committed.
void TCustomGanttChart::WriteBarDates(const Ref<IGanttBar>& copy) {
  const Ref<IGanttbarTemplate> barTemplate = copy->get_Template();
  IDataModel* model = DataModelView_->get_DataModel();
  Ref<IDataRow> dataRow = Query<IDataRow>(Ref<IBaseInterface>::Retain(copy->get_DataRow()));
  model->BeginEdit(dataRow.get());
  try {
    model->SetPropertyValue(barTemplate->get_StartField(), dataRow.get(), copy->get_Start().ToCObject());
    // A template without a stop field stores the start alone.
    if (!CString::IsNullOrEmpty(barTemplate->get_StopField())) {
      // A milestone's stop is its start.
      const CDateTime stop = copy->get_Stop().Ticks() == 0 ? copy->get_Start() : copy->get_Stop();
      model->SetPropertyValue(barTemplate->get_StopField(), dataRow.get(), stop.ToCObject());
    }
  } catch (...) {
    model->CancelEdit(dataRow.get());
    throw;
  }
  // Stands outside the try block: a failure while ending the edit is not answered with CancelEdit.
  model->EndEdit(dataRow.get());
}

// --- feedback ---

void TCustomGanttChart::AddFeedback(const Ref<CBitmap>& image, const CRectangle& rectangle) {
  // The item is kept for later paints, and a repaint is asked for its rectangle alone.
  DragFeedback_.push_back(FeedbackItem{image, rectangle});
  viewport()->update(rectangle.X(), rectangle.Y(), rectangle.Width(), rectangle.Height());
}

void TCustomGanttChart::EraseDragFeedback() {
  // The back buffer still holds the picture under the feedback: repainting copies it.
  for (const FeedbackItem& item : DragFeedback_)
    viewport()->update(item.Rectangle.X(), item.Rectangle.Y(), item.Rectangle.Width(), item.Rectangle.Height());
  // The list may be emptied only after the loop, which needs the rectangles to know what to
  // repaint.
  DragFeedback_.clear();
  DragImageRectangle_ = CRectangle();
  MoveIndicatorRectangle_ = CRectangle();
}

void TCustomGanttChart::DrawDragImage(const Ref<IGanttDragInfo>& dragInfo, const CPoint& p,
                                      const Ref<IGanttDropInfo>& drop) {
  Ref<IGanttBar> copy = dragInfo->get_Bar();
  CPoint location;
  int32_t y0 = 0;
  Ref<CBitmap> image = CreateCopyImage(copy, location, y0);
  if (!image) return;
  const CPoint offset = dragInfo->get_MouseOffset();
  // Keeps the grabbed point under the mouse: with the mouse at (150, 60) and an offset of (40, 5)
  // the picture starts at (110, 55).
  CRectangle rect(p.X - offset.X, p.Y - offset.Y, image->Width(), image->Height());
  // Over its own row the picture follows the mouse sideways only; its height is fixed by the row's
  // top and the picture's offset in the row.
  if (drop->get_HitInfo()->get_Row() == dragInfo->get_HitInformation()->get_Row())
    rect = CRectangle(p.X - offset.X, ContentToClient(CRectangle(0, copy->get_GanttRow()->get_Top() + y0, 0, 0)).Y(),
                      image->Width(), image->Height());
  DragImageRectangle_ = rect;
  AddFeedback(image, rect);
}

void TCustomGanttChart::DrawMoveIndicator(const Ref<IGanttDragInfo>&, const Ref<IGanttDropInfo>& drop) {
  Ref<IGanttRow> row = View_->GetRow(drop->get_HitInfo()->get_Row());
  const CRectangle rowRect = ContentToClient(CRectangle(0, row->get_Top(), 0, row->get_Height()));
  Ref<CBitmap> image;
  int32_t top = 0;
  switch (drop->get_DropAction()) {
    case DropAction_MoveAfter:
      image = ZelqoResources::InsertAfter();
      // With a row bottom at 60 and a picture 16 high the top is 47, so the picture ends at 63,
      // three pixels past the edge.
      if (image) top = rowRect.Bottom() - image->Height() + IndicatorOverlap;
      break;
    case DropAction_MoveBefore:
      image = ZelqoResources::InsertBefore();
      top = rowRect.Y() - IndicatorOverlap;
      break;
    // Called for row moves only, so this is the move to a child. It takes the same place as
    // MoveAfter and differs by its picture.
    default:
      image = ZelqoResources::InsertChild();
      if (image) top = rowRect.Bottom() - image->Height() + IndicatorOverlap;
      break;
  }
  if (!image) return;
  const CRectangle bounds = GetContentBounds();
  // Centred across the content area: for x 100, width 300 and a picture 20 wide, the left edge is
  // 100 + 150 - 10 = 240.
  MoveIndicatorRectangle_ =
      CRectangle(bounds.X() + bounds.Width() / 2 - image->Width() / 2, top, image->Width(), image->Height());
  AddFeedback(image, MoveIndicatorRectangle_);
}

void TCustomGanttChart::DrawSnapMarks(const Ref<IGanttDragInfo>& dragInfo, const Ref<IGanttDropInfo>& drop) {
  // The marks are loaded at the first snap and kept. If loading throws, both fields stay empty and
  // the next snap tries again.
  if (!LeftSnapMark_) {
    internal::SnapMarks marks = internal::LoadSnapMarks();
    LeftSnapMark_ = marks.Left;
    RightSnapMark_ = marks.Right;
  }
  Ref<IGanttBar> copy = dragInfo->get_Bar();
  // The body in client x: the copy is measured in content coordinates.
  CRectangle body = copy->get_BarRectangle();
  body.Offset(-XOffset_, 0);
  Ref<IGanttHitInfo> hit = drop->get_HitInfo();
  // Over its own row the mark follows the body's place in the row. Elsewhere the picture hangs on
  // the mouse, and so does the mark.
  const int32_t y = hit->get_Row() == dragInfo->get_HitInformation()->get_Row()
                        ? ContentToClient(CRectangle(0, copy->get_GanttRow()->get_Top() + body.Y(), 0, 0)).Y()
                        : hit->get_Location().Y - dragInfo->get_MouseOffset().Y;
  const bool left = drop->get_BarSnap().value == 1;
  const Ref<CBitmap>& mark = left ? LeftSnapMark_ : RightSnapMark_;
  // The left mark begins at the body's left end, the right mark ends at its right end. With y 30
  // and a mark 5 high the top is 24, which leaves one free pixel row above y.
  const CRectangle rect(left ? body.X() : body.Right() - mark->Width(), y - mark->Height() - 1, mark->Width(),
                        mark->Height());
  // The rectangle grows to cover both picture and mark. If no bar picture was drawn it is empty,
  // and the mark's rectangle stands alone.
  DragImageRectangle_ = DragImageRectangle_.IsEmpty() ? rect : CRectangle::Union(DragImageRectangle_, rect);
  AddFeedback(mark, rect);
}

}  // namespace zelqo
