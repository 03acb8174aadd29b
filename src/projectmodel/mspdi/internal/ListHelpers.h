// Helpers shared by the adapter lists.
#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "projectmodel/mspdi/MspdiDocument.h"

namespace zelqo::mspdi_internal {

// The interface I of a value holding an interface; null for anything else.
template <class I>
Ref<I> InterfaceOf(const CObject& value) {
  if (value.GetKind() != System_Interface) return nullptr;
  const Ref<IBaseInterface> intf = value.ToInterface();
  return Query<I>(intf.get());
}

// The model interface a list's Add needs; ArgumentOutOfRangeException with message otherwise.
template <class I>
Ref<I> Required(const CObject& value, const char16_t* message) {
  Ref<I> typed = InterfaceOf<I>(value);
  if (!typed) throw ArgumentOutOfRangeException(CString(message));
  return typed;
}

// An index past the elements names no element: reading it is an error rather than a new,
// empty element.
inline pugi::xml_node ElementAt(MspdiNodeList& list, int32_t index) {
  pugi::xml_node node = list.Item(index);
  if (!node) throw ArgumentOutOfRangeException(u"index", u"ArgumentOutOfRange_Index");
  return node;
}

// Appends a filled element to the container (created on first use) and answers its index.
inline int32_t AppendToContainer(MspdiDocument& dom, MspdiContainer container, MspdiNodeList& list, pugi::xml_node element) {
  MspdiDocument::AppendChild(dom.EnsureContainer(container), element);
  return list.Count() - 1;
}

}  // namespace zelqo::mspdi_internal
