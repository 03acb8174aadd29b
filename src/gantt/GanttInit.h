// The Gantt model's class registrations, run by the charts' start-up (ChartsStartup) after
// the time scale's: the published properties of the markers, the bar templates and the
// option objects, and the classes the serializer creates by name when it reads
// "Markers.Items_" and "Templates_".
//
// GUI thread only, under the charts' start-up count.
#pragma once

namespace zelqo {

void RegisterGanttClasses();
void UnregisterGanttClasses();

}  // namespace zelqo
