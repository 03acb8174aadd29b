// CChar: one UTF-16 code unit with .NET-style tests. Comparisons are on the unsigned code.
//
//   if (CChar::IsDigit(text[i])) ...
//
// A value; thread rules: none needed.
#pragma once

#include <compare>
#include <cstdint>

#include "framework/Forward.h"

namespace zelqo {

class CChar {
 public:
  constexpr CChar() noexcept = default;
  constexpr CChar(char16_t value) noexcept : Value_(value) {}

  static constexpr CChar FromChar(char16_t value) noexcept { return CChar(value); }
  constexpr char16_t ToChar() const noexcept { return Value_; }
  // Kind System_Char.
  CObject ToCObject() const;

  friend constexpr bool operator==(CChar, CChar) noexcept = default;
  friend constexpr auto operator<=>(CChar, CChar) noexcept = default;

  // U+00FF or below.
  static constexpr bool IsLatin1(CChar c) noexcept { return c.Value_ <= 0xFF; }
  // "0" to "9" only.
  static constexpr bool IsDigit(CChar c) noexcept { return c.Value_ >= u'0' && c.Value_ <= u'9'; }
  // "A" to "Z" and "a" to "z" only.
  static constexpr bool IsLetter(CChar c) noexcept {
    return (c.Value_ >= u'A' && c.Value_ <= u'Z') || (c.Value_ >= u'a' && c.Value_ <= u'z');
  }
  static constexpr bool IsLetterOrDigit(CChar c) noexcept { return IsLetter(c) || IsDigit(c); }
  // Latin-1: U+0009 to U+000D, U+0020, U+0085, U+00A0. Above: the Unicode space
  // separators and the line and paragraph separators.
  static bool IsWhiteSpace(CChar c) noexcept;

  // The platform's case mapping of the one character.
  static CChar ToUpper(CChar c) noexcept;
  static CChar ToLower(CChar c) noexcept;

  // A one-character string.
  CString ToString() const;

 private:
  char16_t Value_ = 0;
};

}  // namespace zelqo
