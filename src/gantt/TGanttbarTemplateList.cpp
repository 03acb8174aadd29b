/*
 * Gives typed access to the bar templates, makes default ones on request and clones the list
 * together with its templates.
 */
#include "gantt/TGanttbarTemplateList.h"

#include "gantt/TGanttbarTemplate.h"

namespace zelqo {

Ref<IGanttbarTemplate> TGanttbarTemplateList::get_Item_template(int32_t index) {
  return GanttbarTemplateOf(get_Item(index));
}

void TGanttbarTemplateList::set_Item_template(int32_t index, const Ref<IGanttbarTemplate>& value) {
  set_Item(index, CObject(value));
}

CObject TGanttbarTemplateList::AddingNew() {
  return CObject(Ref<IGanttbarTemplate>(MakeRef<TGanttbarTemplate>()));
}

CObject TGanttbarTemplateList::Clone() {
  Ref<TGanttbarTemplateList> copy = MakeRef<TGanttbarTemplateList>();
  // Reserving the source's capacity first spares the copy from growing while items are added.
  if (Capacity() > 0) copy->SetCapacity(Capacity());
  for (int32_t i = 0; i < Count(); ++i) {
    const CObject item = get_Item(i);
    Ref<ICloneable> cloneable;
    if (item.GetKind() == System_Interface) cloneable = Query<ICloneable>(item.ToInterface());
    // Cloning item by item keeps the order, and later changes to a cloned template don't reach the
    // source list.
    copy->Add(cloneable ? cloneable->Clone() : item);
  }
  return CObject(Ref<IGanttbarTemplateList>(copy));
}

}  // namespace zelqo
