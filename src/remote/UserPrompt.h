// IUserPrompt: how the service client talks to the user — information boxes, questions, and
// the setup dialog where the proxy is set. The application installs its message boxes and
// its main window's Setup; with none installed, a log-only prompt writes every text to the
// splash log (ISplashLog) and answers No, so an unattended run never blocks.
//
//   if (UserPrompt()->Show(text, u"Failed to connect", PromptButtons::YesNoCancel) == PromptResult::Yes)
//     UserPrompt()->OpenSetup();
//
// A process-wide reference; set and read from any thread, shown on the GUI thread. The
// service client's shut-down drops it.
#pragma once

#include <cstdint>

#include "framework/system/BaseInterface.h"
#include "framework/system/CString.h"

namespace zelqo {

// The button sets of a message box, as the platform numbers them.
struct PromptButtons {
  static constexpr int32_t OK = 0;
  static constexpr int32_t OKCancel = 1;
  static constexpr int32_t YesNoCancel = 3;
};

// The answers of a message box, as the platform numbers them.
struct PromptResult {
  static constexpr int32_t OK = 1;
  static constexpr int32_t Cancel = 2;
  static constexpr int32_t Yes = 6;
  static constexpr int32_t No = 7;
};

class IUserPrompt : public virtual IBaseInterface {
 public:
  static constexpr GUID IID = Guid("{3E1F6C52-8B0A-4C7D-9E21-5A4B7D2C9F10}");

  // An information box with an OK button.
  virtual void Show(const CString& text) = 0;
  // A box with a caption and one of PromptButtons; answers a PromptResult.
  virtual int32_t Show(const CString& text, const CString& caption, int32_t buttons) = 0;
  // The main window's setup dialog, modal.
  virtual void OpenSetup() = 0;
  // An operation waits for the service's answer (true) or has it (false); the windows show
  // that they wait. Nothing by default.
  virtual void WaitingForService(bool /*waiting*/) {}

 protected:
  ~IUserPrompt() = default;
};

// "An error occured while communicating with the server:" and the failure's message: what
// every operation that the service does not see through tells the planner.
CString ServerErrorText(const CString& message);

// The installed prompt, or the log-only one.
Ref<IUserPrompt> UserPrompt();
// Counted; null puts the log-only prompt back.
void SetUserPrompt(const Ref<IUserPrompt>& prompt);

}  // namespace zelqo
