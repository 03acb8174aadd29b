#include "framework/io/internal/Assertions.h"

#include <string>

namespace zelqo::internal {

AssertionFailedWithMessage::AssertionFailedWithMessage(const char16_t* message, const char* file, int line)
    : EAssertionFailed(file, line) {
  SetMessage(CString(Utf16ToUtf8(message) + " (" + file + ", line " + std::to_string(line) + ")"));
}

}  // namespace zelqo::internal
