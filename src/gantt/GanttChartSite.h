// IGanttChartSite: what the chart's model objects (the row list, the marker, background and
// dependency-line options) may ask of their chart. The chart control implements it; tests
// use a recording fake (gantt/testing/RecordingChartSite.h).
//
// The objects hold their site as a plain pointer: the chart owns them (or their owner) and
// outlives them. Thread rules: GUI thread only.
#pragma once

#include <cstdint>

#include "data/IDataModel.h"
#include "gantt/GanttStates.h"

namespace zelqo {

class IGanttRow;

class IGanttChartSite {
 public:
  // A new chart row for the view row at index, placed under the rows made before it (style,
  // top and the height its style sets); its bars wait for PrepareRow.
  virtual Ref<IGanttRow> CreateRow(const Ref<IDataRowView>& viewRow, int32_t index) = 0;
  // Makes a row of the list ready for painting (its bars made, the row laid out) unless it is;
  // the rows made below it move with its height. The list calls it for every row it hands out.
  virtual void PrepareRow(const Ref<IGanttRow>& row) = 0;
  // Records pending updates and invalidates; empty flags mean a repaint only.
  virtual void AddState(GanttStates flags) = 0;
  // Repaints the whole chart, without pending updates.
  virtual void Invalidate() = 0;

 protected:
  ~IGanttChartSite() = default;
};

}  // namespace zelqo
