// EnumerableObject: the abstract base of the enumerable collections (CArrayList, CHashtable,
// CSortedList). GetEnumerator asks InternalGetEnumerator, which each collection supplies, so
// a descendant can replace the enumerator without touching the interface.
#pragma once

#include "framework/collections/IEnumerable.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

class EnumerableObject : public Implements<TBaseInterfacedObject, IEnumerable> {
 public:
  Ref<IEnumerator> GetEnumerator() override { return InternalGetEnumerator(); }

 protected:
  virtual Ref<IEnumerator> InternalGetEnumerator() = 0;
};

}  // namespace zelqo
