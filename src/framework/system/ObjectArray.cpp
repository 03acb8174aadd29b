/*
 * Gives an array value bounds-checked access, a hash and a text by delegating to its elements.
 */
#include "framework/system/ObjectArray.h"

#include <string>

#include "framework/system/CException.h"

namespace zelqo {

CObject ObjectArrayManager::GetItem(int32_t index) {
  if (index < 0 || index >= GetLength())
    throw ArgumentOutOfRangeException(CString(u"index"), CString(u"ArgumentOutOfRange_Index"));
  return Data_[static_cast<size_t>(index)];
}

int32_t ObjectArrayManager::GetHashCode() {
  int32_t h = 0;
  // XOR ignores order and cancels equal pairs: 5, 5, 3 give 3.
  for (const CObject& v : Data_) h ^= v.GetHashCode();
  return h;
}

CString ObjectArrayManager::ToString() {
  std::u16string text;
  // Only an estimate; longer element texts make the buffer grow.
  text.reserve(20 * Data_.size() + 2);
  text.push_back(u'[');
  for (size_t i = 0; i < Data_.size(); ++i) {
    if (i > 0) text.push_back(u',');
    text.append(Data_[i].ToString().View());
  }
  text.push_back(u']');
  return CString(text);
}

}  // namespace zelqo
