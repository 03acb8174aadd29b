// CEnum: an enumeration ordinal or a set's bits together with its Type, and the name
// services of enumerations and sets.
//
//   CEnum(Type(System_Set, &ConstraintSetInfo), 0b101).ToString();   // "First, Third"
//
// Names come from the type information (TypeInfo::EnumNames; a set's element enumeration is
// its Parent). A value; thread rules: none needed.
#pragma once

#include <cstdint>

#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo {

class CEnum {
 public:
  CEnum() = default;
  CEnum(const Type& type, int64_t value) : Value_(value), Type_(type) {}
  static CEnum Create(const Type& type, int64_t value) { return CEnum(type, value); }

  int64_t GetValue() const noexcept { return Value_; }
  const Type& GetType() const noexcept { return Type_; }

  // The member names from the lowest ordinal up; for a set, its element enumeration's.
  // An enumeration record has the names registered for it (none when unregistered). Any
  // other kind raises ArgumentException "Type must be an enumerator or set".
  static StringArray GetNames(const Type& type);
  // The enumeration's ordinal for a name. Raises Exception "Properties of type '<name>' not
  // supported." for an enumeration without registered names.
  static CObject Parse(const Type& type, const CString& text);
  // Stores value into the 1, 2 or 4 bytes of an ordinal of the enumeration (its size
  // follows the member count, as the native enumerations are laid out). A value that does
  // not fit raises ArgumentOutOfRangeException.
  static void SetOrdinal(const Type& type, void* destination, int64_t value);

  // A registered enumeration: its registered text for the value. Otherwise an enumeration:
  // the member name (the decimal ordinal when it has none); a set: the names of its bits 0
  // to 31 that are set, ascending, joined by ", " (empty for no bits); any other type: empty.
  CString ToString() const;

 private:
  int64_t Value_ = 0;
  Type Type_;
};

}  // namespace zelqo
