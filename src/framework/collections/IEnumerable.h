// Enumeration of the framework's collections: every collection hands out an IEnumerator
// through IEnumerable.
//
//   for (Ref<IEnumerator> e = list->GetEnumerator(); e->MoveNext();) Use(e->Current());
//
// Enumerators of versioned collections (CArrayList, CHashtable, CSortedList) fail at the
// next step after their collection changed; a CArray enumerator sees changes as they come.
#pragma once

#include "framework/Forward.h"
#include "framework/system/BaseInterface.h"

namespace zelqo {

// No interface id: an enumerator cannot be asked for by query, only received.
class IEnumerator : public virtual IInterface {
 public:
  virtual CObject Current() = 0;
  virtual bool MoveNext() = 0;
  virtual void Reset() = 0;

 protected:
  ~IEnumerator() = default;
};

class IEnumerable : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{43C6794F-A014-4B3F-9C2E-3D6E5E52E95D}");

  virtual Ref<IEnumerator> GetEnumerator() = 0;

 protected:
  ~IEnumerable() = default;
};

}  // namespace zelqo
