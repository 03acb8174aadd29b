/*
 * Collects the distinct object IDs that an editor's change records name, passing over records of
 * other types and items that have no ID.
 */
#include "app/modules/MasterEditMerge.h"

#include "projectmodel/IInterfaceWithID.h"

namespace zelqo {

std::set<int64_t> IdsNamedIn(const Ref<IList>& updates) {
  std::set<int64_t> ids;
  auto add = [&](const CObject& item) {
    if (item.GetKind() != System_Interface) return;
    if (Ref<IInterfaceWithID> object = Query<IInterfaceWithID>(item.ToInterface()))
      ids.insert(internal::IdOf(object->get_ID()));
  };
  // Either item list of a change may be null, which counts as empty.
  auto addAll = [&](const Ref<IList>& items) {
    for (int32_t i = 0; items && i < items->Count(); ++i) add(items->get_Item(i));
  };
  for (int32_t i = 0; updates && i < updates->Count(); ++i) {
    auto* e = dynamic_cast<NotifyCollectionChangedEventArgs*>(updates->get_Item(i).ToObject());
    if (!e) continue;
    // Tested before the item lists are read, so a change inside an object names that object and
    // not the inner items.
    if (auto* nested = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(e)) {
      add(nested->ParentItem());
      continue;
    }
    addAll(e->NewItems());
    addAll(e->OldItems());
  }
  return ids;
}

}  // namespace zelqo
