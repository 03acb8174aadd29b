// ResourceTypeCode: the type code of a value record in a ".resources" blob. Codes below 17
// are the primitive kinds; 32 and 33 byte arrays and streams; 64 + i the blob's user type i.
#pragma once

#include <cstdint>

#include "framework/system/CString.h"

namespace zelqo {

class ResourceTypeCode {
 public:
  enum Code : int32_t {
    Null = 0,
    String = 1,
    Boolean = 2,
    Char = 3,
    Byte = 4,
    SByte = 5,
    Int16 = 6,
    UInt16 = 7,
    Int32 = 8,
    UInt32 = 9,
    Int64 = 10,
    UInt64 = 11,
    Single = 12,
    Double = 13,
    Decimal = 14,
    DateTime = 15,
    TimeSpan = 16,
    LastPrimitive = 16,
    ByteArray = 32,
    Stream = 33,
    StartOfUserTypes = 64,
  };

  constexpr ResourceTypeCode() noexcept = default;
  constexpr ResourceTypeCode(Code code) noexcept : Value(code) {}
  static constexpr ResourceTypeCode FromByte(uint8_t value) noexcept {
    ResourceTypeCode c;
    c.Value = value;
    return c;
  }
  constexpr int32_t ToInteger() const noexcept { return Value; }
  // The decimal number.
  CString ToString() const { return CString(std::to_string(Value)); }

  friend constexpr bool operator==(ResourceTypeCode a, ResourceTypeCode b) noexcept { return a.Value == b.Value; }

  int32_t Value = Null;
};

}  // namespace zelqo
