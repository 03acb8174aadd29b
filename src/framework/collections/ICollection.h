// A counted collection of CObject values.
//
// CopyTo(a, arrayIndex), throughout the framework, copies the elements from position
// arrayIndex to the end of the collection into a, starting at a[0]; each class says whether
// it resizes a.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/collections/IEnumerable.h"
#include "framework/system/CObject.h"

namespace zelqo {

class ICollection : public virtual IEnumerable {
 public:
  static constexpr GUID IID = Guid("{9A378082-9E62-4E9B-9084-F75A2E9F68B0}");

  virtual int32_t Count() = 0;
  // False for every collection of the framework: callers serialise access.
  virtual bool IsSynchronized() = 0;
  virtual TObject* SyncRoot() = 0;
  virtual void CopyTo(ObjectArray& a, int32_t arrayIndex) = 0;

 protected:
  ~ICollection() = default;
};

}  // namespace zelqo
