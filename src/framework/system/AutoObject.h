// AutoObject: ties the lifetime of a plain (not counted) object to an interface reference.
// The guarded object is freed exactly when the last IAutoObject reference goes; there is no
// way to take it back out.
//
//   TMyList* list;
//   Ref<IAutoObject> guard = AutoObject::Guard(new TMyList(), list);   // list stays usable
//
// CObject::Create(obj, true) keeps such a guard inside the value.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo {

class IAutoObject : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9E230624-86B1-4D20-AEBA-44163A0EE5E3}");

  virtual TObject* get_Object() = 0;

 protected:
  ~IAutoObject() = default;
};

class AutoObject final : public Implements<TBaseInterfacedObject, IAutoObject> {
 public:
  // Takes ownership of obj (nullptr guards nothing).
  explicit AutoObject(TObject* obj) noexcept : fobject_(obj) {}
  ~AutoObject() override;

  TObject* get_Object() override { return fobject_; }

  static Ref<IAutoObject> Guard(TObject* obj) { return MakeRef<AutoObject>(obj); }
  // Also hands the object back typed, so a caller gets the guard and the pointer at once.
  template <class T>
  static Ref<IAutoObject> Guard(T* obj, T*& reference) {
    reference = obj;
    return Guard(static_cast<TObject*>(obj));
  }

 private:
  TObject* fobject_;
};

}  // namespace zelqo
