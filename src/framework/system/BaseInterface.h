// The root of the object model.
//
// TObject is the plain object base (not counted): event arguments and the objects an
// AutoObject guards derive from it. TBaseInterfacedObject adds the intrusive reference
// count (ReferenceCount.h) and IBaseInterface; every framework and domain class derives from
// it and lists the interfaces it answers with Implements<>:
//
//   class TTask : public Implements<TBaseInterfacedObject, ITask, IEditableObject> { ... };
//   Ref<ITask> task = MakeRef<TTask>(...);
//
// Lifetime: an interfaced object lives while a Ref to it exists; it is born with a count
// of one that MakeRef adopts, and deletes itself when the count returns to zero. Never
// create one on the stack or delete it by hand.
#pragma once

#include <cstdint>

#include "framework/Forward.h"
#include "framework/system/Ref.h"
#include "framework/system/ReferenceCount.h"

namespace zelqo {

// An address as a 32-bit hash: the two halves of the 64-bit address folded together, so
// the same object always hashes alike and distinct heap objects rarely collide.
inline int32_t HashAddress(const void* p) noexcept {
  auto a = reinterpret_cast<uintptr_t>(p);
  return static_cast<int32_t>(static_cast<uint32_t>(a) ^ static_cast<uint32_t>(static_cast<uint64_t>(a) >> 32));
}

// The platform's plain object: virtual destruction, a hash and a text.
class TObject {
 public:
  virtual ~TObject() = default;

  // The object's address folded into 32 bits (HashAddress).
  virtual int32_t GetHashCode();
  // By default the class name.
  virtual CString ToString();
  // The unqualified C++ class name ("TTask").
  CString ClassName() const;
};

// Root interface of all framework and domain objects.
class IBaseInterface : public virtual IInterface {
 public:
  static constexpr GUID IID = Guid("{C17D64DB-975D-4AB2-96C2-71E35E9F692D}");

  virtual int GetRefCount() = 0;
  virtual int32_t GetHashCode() = 0;
  virtual TObject* GetObject() = 0;
  virtual Type GetType() = 0;
  virtual bool Equals(const CObject& other) = 0;
  virtual CString ToString() = 0;

 protected:
  ~IBaseInterface() = default;
};

class TBaseInterfacedObject : public TObject, public virtual IBaseInterface {
 public:
  TBaseInterfacedObject() = default;
  TBaseInterfacedObject(const TBaseInterfacedObject&) = delete;
  TBaseInterfacedObject& operator=(const TBaseInterfacedObject&) = delete;
  ~TBaseInterfacedObject() override;

  // IInterface
  Ref<IInterface> QueryInterface(const GUID& iid) override;
  int _AddRef() noexcept override { return RefCount_.Add(); }
  int _Release() noexcept override {
    const int left = RefCount_.Drop();
    if (left == 0) delete this;
    return left;
  }

  // IBaseInterface
  int GetRefCount() override { return RefCount_.Current(); }
  int32_t GetHashCode() override;
  TObject* GetObject() override { return this; }
  Type GetType() override;
  bool Equals(const CObject& other) override;
  CString ToString() override;

  static bool Equals(const CObject& objA, const CObject& objB);
  static bool Equals(IBaseInterface* objA, IBaseInterface* objB);
  static bool ReferenceEquals(IBaseInterface* a, IBaseInterface* b);
  static bool ReferenceEquals(const CObject& obj1, const CObject& obj2);

 private:
  ReferenceCount RefCount_{1};
};

// Adds the interfaces a class answers by GUID to its query table; everything else is
// asked of Base. List every interface that QueryInterface must answer, parents too.
template <class Base, class... Interfaces>
class Implements : public Base, public virtual Interfaces... {
 public:
  using Base::Base;

  Ref<IInterface> QueryInterface(const GUID& iid) override {
    Ref<IInterface> answer;
    ((iid == Interfaces::IID ? (answer = Ref<IInterface>::Retain(static_cast<Interfaces*>(this)), true)
                             : false) ||
     ...);
    return answer ? answer : Base::QueryInterface(iid);
  }
};

}  // namespace zelqo
