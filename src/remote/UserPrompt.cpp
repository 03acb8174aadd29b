/*
 * Holds the installed prompt and supplies a log-only one in its absence, so callers can use
 * UserPrompt() without a null check.
 */
#include "remote/UserPrompt.h"

#include "framework/threading/ProcessWideReference.h"
#include "remote/SplashLog.h"

namespace zelqo {

namespace {

// Nobody to ask: the text goes to the log and every question is answered No.
class LogOnlyPrompt : public Implements<TBaseInterfacedObject, IUserPrompt> {
 public:
  void Show(const CString& text) override { AddSplashMessage(text); }
  int32_t Show(const CString& text, const CString& caption, int32_t) override {
    // The button set is ignored. Caption "Failed" and text "x" give the line "Failed: x".
    AddSplashMessage(caption + CString(u": ") + text);
    return PromptResult::No;
  }
  void OpenSetup() override {}
};

ProcessWideReference<IUserPrompt> Prompt_;

}  // namespace

CString ServerErrorText(const CString& message) {
  return CString(u"An error occured while communicating with the server:\r\n\r\n") + message;
}

Ref<IUserPrompt> UserPrompt() {
  // Read once into a local, so the reference tested is the one returned.
  if (Ref<IUserPrompt> prompt = Prompt_.Get()) return prompt;
  return MakeRef<LogOnlyPrompt>();
}

void SetUserPrompt(const Ref<IUserPrompt>& prompt) { Prompt_.Set(prompt); }

}  // namespace zelqo
