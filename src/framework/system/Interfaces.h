// Interfaces: the interface-query functions (Supports) and the way an interface comes out of
// a CObject (ToInterface).
//
//   Ref<ITask> task;
//   if (Interfaces::Supports(value, task)) task->...;   // query by the interface's id
#pragma once

#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"

namespace zelqo {

class Interfaces {
 public:
  Interfaces() = delete;

  // The interface's own query for iid succeeds (nullptr gives false).
  static bool Supports(IInterface* value, const GUID& iid);
  static bool Supports(IInterface* value, const GUID& iid, Ref<IInterface>& intf);
  // A plain object answers through its interface query when it has one; nullptr gives false.
  static bool Supports(TObject* value, const GUID& iid);
  static bool Supports(TObject* value, const GUID& iid, Ref<IInterface>& intf);

  // Typed forms: query by I::IID and check the answer is an I; intf is null on failure.
  template <class I>
  static bool Supports(IInterface* value, Ref<I>& intf) {
    intf = Query<I>(value);
    return static_cast<bool>(intf);
  }
  template <class I>
  static bool Supports(TObject* value, Ref<I>& intf) {
    intf = Query<I>(AsInterface(value));
    return static_cast<bool>(intf);
  }
  template <class I, class U>
  static bool Supports(const Ref<U>& value, Ref<I>& intf) {
    intf = Query<I>(static_cast<IInterface*>(value.get()));
    return static_cast<bool>(intf);
  }

  // nullptr for the null value; the interface for kind System_Interface; any other kind
  // raises the cast error to "Interface".
  static Ref<IBaseInterface> ToInterface(const CObject& value) { return value.ToInterface(); }

 private:
  static IInterface* AsInterface(TObject* value);
};

}  // namespace zelqo
