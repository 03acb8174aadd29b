// A user prompt that shows the modules' texts as the desktop's prompt does, through
// MessageBox: a test's presenter then sees every message a planner sees (a window's box, a
// module's message) in one list, in the order shown.
//
//   SetUserPrompt(MakeRef<testing::MessageBoxPrompt>());
#pragma once

#include "forms/services/MessageBox.h"
#include "remote/UserPrompt.h"

namespace zelqo::testing {

class MessageBoxPrompt : public Implements<TBaseInterfacedObject, IUserPrompt> {
 public:
  void Show(const CString& text) override { MessageBox::Show(MessageBox::PlainText(text)); }
  int32_t Show(const CString& text, const CString& caption, int32_t buttons) override {
    return static_cast<int32_t>(MessageBox::Show(text, caption, static_cast<MessageBoxButtons>(buttons)));
  }
  void OpenSetup() override {}
};

}  // namespace zelqo::testing
