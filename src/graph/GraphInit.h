// The availability graph's published properties: the class records of the graph, its lines,
// axes and background options, which the charts' start-up registers (ChartsInit.h). Forms
// store a graph through them: its and its lines' CSS, a line's Description_ and Tag_, the
// background's dates (TAvailabilityGraph::DefineProperties).
//
// Start-up and shut-down only (under the process-wide lock).
#pragma once

namespace zelqo::graph {

void RegisterGraphClasses();
void UnregisterGraphClasses();

}  // namespace zelqo::graph
