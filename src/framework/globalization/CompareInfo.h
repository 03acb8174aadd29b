// CompareInfo: string comparison for a culture. Every culture shares one instance, which
// compares with the user's culture comparison (the platform's CultureCompare), whatever
// culture it was asked for.
//
//   Ref<CompareInfo> ci = CCompareInfo::GetCompareInfo(0x0413);
//   ci->Compare(u"a", u"B");                               // -1
//   ci->Compare(text, 3, 2, u"ab", 0, 2, CompareOptions::Ordinal);
//
// Thread rules: stateless; any thread.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

// How the ranged comparison compares; the flag values of the .NET enumeration.
struct CompareOptions {
  int32_t Value = 0;

  static constexpr int32_t None = 0;
  static constexpr int32_t IgnoreCase = 1;
  static constexpr int32_t OrdinalIgnoreCase = 0x10000000;
  static constexpr int32_t Ordinal = 0x40000000;

  constexpr CompareOptions() = default;
  constexpr CompareOptions(int32_t value) : Value(value) {}
  static constexpr CompareOptions FromInteger(int32_t value) { return CompareOptions(value); }
  constexpr int32_t ToInteger() const { return Value; }
};

class CompareInfo : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{9CB89F43-AB5D-4352-AAC8-C31E1CBC4123}");

  // CString::Compare: null first, two nulls equal, else the culture comparison (-1, 0, 1).
  virtual int32_t Compare(const CString& Str1, const CString& Str2) = 0;
  // length1 characters of string1 from offset1 against length2 of string2 from offset2:
  // -1, 0 or 1. Ordinal compares code units, OrdinalIgnoreCase upper-cased code units,
  // anything else the culture comparison (IgnoreCase honoured). A null string counts as
  // empty. Negative offsets or lengths, or a range past a string's end, raise
  // ArgumentOutOfRangeException.
  virtual int32_t Compare(const CString& string1, int32_t offset1, int32_t length1, const CString& string2,
                          int32_t offset2, int32_t length2, CompareOptions options) = 0;

 protected:
  ~CompareInfo() = default;
};

class CCompareInfo : public Implements<TBaseInterfacedObject, CompareInfo> {
 public:
  int32_t Compare(const CString& Str1, const CString& Str2) override;
  int32_t Compare(const CString& string1, int32_t offset1, int32_t length1, const CString& string2,
                  int32_t offset2, int32_t length2, CompareOptions options) override;

  // The shared instance, whatever the culture (made at the globalization start-up, or on
  // first use before it).
  static Ref<CompareInfo> GetCompareInfo(int32_t culture);
};

namespace internal {
// Made at start-up, dropped at shutdown (Globalization.cpp).
void CompareInfoStartup();
void CompareInfoShutdown();
}  // namespace internal

}  // namespace zelqo
