// The chart in a form: what the platform and the framework's serializer store of it.
#include "data/TDataModelViewComponent.h"
#include "gantt/TCustomGanttChart.h"
#include "grid/TRowHeightSynchronizer.h"
#include "platform/StoredProperties.h"
#include "platform/TPersistent.h"

namespace zelqo {

void TCustomGanttChart::DefineProperties(platform::TFiler& filer) {
  TCssControl::DefineProperties(filer);
  platform::DefineNestedProperties(filer, u"BackgroundOptions", *BackgroundOptions_);
  platform::DefineNestedProperties(filer, u"Markers", *Markers_);
  platform::DefineNestedProperties(filer, u"PredecessorLineOptions", *PredecessorLineOptions_);
  platform::DefineNestedProperties(filer, u"Scrollbars", *get_Scrollbars());
  // The interfaces are stored by the components that hold them on the form.
  platform::DefineStoredReference<TRowHeightSynchronizer>(
      filer, u"RowHeights", TCssControl::ComponentOf(RowHeights_),
      [this](TRowHeightSynchronizer* c) { set_RowHeights(c ? c->get_Synchronizer() : nullptr); });
  platform::DefineStoredReference<TTimebar>(filer, u"Timebar", Timebar_, [this](TTimebar* t) { set_Timebar(t); });
  platform::DefineStoredReference<TDataModelViewComponent>(
      filer, u"DataModelView", TCssControl::ComponentOf(DataModelView_),
      [this](TDataModelViewComponent* c) { set_DataModelView(c ? c->View() : nullptr); });
}

}  // namespace zelqo
