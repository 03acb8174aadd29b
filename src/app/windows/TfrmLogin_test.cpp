// The login loop against the real local service: the stored account, the dialog's passes with
// their failure texts, what the settings keep, cancel, and "Forgot".
#include "app/windows/TfrmLogin.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

#include "app/windows/testing/LoginServiceFixture.h"

namespace zelqo {
namespace {

using testing::DemoDigest;
using testing::DemoEmail;

// One pass of the dialog as the user goes through it: what the user sees is checked, what
// the user types is filled in, and the button is pressed.
struct Pass {
  // Typed into edEmail exactly as given, blanks included, after check has looked at the dialog.
  QString email;
  QString password;
  // Set on chkSave in every pass, so it replaces whatever tick the dialog itself offered.
  bool save = false;
  // What the scripted dialog hands back to the login loop: Accepted stands for OK, Rejected for
  // Cancel.
  int result = QDialog::Accepted;
  // Runs before the fields are filled, so it sees the dialog as the loop prepared it. It may also
  // change controls that Pass has no field for. Left empty, the pass looks at nothing.
  std::function<void(TfrmLogin&)> check;
};

// Replaces the modal dialog by a list of scripted passes, while the login attempts still go to the
// fixture's local service and the results land in its settings, splash log and prompt boxes.
class LoginLoop : public testing::LoginServiceFixture {
 protected:
  // Hands TfrmLogin::Login a RunDialog hook that plays one pass per showing, chosen by Shown, and
  // returns Login's own answer. An empty list means that no dialog is expected at all.
  bool RunLogin(std::vector<Pass> passes) {
    TfrmLogin::Hooks hooks;
    hooks.RunDialog = [this, passes](TfrmLogin& dialog) {
      const size_t index = Shown++;
      // A showing beyond the script fails the test and answers Cancel, so a loop that keeps asking
      // comes to an end instead of hanging. Shown has already counted it.
      if (index >= passes.size()) {
        ADD_FAILURE() << "the dialog was shown once too often";
        return static_cast<int>(QDialog::Rejected);
      }
      // The dialog is really shown because isVisible is false for the children of a hidden window,
      // and the checks rely on it.
      dialog.show();
      const Pass& pass = passes[index];
      // The check has to come before the setters below, which overwrite the texts and the tick it
      // wants to see.
      if (pass.check) pass.check(dialog);
      dialog.edEmail->setText(pass.email);
      dialog.edPassword->setText(pass.password);
      dialog.chkSave->setChecked(pass.save);
      dialog.hide();
      return pass.result;
    };
    // Pauses are recorded instead of waited for, which keeps the tests fast and lets them check
    // the length.
    hooks.Sleep = [this](int32_t milliseconds) { Slept.push_back(milliseconds); };
    return TfrmLogin::Login(*Settings, hooks);
  }
  void Store(const char16_t* username, const char16_t* digest) {
    Settings->SetString(SettingIndex::Username, CString(username));
    Settings->SetString(SettingIndex::Password, CString(digest));
  }

  // Runs on across RunLogin calls in the same test, so a test that calls it repeatedly must set
  // this back to 0 or the next script starts past its first pass.
  size_t Shown = 0;
  std::vector<int32_t> Slept;
};

TEST_F(LoginLoop, AStoredAcceptedLoginNeedsNoDialog) {
  // The settings file holds the digest in the clear: the write of Username protects it.
  testing::SettingsFolders::Write(Folders.Work / "Zarn.xml",
                                  "<Settings><Username>demo@zelqo.example</Username><Password>"
                                  "5c2c38dbadd2cb9121a5aa4e21a9e994</Password></Settings>");
  // Settings are built anew so that they read the file just written, not what the fixture loaded
  // before.
  Settings = std::make_unique<TSettings>(nullptr, Folders.Location());
  // With no passes scripted, any showing of the dialog would itself be a failure.
  EXPECT_TRUE(RunLogin({}));
  EXPECT_EQ(Shown, 0u);
  EXPECT_EQ(Splash.Log->Lines, std::vector<std::string>{"Trying to login using 'demo@zelqo.example': success"});
  EXPECT_TRUE(Prompt.Prompt->Boxes.empty());
  EXPECT_EQ(Settings->Username().ToUtf8(), "demo@zelqo.example");
  EXPECT_EQ(Settings->Password().ToUtf8(), "5c2c38dbadd2cb9121a5aa4e21a9e994");
  const std::string file = testing::SettingsFolders::Read(Folders.Work / "Zarn.xml");
  EXPECT_EQ(file.find("5c2c38dbadd2cb9121a5aa4e21a9e994"), std::string::npos) << "Username was written again";
}

// A stored login is tried first and refused; only then does the dialog come up, already holding
// the address.
TEST_F(LoginLoop, ARefusedStoredDigestShowsTheBoxThenTheDialogAtThePassword) {
  Store(DemoEmail, u"00000000000000000000000000000000");
  Pass cancel{"", "", false, QDialog::Rejected, [this](TfrmLogin& dialog) {
                // An ASSERT in here leaves only this lambda; the pass still goes on, which is why
                // the box count is asserted again after RunLogin before Boxes[0] is read.
                ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u) << "the box comes before the dialog";
                EXPECT_EQ(dialog.edEmail->text().toStdString(), "demo@zelqo.example");
                // The address is already filled in from the settings, so the password is what is
                // left to type.
                EXPECT_EQ(dialog.focusWidget(), dialog.edPassword);
                EXPECT_TRUE(dialog.lblLoginFailed->isVisible());
              }};
  EXPECT_FALSE(RunLogin({cancel}));
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text,
            "Please check the spelling of your email address. You can create a new account using this email address "
            "by selecting 'Create new account'.");
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Caption, "Login failed");
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Buttons, PromptButtons::OK);
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Trying to login using 'demo@zelqo.example': failed",
                                                          "Application closing"}));
  // Exactly one pause is asked for in the whole run, and it goes to the hook.
  EXPECT_EQ(Slept, std::vector<int32_t>{1000});
  // The refused digest stays stored until a saved login replaces it.
  EXPECT_EQ(Settings->Password().ToUtf8(), "00000000000000000000000000000000");
}

// The service is down at the start: the connection question comes, then the dialog says the
// service cannot be reached (nothing of the address's spelling) and keeps the stored login;
// once the service is back, OK with the password left empty logs in with it.
TEST_F(LoginLoop, AServiceOutOfReachKeepsTheStoredLogin) {
  Store(DemoEmail, DemoDigest);
  // Read before the service stops, because the replacement must listen on the same port for the
  // client to find it again.
  const int port = Service->Port();
  Service->Stop();
  // The lambda captures port by reference; that holds because it runs inside the RunLogin call
  // below, while this test's locals are alive.
  Pass retry{"demo@zelqo.example", "", true, QDialog::Accepted, [&](TfrmLogin& dialog) {
               ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
               EXPECT_EQ(Prompt.Prompt->Boxes[0].Caption, "Failed to connect");
               EXPECT_EQ(dialog.edEmail->text().toStdString(), "demo@zelqo.example");
               EXPECT_TRUE(dialog.chkSave->isChecked()) << "the stored login is no longer kept";
               EXPECT_TRUE(dialog.lblLoginFailed->isVisible());
               EXPECT_EQ(dialog.lblLoginFailed->text().toStdString(),
                         "The service cannot be reached. Press OK to try again.");
               // The replacement starts with a fresh in-memory database filled from the seed, so
               // the demo account exists there too.
               service::ServiceOptions options;
               options.DbPath = ":memory:";
               options.SeedPath = build_paths::LoginSeed;
               options.Port = port;
               // The earlier service was stopped above, so its port is free to be taken again
               // before the pass returns Accepted.
               Service = std::make_unique<service::TLocalService>(options);
               Service->Start();
             }};
  EXPECT_TRUE(RunLogin({retry}));
  EXPECT_EQ(Shown, 1u);
  // Box 0 is the connection question already checked in the pass. Any later box is unexpected, and
  // its text is printed to show what went wrong.
  for (size_t i = 1; i < Prompt.Prompt->Boxes.size(); ++i) ADD_FAILURE() << "box: " << Prompt.Prompt->Boxes[i].Text;
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Trying to login using 'demo@zelqo.example': failed",
                                                          "Trying to login using 'demo@zelqo.example': success"}));
  EXPECT_EQ(Settings->Username().ToUtf8(), "demo@zelqo.example");
  // The password field was empty on OK, yet the digest in the settings is the stored one, not one
  // made from an empty text.
  EXPECT_EQ(Settings->Password().ToUtf8(), "5c2c38dbadd2cb9121a5aa4e21a9e994");
}

// With nothing stored there is no attempt to report: the failure label is hidden, and neither the
// log nor the service sees a login.
TEST_F(LoginLoop, WithoutAStoredLoginTheDialogStartsAtTheEmail) {
  Pass cancel{"", "", false, QDialog::Rejected, [](TfrmLogin& dialog) {
                EXPECT_EQ(dialog.focusWidget(), dialog.edEmail);
                EXPECT_FALSE(dialog.lblLoginFailed->isVisible());
              }};
  EXPECT_FALSE(RunLogin({cancel}));
  EXPECT_EQ(Splash.Log->Lines, std::vector<std::string>{"Application closing"});
  EXPECT_EQ(Requests("Login"), 0u);
}

TEST_F(LoginLoop, InputTheDialogRefusesIsNeverSent) {
  // Each row breaks one rule. "ann" comes with a good password, so only the address can be at
  // fault; the third password is eight blanks, long enough if blanks counted, so its refusal shows
  // that they do not.
  const struct {
    const char* email;
    const char* password;
    const char* label;
  } cases[] = {
      {"ann", "Secret123", "Username must be a valid email address"},
      {"demo@zelqo.example", "Secret1", "Password must be at least 8 characters long"},  // 7 characters
      {"demo@zelqo.example", "        ", "Password must be at least 8 characters long"},  // blanks only
      {"demo@zelqo.example", "", "Password must be at least 8 characters long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.email) + " / '" + c.password + "'");
    // Both are reset for each row: RunLogin picks passes by Shown, and the log is compared as a
    // whole.
    Shown = 0;
    Splash.Log->Lines.clear();
    Pass typed{QString::fromUtf8(c.email), QString::fromUtf8(c.password), false, QDialog::Accepted, {}};
    // The second pass only looks at how the dialog came back from the refusal, then cancels to end
    // the loop.
    Pass cancel{"", "", false, QDialog::Rejected, [&c](TfrmLogin& dialog) {
                  EXPECT_TRUE(dialog.lblLoginFailed->isVisible());
                  EXPECT_EQ(dialog.lblLoginFailed->text().toStdString(), c.label);
                  // The focus returns to the address even when the password was the one refused.
                  EXPECT_EQ(dialog.focusWidget(), dialog.edEmail);
                  EXPECT_TRUE(dialog.edPassword->text().isEmpty());
                }};
    EXPECT_FALSE(RunLogin({typed, cancel}));
    // The service's count is not reset between rows, so 0 here covers the rows before as well.
    EXPECT_EQ(Requests("Login"), 0u);
    EXPECT_EQ(Splash.Log->Lines, std::vector<std::string>{"Application closing"});
  }
}

// The address is stored after either login; the save tick decides only about the digest. Unsaved,
// the earlier digest of ones stays, and saved, the demo account's digest replaces it.
TEST_F(LoginLoop, ADialogLoginStoresTheDigestOnlyWhenAskedTo) {
  const struct {
    bool save;
    const char* stored;
  } cases[] = {{false, "11111111111111111111111111111111"}, {true, "5c2c38dbadd2cb9121a5aa4e21a9e994"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save ? "saved" : "not saved");
    Shown = 0;
    Prompt.Prompt->Boxes.clear();
    // Each round starts from another account's login, so a value left over can be told from one
    // newly written.
    Store(u"someone@else.example", u"11111111111111111111111111111111");
    // Blanks around the password are not part of it: the digest is that of "Secret123".
    Pass typed{QStringLiteral(" demo@zelqo.example "), QStringLiteral("  Secret123 "), c.save, QDialog::Accepted, {}};
    EXPECT_TRUE(RunLogin({typed}));
    EXPECT_EQ(Shown, 1u);
    EXPECT_EQ(Settings->Username().ToUtf8(), "demo@zelqo.example");
    EXPECT_EQ(Settings->Password().ToUtf8(), c.stored);
    // Only the last line is compared, because the log also holds the attempt with the stored login
    // and the lines of the round before.
    EXPECT_EQ(Splash.Log->Lines.back(), "Trying to login using 'demo@zelqo.example': success");
  }
}

// Both attempts reach the service, unlike input the dialog refuses itself. After the failure the
// address is kept and selected, so typing replaces it, while the password is emptied.
TEST_F(LoginLoop, AWrongPasswordInTheDialogShowsTheBoxAndAsksAgain) {
  Pass wrong{QStringLiteral("demo@zelqo.example"), QStringLiteral("Wrong12345"), false, QDialog::Accepted, {}};
  Pass right{QStringLiteral("demo@zelqo.example"), QStringLiteral("Secret123"), false, QDialog::Accepted,
             [this](TfrmLogin& dialog) {
               EXPECT_EQ(Prompt.Prompt->Boxes.size(), 1u);
               EXPECT_EQ(dialog.focusWidget(), dialog.edEmail);
               EXPECT_EQ(dialog.edEmail->selectedText().toStdString(), "demo@zelqo.example");
               EXPECT_TRUE(dialog.edPassword->text().isEmpty());
             }};
  EXPECT_TRUE(RunLogin({wrong, right}));
  EXPECT_EQ(Requests("Login"), 2u);
  EXPECT_EQ(Splash.Log->Lines, (std::vector<std::string>{"Trying to login using 'demo@zelqo.example': failed",
                                                          "Trying to login using 'demo@zelqo.example': success"}));
}

TEST_F(LoginLoop, CreateNewAccountMakesTheAccount) {
  // The tick is set through check because Pass has no field for it; RunLogin does not touch
  // chkCreateNew afterwards, so it is still set when the pass is accepted.
  Pass create{QStringLiteral("new@zelqo.example"), QStringLiteral("Another123"), false, QDialog::Accepted,
              [](TfrmLogin& dialog) { dialog.chkCreateNew->setChecked(true); }};
  EXPECT_TRUE(RunLogin({create}));
  // The new address is remembered although saving was not asked for.
  EXPECT_EQ(Settings->Username().ToUtf8(), "new@zelqo.example");
}

TEST_F(LoginLoop, ForgotAsksTheServiceWithTheTrimmedAddress) {
  const struct {
    const char* typed;
    const char* box;
  } cases[] = {
      {" demo@zelqo.example ", "An email is sent to 'demo@zelqo.example' containing your password"},
      {"x@y.z", "Email address 'x@y.z' was not found"},
      {"", "Email address '' was not found"},  // not checked before it is sent
  };
  // The service counts requests over the whole test, so the expected number grows by one with each
  // row: 1, 2, 3.
  size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Prompt.Prompt->Boxes.clear();
    // The dialog is used directly, without the login loop and without being shown; click() reaches
    // the handler all the same.
    TfrmLogin dialog;
    dialog.edEmail->setText(QString::fromUtf8(c.typed));
    dialog.btnForgot->click();
    EXPECT_EQ(Requests("ForgotPassword"), ++sent);
    // Asserted rather than expected, since the next line reads the first box.
    ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
    EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, c.box);
  }
}

// Needs neither the service nor settings, hence a plain TEST without the fixture.
TEST(LoginDialog, HasItsDesign) {
  TfrmLogin dialog;
  EXPECT_EQ(dialog.lblHeading->text().toStdString(), "Please enter your login information");
  EXPECT_EQ(dialog.chkCreateNew->text().toStdString(), "Create new account");
  EXPECT_EQ(dialog.chkSave->text().toStdString(), "Save login information");
  EXPECT_EQ(dialog.edEmail->placeholderText().toStdString(), "enter your email address");
  EXPECT_EQ(dialog.edPassword->placeholderText().toStdString(), "enter your password here");
  EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.btnForgot->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(dialog.lblLoginFailed->text().toStdString(), "Login failed, please try again!");
  // The dialog is never shown here, so isVisible would be false whatever the label's state;
  // isVisibleTo asks whether it would appear along with the dialog.
  EXPECT_FALSE(dialog.lblLoginFailed->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.btnOK->isDefault());
  EXPECT_EQ(dialog.btnOK->text().toStdString(), "&OK");
  EXPECT_EQ(dialog.btnCancel->text().toStdString(), "Cancel");
  // Polishing otherwise comes with the first show, so it is brought about by hand before the
  // picture is looked at.
  dialog.ensurePolished();
  EXPECT_FALSE(dialog.HeaderImage1->pixmap().isNull()) << "the header picture is loaded";
}

}  // namespace
}  // namespace zelqo
