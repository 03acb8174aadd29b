// CObjectCast<T>: carries a native value of type T into a CObject and back, so the typed
// collections (CList<T>, CDictionary<K,V>) can also be handed out as untyped IList and
// IDictionary of CObject values.
//
//   Ref<IObjectCast<uint8_t>> c = CObjectCast<uint8_t>::Default();
//   CObject v = c->Cast(200);          // Int32 200 (zero-extended, never -56)
//   uint8_t b = c->ReverseCast(v);     // 200
//
// The converter is chosen once per type by the type's kind:
// - integers and enumerations of 1 or 2 bytes (bool and char16_t among them): Int32,
//   sign- or zero-extended; back through a variant and an integer;
// - 32-bit: Int32 (signed) or UInt32 (unsigned); 64-bit signed: Int64; 64-bit unsigned:
//   through a UInt64 variant (which CObject refuses: "Variant type not supported");
// - float and double: Double (float narrowed back); long double through a variant;
// - CString: String; Ref<I>: Interface (back: the interface held); T* of a TObject class:
//   the object, not owned by the CObject; CObject: the value itself; Variant: Int32 0 one
//   way, the empty variant the other (no collection holds variants);
// - std::vector<E> (dynamic arrays): NotImplementedException both ways;
// - other trivially copyable types of 1, 2 or 4 bytes: their bits as the unsigned integer
//   of that size. Any other type does not compile: copying raw bytes into a CObject, as
//   the original platform did, would be undefined here.
//
// Lifetime and threads: the shared converters live for the whole program and ignore
// counting (AddRef/Release give -1); the counted ones (CObject, dynamic arrays) are made per
// request with a reference count (ReferenceCount.h) and freed with their last reference. Both may be shared
// between threads; nothing here keeps state.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/ReferenceCount.h"
#include "framework/system/Variant.h"

namespace zelqo {

// No interface id: a converter is only ever received from CObjectCast<T>::Default.
template <class T>
class IObjectCast : public virtual IInterface {
 public:
  virtual CObject Cast(const T& value) = 0;
  virtual T ReverseCast(const CObject& value) = 0;

 protected:
  ~IObjectCast() = default;
};

namespace internal {

// The integer of a variant as the platform converts it: integers and booleans as they
// are, reals rounded half to even, strings parsed; anything else raises EVariantError.
int64_t VariantToInteger(const Variant& value);
// CObject -> variant -> integer.
int64_t ObjectToInteger(const CObject& value);
[[noreturn]] void RaiseInterfaceCastError();
[[noreturn]] void RaiseObjectCastError();

template <class T>
struct IsRefElement : std::false_type {};
template <class I>
struct IsRefElement<Ref<I>> : std::true_type {
  using Interface = I;
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;

// The unsigned integer of the same size, for small plain values without a kind of their own.
template <size_t Size>
struct UnsignedOfSize;
template <>
struct UnsignedOfSize<1> {
  using type = uint8_t;
};
template <>
struct UnsignedOfSize<2> {
  using type = uint16_t;
};
template <>
struct UnsignedOfSize<4> {
  using type = uint32_t;
};

// The conversions, chosen at compile time by the kind of T.
template <class T>
struct CastRule {
  // Counted records are made per request; everything else is one shared converter.
  static constexpr bool Counted = std::is_same_v<T, CObject> || IsVector<T>::value;

  static CObject Cast(const T& value) {
    if constexpr (std::is_same_v<T, CObject>) {
      return value;
    } else if constexpr (std::is_same_v<T, CString>) {
      return CObject(value);
    } else if constexpr (std::is_same_v<T, Variant>) {
      (void)value;
      return CObject(int32_t{0});
    } else if constexpr (IsVector<T>::value) {
      (void)value;
      throw NotImplementedException();
    } else if constexpr (IsRefElement<T>::value) {
      using I = typename IsRefElement<T>::Interface;
      if constexpr (std::is_convertible_v<I*, IBaseInterface*>) {
        return CObject(Ref<IBaseInterface>(value));
      } else {
        return CObject(Query<IBaseInterface>(value));
      }
    } else if constexpr (ObjectPointer<T>) {
      return CObject::FromObject(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(value));
    } else if constexpr (std::is_enum_v<T>) {
      return CastRule<std::underlying_type_t<T>>::Cast(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      return CObject(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, long double>) {
      return CObject::FromVariant(Variant::FromDouble(static_cast<double>(value)));
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (sizeof(T) < 4) {
        return CObject(static_cast<int32_t>(value));  // the extension follows T's sign
      } else if constexpr (sizeof(T) == 4) {
        if constexpr (std::is_signed_v<T>)
          return CObject(static_cast<int32_t>(value));
        else
          return CObject(static_cast<uint32_t>(value));
      } else if constexpr (std::is_signed_v<T>) {
        return CObject(static_cast<int64_t>(value));
      } else {
        return CObject::FromVariant(Variant::FromUInt64(static_cast<uint64_t>(value)));
      }
    } else {
      static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4),
                    "no CObject form for this element type");
      using U = typename UnsignedOfSize<sizeof(T)>::type;
      return CastRule<U>::Cast(std::bit_cast<U>(value));
    }
  }

  static T ReverseCast(const CObject& value) {
    if constexpr (std::is_same_v<T, CObject>) {
      return value;
    } else if constexpr (std::is_same_v<T, CString>) {
      return value.ToCString();
    } else if constexpr (std::is_same_v<T, Variant>) {
      (void)value;
      return Variant();
    } else if constexpr (IsVector<T>::value) {
      (void)value;
      throw NotImplementedException();
    } else if constexpr (IsRefElement<T>::value) {
      using I = typename IsRefElement<T>::Interface;
      Ref<IBaseInterface> held = value.ToInterface();
      if (!held) return T();
      if (I* typed = internal::CastAnswer<I>(held.get())) return Ref<I>::Retain(typed);
      if constexpr (requires { I::IID; }) {
        if (Ref<I> answered = Query<I>(held)) return answered;
      }
      RaiseInterfaceCastError();
    } else if constexpr (ObjectPointer<T>) {
      TObject* obj = value.ToObject();
      if (!obj) return nullptr;
      auto* typed = dynamic_cast<T>(obj);
      if (!typed) RaiseObjectCastError();
      return typed;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(CastRule<std::underlying_type_t<T>>::ReverseCast(value));
    } else if constexpr (std::is_same_v<T, float>) {
      return static_cast<float>(value.ToDouble());
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, long double>) {
      return static_cast<T>(value.ToDouble());
    } else if constexpr (std::is_same_v<T, bool>) {
      return ObjectToInteger(value) != 0;
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (sizeof(T) < 4) {
        return static_cast<T>(ObjectToInteger(value));
      } else if constexpr (sizeof(T) == 4) {
        if constexpr (std::is_signed_v<T>)
          return static_cast<T>(value.ToInteger());
        else
          return static_cast<T>(value.ToUInt32());
      } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(value.ToInt64());
      } else {
        return static_cast<T>(value.ToUInt32());
      }
    } else {
      using U = typename UnsignedOfSize<sizeof(T)>::type;
      return std::bit_cast<T>(CastRule<U>::ReverseCast(value));
    }
  }
};

// A converter that lives for the whole program: counting does nothing.
template <class T>
class SharedObjectCast final : public virtual IObjectCast<T> {
 public:
  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  CObject Cast(const T& value) override { return CastRule<T>::Cast(value); }
  T ReverseCast(const CObject& value) override { return CastRule<T>::ReverseCast(value); }
};

// A converter made per request and freed with its last reference.
template <class T>
class CountedObjectCast final : public virtual IObjectCast<T> {
 public:
  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  int _AddRef() noexcept override { return Count_.Add(); }
  int _Release() noexcept override {
    const int left = Count_.Drop();
    if (left == 0) delete this;
    return left;
  }
  CObject Cast(const T& value) override { return CastRule<T>::Cast(value); }
  T ReverseCast(const CObject& value) override { return CastRule<T>::ReverseCast(value); }
  // The size of T, as the record keeps it.
  static constexpr size_t Size = sizeof(T);

 private:
  ~CountedObjectCast() = default;
  ReferenceCount Count_{0};
};

// The converter for T, by the kind of T.
template <class T>
Ref<IObjectCast<T>> LookupCastInfo() {
  if constexpr (CastRule<T>::Counted) {
    return Ref<IObjectCast<T>>::Retain(new CountedObjectCast<T>());
  } else {
    // Stateless and never freed; a local static needs no start-up order.
    static SharedObjectCast<T> shared;
    return Ref<IObjectCast<T>>::Adopt(&shared);
  }
}

}  // namespace internal

// Never instantiated: Default hands out the converter of T.
template <class T>
class CObjectCast {
 public:
  CObjectCast() = delete;

  static Ref<IObjectCast<T>> Default() { return internal::LookupCastInfo<T>(); }
};

}  // namespace zelqo
