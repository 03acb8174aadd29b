// The project window's chart options, kept as XML texts among the program's resources
// ("ApplicationResources.ProjectWindowMarkers", "ApplicationResources.ProjectWindowLineEndImage"):
// one marker drawn with a green pen that follows the current time, and dependency lines
// drawn with the end image class "predecessor_endimage".
//
//   LoadProjectWindowMarkers(chart->get_Markers());
//   LoadProjectWindowLineOptions(chart->get_PredecessorLineOptions());
//
// Requires ChartsStartup (the serializer creates markers by class name).
// Thread rules: GUI thread only.
#pragma once

#include "gantt/TMarkerOptions.h"
#include "gantt/TPredecessorLineOptions.h"

namespace zelqo {

// A new list with the window's marker, installed, and CurrentTimeMarker 0.
void LoadProjectWindowMarkers(TMarkerOptions& markers);
// Visible, no line class or style, no start image class, the end image class.
void LoadProjectWindowLineOptions(TPredecessorLineOptions& lines);

}  // namespace zelqo
