// TearOff: an interface face embedded in the object it serves. It shares the owner's
// reference count, so holding the face keeps the owner alive, the face lives exactly as
// long as the owner, its identity never changes, and no cycle arises. Identity questions
// (GetObject, Equals, GetHashCode, GetType, ToString) are answered by the owner.
//
// The typed collections use it where a second interface would clash in C++ with the first
// (IList::get_Item returns CObject, IListOf<T>::get_Item returns T), and for the key and
// value views of a dictionary, which the dictionary keeps for its whole life.
#pragma once

#include "framework/system/BaseInterface.h"

namespace zelqo::internal {

template <class... Interfaces>
class TearOff : public virtual IBaseInterface, public virtual Interfaces... {
 public:
  explicit TearOff(TBaseInterfacedObject& owner) noexcept : Owner_(owner) {}
  TearOff(const TearOff&) = delete;
  TearOff& operator=(const TearOff&) = delete;

  Ref<IInterface> QueryInterface(const GUID& iid) override {
    Ref<IInterface> answer;
    ((iid == Interfaces::IID ? (answer = Ref<IInterface>::Retain(static_cast<Interfaces*>(this)), true) : false) ||
     ...);
    return answer ? answer : Owner_.QueryInterface(iid);
  }
  int _AddRef() noexcept override { return Owner_._AddRef(); }
  int _Release() noexcept override { return Owner_._Release(); }

  int GetRefCount() override { return Owner_.GetRefCount(); }
  int32_t GetHashCode() override { return Owner_.GetHashCode(); }
  TObject* GetObject() override { return &Owner_; }
  Type GetType() override { return Owner_.GetType(); }
  bool Equals(const CObject& other) override { return Owner_.Equals(other); }
  CString ToString() override { return Owner_.ToString(); }

 protected:
  ~TearOff() = default;

  TBaseInterfacedObject& Owner_;
};

}  // namespace zelqo::internal
