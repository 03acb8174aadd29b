/*
 * Moves property values between CObject and the C++ types held by the registered accessors.
 * GetValue and SetValue first resolve the target with InstanceOf, then switch on the property's
 * kind. Kinds with their own value type go through the typed accessor functions at the end, while
 * numbers, enumerations and class references fall through to ReadGeneric and WriteGeneric. Each
 * path ends in Read or Write, which check kind and access before calling the accessor. Writes
 * convert the value completely before the setter runs, so a failed conversion leaves the property
 * as it was.
 */
#include "framework/reflection/PropertyInfo.h"

#include <cmath>
#include <limits>

#include "framework/reflection/Assembly.h"
#include "framework/system/CDateTime.h"
#include "framework/system/CDouble.h"
#include "framework/system/CException.h"
#include "framework/system/CInt64.h"
#include "framework/system/CInteger.h"
#include "framework/system/CTimeSpan.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The object in obj, which must be of the property's class or descend from it.
TObject& InstanceOf(const CObject& obj, const PropInfo& prop) {
  TObject* instance = nullptr;
  if (obj.GetKind() == System_Object) {
    instance = obj.ToObject();
  } else if (obj.GetKind() == System_Interface) {
    // A null interface, or one without an object behind it, leaves instance null and ends in the
    // NullReferenceException below.
    if (Ref<IBaseInterface> intf = obj.ToInterface()) instance = intf->GetObject();
  } else {
    throw ArgumentOutOfRangeException(CString(u"obj"));
  }
  if (!instance) throw NullReferenceException();
  // The accessors reach the class through an unchecked static_cast, so this test must come before
  // any read or write. Without it, an object of an unrelated class would be accessed as if it were
  // the registered one.
  if (!prop.IsInstance(*instance)) internal::ThrowWrongPropertyClass();
  return *instance;
}

// As casts without a check, so V must be exactly the type the property was registered with. The
// kind settles that except for Enumeration, which is stored as bool under BooleanTypeInfo and as
// int32_t otherwise; there the caller must choose V by PropType.
template <class V>
const TypedPropertyAccessor<V>& Accessor(const PropInfo& prop, PropertyKind kind) {
  ZELQO_ASSERT(prop.Kind == kind && prop.Accessor);
  return prop.As<V>();
}

template <class V>
V Read(TObject& instance, const PropInfo& prop, PropertyKind kind) {
  const TypedPropertyAccessor<V>& accessor = Accessor<V>(prop, kind);
  ZELQO_ASSERT(accessor.CanRead());
  return accessor.Get(instance);
}

// A property registered without a setter has an empty function, which would throw
// std::bad_function_call if invoked; the assertion stops before that.
template <class V>
void Write(TObject& instance, const PropInfo& prop, PropertyKind kind, const V& value) {
  const TypedPropertyAccessor<V>& accessor = Accessor<V>(prop, kind);
  ZELQO_ASSERT(accessor.CanWrite());
  accessor.Set(instance, value);
}

bool IsNullOrDBNull(const CObject& value) { return value == nullptr || value.GetKind() == System_DBNull; }

// The registered information of an enumeration record property.
Ref<EnumInformation> RegisteredEnum(const PropInfo& prop, const char16_t* message) {
  Ref<EnumInformation> info = Assembly::GetRegisteredEnum(Type(System_Enum, prop.PropType));
  if (!info)
    throw CException(CString::Format(CString(message), CObject(CString(prop.PropType->Name)), CObject(prop.Name)));
  // The size tells the 8-byte record from the 16-byte one, and GetValue branches on it; no other
  // layout is supported.
  ZELQO_ASSERT(info->get_Size() == 8 || info->get_Size() == 16);
  return info;
}

// The member names of an enumeration property, or of a set property's element enumeration.
std::span<const char16_t* const> MemberNames(const PropInfo& prop) {
  // Parent means something different here than for a class: on a set's TypeInfo it is the element
  // enumeration. Without type information the result is an empty span, so every name lookup fails.
  const TypeInfo* info = prop.Kind == PropertyKind::Set && prop.PropType ? prop.PropType->Parent : prop.PropType;
  return info ? info->EnumNames : std::span<const char16_t* const>();
}

[[noreturn]] void ThrowBadElement(const CString& text) {
  throw EConvertError(CString::Concat(CString(u"Invalid property element: "), text));
}

// The position in the name table is the ordinal. Case is ignored, null entries are skipped, and
// the first match wins if a name occurs twice. Digits are not understood: "1" raises EConvertError
// unless a member has that name.
int32_t OrdinalOfName(const PropInfo& prop, const CString& name) {
  const auto names = MemberNames(prop);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] && CString::CompareIgnoreCase(CString(names[i]), name) == 0) return static_cast<int32_t>(i);
  ThrowBadElement(name);
}

// Raises instead of cutting off high bits: 2147483647 passes, 2147483648 throws OverflowException.
int32_t CheckedInt32(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw OverflowException(CString(u"Arithmetic overflow"));
  return static_cast<int32_t>(value);
}

// The value of a number property written from a value of another kind.
int64_t ToWholeNumber(const CObject& value, TTypes target) {
  // Null counts as zero for every target, so writing null resets a number to 0, a set to no
  // members and an enumeration to ordinal 0.
  if (IsNullOrDBNull(value)) return 0;
  switch (value.GetKind()) {
    case System_Int32:
    case System_Int64:
      return value.ToInt64();
    case System_UInt32:
      return value.ToUInt32();
    case System_Boolean:
      return value.ToBoolean() ? 1 : 0;
    case System_Double:
      // Rounds by the current floating-point mode instead of truncating. In the default mode
      // halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
      return static_cast<int64_t>(std::nearbyint(value.ToDouble()));
    case System_String:
      // The target picks the parser, so text for an Int64 property is parsed at 64-bit width
      // instead of going through the 32-bit parser.
      return target == System_Int64 ? CInt64::Parse(value.ToCString()).ToInt64() : CInteger::Parse(value.ToCString()).ToInteger();
    default:
      RaiseCastError(value.GetKind(), target);
  }
}

// The platform's generic property read: names preferred for enumerations.
CObject ReadGeneric(TObject& instance, const PropInfo& prop) {
  // Passing prop.Kind on makes the kind check in Accessor true by definition. The type argument in
  // each case is therefore what must match the registration.
  switch (prop.Kind) {
    case PropertyKind::Integer:
      return CObject(Read<int32_t>(instance, prop, prop.Kind));
    case PropertyKind::Int64:
      return CObject(Read<int64_t>(instance, prop, prop.Kind));
    case PropertyKind::Float:
      return CObject(Read<double>(instance, prop, prop.Kind));
    case PropertyKind::Enumeration: {
      // BooleanTypeInfo is recognised by address, because its accessor holds bool, not int32_t. An
      // enumeration registered through EnumProperty must use a TypeInfo of its own.
      const int32_t ordinal = prop.PropType == &BooleanTypeInfo
                                  ? (Read<bool>(instance, prop, prop.Kind) ? 1 : 0)
                                  : Read<int32_t>(instance, prop, prop.Kind);
      const auto names = MemberNames(prop);
      // An ordinal outside the table, or one whose entry is null, is returned as a number instead
      // of raising. For a bool the results are the strings "False" and "True".
      if (ordinal >= 0 && static_cast<size_t>(ordinal) < names.size() && names[static_cast<size_t>(ordinal)])
        return CObject(CString(names[static_cast<size_t>(ordinal)]));
      return CObject(ordinal);
    }
    case PropertyKind::Class:
      return CObject::FromObject(Read<TObject*>(instance, prop, prop.Kind));
    default:
      ZELQO_ASSERT(false);
      return CObject();
  }
}

// The platform's generic property write: the value converted to the property's type.
void WriteGeneric(TObject& instance, const PropInfo& prop, const CObject& value) {
  switch (prop.Kind) {
    case PropertyKind::Integer:
      Write<int32_t>(instance, prop, prop.Kind, CheckedInt32(ToWholeNumber(value, System_Int32)));
      return;
    case PropertyKind::Int64:
      Write<int64_t>(instance, prop, prop.Kind, ToWholeNumber(value, System_Int64));
      return;
    case PropertyKind::Float: {
      double d = 0;
      // Doubles are copied directly because ToWholeNumber would round them: 1.5 must not become 2.
      // Other numeric kinds pass through it unharmed, and null gives 0.0.
      if (value.GetKind() == System_Double)
        d = value.ToDouble();
      else if (value.GetKind() == System_String)
        d = CDouble::Parse(value.ToCString()).ToDouble();
      else
        d = static_cast<double>(ToWholeNumber(value, System_Double));
      Write<double>(instance, prop, prop.Kind, d);
      return;
    }
    case PropertyKind::Enumeration: {
      int32_t ordinal = 0;
      // Enumeration and set values travel as their names.
      if (value.GetKind() == System_String || value.GetKind() == System_Enum)
        ordinal = OrdinalOfName(prop, value.ToString().Trim());
      else
        ordinal = CheckedInt32(ToWholeNumber(value, System_Enum));
      // Checks numbers as well as names. Boolean has two names, so 2 raises EConvertError instead
      // of being stored as true. An enumeration without names accepts no value, not even null.
      if (ordinal < 0 || static_cast<size_t>(ordinal) >= MemberNames(prop).size())
        ThrowBadElement(CObject(ordinal).ToString());
      if (prop.PropType == &BooleanTypeInfo)
        Write<bool>(instance, prop, prop.Kind, ordinal != 0);
      else
        Write<int32_t>(instance, prop, prop.Kind, ordinal);
      return;
    }
    case PropertyKind::Set: {
      uint32_t bits = 0;
      // Sets returned by GetValue have kind System_Set, so they come back through this branch as
      // text, not as bits.
      if (value.GetKind() == System_String || value.GetKind() == System_Set) {
        CString text = value.ToString().Trim();
        // The stored form may be bracketed: "[A,B]".
        if (text.GetLength() >= 2 && text[0] == u'[' && text[text.GetLength() - 1] == u']')
          text = text.Substring(1, text.GetLength() - 2);
        for (const CString& piece : text.Split({u','})) {
          const CString name = piece.Trim();
          // Lets "[]" and stray commas through: an empty text yields no bits.
          if (name.GetLength() == 0) continue;
          const int32_t ordinal = OrdinalOfName(prop, name);
          if (ordinal >= 32) ThrowBadElement(name);  // a set holds 32 members at most
          // With A at ordinal 0 and C at ordinal 2, "[A,C]" gives 1 | 4 = 5. A repeated name sets
          // the same bit again and changes nothing.
          bits |= uint32_t{1} << ordinal;
        }
      } else {
        // A number is taken as the bits themselves, in the signed form GetValue uses. Bit 31 alone
        // is -2147483648 and becomes 0x80000000 here; the unsigned form 2147483648 raises
        // OverflowException.
        bits = static_cast<uint32_t>(CheckedInt32(ToWholeNumber(value, System_Set)));
      }
      Write<uint32_t>(instance, prop, prop.Kind, bits);
      return;
    }
    case PropertyKind::Class:
      // The object's class is not checked here. The registered setter casts it to the declared
      // class and raises InvalidCastException on a mismatch; null passes that cast.
      if (IsNullOrDBNull(value))
        Write<TObject*>(instance, prop, prop.Kind, nullptr);
      else if (value.GetKind() == System_Object)
        Write<TObject*>(instance, prop, prop.Kind, value.ToObject());
      else
        RaiseCastError(value.GetKind(), System_Object);
      return;
    default:
      ZELQO_ASSERT(false);
  }
}

}  // namespace

CObject PropertyInfo::GetValue(const CObject& obj) {
  const PropInfo& prop = *PropInfo_;
  // Resolved before the switch, so a wrong obj raises its own exception whatever the property's
  // kind.
  TObject& instance = InstanceOf(obj, prop);
  switch (prop.Kind) {
    case PropertyKind::Set:
      // The bits are reinterpreted as signed, so a set containing ordinal 31 is handed over as a
      // negative number. PropType goes along to identify the set type.
      return CObject::Create(System_Set, static_cast<int32_t>(Read<uint32_t>(instance, prop, prop.Kind)), prop.PropType);
    case PropertyKind::CString:
      return CObject(GetCStringProp(instance, prop));
    case PropertyKind::CObject:
      return GetCObjectProp(instance, prop);
    case PropertyKind::CTimeSpan:
      return GetCTimeSpanProp(instance, prop).ToCObject();
    case PropertyKind::CDateTime:
      return GetCDateTimeProp(instance, prop).ToCObject();
    case PropertyKind::Type:
      return CObject(GetTypeProp(instance, prop));
    case PropertyKind::EnumRecord: {
      // Looked up before the property is read, so an unregistered record type raises without
      // running the getter.
      Ref<EnumInformation> info = RegisteredEnum(prop, u"Properties of type '{0}' not supported (property name: '{1}')");
      int64_t value = GetEnumRecordProp(instance, prop);
      // An 8-byte record holds a 32-bit value.
      if (info->get_Size() == 8) value = static_cast<int32_t>(value);
      return CObject::Create(System_Enum, static_cast<int32_t>(value), prop.PropType);
    }
    case PropertyKind::Interface: {
      Ref<IInterface> intf = Read<Ref<IInterface>>(instance, prop, prop.Kind);
      // The accessor yields a plain IInterface, while a CObject is built from an IBaseInterface,
      // hence the query.
      return CObject(Query<IBaseInterface>(intf));
    }
    default:
      return ReadGeneric(instance, prop);
  }
}

void PropertyInfo::SetValue(const CObject& obj, const CObject& value) {
  const PropInfo& prop = *PropInfo_;
  TObject& instance = InstanceOf(obj, prop);
  switch (prop.Kind) {
    case PropertyKind::CString:
      SetCStringProp(instance, prop, value.ToCString());
      return;
    case PropertyKind::CObject:
      SetCObjectProp(instance, prop, value);
      return;
    case PropertyKind::CTimeSpan: {
      CTimeSpan span;
      // Null is tested first because FromCObject is the fallback for every kind not named here.
      // Integers go straight to the 64-bit constructor without any scaling.
      if (IsNullOrDBNull(value))
        span = CTimeSpan::Zero();
      else if (value.GetKind() == System_String)
        span = CTimeSpan::Parse(value.ToCString());
      else if (value.GetKind() == System_Int64 || value.GetKind() == System_Int32)
        span = CTimeSpan(value.ToInt64());
      else
        span = CTimeSpan::FromCObject(value);
      SetCTimeSpanProp(instance, prop, span);
      return;
    }
    case PropertyKind::CDateTime: {
      CDateTime date;
      // Null and empty text take separate paths: null stores a default-constructed date, while
      // empty text stores MinValue and never reaches Parse.
      if (IsNullOrDBNull(value))
        date = CDateTime();
      else if (value.GetKind() == System_String)
        date = value.ToCString().GetLength() == 0 ? CDateTime::MinValue() : CDateTime::Parse(value.ToCString());
      else
        date = CDateTime::FromCObject(value);
      SetCDateTimeProp(instance, prop, date);
      return;
    }
    case PropertyKind::Type:
      SetTypeProp(instance, prop,
                  value.GetKind() == System_String ? Type::GetTypeByName(value.ToCString(), true) : value.ToType());
      return;
    case PropertyKind::EnumRecord: {
      // The lookup comes first, so an unregistered record type raises even when the value is null
      // and would simply be stored as 0.
      Ref<EnumInformation> info = RegisteredEnum(prop, u"Properties of type '{0}' not supported (name: '{1}').");
      int32_t v = 0;
      if (IsNullOrDBNull(value))
        v = 0;
      else if (value.GetKind() == System_String)
        v = info->Parse(value.ToCString());
      else
        v = value.ToInteger();
      // A 16-byte record takes the value sign-extended.
      SetEnumRecordProp(instance, prop, int64_t{v});
      return;
    }
    case PropertyKind::Interface:
      // A value of any kind other than interface writes a null reference instead of raising a cast
      // error. An interface is queried for the property's own interface type by the registered
      // setter.
      Write<Ref<IInterface>>(instance, prop, prop.Kind,
                             value.GetKind() == System_Interface ? Ref<IInterface>(value.ToInterface()) : nullptr);
      return;
    default:
      WriteGeneric(instance, prop, value);
  }
}

// This and the following typed accessors name a fixed kind instead of passing prop.Kind. That
// makes the check in Accessor effective: a property of another kind fails the assertion before the
// unchecked cast to the value type.
CString GetCStringProp(TObject& instance, const PropInfo& prop) {
  return Read<CString>(instance, prop, PropertyKind::CString);
}
void SetCStringProp(TObject& instance, const PropInfo& prop, const CString& value) {
  Write<CString>(instance, prop, PropertyKind::CString, value);
}
CObject GetCObjectProp(TObject& instance, const PropInfo& prop) {
  return Read<CObject>(instance, prop, PropertyKind::CObject);
}
void SetCObjectProp(TObject& instance, const PropInfo& prop, const CObject& value) {
  Write<CObject>(instance, prop, PropertyKind::CObject, value);
}
CTimeSpan GetCTimeSpanProp(TObject& instance, const PropInfo& prop) {
  return Read<CTimeSpan>(instance, prop, PropertyKind::CTimeSpan);
}
void SetCTimeSpanProp(TObject& instance, const PropInfo& prop, const CTimeSpan& value) {
  Write<CTimeSpan>(instance, prop, PropertyKind::CTimeSpan, value);
}
CDateTime GetCDateTimeProp(TObject& instance, const PropInfo& prop) {
  return Read<CDateTime>(instance, prop, PropertyKind::CDateTime);
}
void SetCDateTimeProp(TObject& instance, const PropInfo& prop, const CDateTime& value) {
  Write<CDateTime>(instance, prop, PropertyKind::CDateTime, value);
}
Type GetTypeProp(TObject& instance, const PropInfo& prop) { return Read<Type>(instance, prop, PropertyKind::Type); }
void SetTypeProp(TObject& instance, const PropInfo& prop, const Type& value) {
  Write<Type>(instance, prop, PropertyKind::Type, value);
}
// The accessor is registered with int64_t whatever the width of the record's Value field, so a
// signed 32-bit -1 arrives as -1.
int64_t GetEnumRecordProp(TObject& instance, const PropInfo& prop) {
  return Read<int64_t>(instance, prop, PropertyKind::EnumRecord);
}
// The registered setter casts value to the type of the record's Value field, so a narrower field
// keeps only what fits its type.
void SetEnumRecordProp(TObject& instance, const PropInfo& prop, int64_t value) {
  Write<int64_t>(instance, prop, PropertyKind::EnumRecord, value);
}

}  // namespace zelqo
