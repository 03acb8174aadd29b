// TROEnumType: the type identity of an enumeration on the wire: its id in the binary
// message and the number of its ordinals, which the reader checks. Compared by address.
//
//   serializer.WriteEnumerated("OK", BooleanType, value ? 1 : 0);
#pragma once

#include <cstdint>

namespace zelqo {

struct TROEnumType {
  uint8_t Id;
  const char* Name;
  // Valid ordinals are 0 … Count - 1.
  uint8_t Count;
};

// Booleans travel as an enumeration of their own (false 0, true 1).
inline constexpr TROEnumType BooleanType{0, "Boolean", 2};

}  // namespace zelqo
