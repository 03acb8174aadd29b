/*
 * Describes a value's type by kind and, where present, by class record, interface id or instance.
 * Names come from the class record first and then from a table by kind, which the lookup by name
 * searches in reverse.
 */
#include "framework/system/Type.h"

#include <array>

#include "framework/system/BaseInterface.h"
#include "framework/system/CException.h"

namespace zelqo {

namespace {
// The order must follow TTypes. The texts are not always the enumerator names: System_TimeSpan is
// "Timespan".
constexpr std::array<const char16_t*, TTypesCount> Names = {
    u"[object]", u"[array]", u"Boolean", u"Char",   u"Enum",     u"String", u"Int32", u"UInt32", u"Interface",
    u"Int64",    u"DateTime", u"Double", u"DBNull", u"Set", u"Timespan", u"Type",   u"Unknown"};
}  // namespace

const char16_t* TypeNames(TTypes kind) noexcept {
  return kind < TTypesCount ? Names[kind] : Names[System_Unknown];
}

// typeid on the dereferenced pointer gives the object's run-time class, not TObject; this is why
// null is handled first.
Type Type::FromObject(TObject* obj) {
  if (!obj) return Type(System_Object);
  return Type(System_Object, ClassTypeInfo(typeid(*obj)), obj);
}

void Type::CheckInitialized() const {
  if (!IsInitialized_) throw NullReferenceException();
}

TTypes Type::GetInternalType() const {
  CheckInitialized();
  return InternalType_;
}

CString Type::GetName() const {
  if (TypeInfo_ && TypeInfo_->Name && *TypeInfo_->Name) return CString(TypeInfo_->Name);
  return CString(TypeNames(GetInternalType()));
}

Type Type::GetTypeByName(const CString& name, bool throwOnError) {
  if (name.IsNull()) throw ArgumentNullException();
  // "Unknown" is itself in the table, so asking for it succeeds even with throwOnError.
  for (int k = 0; k < TTypesCount; ++k)
    if (CString::Equals(name, CString(Names[static_cast<size_t>(k)]))) return Type(static_cast<TTypes>(k));
  if (throwOnError) throw ArgumentOutOfRangeException();
  return Type(System_Unknown);
}

bool operator==(const Type& a, const Type& b) noexcept {
  // A default Type also has kind System_Object and no TypeInfo, so only this flag tells it from
  // Type(System_Object).
  if (a.IsInitialized_ != b.IsInitialized_) return false;
  if (a.InternalType_ != b.InternalType_) return false;
  if (a.InternalType_ == System_Interface) return a.IID_ == b.IID_;
  if (a.InternalType_ == System_Object) return a.TypeInfo_ == b.TypeInfo_;
  return true;
}

}  // namespace zelqo
