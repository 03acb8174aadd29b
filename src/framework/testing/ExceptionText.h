// The text of the framework exception a statement raises, for tests that pin messages.
// Test code only.
#pragma once

#include <string>

#include "framework/system/Exception.h"

namespace zelqo::testing_exceptions {

// "" when the statement raises nothing.
template <class F>
std::string MessageOf(F&& statement) {
  try {
    statement();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace zelqo::testing_exceptions
