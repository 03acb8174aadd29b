/*
 * Converts a field value by switching on the kind it holds, with text parsed strictly and kinds
 * not listed left to the CObject's own conversion. Numeric and Boolean text is first stripped of
 * surrounding spaces and must then match as a whole, or NotA raises EConvertError quoting the
 * untrimmed text. DoubleOf and BooleanOf reuse IntegerOf for the integer kinds.
 */
#include "data/dataset/internal/FieldValues.h"

#include <charconv>
#include <cmath>
#include <string>

#include "framework/system/Exception.h"

namespace zelqo::dataset_internal {

namespace {

std::string Trimmed(const CObject& value) {
  std::string s = Utf16ToUtf8(value.ToCString().View());
  // Only spaces are stripped, so a tab still makes the text invalid. For "  12 " b is 2 and e is
  // 3, giving "12"; text of spaces alone finds no b and gives the empty string.
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

[[noreturn]] void NotA(const CObject& value, const char16_t* what) {
  throw EConvertError(CString(u"'" + value.ToCString().ToNativeString() + u"' is not a valid " + what + u" value"));
}

}  // namespace

int64_t IntegerOf(const CObject& value) {
  switch (value.GetKind()) {
    case System_Boolean: return value.ToBoolean() ? 1 : 0;
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case System_Double: return std::llround(value.ToDouble());
    case System_UInt32: return value.ToUInt32();
    case System_Int32: case System_Enum: case System_Set: return value.ToInteger();
    case System_Int64: return value.ToInt64();
    case System_String: {
      std::string s = Trimmed(value);
      int64_t n = 0;
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
      // Parsing stops at the first character that does not fit, so the end must be checked too:
      // "12a" and "1.5" both read a number first and are refused here. A number beyond 64 bits
      // fails through ec.
      if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotA(value, u"integer");
      return n;
    }
    default: return value.ToInt64();
  }
}

double DoubleOf(const CObject& value) {
  switch (value.GetKind()) {
    case System_Double: return value.ToDouble();
    case System_Boolean: case System_UInt32: case System_Int32: case System_Int64: case System_Enum:
      return static_cast<double>(IntegerOf(value));
    case System_String: {
      std::string s = Trimmed(value);
      double d = 0;
      // from_chars ignores the locale, so the decimal separator is a point: "1,5" stops at the
      // comma and is refused.
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
      if (s.empty() || ec != std::errc() || end != s.data() + s.size()) NotA(value, u"floating point");
      return d;
    }
    default: return value.ToDouble();
  }
}

bool BooleanOf(const CObject& value) {
  switch (value.GetKind()) {
    case System_Boolean: return value.ToBoolean();
    case System_Double: return value.ToDouble() != 0;
    case System_UInt32: case System_Int32: case System_Int64: return IntegerOf(value) != 0;
    case System_String: {
      std::string s = Trimmed(value);
      // Case is folded before comparing, so "True" and "TRUE" both match; numeric text such as "1"
      // does not and raises.
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (s == "true") return true;
      if (s == "false") return false;
      NotA(value, u"Boolean");
    }
    default: return value.ToBoolean();
  }
}

CDateTime DateTimeOf(const CObject& value) {
  switch (value.GetKind()) {
    case System_Double: return CDateTime::FromDateTime(value.ToDouble());
    case System_String: return CDateTime::Parse(value.ToCString());
    default: return CDateTime::FromCObject(value);
  }
}

CString TextOf(const CObject& value) { return value.GetKind() == System_String ? value.ToCString() : value.ToString(); }

}  // namespace zelqo::dataset_internal
