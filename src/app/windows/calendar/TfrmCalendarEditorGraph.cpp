// The calendar editor's "Graph": the chosen calendar's availability in the availability graph.
#include "app/windows/calendar/TfrmCalendarEditor.h"
#include "app/windows/resourceload/dialogs/TfrmAvailabilityGraph.h"

namespace zelqo {

bool TfrmCalendarEditor::CanShowGraph() const { return AvailabilityProfile_ != nullptr; }

void TfrmCalendarEditor::acShowGraphExecute() {
  if (!AvailabilityProfile_) return;
  TfrmAvailabilityGraph graph(this);
  graph.Execute(Ref<IGraphLine>(AvailabilityProfile_));
}

}  // namespace zelqo
