#include "framework/system/Convert.h"

#include "framework/system/CException.h"
#include "framework/system/Environment.h"
#include "framework/system/Exception.h"

namespace zelqo {

namespace {

// The value of a digit by its low byte; anything that is no digit counts 255, above every base.
uint32_t DigitValue(char16_t c) {
  auto b = static_cast<uint8_t>(c);
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10u;
  if (b >= 'a' && b <= 'z') return b - 'a' + 10u;
  return 255;
}

// Unsigned, so that the result wraps instead of overflowing.
template <class Unsigned>
Unsigned ReadInBase(const CString& value, int32_t fromBase) {
  value.CheckNotNull();
  if (fromBase < 2 || fromBase > 36)
    throw ArgumentException(Environment::GetResourceString(CString(u"Arg_InvalidBase")), CString(u"fromBase"));
  std::u16string_view text = value.View();
  Unsigned result = 0;
  for (char16_t c : text) {
    uint32_t digit = DigitValue(c);
    if (digit >= static_cast<uint32_t>(fromBase)) throw EConvertError(CString(u"Cannot convert string to integer"));
    result = result * static_cast<Unsigned>(fromBase) + digit;
  }
  return result;
}

}  // namespace

int32_t Convert::ToInt32(const CString& value, int32_t fromBase) {
  return static_cast<int32_t>(ReadInBase<uint32_t>(value, fromBase));
}

int64_t Convert::ToInt64(const CString& value, int32_t fromBase) {
  return static_cast<int64_t>(ReadInBase<uint64_t>(value, fromBase));
}

CDateTime Convert::ToDateTime(const CString& value) {
  if (value.IsNull()) throw NullReferenceException();
  return CDateTime::Parse(value);
}

}  // namespace zelqo
