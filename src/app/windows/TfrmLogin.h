// TfrmLogin: the login dialog and the login loop. Before the interactive program goes on, the
// user must be logged in: the loop first tries the stored account without asking, then shows
// the dialog until the service accepts a login or the user cancels.
//
//   const bool loggedIn = TfrmLogin::Login(settings);      // before the master data loads
//
// The service receives, and the settings keep, only the password's digest (PasswordDigest.h).
// When the service cannot be reached, the dialog says so and keeps the stored login: OK with
// the password left empty tries the stored one again.
// Splash lines go to the splash log, boxes to the user prompt of the service client. The
// dialog is made on first need and reused for every further pass. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "app/windows/TAppForm.h"
#include "framework/system/CString.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelqo {

class TSettings;

// Why the last login attempt failed.
// Unreachable: the service gave no answer; the address and the password are not to blame.
enum class LoginFailure : int32_t { None = 0, InvalidEmail = 1, PasswordTooShort = 2, Refused = 3, Unreachable = 4 };

class TfrmLogin : public TAppForm {
 public:
  // What the loop leaves to its caller: how the dialog runs modally (RunModal by default) and
  // how it waits after a cancel (the thread sleeps by default).
  struct Hooks {
    std::function<int(TfrmLogin& dialog)> RunDialog;
    std::function<void(int32_t milliseconds)> Sleep;
  };

  explicit TfrmLogin(QWidget* parent = nullptr);

  // The login loop over the settings' stored account; true when logged in.
  static bool Login(TSettings& settings, const Hooks& hooks = {});
  // One attempt: checks the address, writes the splash line and asks the service.
  static LoginFailure Attempt(const CString& username, const CString& digest, bool isNewAccount);

  QLabel* HeaderImage1 = nullptr;
  QLabel* lblHeading = nullptr;
  QCheckBox* chkCreateNew = nullptr;
  QCheckBox* chkSave = nullptr;
  QLineEdit* edEmail = nullptr;
  QLineEdit* edPassword = nullptr;
  QPushButton* btnForgot = nullptr;
  QLabel* lblLoginFailed = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void btnForgotClick();
  // The failure label as a pass of the loop shows it: the reason's text (a refusal keeps the
  // label's text), visible exactly when there is a reason.
  void ShowFailure(LoginFailure reason);
};

}  // namespace zelqo
