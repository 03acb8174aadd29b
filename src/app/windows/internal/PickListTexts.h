// The choices of a value pick list as the editors offer them: a property class keeps its
// pick list as one text of lines ending in CR LF; each piece up to a carriage return, trimmed
// of blanks and control characters, is one choice, and empty pieces stay.
//
//   PickListTexts(u"a\r\nb \r\n\r\nc")   // ["a", "b", "", "c"]
//
// Any thread.
#pragma once

#include <string_view>

#include "framework/collections/CArrayList.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

inline Ref<CArrayList> PickListTexts(const CString& pickList) {
  // Blanks and control characters.
  const auto trimmed = [](char16_t c) { return c <= u' '; };
  auto texts = MakeRef<CArrayList>();
  const std::u16string_view all = pickList.View();
  size_t start = 0;
  while (true) {
    const size_t end = all.find(u'\r', start);
    std::u16string_view piece = all.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    while (!piece.empty() && trimmed(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && trimmed(piece.back())) piece.remove_suffix(1);
    texts->Add(CObject(CString(piece)));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return texts;
}

}  // namespace zelqo::internal
