// Platform failures with a text of their own: an assertion that names what failed
// ("Not implemented (file, line n)"), and NotImplementedException with a message.
#pragma once

#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo::internal {

class AssertionFailedWithMessage final : public EAssertionFailed {
 public:
  AssertionFailedWithMessage(const char16_t* message, const char* file, int line);
};

[[noreturn]] inline void AssertionFailedWith(const char16_t* message, const char* file, int line) {
  throw AssertionFailedWithMessage(message, file, line);
}

// NotImplementedException keeps an empty message; a few failures name what is missing.
class NotImplementedWithMessage final : public NotImplementedException {
 public:
  explicit NotImplementedWithMessage(const CString& message) { SetMessage(message); }
};

}  // namespace zelqo::internal
