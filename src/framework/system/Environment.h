// Environment: message-key lookup. Messages in this program are keys; the lookup hands
// every key back unchanged, so an error box shows the key (and any parameter name).
#pragma once

#include <span>

#include "framework/Forward.h"
#include "framework/system/CString.h"

namespace zelqo {

class Environment {
 public:
  Environment() = delete;

  static CString GetResourceString(const CString& key) { return key; }
  // The arguments are not substituted.
  static CString GetResourceString(const CString& key, std::span<const CObject>) { return key; }
};

}  // namespace zelqo
