// TfrmCrashReport: the crash reporter's box. It tells the user what went wrong (the
// exception's message), shows the whole report under "Details", and offers "Send report"
// (only while a report address is set) and "Close". Its modal result is 1 for send, 0 for
// close.
//
//   TfrmCrashReport box(message, report, canSend);
//   const bool send = RunModal(box) == TfrmCrashReport::SendResult;
//
// Captioned with the application's title. GUI thread only.
#pragma once

#include <string>

#include "app/crash/CrashReporter.h"
#include "app/windows/TAppForm.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelqo {

class TfrmCrashReport : public TAppForm {
 public:
  static constexpr int SendResult = 1;

  TfrmCrashReport(const std::string& message, const std::string& report, bool canSend, QWidget* owner = nullptr);

  QLabel* lblMessage = nullptr;
  QGroupBox* grpDetails = nullptr;
  QPlainTextEdit* memReport = nullptr;
  QPushButton* btnSend = nullptr;
  QPushButton* btnClose = nullptr;
};

// The desktop's side of the crash reporter: this box run through RunModal, a picture of
// the program's visible top-level windows, the plain box of a check message, Qt's version.
CrashReportBox DesktopCrashReportBox();

}  // namespace zelqo
