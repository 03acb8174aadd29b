#include "remote/ProductName.h"

#include <mutex>
#include <string>

namespace zelqo {

namespace {

// Kept as plain text, so no string storage outlives the framework at exit.
std::mutex NameLock_;
std::u16string Name_ = u"Zarn";

}  // namespace

CString ProductName() {
  std::lock_guard<std::mutex> guard(NameLock_);
  return CString(std::u16string_view(Name_));
}

void SetProductName(const CString& value) {
  std::lock_guard<std::mutex> guard(NameLock_);
  Name_ = std::u16string(value.View());
}

}  // namespace zelqo
