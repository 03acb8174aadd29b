// CObject: the universal value. A tagged record holding nothing (null), an object, an
// interface, a string, a number, a date-time or time span in ticks, a type, an enumeration
// or set value, DBNull, or an array of values. Collections, data-model cells, properties and
// expression results all travel as CObject.
//
//   CObject v = 5;                          // System_Int32
//   CObject s = CString(u"abc");            // System_String, sharing the storage
//   int32_t n = v.ToInteger();              // wrong kind: InvalidCastException
//   "Cannot cast CObject from String to Int32."
//
// Layout: a counted reference part (string storage, array owner, interface, or the
// AutoObject guard of an owned object), the kind, and two value cells. Copying copies the
// cells and adds a reference. The null value is kind System_Object holding no object; an
// interface value holding nullptr also tests null; DBNull is a kind of its own.
//
// Objects held without ownership (FromObject) are plain pointers: the caller keeps them
// alive. Create(obj, true) guards the object so the last copy of the value frees it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "framework/Forward.h"
#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"
#include "framework/system/TTypes.h"
#include "framework/system/Type.h"
#include "framework/system/Variant.h"

namespace zelqo {

using ObjectArray = std::vector<CObject>;
class ObjectArrayManager;

namespace internal {
// A 64-bit integer keeps its own value as hash when it fits in 32 bits; otherwise the two
// halves are folded together.
inline int32_t FoldInt64(int64_t v) noexcept {
  if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
  const auto u = static_cast<uint64_t>(v);
  return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
}
}  // namespace internal

class CObject {
 public:
  // The null value.
  CObject() noexcept = default;
  CObject(std::nullptr_t) noexcept {}

  // Implicit boxing of the native kinds.
  CObject(bool value) noexcept : Type_(System_Boolean), Small_(value) {}
  CObject(char16_t value) noexcept : Type_(System_Char), Char_(value) {}
  CObject(int32_t value) noexcept : Type_(System_Int32), Word_(static_cast<uint32_t>(value)) {}
  CObject(uint32_t value) noexcept : Type_(System_UInt32), Word_(value) {}
  CObject(int64_t value) noexcept : Type_(System_Int64), Wide_(static_cast<uint64_t>(value)) {}
  CObject(double value) noexcept : Type_(System_Double), Wide_(std::bit_cast<uint64_t>(value)) {}
  // The null string gives the null value.
  CObject(const CString& value);
  CObject(const char16_t* value) : CObject(CString(value)) {}
  CObject(const Type& value);
  // An interface; nullptr gives a value that tests null.
  CObject(const Ref<IBaseInterface>& value) noexcept : Intf_(value), Type_(System_Interface) {}
  template <class I>
    requires(std::is_convertible_v<I*, IBaseInterface*> && !std::is_same_v<I, IBaseInterface>)
  CObject(const Ref<I>& value) noexcept : CObject(Ref<IBaseInterface>(value)) {}
  // Objects go in through FromObject / Create, which say whether the value owns them;
  // other pointers never turn into a Boolean.
  template <class T>
  CObject(T*) = delete;

  static CObject FromBoolean(bool value) noexcept { return CObject(value); }
  static CObject FromChar(char16_t value) noexcept { return CObject(value); }
  static CObject FromInteger(int32_t value) noexcept { return CObject(value); }
  static CObject FromUInt32(uint32_t value) noexcept { return CObject(value); }
  static CObject FromInt64(int64_t value) noexcept { return CObject(value); }
  static CObject FromDouble(double value) noexcept { return CObject(value); }
  static CObject FromInterface(const Ref<IBaseInterface>& value) noexcept { return CObject(value); }
  // Never null: an empty text gives an empty string value.
  static CObject FromString(std::u16string_view value);
  // The null string gives the null value; otherwise the storage is shared.
  static CObject FromCString(const CString& value) { return CObject(value); }
  // NullReferenceException for a Type that is not initialised.
  static CObject FromType(const Type& value) { return CObject(value); }
  // Kind System_Object without ownership (nullptr gives the null value); the DBNull
  // instance gives kind System_DBNull.
  static CObject FromObject(TObject* obj);
  // As FromObject; with ownsObject the value frees obj with its last copy.
  static CObject Create(TObject* obj, bool ownsObject);
  // Only System_Enum and System_Set; any other kind fails an assertion.
  static CObject Create(TTypes kind, int32_t ordValue, const TypeInfo* typeInfo);
  // Kind System_Array holding a copy of the elements.
  static CObject FromArray(const ObjectArray& values);
  // Kinds System_DateTime and System_TimeSpan (the date-time and time-span types box
  // through this); any other kind fails an assertion.
  static CObject FromTicks(TTypes kind, int64_t ticks);
  static CObject DBNullValue();
  // By the variant's type code; an unsupported code (or an unknown interface without the
  // base interface) raises EVariantError "Variant type not supported".
  static CObject FromVariant(const Variant& value);

  TTypes GetKind() const noexcept { return Type_; }
  bool IsNull() const noexcept { return (Type_ == System_Object && Word_ == 0) || (Type_ == System_Interface && !Intf_); }
  void CheckNotNull() const;

  // Taking values out: NullReferenceException for the null value, the cast error
  // "Cannot cast CObject from <kind> to <kind>." for a wrong kind.
  bool ToBoolean() const;
  // Int32, Enum and Set. An Int32 is answered inline: it is what most callers hold.
  int32_t ToInteger() const {
    if (Type_ == System_Int32) return static_cast<int32_t>(Word_);
    return ToIntegerOther();
  }
  uint32_t ToUInt32() const;
  // Int32 (sign-extended) and Int64.
  int64_t ToInt64() const;
  double ToDouble() const;
  char16_t ToChar() const;
  // The ticks of a value of kind System_DateTime or System_TimeSpan (kind says which).
  int64_t ToTicks(TTypes kind) const;
  Type ToType() const;
  ObjectArray ToArray() const;
  // The null value gives the null string; a string shares its storage.
  CString ToCString() const;
  std::u16string ToNativeString() const;
  // The null value gives nullptr; kind System_Object its object.
  TObject* ToObject() const;
  // The null value gives nullptr; kind System_Interface its interface.
  Ref<IBaseInterface> ToInterface() const;
  // Never raises: every kind has a variant form (see the kinds' rules in the source).
  Variant ToVariant() const;
  // The ordinal or set bits and the type information of an enumeration or set value.
  int32_t GetOrdValue() const noexcept { return static_cast<int32_t>(Word_); }
  const TypeInfo* GetEnumTypeInfo() const noexcept { return std::bit_cast<const TypeInfo*>(Wide_); }

  // Identity tests.
  // Kind System_Object or System_Interface holding p, or DBNull and p the DBNull instance;
  // with nullptr the null test.
  bool EqualPointer(const void* p) const noexcept;
  bool EqualObject(const TObject* obj) const noexcept;
  bool NotEqualObject(const TObject* obj) const noexcept;
  friend bool operator==(const CObject& a, std::nullptr_t) noexcept { return a.IsNull(); }
  // The objects behind two values are the same (objects, arrays, strings, interfaces).
  static bool ReferenceEquals(const CObject& a, const CObject& b);

  // Equality by kind (both values known to be non-null). Int32, Int64 and a kind mismatch
  // are answered here: they are most of the keys hashed collections compare.
  static bool Equals(const CObject& a, const CObject& b) {
    if (a.Type_ != b.Type_) return false;
    if (a.Type_ == System_Int32) return static_cast<uint32_t>(a.Word_) == static_cast<uint32_t>(b.Word_);
    if (a.Type_ == System_Int64) return a.Wide_ == b.Wide_;
    return EqualsOther(a, b);
  }
  // Two nulls are equal, a null and a non-null differ, otherwise Equals. Values of different
  // kinds are equal only when both are null (the null object and a null interface).
  friend bool operator==(const CObject& a, const CObject& b) {
    if (a.Type_ != b.Type_) return a.IsNull() && b.IsNull();
    if (a.Type_ == System_Int32) return static_cast<uint32_t>(a.Word_) == static_cast<uint32_t>(b.Word_);
    if (a.Type_ == System_Int64) return a.Wide_ == b.Wide_;
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return EqualsOther(a, b);
  }

  // Ordering: null sorts first; otherwise by a's kind.
  static int32_t CompareTo(const CObject& a, const CObject& b);
  int32_t CompareTo(const CObject& other) const { return CompareTo(*this, other); }

  int32_t GetHashCode() const {
    if (Type_ == System_Int32) return static_cast<int32_t>(Word_);
    if (Type_ == System_Int64) return internal::FoldInt64(Int64());
    return HashCodeOther();
  }
  // NullReferenceException for the null value.
  Type GetType() const;
  // NullReferenceException for the null value.
  CString ToString() const;

  // The reference part (string storage, array owner, interface or guard).
  const Ref<IBaseInterface>& GetReference() const noexcept { return Intf_; }

 private:
  [[noreturn]] void RaiseCastError(TTypes to) const;
  int32_t ToIntegerOther() const;
  // Equals and GetHashCode for the kinds the inline paths leave.
  static bool EqualsOther(const CObject& a, const CObject& b);
  int32_t HashCodeOther() const;
  TObject* Object() const noexcept { return std::bit_cast<TObject*>(static_cast<uintptr_t>(Word_)); }
  ObjectArrayManager* ArrayManager() const noexcept;
  int64_t Int64() const noexcept { return static_cast<int64_t>(Wide_); }
  double Double() const noexcept { return std::bit_cast<double>(Wide_); }

  Ref<IBaseInterface> Intf_;
  TTypes Type_ = System_Object;
  // Boolean, or the kind of a System_Type value.
  uint8_t Small_ = 0;
  char16_t Char_ = 0;
  // Object, string storage, array owner, Int32, UInt32, ordinal, or a Type's TypeInfo.
  uint64_t Word_ = 0;
  // Int64, ticks, Double bits, or an enumeration's TypeInfo.
  uint64_t Wide_ = 0;
};

// The cast error: InvalidCastException "Cannot cast CObject from <from> to <to>."
[[noreturn]] void RaiseCastError(TTypes from, TTypes to);

}  // namespace zelqo
