// The kinds of value a CObject holds and a Type describes, with their display names
// ("Int32", "Timespan", ...), which the cast error and Type names use.
#pragma once

#include <cstdint>

namespace zelqo {

enum TTypes : uint8_t {
  System_Object,
  System_Array,
  System_Boolean,
  System_Char,
  System_Enum,
  System_String,
  System_Int32,
  System_UInt32,
  System_Interface,
  System_Int64,
  System_DateTime,
  System_Double,
  System_DBNull,
  System_Set,
  System_TimeSpan,
  System_Type,
  System_Unknown
};

inline constexpr int TTypesCount = System_Unknown + 1;

// The display name of a kind; "Unknown" for a number outside the enumeration.
const char16_t* TypeNames(TTypes kind) noexcept;

}  // namespace zelqo
