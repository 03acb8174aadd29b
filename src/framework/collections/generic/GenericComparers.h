// Typed comparers of the generic collections, and the default equality and ordering of
// each element type.
//
// Equality (Contains, IndexOf, dictionary keys):
// - Ref<I>: both nil equal, one nil unequal, else the first's Equals; hash: its GetHashCode;
// - CObject: the CObject equality and GetHashCode;
// - CString: both null equal, one null unequal, else the same characters (ordinal); hash:
//   the string's own content hash, 0 for null;
// - numbers, enumerations, pointers: ==, hashed by value (pointers by address).
// Ordering (Sort and BinarySearch without a comparer): numbers by value, CString ordinal
// with null first, CObject by CObject::CompareTo, pointers and interfaces by address.
//
// The defaults are plain inline functions (DefaultEquality<T>, DefaultOrder<T>) so the
// collections call them without a virtual hop; EqualityComparerOf<T>::Default() wraps
// them for callers that need an interface.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "framework/collections/generic/CObjectCast.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo {

// No interface id: held typed, never asked for by query.
template <class T>
class IComparerOf : public virtual IInterface {
 public:
  // Negative, zero or positive.
  virtual int32_t Compare(const T& left, const T& right) = 0;

 protected:
  ~IComparerOf() = default;
};

template <class T>
class IEqualityComparerOf : public virtual IInterface {
 public:
  virtual bool Equals(const T& left, const T& right) = 0;
  virtual int32_t GetHashCode(const T& value) = 0;

 protected:
  ~IEqualityComparerOf() = default;
};

template <class T>
struct DefaultEquality {
  static bool Equals(const T& a, const T& b) {
    if constexpr (internal::IsRefElement<T>::value) {
      using I = typename internal::IsRefElement<T>::Interface;
      if (a.get() == b.get()) return true;
      if (!a || !b) return false;
      if constexpr (std::is_convertible_v<I*, IBaseInterface*>) {
        return TBaseInterfacedObject::Equals(static_cast<IBaseInterface*>(a.get()), static_cast<IBaseInterface*>(b.get()));
      } else {
        return TBaseInterfacedObject::Equals(Query<IBaseInterface>(a).get(), Query<IBaseInterface>(b).get());
      }
    } else if constexpr (std::is_same_v<T, CString>) {
      if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
      return a.View() == b.View();
    } else if constexpr (std::is_floating_point_v<T>) {
      return a == b || (a != a && b != b);  // NaN equals itself, as a dictionary key must
    } else {
      return a == b;
    }
  }

  static int32_t GetHashCode(const T& value) {
    if constexpr (internal::IsRefElement<T>::value) {
      using I = typename internal::IsRefElement<T>::Interface;
      if (!value) return 0;
      if constexpr (std::is_convertible_v<I*, IBaseInterface*>) {
        return value->GetHashCode();
      } else {
        Ref<IBaseInterface> base = Query<IBaseInterface>(value);
        return base ? base->GetHashCode() : HashAddress(value.get());
      }
    } else if constexpr (std::is_same_v<T, CString>) {
      return value.IsNull() ? 0 : value.GetHashCode();
    } else if constexpr (std::is_same_v<T, CObject>) {
      return value.IsNull() ? 0 : value.GetHashCode();
    } else if constexpr (std::is_pointer_v<T>) {
      return HashAddress(value);
    } else if constexpr (std::is_enum_v<T>) {
      return DefaultEquality<std::underlying_type_t<T>>::GetHashCode(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
      return static_cast<int32_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
      auto bits = static_cast<uint64_t>(value);
      return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    } else if constexpr (std::is_floating_point_v<T>) {
      if (value == 0) return 0;  // +0 and -0 are equal
      if (value != value) return 1;
      auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
      return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    } else {
      return static_cast<int32_t>(std::hash<T>{}(value));
    }
  }
};

template <class T>
struct DefaultOrder {
  static int32_t Compare(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, CObject>) {
      return CObject::CompareTo(a, b);
    } else if constexpr (std::is_same_v<T, CString>) {
      if (a.IsNull() || b.IsNull()) return a.IsNull() ? (b.IsNull() ? 0 : -1) : 1;
      int c = a.View().compare(b.View());
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if constexpr (internal::IsRefElement<T>::value) {
      const void* x = a.get();
      const void* y = b.get();
      return std::less<const void*>{}(x, y) ? -1 : (x == y ? 0 : 1);
    } else if constexpr (std::is_pointer_v<T>) {
      return std::less<T>{}(a, b) ? -1 : (a == b ? 0 : 1);
    } else {
      return a < b ? -1 : (b < a ? 1 : 0);
    }
  }
};

namespace internal {

template <class T>
class DefaultEqualityComparer final : public virtual IEqualityComparerOf<T> {
 public:
  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  bool Equals(const T& left, const T& right) override { return DefaultEquality<T>::Equals(left, right); }
  int32_t GetHashCode(const T& value) override { return DefaultEquality<T>::GetHashCode(value); }
};

template <class T>
class DefaultComparer final : public virtual IComparerOf<T> {
 public:
  Ref<IInterface> QueryInterface(const GUID&) override { return nullptr; }
  int _AddRef() noexcept override { return -1; }
  int _Release() noexcept override { return -1; }
  int32_t Compare(const T& left, const T& right) override { return DefaultOrder<T>::Compare(left, right); }
};

}  // namespace internal

template <class T>
class EqualityComparerOf {
 public:
  EqualityComparerOf() = delete;
  // Shared and never freed (counting does nothing).
  static Ref<IEqualityComparerOf<T>> Default() {
    static internal::DefaultEqualityComparer<T> shared;
    return Ref<IEqualityComparerOf<T>>::Adopt(&shared);
  }
};

template <class T>
class ComparerOf {
 public:
  ComparerOf() = delete;
  static Ref<IComparerOf<T>> Default() {
    static internal::DefaultComparer<T> shared;
    return Ref<IComparerOf<T>>::Adopt(&shared);
  }
};

}  // namespace zelqo
