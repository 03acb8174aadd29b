// A user prompt for tests: records every box (text, caption, buttons), answers questions
// with a set answer, and counts the setup dialogs it was asked to open. Installed for the
// life of a RecordingPromptScope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "remote/UserPrompt.h"

namespace zelqo::testing {

class RecordingPrompt : public Implements<TBaseInterfacedObject, IUserPrompt> {
 public:
  struct Box {
    std::string Text;
    std::string Caption;
    int32_t Buttons = PromptButtons::OK;
    bool Question = false;
  };

  void Show(const CString& text) override { Boxes.push_back({text.ToUtf8(), "", PromptButtons::OK, false}); }
  int32_t Show(const CString& text, const CString& caption, int32_t buttons) override {
    Boxes.push_back({text.ToUtf8(), caption.ToUtf8(), buttons, true});
    SetupsBeforeAnswer.push_back(SetupCount);
    return Answer;
  }
  void OpenSetup() override { ++SetupCount; }

  std::vector<Box> Boxes;
  // The number of setup dialogs opened before each question was answered.
  std::vector<int> SetupsBeforeAnswer;
  int32_t Answer = PromptResult::No;
  int SetupCount = 0;
};

class RecordingPromptScope {
 public:
  RecordingPromptScope() : Prompt(MakeRef<RecordingPrompt>()) { SetUserPrompt(Prompt); }
  ~RecordingPromptScope() { SetUserPrompt(nullptr); }
  RecordingPromptScope(const RecordingPromptScope&) = delete;
  RecordingPromptScope& operator=(const RecordingPromptScope&) = delete;

  Ref<RecordingPrompt> Prompt;
};

}  // namespace zelqo::testing
