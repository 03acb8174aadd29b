/*
 * Builds the exception's message from the objects left out, each on its own line under a fixed
 * heading.
 */
#include "remote/mapping/DuplicateObjects.h"

#include <utility>

namespace zelqo {

namespace {

CString Listed(const std::vector<CString>& objects) {
  CString text = CString(u"Objects that share an ID with another were left out:");
  for (const CString& object : objects) text = CString::Concat(text, CString::Concat(CString(u"\r\n"), object));
  return text;
}

}  // namespace

// The base is initialised before the members, so Listed reads the vector before it is moved into
// Objects_.
DuplicateObjectsException::DuplicateObjectsException(std::vector<CString> objects)
    : CException(Listed(objects)), Objects_(std::move(objects)) {}

}  // namespace zelqo
