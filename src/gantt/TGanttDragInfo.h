// TGanttDragInfo: the copy of a bar that the chart moves and resizes while the user drags
// it; the source bar (the bar of HitInformation) stays in place until the drag ends.
//
//   Ref<IGanttDragInfo> drag = MakeRef<TGanttDragInfo>(chart, hit, grabOffset);
//   drag->get_Bar()->Offset(dx, 0);   // moves the copy only
//
// The copy shares the source's template and data row, and clones its styles, so restyling
// the copy leaves the source alone. It keeps the source's chart row alive (and through the
// row its data row) while the drag lasts; the chart is not kept alive (it owns the drag).
// Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttbarIntf.h"
#include "gantt/TGanttbar.h"

namespace zelqo {

class TGanttDragInfo : public Implements<TGanttbar, IGanttDragInfo> {
 public:
  // Copies the hit bar's bounding, click and body rectangles, data row, row, options,
  // template, start, stop and state, and clones its start image, stop image and style;
  // caption, parent, shadow and image rectangles stay empty. ArgumentException when the
  // hit has no bar.
  TGanttDragInfo(IGanttChart* owner, const Ref<IGanttHitInfo>& hitInfo, const CPoint& offset);
  ~TGanttDragInfo() override;

  Ref<IGanttBar> get_Bar() override;
  IGanttChart* get_Control() override { return Control_; }
  Ref<IGanttHitInfo> get_HitInformation() override;
  CPoint get_MouseOffset() override { return MouseOffset_; }

 private:
  // Not counted: the chart owns the drag.
  IGanttChart* Control_;
  CPoint MouseOffset_;
  Ref<IGanttHitInfo> HitInformation_;
  // Keeps the row behind GanttRow_ alive while dragging.
  Ref<IGanttRow> GanttRowLock_;
};

}  // namespace zelqo
