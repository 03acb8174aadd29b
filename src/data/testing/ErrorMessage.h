// The message of the error an action raises, for tests that pin the system's own texts.
#pragma once

#include <functional>
#include <string>

#include "framework/system/Exception.h"

namespace zelqo::testing {

// "<no error>" when the action raises nothing.
inline std::u16string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.GetMessage().ToNativeString();
  }
  return u"<no error>";
}

}  // namespace zelqo::testing
