// Reading the grids' event arguments: a row's data item as an interface, and a cell's column
// by its bound property or its caption (both compared exactly).
//
//   if (Ref<ITaskDependency> d = internal::ItemAs<ITaskDependency>(e->get_DataItem())) ...
//   if (internal::CaptionIs(e->get_Cell(), u"Relation")) ...
#pragma once

#include "grid/TreeIntf.h"

namespace zelqo::internal {

// Null for an item that is no interface or does not support I.
template <class I>
Ref<I> ItemAs(const CObject& item) {
  return item.GetKind() == System_Interface ? Query<I>(item.ToInterface()) : nullptr;
}

inline bool PropertyIs(const Ref<ITreeCell>& cell, const char16_t* name) {
  return CString::Equals(cell->get_Column()->get_PropertyName(), CString(name));
}

inline bool CaptionIs(const Ref<ITreeCell>& cell, const char16_t* caption) {
  return CString::Equals(cell->get_Column()->get_Caption(), CString(caption));
}

}  // namespace zelqo::internal
