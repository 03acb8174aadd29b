// Text between CString (UTF-16) and QString (UTF-16), without a round trip through UTF-8.
#pragma once

#include <QString>

#include <string_view>

#include "framework/system/CString.h"

namespace zelqo::internal {

inline QString ToQString(const CString& text) {
  const std::u16string_view chars = text.View();
  return text.IsNull() ? QString() : QString::fromUtf16(chars.data(), static_cast<qsizetype>(chars.size()));
}

inline CString FromQString(const QString& text) {
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

}  // namespace zelqo::internal
