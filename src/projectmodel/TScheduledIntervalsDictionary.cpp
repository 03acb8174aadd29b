/*
 * Lets callers read and write interval lists without handling CObject values, by casting on the
 * way out and wrapping on the way in.
 */
#include "projectmodel/TScheduledIntervalsDictionary.h"

#include "projectmodel/internal/ItemCast.h"

namespace zelqo {

Ref<IScheduledIntervalList> TScheduledIntervalsDictionary::get_Item_list(const CObject& key) {
  return internal::CastItem<IScheduledIntervalList>(get_Item(key));
}

void TScheduledIntervalsDictionary::set_Item_list(const CObject& key, const Ref<IScheduledIntervalList>& value) {
  set_Item(key, CObject(value));
}

bool TScheduledIntervalsDictionary::TryGetValue(const CObject& key, Ref<IScheduledIntervalList>& value) {
  // Cleared before the lookup, so neither a missing key nor a null-key error leaves an old list in
  // value.
  value = nullptr;
  CObject found;
  if (!TryGetValue(key, found)) return false;
  value = internal::CastItem<IScheduledIntervalList>(found);
  return true;
}

}  // namespace zelqo
