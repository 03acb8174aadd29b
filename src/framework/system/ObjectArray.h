// The owner behind array values of CObject: a counted, immutable copy of the elements.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class IObjectArrayManager : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{D3F23CB1-ECD4-45C2-B9E6-00F75C1FC573}");

  // A copy of the elements.
  virtual ObjectArray GetArray() = 0;
  // A copy of one element; ArgumentOutOfRangeException outside 0 .. length - 1.
  virtual CObject GetItem(int32_t index) = 0;
  virtual int32_t GetLength() = 0;

 protected:
  ~IObjectArrayManager() = default;
};

class ObjectArrayManager final : public Implements<TBaseInterfacedObject, IObjectArrayManager> {
 public:
  explicit ObjectArrayManager(ObjectArray values) : Data_(std::move(values)) {}

  ObjectArray GetArray() override { return Data_; }
  CObject GetItem(int32_t index) override;
  int32_t GetLength() override { return static_cast<int32_t>(Data_.size()); }
  const ObjectArray& Items() const noexcept { return Data_; }

  // XOR of the elements' hashes (0 for none).
  int32_t GetHashCode() override;
  // "[", the elements' texts separated by ",", "]".
  CString ToString() override;

 private:
  ObjectArray Data_;
};

}  // namespace zelqo
