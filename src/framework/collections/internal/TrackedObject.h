// Test support: an interfaced object that counts live instances and orders itself by a
// value, so collection tests can hold counted elements and catch leaks and double releases.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/IComparable.h"

namespace zelqo::testing {

class TrackedObject final : public Implements<TBaseInterfacedObject, IComparable> {
 public:
  static inline int Live = 0;

  explicit TrackedObject(int32_t value) : Value_(value) { ++Live; }
  ~TrackedObject() override { --Live; }

  int32_t Value() const noexcept { return Value_; }
  int32_t CompareTo(const CObject& other) override {
    const auto* o = dynamic_cast<TrackedObject*>(other.ToInterface()->GetObject());
    return Value_ < o->Value_ ? -1 : (Value_ > o->Value_ ? 1 : 0);
  }
  // Equal values are equal objects, so lists can search by value.
  int32_t GetHashCode() override { return Value_; }

 private:
  int32_t Value_;
};

// A CObject holding a new TrackedObject through its interface.
inline CObject Tracked(int32_t value) { return CObject(Ref<IBaseInterface>(MakeRef<TrackedObject>(value))); }

inline int32_t TrackedValue(const CObject& v) {
  return static_cast<TrackedObject*>(v.ToInterface()->GetObject())->Value();
}

}  // namespace zelqo::testing
