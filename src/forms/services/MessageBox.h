// Message boxes over QMessageBox with the information icon, and the seam that lets tests
// answer them without a modal loop.
//
//   if (MessageBox::Show(u"Data has changed, save changes?", u"Data has changed",
//                        MessageBoxButtons::YesNoCancel) == DialogResult::Yes) ...
//
// Thread rules: GUI thread only; install a presenter before the boxes it answers appear.
#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>
#include <vector>

#include "framework/system/CString.h"
#include "framework/system/Type.h"

namespace zelqo {

// The platform's modal results.
enum class DialogResult : uint8_t { None = 0, OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum class MessageBoxButtons : uint8_t {
  OK = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
};

// What a box shows: window title, main instruction (the box's text), the informative text
// under it, the icon and the buttons in their order.
struct MessageBoxRequest {
  QMessageBox::Icon Icon = QMessageBox::Information;
  CString Title;
  CString Caption;
  CString Text;
  std::vector<DialogResult> Buttons;
};

// Shows a request and answers the button chosen.
using MessageBoxPresenter = std::function<DialogResult(const MessageBoxRequest&)>;

class MessageBox {
 public:
  static Type GetType() { return Type::FromClass<MessageBox>(); }
  // Titled with the application name, the text as the box's text, an OK button.
  static DialogResult Show(const CString& text);
  // The caption as the main instruction, the text as the informative text, the button set.
  static DialogResult Show(const CString& text, const CString& caption, MessageBoxButtons buttons);
  // As Show(text), with the error icon.
  static DialogResult ShowError(const CString& text);
  // Text that a box shows as it stands: text that looks like markup (a planner's "<b>") is
  // handed over as markup that shows it literally.
  static CString PlainText(const CString& text);

  // Installs presenter (empty: the modal QMessageBox) and answers the previous one.
  static MessageBoxPresenter SetPresenter(MessageBoxPresenter presenter);
  // The box a request describes, not yet shown.
  static std::unique_ptr<QMessageBox> CreateBox(const MessageBoxRequest& request);
  static std::vector<DialogResult> ButtonsOf(MessageBoxButtons buttons);
};

}  // namespace zelqo
