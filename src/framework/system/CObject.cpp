/*
 * Moves values into a CObject's cells, takes them out after a check of the kind, and compares,
 * hashes and prints them by a switch on that kind. The factories choose which cells are filled,
 * and the later switches must read the same ones, so a new kind needs a case in each switch that
 * should support it. Counted storage is held through Intf_, while Word_ often repeats its address
 * for direct access. The getters and text methods settle null before the kind, because the null
 * value carries kind System_Object.
 */
#include "framework/system/CObject.h"

#include <cmath>
#include <functional>
#include <string>

#include "framework/reflection/Assembly.h"
#include "framework/system/AutoObject.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CDouble.h"
#include "framework/system/CException.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/DBNull.h"
#include "framework/system/IComparable.h"
#include "framework/system/Interfaces.h"
#include "framework/system/ObjectArray.h"

namespace zelqo {

namespace {

// A double with an integral Int64 value hashes as that Int64.
int32_t HashDouble(double d) {
  // NaN fails both range comparisons below, so without this line it would reach the bit path,
  // where NaNs with different payloads hash differently.
  if (std::isnan(d)) return 0;
  // 2^63: the first double outside the Int64 range.
  constexpr double Limit = 9223372036854775808.0;
  // The range test must come first, as casting a double outside Int64 is undefined. The cast drops
  // the fraction, so -2.9 hashes to -2, and both 0.0 and -0.0, which compare equal, hash to 0.
  if (d >= -Limit && d < Limit) return internal::FoldInt64(static_cast<int64_t>(d));
  auto bits = std::bit_cast<uint64_t>(d);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

// Comparing instead of subtracting keeps the result right at the extremes: INT32_MIN minus 1 would
// overflow, and an unsigned difference is never negative.
template <class T>
int32_t Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

[[noreturn]] void MustBe(const char16_t* key) { throw ArgumentException(CString(key)); }

}  // namespace

void RaiseCastError(TTypes from, TTypes to) {
  throw InvalidCastException(CString::Format(CString(u"Cannot cast CObject from {0} to {1}."),
                                             CObject(TypeNames(from)), CObject(TypeNames(to))));
}

// The qualifier is needed: inside the class the plain name finds this one-argument member, which
// hides the free function.
void CObject::RaiseCastError(TTypes to) const { zelqo::RaiseCastError(Type_, to); }

// --- putting values in ------------------------------------------------------------------

CObject::CObject(const CString& value) {
  if (value.IsNull()) return;
  Type_ = System_String;
  // Intf_ holds the counted reference and Word_ the same manager as a plain address, which
  // ToCString reads back as a StringManager. The address is valid only because Intf_ keeps the
  // manager alive, so the two must be set together.
  Intf_ = value.Manager();
  Word_ = reinterpret_cast<uintptr_t>(value.Manager().get());
}

CObject::CObject(const Type& value) : Type_(System_Type) {
  // Only the kind and the type information are kept; ToType rebuilds the Type from these two, so
  // an instance held by the Type isn't carried along.
  Small_ = value.GetInternalType();
  Word_ = reinterpret_cast<uintptr_t>(value.GetTypeInfo());
}

CObject CObject::FromString(std::u16string_view value) { return CObject(CString(value)); }

CObject CObject::FromObject(TObject* obj) { return Create(obj, false); }

CObject CObject::Create(TObject* obj, bool ownsObject) {
  CObject v;
  if (!obj) return v;
  // The shared DBNull instance becomes a kind of its own before ownsObject is looked at, so it is
  // never put under a guard that would free it.
  if (obj == DBNull::Value()) {
    v.Type_ = System_DBNull;
    return v;
  }
  v.Word_ = reinterpret_cast<uintptr_t>(obj);
  if (ownsObject) v.Intf_ = AutoObject::Guard(obj);
  return v;
}

CObject CObject::Create(TTypes kind, int32_t ordValue, const TypeInfo* typeInfo) {
  ZELQO_ASSERT(kind == System_Enum || kind == System_Set);
  CObject v;
  v.Type_ = kind;
  // The step through uint32_t stops sign extension into the 64-bit cell: -1 is kept as
  // 0x00000000FFFFFFFF, and a cast back to int32_t returns -1.
  v.Word_ = static_cast<uint32_t>(ordValue);
  v.Wide_ = reinterpret_cast<uintptr_t>(typeInfo);
  return v;
}

CObject CObject::FromArray(const ObjectArray& values) {
  Ref<ObjectArrayManager> manager = MakeRef<ObjectArrayManager>(values);
  CObject v;
  v.Type_ = System_Array;
  v.Word_ = reinterpret_cast<uintptr_t>(manager.get());
  v.Intf_ = manager;
  return v;
}

CObject CObject::FromTicks(TTypes kind, int64_t ticks) {
  ZELQO_ASSERT(kind == System_DateTime || kind == System_TimeSpan);
  CObject v;
  v.Type_ = kind;
  v.Wide_ = static_cast<uint64_t>(ticks);
  return v;
}

CObject CObject::DBNullValue() {
  CObject v;
  v.Type_ = System_DBNull;
  return v;
}


CObject CObject::FromVariant(const Variant& value) {
  switch (value.GetVarType()) {
    case varEmpty:
    case varNull:
      return CObject();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
      return CObject(static_cast<int32_t>(value.AsInt64()));
    case varSingle:
    case varDouble:
    case varCurrency:
      return CObject(value.AsDouble());
    case varDate:
      return CDateTime::Create(value.AsDouble()).ToCObject();
    case varOleStr:
    case varString:
    case varUString:
      return CObject(value.AsString());
    case varBoolean:
      return CObject(value.AsBoolean());
    case varUnknown: {
      Ref<IBaseInterface> base = Query<IBaseInterface>(value.AsUnknown());
      // Without IBaseInterface the value can't be held, so control leaves the switch and reaches
      // the throw below.
      if (base) return CObject(base);
      break;
    }
    // varLongWord reaches 4294967295, past Int32, so it widens to Int64. A UInt32 sent through
    // ToVariant and back therefore returns as kind System_Int64.
    case varLongWord:
    case varInt64:
      return CObject(value.AsInt64());
    default:
      break;
  }
  throw EVariantError(CString(u"Variant type not supported"));
}

Variant CObject::ToVariant() const {
  if (IsNull()) return Variant();
  switch (Type_) {
    // This form is one way: the object is replaced by fixed text, and FromVariant would box that
    // text as a string.
    case System_Object:
      return Variant::FromString(CString(u"[object]"));
    case System_Array: {
      std::vector<Variant> elements;
      // Elements convert recursively, so nested arrays become nested array variants and null
      // elements become empty variants.
      for (const CObject& v : ArrayManager()->Items()) elements.push_back(v.ToVariant());
      return Variant::FromArray(std::move(elements));
    }
    case System_Boolean:
      return Variant::FromBoolean(Small_ != 0);
    case System_Enum:
    case System_Set:
      return Variant::FromString(ToString());
    case System_String:
      return Variant::FromString(ToCString());
    case System_Int32:
      return Variant::FromInt32(static_cast<int32_t>(Word_));
    case System_UInt32:
      return Variant::FromUInt32(static_cast<uint32_t>(Word_));
    case System_Interface:
      return Variant::FromUnknown(Ref<IInterface>(Intf_));
    case System_Int64:
    case System_TimeSpan:
      return Variant::FromInt64(Int64());
    case System_DateTime:
      return Variant::FromDate(CDateTime::CreateFromData(Wide_).ToOADate());
    case System_Double:
      return Variant::FromDouble(Double());
    case System_DBNull:
      return Variant::Null();
    case System_Type:
      return Variant::FromString(ToType().GetName());
    default:
      return Variant();
  }
}

ObjectArrayManager* CObject::ArrayManager() const noexcept {
  // Valid only for kind System_Array: Word_ may hold a number or another pointer for other kinds,
  // and nothing is checked here.
  return reinterpret_cast<ObjectArrayManager*>(static_cast<uintptr_t>(Word_));
}

// --- taking values out ------------------------------------------------------------------

void CObject::CheckNotNull() const {
  if (IsNull()) throw NullReferenceException();
}

bool CObject::ToBoolean() const {
  // Null is tested before the kind because it carries System_Object; the other order would report
  // a cast error for it. The numeric getters below follow the same pattern.
  CheckNotNull();
  if (Type_ != System_Boolean) RaiseCastError(System_Boolean);
  return Small_ != 0;
}

int32_t CObject::ToIntegerOther() const {
  CheckNotNull();
  // UInt32 and Int64 are refused even when the number would fit; only these three kinds keep a
  // signed 32-bit value in Word_.
  if (Type_ != System_Int32 && Type_ != System_Enum && Type_ != System_Set) RaiseCastError(System_Int32);
  return static_cast<int32_t>(Word_);
}

uint32_t CObject::ToUInt32() const {
  CheckNotNull();
  if (Type_ != System_UInt32) RaiseCastError(System_UInt32);
  return static_cast<uint32_t>(Word_);
}

int64_t CObject::ToInt64() const {
  CheckNotNull();
  // Word_ is zero-extended, so the narrow cast restores the sign before the return widens it: -7
  // is stored as 4294967289 and comes out as -7.
  if (Type_ == System_Int32) return static_cast<int32_t>(Word_);
  if (Type_ != System_Int64) RaiseCastError(System_Int64);
  return Int64();
}

double CObject::ToDouble() const {
  CheckNotNull();
  if (Type_ != System_Double) RaiseCastError(System_Double);
  return Double();
}

char16_t CObject::ToChar() const {
  CheckNotNull();
  if (Type_ != System_Char) RaiseCastError(System_Char);
  return Char_;
}

int64_t CObject::ToTicks(TTypes kind) const {
  ZELQO_ASSERT(kind == System_DateTime || kind == System_TimeSpan);
  CheckNotNull();
  // Both kinds keep ticks in Wide_, so this check is all that stops a time span from being read as
  // a date-time.
  if (Type_ != kind) RaiseCastError(kind);
  return Int64();
}

Type CObject::ToType() const {
  CheckNotNull();
  if (Type_ != System_Type) RaiseCastError(System_Type);
  return Type(static_cast<TTypes>(Small_), reinterpret_cast<const TypeInfo*>(static_cast<uintptr_t>(Word_)));
}

ObjectArray CObject::ToArray() const {
  CheckNotNull();
  if (Type_ != System_Array) RaiseCastError(System_Array);
  return ArrayManager()->GetArray();
}

CString CObject::ToCString() const {
  if (IsNull()) return CString();
  if (Type_ != System_String) RaiseCastError(System_String);
  auto* storage = reinterpret_cast<StringManager*>(static_cast<uintptr_t>(Word_));
  return CString(Ref<StringManager>::Retain(storage));
}

std::u16string CObject::ToNativeString() const {
  // A native string can't express null, so null is refused here; ToCString alone would pass it on
  // as the null string.
  CheckNotNull();
  return ToCString().ToNativeString();
}

TObject* CObject::ToObject() const {
  if (IsNull()) return nullptr;
  if (Type_ != System_Object) RaiseCastError(System_Object);
  // The pointer is borrowed: for an owned object it stays valid only while some copy of the value
  // holds the guard.
  return Object();
}

Ref<IBaseInterface> CObject::ToInterface() const {
  if (IsNull()) return nullptr;
  if (Type_ != System_Interface) RaiseCastError(System_Interface);
  return Intf_;
}

// --- identity ---------------------------------------------------------------------------

bool CObject::EqualPointer(const void* p) const noexcept {
  if (!p) return IsNull();
  switch (Type_) {
    case System_Object:
      return Object() == p;
    case System_Interface:
      // The interface itself, or the object behind it.
      return Intf_ && (static_cast<const void*>(Intf_.get()) == p || static_cast<const void*>(Intf_->GetObject()) == p);
    case System_DBNull:
      return p == DBNull::Value();
    default:
      return false;
  }
}

bool CObject::EqualObject(const TObject* obj) const noexcept {
  if (Type_ == System_Object) return !IsNull() && Object() == obj;
  if (Type_ == System_DBNull) return obj == DBNull::Value();
  return false;
}

bool CObject::NotEqualObject(const TObject* obj) const noexcept {
  // EqualObject answers false for a null value even against nullptr, so null is settled here;
  // plain negation would make null differ from nullptr.
  if (IsNull()) return obj != nullptr;
  return !EqualObject(obj);
}

bool CObject::ReferenceEquals(const CObject& a, const CObject& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  // Interfaces are traced to their object, since two interface pointers to one object can hold
  // different addresses. Kinds with no object behind them give nullptr, and the x && y test then
  // makes them unequal: an Int32 isn't reference-equal even to itself.
  auto objectOf = [](const CObject& v) -> TObject* {
    switch (v.Type_) {
      case System_Object:
        return v.Object();
      case System_Array:
      case System_String:
      case System_Interface:
        return v.Intf_->GetObject();
      default:
        return nullptr;
    }
  };
  TObject* x = objectOf(a);
  TObject* y = objectOf(b);
  return x && y && x == y;
}

// --- equality ---------------------------------------------------------------------------

bool CObject::EqualsOther(const CObject& a, const CObject& b) {
  if (a.Type_ != b.Type_) return false;
  switch (a.Type_) {
    case System_Object:
      return a.Object() == b.Object();
    case System_Boolean:
      return (a.Small_ != 0) == (b.Small_ != 0);
    case System_Enum:
    case System_Set:
    case System_Int32:
    case System_UInt32:
      return static_cast<uint32_t>(a.Word_) == static_cast<uint32_t>(b.Word_);
    case System_Char:
      return a.Char_ == b.Char_;
    case System_String:
      return CString::Equals(a.ToCString(), b.ToCString());
    case System_Interface:
      return a.Intf_->Equals(b);
    case System_Int64:
    case System_DateTime:
    case System_TimeSpan:
      return a.Wide_ == b.Wide_;
    case System_Double: {
      double x = a.Double(), y = b.Double();
      return x == y || std::isnan(x) || std::isnan(y);
    }
    case System_DBNull:
      return true;
    case System_Type:
      return a.Small_ == b.Small_ && a.Word_ == b.Word_;
    case System_Array: {
      const ObjectArray& x = a.ArrayManager()->Items();
      const ObjectArray& y = b.ArrayManager()->Items();
      // Equal sizes are settled first, because the loop indexes y by the length of x. Elements go
      // through operator==, which copes with nulls and nested arrays.
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!(x[i] == y[i])) return false;
      return true;
    }
    default:
      return false;
  }
}

// --- ordering ---------------------------------------------------------------------------

int32_t CObject::CompareTo(const CObject& a, const CObject& b) {
  if (a.IsNull()) return b.IsNull() ? 0 : -1;
  if (b.IsNull()) return 1;
  switch (a.Type_) {
    case System_Object: {
      Ref<IComparable> comparable;
      // An object that supports IComparable decides for itself; otherwise the order comes from
      // HashAddress of the pointer and says nothing about content.
      if (Interfaces::Supports(a.Object(), comparable)) return comparable->CompareTo(b);
      int32_t other = (b.Type_ == System_Object) ? HashAddress(b.Object()) : static_cast<int32_t>(b.Word_);
      return Sign(HashAddress(a.Object()), other);
    }
    case System_Array: {
      if (b.Type_ != System_Array) MustBe(u"Arg_MustBeArray");
      const ObjectArray& x = a.ArrayManager()->Items();
      const ObjectArray& y = b.ArrayManager()->Items();
      // The first differing pair decides; if none differs, the shorter array sorts first, so [1]
      // comes before [1, 2].
      for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (int32_t r = CompareTo(x[i], y[i])) return r;
      return Sign(x.size(), y.size());
    }
    case System_Boolean:
      if (b.Type_ != System_Boolean) MustBe(u"Arg_MustBeBoolean");
      return Sign(a.Small_ != 0, b.Small_ != 0);
    case System_Enum:
    case System_Set:
      return Sign(static_cast<int32_t>(a.Word_), static_cast<int32_t>(b.Word_));
    case System_String:
      if (b.Type_ != System_String) MustBe(u"Arg_MustBeString");
      return a.ToCString().CompareTo(b.ToCString());
    case System_Int32:
      if (b.Type_ != System_Int32) MustBe(u"Arg_MustBeInt32");
      return Sign(static_cast<int32_t>(a.Word_), static_cast<int32_t>(b.Word_));
    case System_UInt32:
      if (b.Type_ != System_UInt32) MustBe(u"Arg_MustBeUInt32");
      return Sign(static_cast<uint32_t>(a.Word_), static_cast<uint32_t>(b.Word_));
    case System_Int64:
      if (b.Type_ != System_Int64) MustBe(u"Arg_MustBeInt64");
      return Sign(a.Int64(), b.Int64());
    case System_Double: {
      if (b.Type_ != System_Double) MustBe(u"Arg_MustBeDouble");
      double x = a.Double(), y = b.Double();
      if (std::isnan(x) || std::isnan(y) || x < y) return -1;
      return x > y ? 1 : 0;
    }
    case System_Interface: {
      Ref<IComparable> keep;
      IComparable* comparable = Borrow<IComparable>(a.Intf_.get(), keep);
      if (!comparable) MustBe(u"Argument_ImplementIComparable");
      return comparable->CompareTo(b);
    }
    case System_DateTime:
      return CDateTime::CreateFromData(a.Wide_).CompareTo(b);
    case System_TimeSpan:
      return CTimeSpan(a.Int64()).CompareTo(b);
    case System_DBNull:
      if (b.Type_ != System_DBNull) MustBe(u"Arg_MustBeDBNull");
      return 0;
    case System_Type: {
      // Descending: the greater kind, then the greater type information, sorts first.
      if (int32_t r = Sign(b.Small_, a.Small_)) return r;
      return Sign(b.Word_, a.Word_);
    }
    default:
      return 0;
  }
}

// --- hash, type, text -------------------------------------------------------------------

int32_t CObject::HashCodeOther() const {
  if (IsNull()) return 0;
  switch (Type_) {
    case System_Object:
      return HashAddress(Object());
    case System_Array:
      return Intf_->GetHashCode();
    case System_Boolean:
      return Small_ != 0 ? 1 : 0;
    case System_Enum:
    case System_Set:
    case System_Int32:
    case System_UInt32:
      return static_cast<int32_t>(Word_);
    case System_Char:
      return Char_;
    case System_String:
      return ToCString().GetHashCode();
    case System_Interface:
      return Intf_->GetHashCode();
    case System_Int64:
    case System_TimeSpan:
      return internal::FoldInt64(Int64());
    case System_DateTime:
      return CDateTime::CreateFromData(Wide_).GetHashCode();
    case System_Double:
      return HashDouble(Double());
    case System_DBNull:
      return 0;
    case System_Type:
      return Small_;
    default:
      return -1;
  }
}

Type CObject::GetType() const {
  CheckNotNull();
  switch (Type_) {
    case System_Object:
      return Type::FromObject(Object());
    case System_Interface: {
      // There may be no object behind the interface, so the class is read only when there is one;
      // typeid then names the object's actual class, not the interface it is held by.
      TObject* obj = Intf_->GetObject();
      return Type(System_Interface, obj ? ClassTypeInfo(typeid(*obj)) : nullptr, obj);
    }
    case System_Enum:
      // Of the two kinds that keep enumeration type information in Wide_, only this one passes it
      // on; a set reports just its kind.
      return Type(System_Enum, GetEnumTypeInfo());
    default:
      return Type(Type_);
  }
}

namespace {
CString EnumName(const TypeInfo* info, int32_t ordinal) {
  // An ordinal without a name, or missing type information, falls back to the number: with the
  // names Red, Green and Blue, 1 gives Green and 3 gives "3".
  if (info && ordinal >= 0 && static_cast<size_t>(ordinal) < info->EnumNames.size())
    return CString(info->EnumNames[static_cast<size_t>(ordinal)]);
  return CString(std::to_string(ordinal));
}

CString SetText(const TypeInfo* info, uint32_t bits) {
  // The set's Parent describes its element enumeration, and each set bit is the ordinal of one
  // element. With Red, Green and Blue, the value 5 (bits 0 and 2) gives "Red, Blue", and 9 (bits 0
  // and 3) gives "Red, 3".
  const TypeInfo* element = info ? info->Parent : nullptr;
  std::u16string text;
  for (int32_t bit = 0; bit < 32; ++bit) {
    if (!(bits & (1u << bit))) continue;
    if (!text.empty()) text.append(u", ");
    text.append(EnumName(element, bit).View());
  }
  return CString(text);
}
}  // namespace

CString CObject::ToString() const {
  // Without this the null value, kind System_Object, would call through a null pointer below.
  CheckNotNull();
  switch (Type_) {
    case System_Object:
      return Object()->ToString();
    case System_Array:
      return Intf_->ToString();
    case System_Boolean:
      return CString(Small_ ? u"True" : u"False");
    case System_Enum:
      // Registered display names take precedence.
      if (Ref<EnumInformation> names = Assembly::GetRegisteredEnum(Type(System_Enum, GetEnumTypeInfo())))
        return names->GetName(static_cast<int32_t>(Word_));
      return EnumName(GetEnumTypeInfo(), static_cast<int32_t>(Word_));
    case System_Set:
      return SetText(GetEnumTypeInfo(), static_cast<uint32_t>(Word_));
    case System_String:
      return ToCString();
    case System_Int32:
      return CString(std::to_string(static_cast<int32_t>(Word_)));
    case System_UInt32:
      return CString(std::to_string(static_cast<uint32_t>(Word_)));
    case System_Int64:
      return CString(std::to_string(Int64()));
    case System_Char:
      return CString::Create(Char_, 1);
    case System_Interface:
      return Intf_->ToString();
    case System_DBNull:
      return CString(u"null");
    case System_Type:
      return ToType().GetName();
    case System_Double:
      return CDouble(Double()).ToString();
    case System_DateTime:
      return CDateTime::CreateFromData(Wide_).ToString();
    case System_TimeSpan:
      return CTimeSpan(Int64()).ToString();
    default:
      return CString();
  }
}

}  // namespace zelqo
