// Test helpers of the globalization tests (not part of the library).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkInit.h"
#include "framework/system/CString.h"
#include "platform/LocaleProvider.h"

namespace zelqo::testing {

// Runs a test with the framework started. The test environment starts it for an
// American English user (en-US), whatever the machine's locale.
class GlobalizationTest : public ::testing::Test {
 private:
  FrameworkScope Framework_;
};

// Expects f to raise E whose message starts with key (argument errors add " - " and the
// parameter name).
template <class E, class F>
void ExpectRaises(F&& f, const std::u16string& key) {
  try {
    f();
    ADD_FAILURE() << "nothing raised; expected " << CString(key).ToUtf8();
  } catch (const E& e) {
    const std::u16string message(e.GetMessage().View());
    EXPECT_EQ(message.substr(0, key.size()), key) << CString(message).ToUtf8();
  }
}

inline std::string Utf8(const CString& s) { return s.IsNull() ? std::string("<null>") : s.ToUtf8(); }

}  // namespace zelqo::testing
