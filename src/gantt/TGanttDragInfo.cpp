/*
 * Builds the bar that is dragged by copying the hit bar's geometry, dates, state and row
 * references into the fields inherited from the bar class. Styles are cloned while the template is
 * shared.
 */
#include "gantt/TGanttDragInfo.h"

#include "framework/collections/ICloneable.h"
#include "framework/system/CException.h"
#include "gantt/GanttHitIntf.h"
#include "gantt/GanttRowIntf.h"

namespace zelqo {

namespace {

Ref<IStyle> CloneOf(const Ref<IStyle>& style) {
  if (!style) return nullptr;
  Ref<ICloneable> cloneable = Query<ICloneable>(style);
  // A style that cannot be cloned is shared with the source bar.
  if (!cloneable) return style;
  return Query<IStyle>(cloneable->Clone().ToInterface());
}

}  // namespace

TGanttDragInfo::TGanttDragInfo(IGanttChart* owner, const Ref<IGanttHitInfo>& hitInfo, const CPoint& offset)
    : Control_(owner), MouseOffset_(offset), HitInformation_(hitInfo) {
  Ref<IGanttBar> source = hitInfo ? hitInfo->get_Bar() : nullptr;
  // Covers a null hit as well as a hit beside the bars, and must come before the first read from
  // source.
  if (!source) throw ArgumentException(CString(u"A bar drag needs the hit of a bar."));
  BoundingRectangle_ = source->get_BoundingRectangle();
  ClickRect_ = source->get_ClickRect();
  BarRectangle_ = source->get_BarRectangle();
  DataRow_ = source->get_DataRow();
  GanttRow_ = source->get_GanttRow();
  // GanttRow_ does not hold the row, so a counted reference is kept beside it.
  GanttRowLock_ = Ref<IGanttRow>::Retain(GanttRow_);
  Options_ = source->get_Options();
  Template_ = source->get_Template();
  Start_ = source->get_Start();
  Stop_ = source->get_Stop();
  State_ = source->get_State();
  StartImage_ = CloneOf(source->get_StartImage());
  StopImage_ = CloneOf(source->get_StopImage());
  Style_ = CloneOf(source->get_Style());
}

TGanttDragInfo::~TGanttDragInfo() = default;

// The drag is itself the bar, so callers get a new counted reference to this object.
Ref<IGanttBar> TGanttDragInfo::get_Bar() { return Ref<IGanttBar>::Retain(this); }

Ref<IGanttHitInfo> TGanttDragInfo::get_HitInformation() { return HitInformation_; }

}  // namespace zelqo
