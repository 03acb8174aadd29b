// GanttStates: the chart's pending updates. Setters, model events, the row list and the
// option objects only add these bits (IGanttChartSite::AddState); the chart's next paint
// applies them all together.
#pragma once

#include <cstdint>

#include "framework/system/FlagSet.h"

namespace zelqo {

enum GanttStateFlag : uint8_t {
  GanttState_CssChanged = 0,
  GanttState_DataChanged = 1,
  GanttState_DataBindingChanged = 2,
  GanttState_ViewChanged = 3,
  GanttState_RowsChanged = 4,
  GanttState_RowsHeightsChanged = 5,
  GanttState_CurrentRowChanged = 6,
  GanttState_Refresh = 7,
  GanttState_TimeMarker = 8,
  GanttState_ProjectBoundariesChanged = 9,
  GanttState_TimebarLayoutChanged = 10,
};

using GanttStates = FlagSet<GanttStateFlag, uint16_t>;

}  // namespace zelqo
