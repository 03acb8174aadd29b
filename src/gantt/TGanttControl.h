// TGanttControl: the Gantt chart as forms place it. It adds nothing to TCustomGanttChart;
// its properties and events are published through the class registration of the charts'
// start-up (RegisterGanttClasses).
#pragma once

#include "gantt/TCustomGanttChart.h"

namespace zelqo {

class TGanttControl : public TCustomGanttChart {
 public:
  using TCustomGanttChart::TCustomGanttChart;
};

// The form-facing class record of TGanttControl: its properties and events.
void RegisterGanttControlClass();
void UnregisterGanttControlClass();

}  // namespace zelqo
