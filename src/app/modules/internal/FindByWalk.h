// The element of a list whose ID is the one asked for, found by walking the list: for lists
// without a look-up by ID, and for the short lists of master data.
#pragma once

#include <cstdint>

#include "framework/collections/IList.h"
#include "framework/system/CObject.h"

namespace zelqo::internal {

inline int64_t IdOf(const CObject& id) { return id.IsNull() ? 0 : id.ToInt64(); }

template <class I>
Ref<I> FindByWalk(const Ref<IList>& list, int64_t id) {
  const int32_t count = list ? list->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    Ref<I> item = Query<I>(list->get_Item(i).ToInterface());
    if (item && IdOf(item->get_ID()) == id) return item;
  }
  return nullptr;
}

}  // namespace zelqo::internal
