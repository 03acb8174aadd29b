/*
 * Compares whole strings, or ranges of two strings under chosen options. The range form first
 * validates both ranges, then takes one of three paths: by code unit, by code unit after
 * uppercasing, or by the current culture. One shared instance serves every culture number, made at
 * startup and released at shutdown.
 */
#include "framework/globalization/CompareInfo.h"

#include <string>

#include "framework/globalization/internal/Shared.h"
#include "framework/system/CException.h"
#include "platform/CaseMapping.h"
#include "platform/CultureCompare.h"

namespace zelqo {

namespace {

internal::Shared<CompareInfo>& SharedCompareInfo() {
  static internal::Shared<CompareInfo> shared;
  return shared;
}

// The result views the characters of s without copying them, so s must outlive it. The two names
// let the exception point at the caller's own parameter.
std::u16string_view Range(const CString& s, int32_t offset, int32_t length, const char16_t* offsetName,
                          const char16_t* lengthName) {
  if (length < 0) throw ArgumentOutOfRangeException(CString(lengthName), CString(u"ArgumentOutOfRange_NeedPosNum"));
  if (offset < 0) throw ArgumentOutOfRangeException(CString(offsetName), CString(u"ArgumentOutOfRange_NeedPosNum"));
  std::u16string_view text = s.View();
  // Both values are non-negative here and are widened before adding, so the sum cannot overflow.
  // An offset equal to the text's size passes with length 0 and gives an empty range.
  if (static_cast<size_t>(offset) + static_cast<size_t>(length) > text.size())
    throw ArgumentOutOfRangeException(CString(offsetName), CString(u"ArgumentOutOfRange_OffsetLength"));
  return text.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
}

int32_t Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int32_t CCompareInfo::Compare(const CString& Str1, const CString& Str2) { return CString::Compare(Str1, Str2); }

int32_t CCompareInfo::Compare(const CString& string1, int32_t offset1, int32_t length1, const CString& string2,
                              int32_t offset2, int32_t length2, CompareOptions options) {
  std::u16string_view a = Range(string1, offset1, length1, u"offset1", u"length1");
  std::u16string_view b = Range(string2, offset2, length2, u"offset2", u"length2");
  // The two ordinal modes must match the whole value; combined with another flag, they fall
  // through to the culture comparison.
  if (options.Value == CompareOptions::Ordinal) return Sign(a.compare(b));
  if (options.Value == CompareOptions::OrdinalIgnoreCase) {
    // Uppercasing writes in place, so it needs copies: the views point into the callers' strings.
    std::u16string x(a), y(b);
    platform::ToUpperInPlace(x.data(), static_cast<int32_t>(x.size()));
    platform::ToUpperInPlace(y.data(), static_cast<int32_t>(y.size()));
    return Sign(x.compare(y));
  }
  // IgnoreCase is the one flag passed on; other flags do not affect the result.
  bool ignoreCase = (options.Value & CompareOptions::IgnoreCase) != 0;
  return platform::CurrentCultureCompare().Compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), ignoreCase);
}

Ref<CompareInfo> CCompareInfo::GetCompareInfo(int32_t /*culture*/) {
  return SharedCompareInfo().Get([] { return Ref<CompareInfo>(MakeRef<CCompareInfo>()); });
}

namespace internal {
void CompareInfoStartup() { (void)CCompareInfo::GetCompareInfo(0); }
void CompareInfoShutdown() { SharedCompareInfo().Reset(); }
}  // namespace internal

}  // namespace zelqo
