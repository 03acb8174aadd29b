// TGanttbarTemplateList: the chart's ordered bar templates (its "Templates_" form
// property), an observable list that also passes on its templates' changes.
//
//   Ref<IGanttbarTemplateList> copy = Query<IGanttbarTemplateList>(templates->Clone().ToInterface());
//
// Lifetime: reference-counted; holds its templates. Thread rules: GUI thread only.
#pragma once

#include "framework/componentmodel/ObservableCollectionEx.h"
#include "gantt/GanttbarTemplateIntf.h"
#include "data/IAddingNew.h"

namespace zelqo {

class TGanttbarTemplateList : public Implements<ObservableCollectionEx, IGanttbarTemplateList, IAddingNew> {
 public:
  Ref<IGanttbarTemplate> get_Item_template(int32_t index) override;
  void set_Item_template(int32_t index, const Ref<IGanttbarTemplate>& value) override;
  // A new default template, not added (for the collection editor).
  CObject AddingNew() override;
  // A new list of the same capacity: a clone of each item that can clone itself, any other
  // item as it is; as a value holding its IGanttbarTemplateList.
  CObject Clone() override;
};

}  // namespace zelqo
