// Untyped views of typed enumerations: an IEnumerator of CObject over an IEnumeratorOf<T>,
// and an ICollection of CObject over an ICollectionOf<T>, both converting through the
// element type's CObjectCast. Each holds a counted reference to what it wraps.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/collections/ICollection.h"
#include "framework/collections/IEnumerable.h"
#include "framework/collections/generic/CObjectCast.h"
#include "framework/collections/generic/GenericInterfaces.h"
#include "framework/system/CException.h"
#include "framework/system/ThrowHelper.h"

namespace zelqo::internal {

template <class T>
class CastingEnumerator final : public TBaseInterfacedObject, public virtual IEnumerator {
 public:
  CastingEnumerator(Ref<IEnumeratorOf<T>> inner, Ref<IObjectCast<T>> cast)
      : Inner_(std::move(inner)), Cast_(std::move(cast)) {}

  CObject Current() override { return Cast_->Cast(Inner_->Current()); }
  bool MoveNext() override { return Inner_->MoveNext(); }
  void Reset() override { Inner_->Reset(); }

 private:
  Ref<IEnumeratorOf<T>> Inner_;
  Ref<IObjectCast<T>> Cast_;
};

template <class T>
class ObjectCollection final : public Implements<TBaseInterfacedObject, ICollection, IEnumerable> {
 public:
  ObjectCollection(Ref<ICollectionOf<T>> inner, Ref<IObjectCast<T>> cast)
      : Inner_(std::move(inner)), Cast_(std::move(cast)) {}

  Ref<IEnumerator> GetEnumerator() override { return MakeRef<CastingEnumerator<T>>(Inner_->GetEnumerator(), Cast_); }
  int32_t Count() override { return Inner_->Count(); }
  bool IsSynchronized() override { return false; }
  TObject* SyncRoot() override { throw NotImplementedException(); }
  // Stores the elements from a[arrayIndex] on, as the typed CopyTo checks.
  void CopyTo(ObjectArray& a, int32_t arrayIndex) override {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > a.size())
      ThrowHelper::ThrowArgumentOutOfRangeException(ExceptionArgument::index,
                                                    ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    std::vector<T> items(static_cast<size_t>(Inner_->Count()));
    Inner_->CopyTo(items, 0);
    if (a.size() - static_cast<size_t>(arrayIndex) < items.size())
      ThrowHelper::ThrowArgumentException(ExceptionResource::Arg_ArrayPlusOffTooSmall);
    for (const T& item : items) a[static_cast<size_t>(arrayIndex++)] = Cast_->Cast(item);
  }

 private:
  Ref<ICollectionOf<T>> Inner_;
  Ref<IObjectCast<T>> Cast_;
};

}  // namespace zelqo::internal
