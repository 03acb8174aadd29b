/*
 * Turns enumeration ordinals and set bits into names and writes ordinals into native storage.
 * Names come from two sources: those registered with Assembly, and the name table in the type
 * information, where a set borrows the table of its element enumeration. Text conversion asks the
 * registration first and falls back to the table, whereas parsing accepts registered enumerations
 * only.
 */
#include "framework/system/CEnum.h"

#include <cstring>

#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"
#include "framework/system/internal/NumberText.h"
#include "framework/text/CStringBuilder.h"

namespace zelqo {

namespace {

// The names of an enumeration, or of a set's element enumeration.
std::span<const char16_t* const> MemberNames(const Type& type) {
  // Missing type information, or a set without a parent, gives an empty span, so callers need no
  // null checks.
  const TypeInfo* info = type.GetTypeInfo();
  if (!info) return {};
  if (type.GetInternalType() == System_Set) info = info->Parent;
  return info ? info->EnumNames : std::span<const char16_t* const>();
}

// An ordinal outside the table, or one whose entry is null, prints as its decimal number: 7 among
// three names gives "7".
CString MemberName(std::span<const char16_t* const> names, int64_t ordinal) {
  if (ordinal >= 0 && ordinal < static_cast<int64_t>(names.size()) && names[static_cast<size_t>(ordinal)])
    return CString(names[static_cast<size_t>(ordinal)]);
  return CString(internal::FormatInt64(ordinal));
}

}  // namespace

StringArray CEnum::GetNames(const Type& type) {
  const TTypes kind = type.GetInternalType();
  if (kind != System_Enum && kind != System_Set)
    throw ArgumentException(CString(u"Type must be an enumerator or set"));
  // An enumeration record's names are those registered for it.
  if (kind == System_Enum && type.GetTypeInfo() && type.GetTypeInfo()->Kind == TypeKind::Record) {
    Ref<EnumInformation> registered = Assembly::GetRegisteredEnum(type);
    return registered ? registered->get_Names() : StringArray();
  }
  StringArray result;
  for (const char16_t* name : MemberNames(type)) result.push_back(CString(name));
  return result;
}

CObject CEnum::Parse(const Type& type, const CString& text) {
  // Texts are parsed only for enumerations whose names are registered.
  if (Ref<EnumInformation> registered = Assembly::GetRegisteredEnum(type))
    return CObject(registered->Parse(text, false));
  throw Exception(CString::Format(CString(u"Properties of type '{0}' not supported."), CObject(type.GetName())));
}

void CEnum::SetOrdinal(const Type& type, void* destination, int64_t value) {
  // A type without names counts as zero members and so takes one byte.
  const size_t count = MemberNames(type).size();
  // Native enumerations take one byte up to 256 members, two up to 65536, else four.
  const int size = count <= 256 ? 1 : (count <= 65536 ? 2 : 4);
  // The limit is what the storage holds, not the last member: for one byte (1 << 8) - 1 = 255, so
  // 200 is accepted for a three-member enumeration.
  const int64_t limit = size == 4 ? int64_t{UINT32_MAX} : (int64_t{1} << (8 * size)) - 1;
  if (value < 0 || value > limit) throw ArgumentOutOfRangeException();
  if (size == 1) {
    const uint8_t v = static_cast<uint8_t>(value);
    // The caller must supply at least size bytes at destination; memcpy asks for no particular
    // alignment.
    std::memcpy(destination, &v, 1);
  } else if (size == 2) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(destination, &v, 2);
  } else {
    const uint32_t v = static_cast<uint32_t>(value);
    std::memcpy(destination, &v, 4);
  }
}

CString CEnum::ToString() const {
  if (!Type_.IsInitialized()) return CString::Empty();
  const TTypes kind = Type_.GetInternalType();
  // Asked before the kind is looked at, so registered names win over the table. The value is
  // narrowed to 32 bits for the lookup.
  if (Ref<EnumInformation> registered = Assembly::GetRegisteredEnum(Type_))
    return registered->GetName(static_cast<int32_t>(Value_));
  const auto names = MemberNames(Type_);
  if (kind == System_Enum) return MemberName(names, Value_);
  if (kind != System_Set) return CString::Empty();
  Ref<CStringBuilder> text = MakeRef<CStringBuilder>(100);
  for (int bit = 0; bit < 32; ++bit) {
    // The shift binds tighter than the mask, so this tests one bit at a time: 0b101 yields
    // ordinals 0 and 2. Bits from 32 up are not looked at.
    if ((static_cast<uint64_t>(Value_) >> bit & 1) == 0) continue;
    if (text->get_Length() > 0) text->Append(u", ");
    text->Append(MemberName(names, bit));
  }
  return text->ToString();
}

}  // namespace zelqo
