/*
 * Logs the user in before the program goes on, by a loop whose state is the user name, the
 * password's digest and the reason of the last failure. A digest in hand means an attempt without
 * asking; an empty one means the dialog comes first. Attempt() checks the address, asks the
 * service and turns the answer into a LoginFailure, which the next pass shows in the dialog. The
 * loop ends when a login is accepted or the dialog is cancelled.
 */
#include "app/windows/TfrmLogin.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <chrono>
#include <memory>
#include <thread>

#include "app/modules/EmailAddress.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/services/ModalRunner.h"
#include "remote/DataAccess.h"
#include "remote/PasswordDigest.h"
#include "remote/RemoteData.h"
#include "remote/SplashLog.h"
#include "remote/UserPrompt.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::NewButton;
using internal::NewEdit;
using internal::NewLabel;
using internal::ToQString;
using internal::UseWhiteBackground;

// The service's rule for a password, counted in characters as typed.
constexpr int MinimumPasswordLength = 8;
// The pause after a cancel, so the splash's last line can be read.
constexpr int32_t ClosingPauseMs = 1000;

// Returns null for None and Refused, and ShowFailure then leaves the label's text alone. The 8 in
// the password text is written out, so it has to change together with MinimumPasswordLength.
const char16_t* FailureText(LoginFailure reason) {
  switch (reason) {
    case LoginFailure::InvalidEmail:
      return u"Username must be a valid email address";
    case LoginFailure::PasswordTooShort:
      return u"Password must be at least 8 characters long";
    case LoginFailure::Unreachable:
      return u"The service cannot be reached. Press OK to try again.";
    default:
      return nullptr;
  }
}

// The check comes first so that Trim is not called on a null text; null and empty both come back
// as an empty text.
CString Trimmed(const CString& text) { return CString::IsNullOrEmpty(text) ? CString() : text.Trim(); }

}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : TAppForm(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("Login"));
  setFixedSize(400, 262);
  UseWhiteBackground(*this);

  HeaderImage1 = new QLabel(this);
  HeaderImage1->setObjectName(QStringLiteral("HeaderImage1"));
  HeaderImage1->setGeometry(0, 0, 400, 48);
  HeaderImage1->setScaledContents(true);
  lblHeading = NewLabel(this, "Please enter your login information", QRect(16, 58, 368, 20));
  QFont heading = lblHeading->font();
  heading.setBold(true);
  lblHeading->setFont(heading);
  chkCreateNew = new QCheckBox(QStringLiteral("Create new account"), this);
  chkCreateNew->setObjectName(QStringLiteral("chkCreateNew"));
  chkCreateNew->setGeometry(96, 84, 280, 19);
  NewLabel(this, "Email", QRect(16, 112, 76, 21));
  edEmail = NewEdit(this, "edEmail", "enter your email address", QRect(96, 110, 288, 23));
  NewLabel(this, "Password", QRect(16, 143, 76, 21));
  edPassword = NewEdit(this, "edPassword", "enter your password here", QRect(96, 141, 207, 23));
  edPassword->setEchoMode(QLineEdit::Password);
  btnForgot = NewButton(this, "btnForgot", "Forgot", QRect(309, 140, 75, 25));
  // Keeps the button out of the Tab order, so Tab leads from the password straight to the check
  // box below it.
  btnForgot->setFocusPolicy(Qt::NoFocus);
  chkSave = new QCheckBox(QStringLiteral("Save login information"), this);
  chkSave->setObjectName(QStringLiteral("chkSave"));
  chkSave->setGeometry(96, 172, 280, 19);
  lblLoginFailed = NewLabel(this, "Login failed, please try again!", QRect(16, 198, 368, 20));
  lblLoginFailed->setObjectName(QStringLiteral("lblLoginFailed"));
  QPalette red = lblLoginFailed->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblLoginFailed->setPalette(red);
  lblLoginFailed->hide();
  btnOK = NewButton(this, "btnOK", "&OK", QRect(228, 228, 75, 25));
  btnOK->setDefault(true);
  btnCancel = NewButton(this, "btnCancel", "Cancel", QRect(309, 228, 75, 25));

  // OK only closes the dialog. The address and the password are checked by the loop in Login(),
  // which brings the same dialog back when they fail.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnForgot, &QPushButton::clicked, this, [this] { btnForgotClick(); });
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

// Works while the dialog stays open: the answer comes in a box, and neither the fields nor the
// login loop's state change.
void TfrmLogin::btnForgotClick() {
  // The address goes out unchecked: the service answers for it.
  const CString email = FromQString(edEmail->text()).Trim();
  const char16_t* format = RemoteData()->ForgotPassword(email) ? u"An email is sent to '{0}' containing your password"
                                                               : u"Email address '{0}' was not found";
  UserPrompt()->Show(CString::Format(CString(format), CObject(email)));
}

void TfrmLogin::ShowFailure(LoginFailure reason) {
  if (const char16_t* text = FailureText(reason)) lblLoginFailed->setText(QString::fromUtf16(text));
  lblLoginFailed->setVisible(reason != LoginFailure::None);
}

LoginFailure TfrmLogin::Attempt(const CString& username, const CString& digest, bool isNewAccount) {
  // A malformed address ends here, before a splash line is written or the service is asked.
  if (!IsValidEmailAddress(username)) return LoginFailure::InvalidEmail;
  AddSplashMessage(CString::Format(CString(u"Trying to login using '{0}': "), CObject(username)));
  if (RemoteData()->Login(username, digest, isNewAccount)) {
    AppendSplashMessage(CString(u"success"));
    return LoginFailure::None;
  }
  AppendSplashMessage(CString(u"failed"));
  // Login() gives only yes or no, so a second question separates a service that did not answer
  // from one that said no. The difference matters to the loop, which keeps the stored login usable
  // only in the first case.
  return RemoteData()->LoginUnreachable() ? LoginFailure::Unreachable : LoginFailure::Refused;
}

bool TfrmLogin::Login(TSettings& settings, const Hooks& hooks) {
  CString username = settings.Username();
  // With a stored digest the first pass skips the dialog and goes directly to Attempt(), so a
  // valid stored account logs in without the user seeing a form.
  CString digest = settings.Password();
  // The login the settings keep: a service out of reach takes nothing of it away.
  const CString storedUsername = Trimmed(username), storedDigest = digest;
  bool loggedIn = false;
  std::unique_ptr<TfrmLogin> dialog;
  LoginFailure reason = LoginFailure::None;
  for (;;) {
    if (loggedIn) {
      settings.SetString(SettingIndex::Username, username);
      // No dialog means that the digest came from the settings and is there already. A typed one
      // is stored only if the user ticked the box.
      if (dialog && dialog->chkSave->isChecked()) settings.SetString(SettingIndex::Password, digest);
      return true;
    }
    if (CString::IsNullOrEmpty(digest)) {
      if (!dialog) {
        dialog = std::make_unique<TfrmLogin>();
        if (!CString::IsNullOrEmpty(username)) {
          dialog->edEmail->setText(ToQString(username.Trim()));
          dialog->edPassword->setFocus();
        } else {
          dialog->edEmail->setFocus();
        }
      } else {
        // On a further pass the address stays, selected for retyping, and the password is emptied.
        // The same dialog object also keeps the state of its check boxes.
        dialog->edEmail->setFocus();
        dialog->edEmail->setText(dialog->edEmail->text().trimmed());
        dialog->edEmail->selectAll();
        dialog->edPassword->clear();
      }
      // True when the last attempt got no answer, the settings hold a digest and the address tried
      // is the stored one. Both addresses are compared trimmed, as the stored text may carry
      // blanks. It has to be worked out before the dialog runs, because username is overwritten
      // from the dialog afterwards.
      const bool storedLoginStands = reason == LoginFailure::Unreachable && !CString::IsNullOrEmpty(storedDigest) &&
                                     Trimmed(username) == storedUsername;
      if (storedLoginStands) {
        dialog->chkSave->setChecked(true);
        dialog->edPassword->setFocus();
      }
      // Comes before the modal run, so the user sees why the previous pass failed. On a first pass
      // without a stored digest the reason is None and the label stays hidden.
      dialog->ShowFailure(reason);
      if (reason == LoginFailure::Refused)
        UserPrompt()->Show(CString(u"Please check the spelling of your email address. You can create a new account "
                                   u"using this email address by selecting 'Create new account'."),
                           CString(u"Login failed"), PromptButtons::OK);
      const int result = hooks.RunDialog ? hooks.RunDialog(*dialog) : RunModal(*dialog);
      if (result != QDialog::Accepted) {
        AddSplashMessage(CString(u"Application closing"));
        if (hooks.Sleep) hooks.Sleep(ClosingPauseMs);
        else std::this_thread::sleep_for(std::chrono::milliseconds(ClosingPauseMs));
        return false;
      }
      username = FromQString(dialog->edEmail->text()).Trim();
      const CString typed = FromQString(dialog->edPassword->text());
      // OK with an empty password takes the stored digest again, and the next pass goes straight
      // to Attempt(). If the user has changed the address, the empty password falls through to the
      // length check instead.
      if (storedLoginStands && typed.GetLength() == 0 && Trimmed(username) == storedUsername) {
        digest = storedDigest;
        reason = LoginFailure::None;
        continue;
      }
      // A password of blanks only would log in with the digest of the empty text.
      if (typed.GetLength() < MinimumPasswordLength || typed.Trim().GetLength() == 0) {
        digest = CString();
        reason = LoginFailure::PasswordTooShort;
        continue;
      }
      digest = PasswordDigest(typed);
    }
    // False while no dialog exists, so a silent attempt with the stored account never asks for a
    // new one.
    const bool isNewAccount = dialog && dialog->chkCreateNew->isChecked();
    reason = Attempt(username, digest, isNewAccount);
    loggedIn = reason == LoginFailure::None;
    // The empty digest is what makes the next pass ask the user; with the old one kept, the loop
    // would repeat the same failed login without end. storedDigest is a separate variable, so the
    // retry after an unreachable service still has it.
    if (!loggedIn) digest = CString();
  }
}

}  // namespace zelqo
