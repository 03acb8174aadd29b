// The lines of a message to the planner: a head line and a line per object, the first few of
// many (a reschedule on both sides touches every task), then how many more; an object's line
// with the names of its values.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/system/CObject.h"
#include "framework/system/CString.h"

namespace zelqo::internal {

inline CString ListedLines(const char16_t* head, const std::vector<CString>& lines) {
  constexpr size_t Named = 10;
  CString text(head);
  for (size_t i = 0; i < lines.size() && i < Named; ++i) text = CString::Concat(text, CString(u"\n"), lines[i]);
  if (lines.size() > Named)
    text = CString::Concat(text, CString(u"\n"),
                           CString::Format(CString(u"and {0} more"), CObject(static_cast<int32_t>(lines.size() - Named))));
  return text;
}

// "Resource 'Bob': Description, Calendar": the object's line with the names of values.
inline CString WithValueNames(const CString& object, const std::vector<const char16_t*>& names) {
  CString line = CString::Concat(object, CString(u": "));
  for (size_t i = 0; i < names.size(); ++i) line = CString::Concat(line, CString(i == 0 ? u"" : u", "), CString(names[i]));
  return line;
}

}  // namespace zelqo::internal
