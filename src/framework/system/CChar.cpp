#include "framework/system/CChar.h"

#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "platform/CaseMapping.h"

namespace zelqo {

CObject CChar::ToCObject() const { return CObject::FromChar(Value_); }

bool CChar::IsWhiteSpace(CChar c) noexcept {
  const char16_t v = c.Value_;
  if (v <= 0xFF) return (v >= 0x09 && v <= 0x0D) || v == 0x20 || v == 0x85 || v == 0xA0;
  // The Unicode White_Space characters above Latin-1. (Testing only the low byte, as the
  // old rule did, took unrelated letters such as U+010B for blanks.)
  return v == 0x1680 || (v >= 0x2000 && v <= 0x200A) || v == 0x2028 || v == 0x2029 || v == 0x202F ||
         v == 0x205F || v == 0x3000;
}

CChar CChar::ToUpper(CChar c) noexcept {
  char16_t buffer = c.Value_;
  platform::ToUpperInPlace(&buffer, 1);
  return CChar(buffer);
}

CChar CChar::ToLower(CChar c) noexcept {
  char16_t buffer = c.Value_;
  platform::ToLowerInPlace(&buffer, 1);
  return CChar(buffer);
}

CString CChar::ToString() const { return CString::Create(Value_, 1); }

}  // namespace zelqo
