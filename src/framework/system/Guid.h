// GUID: the 128-bit interface identifier every interface carries as `IID`.
//
//   static constexpr GUID IID = Guid("{C17D64DB-975D-4AB2-96C2-71E35E9F692D}");
//
// Parsing happens at compile time, so a malformed literal is a build error.
#pragma once

#include <cstdint>

namespace zelqo {

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  constexpr bool operator==(const GUID&) const = default;
};

namespace internal {
consteval uint32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  throw "GUID literal holds a character that is not a hexadecimal digit";
}
consteval uint32_t HexField(const char* s, int digits) {
  uint32_t v = 0;
  for (int i = 0; i < digits; ++i) v = (v << 4) | HexDigit(s[i]);
  return v;
}
}  // namespace internal

// Guid("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") in the registry form, braces included.
consteval GUID Guid(const char (&s)[39]) {
  if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
    throw "GUID literal must have the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  GUID g;
  g.Data1 = internal::HexField(s + 1, 8);
  g.Data2 = static_cast<uint16_t>(internal::HexField(s + 10, 4));
  g.Data3 = static_cast<uint16_t>(internal::HexField(s + 15, 4));
  g.Data4[0] = static_cast<uint8_t>(internal::HexField(s + 20, 2));
  g.Data4[1] = static_cast<uint8_t>(internal::HexField(s + 22, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<uint8_t>(internal::HexField(s + 25 + 2 * i, 2));
  return g;
}

}  // namespace zelqo
