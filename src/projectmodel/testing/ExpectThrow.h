// Test helper: runs an action that must raise E and checks the exception's text.
//
//   ExpectThrow<ArgumentOutOfRangeException>([] { TaskType(6).ToString(); },
//                                            u"ArgumentOutOfRange_Index - Value");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/system/CString.h"

namespace zelqo::testing {

template <class E, class Action>
void ExpectThrow(Action&& action, const char16_t* message) {
  try {
    action();
    ADD_FAILURE() << "nothing was raised";
  } catch (const E& e) {
    EXPECT_EQ(e.GetMessage().ToNativeString(), std::u16string(message));
  }
}

}  // namespace zelqo::testing
