// The load-graph view of a resource-load cell: an availability graph under the window's time
// scale whose one line, the load profile, is drawn here as a step line with shadow and a
// fill down to the zero line; the steps that carry a task of the window's project are filled
// with the "hatch" texture. Its tool tip lists the tasks of the step under the mouse.
//
// Lifetime: a Qt child of its cell; holds the profile. Thread rules: GUI thread only.
#pragma once

#include <QWidget>

#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "graph/TAvailabilityGraph.h"

namespace zelqo {

class TLoadGraphCell : public QWidget {
 public:
  TLoadGraphCell(TResourceLoadCells& cells, const Ref<ICCRProfile>& profile, QWidget* parent);

  graph::TAvailabilityGraph* Graph() const noexcept { return Graph_; }
  // GraphToolTipNeeded's text at x (client coordinates of the graph).
  CString ToolTipAt(int32_t x);
  // GraphDoubleClick at x: the tasks of the step there, by start, to the graph-detail dialog.
  void DoubleClickAt(int32_t x);

 private:
  void GraphOwnerDrawLine(TObject* sender, graph::OwnerDrawGraphEventArgs* e);
  void GraphToolTipNeeded(TObject* sender, graph::ToolTipNeededEventArgs* e);
  void GraphDoubleClick(TObject* sender, MouseEventArgs* e);
  // The profile's point in effect at x; null before the first.
  Ref<ICCRPoint> PointAt(int32_t x);

  TResourceLoadCells& Cells_;
  Ref<ICCRProfile> Profile_;
  graph::TAvailabilityGraph* Graph_;
};

}  // namespace zelqo
