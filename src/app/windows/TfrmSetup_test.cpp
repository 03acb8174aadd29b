// The connection page and the setup dialog that hosts it: the page shows the stored proxy
// choice, detects the system's proxy on request, and only the setup's OK stores the choice
// and hands it to the service client.
#include "app/windows/TfrmSetup.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "app/windows/TfrmRemoteConfiguration.h"
#include "app/windows/testing/LoginServiceFixture.h"
#include "forms/services/MessageBox.h"
#include "forms/testing/TextShown.h"

namespace zelqo {
namespace {

// Installs the real connection page factory around each test, so a TfrmSetup built in a test gets
// a page working on the fixture's Settings. The stored proxy types used below are 0 for detection,
// 1 for no proxy and 2 for the manual entries.
class ConnectionPage : public testing::LoginServiceFixture {
 protected:
  void SetUp() override {
    // The base goes first because the next line dereferences Settings.
    LoginServiceFixture::SetUp();
    SetConfigurationPageFactory(MakeConnectionPageFactory(*Settings));
  }
  void TearDown() override {
    // The factory was made from *Settings, so it is taken out before the base fixture is torn
    // down.
    SetConfigurationPageFactory(nullptr);
    LoginServiceFixture::TearDown();
  }
  void StoreManualProxy() {
    Settings->SetInteger(SettingIndex::ProxyType, 2);
    Settings->SetProxy({CString(u"proxy.local"), CString(u"3128"), CString(u"joe"), CString(u"pw")});
  }
  // As members, these two are built before SetUp() and destroyed after TearDown(), so a proxy
  // variable of the machine running the tests does not reach the detection at any point of a test.
  testing::ScopedEnvironment NoProxy{"http_proxy", nullptr};
  testing::ScopedEnvironment NoProxyUpper{"HTTP_PROXY", nullptr};
};

TEST_F(ConnectionPage, AManualProxyIsShownInTheEnabledEdits) {
  StoreManualProxy();
  TfrmRemoteConfiguration page(*Settings);
  EXPECT_TRUE(page.rbUseProxySettings->isChecked());
  for (QLineEdit* edit : {page.edProxyServer, page.edProxyPort, page.edProxyLogin, page.edProxyPassword})
    EXPECT_TRUE(edit->isEnabled());
  EXPECT_EQ(page.edProxyServer->text().toStdString(), "proxy.local");
  EXPECT_EQ(page.edProxyPort->text().toStdString(), "3128");
  EXPECT_EQ(page.edProxyLogin->text().toStdString(), "joe");
  EXPECT_EQ(page.edProxyPassword->text().toStdString(), "pw");
  EXPECT_EQ(page.edProxyPassword->echoMode(), QLineEdit::Password);
  // This label belongs to the detection choice, so the manual host does not appear in it.
  EXPECT_EQ(page.lbProxyServer->text().toStdString(), "not used");
}

// Type 0 makes the constructor itself detect, without a click. The host is shown without its port
// here: port 8080 of the first case is missing from the label, whereas a click on the radio button
// shows host and port.
TEST_F(ConnectionPage, AutoDetectShowsTheDetectedHostOrNone) {
  const struct {
    const char* variable;
    const char* label;
  } cases[] = {{"http://proxy.example:8080/", "proxy.example"}, {nullptr, "no proxy server in use"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Overrides the fixture's own setting for one round. It is declared before the page because
    // the page reads the variable while it is being constructed.
    testing::ScopedEnvironment variable("http_proxy", c.variable);
    Settings->SetInteger(SettingIndex::ProxyType, 0);
    TfrmRemoteConfiguration page(*Settings);
    EXPECT_TRUE(page.rbAutoDetectProxy->isChecked());
    EXPECT_EQ(page.lbProxyServer->text().toStdString(), c.label);
    EXPECT_FALSE(page.edProxyServer->isEnabled());
  }
}

TEST_F(ConnectionPage, NoProxyIsShownChecked) {
  Settings->SetInteger(SettingIndex::ProxyType, 1);
  TfrmRemoteConfiguration page(*Settings);
  EXPECT_TRUE(page.rbDoNotuseProxy->isChecked());
  EXPECT_EQ(page.lbProxyServer->text().toStdString(), "not used");
}

// Replaces the detection with a lambda that fills in the proxy, so the test controls the result
// and can look at the page in the middle of a detection.
TEST_F(ConnectionPage, ClickingAutoDetectDetectsAgain) {
  const struct {
    const char16_t* host;
    const char16_t* port;
    const char* label;
  } cases[] = {{u"p.example", u"3128", "p.example:3128"}, {u"", u"", "no proxy in use"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Starting from type 1 matters twice: the later click is a real change of choice, and the
    // constructor must not call the lambda while pagePointer is still null.
    Settings->SetInteger(SettingIndex::ProxyType, 1);
    std::string shownWhileDetecting;
    // The lambda is handed to the page's constructor, before the page can be named by address, so
    // it reaches the page through this pointer, which is set right afterwards.
    TfrmRemoteConfiguration* pagePointer = nullptr;
    TfrmRemoteConfiguration page(*Settings, nullptr, [&](ProxyConfiguration& proxy) {
      shownWhileDetecting = pagePointer->lbProxyServer->text().toStdString();
      proxy.Host = CString(c.host);
      proxy.Port = CString(c.port);
    });
    pagePointer = &page;
    page.rbAutoDetectProxy->click();
    // The text was read inside the lambda, which proves that the label changes before the
    // detection starts and not only once it has ended.
    EXPECT_EQ(shownWhileDetecting, "detecting");
    EXPECT_EQ(page.lbProxyServer->text().toStdString(), c.label);
    // The edits must follow each change of choice, so the port edit is checked once after
    // switching to manual and once after leaving it.
    page.rbUseProxySettings->click();
    EXPECT_TRUE(page.edProxyPort->isEnabled());
    page.rbDoNotuseProxy->click();
    EXPECT_FALSE(page.edProxyPort->isEnabled());
  }
}

// The stored proxy and the one the service client uses start out different from each other. A
// value left over from either would therefore show up in the checks after OK.
TEST_F(ConnectionPage, SetupOkStoresEveryProxySettingAndAppliesIt) {
  Settings->SetInteger(SettingIndex::ProxyType, 0);
  Settings->SetProxy({CString(u"old.host"), CString(u"1"), CString(u"old"), CString(u"secret")});
  Remote->SetProxy({CString(u"applied.host"), CString(u"2"), CString(), CString()});
  TfrmSetup setup(*Settings);
  ASSERT_NE(setup.Page, nullptr);
  EXPECT_EQ(setup.PageControl1->tabText(0).toStdString(), "Connection");
  // Moves the choice from the stored type 0 to manual, which OK has to store as type 2.
  setup.Page->rbUseProxySettings->click();
  setup.btnOK->click();
  EXPECT_EQ(setup.result(), QDialog::Accepted);
  EXPECT_EQ(Settings->ProxyType(), 2);
  for (const CString& value : {Settings->ProxyHost(), Settings->ProxyPort(), Settings->ProxyLogin(), Settings->ProxyPassword()})
    EXPECT_EQ(value.ToUtf8(), "");
  EXPECT_EQ(Remote->GetProxy().Host.ToUtf8(), "") << "the new choice applies at once";
  EXPECT_TRUE(Settings->ConfigurationComplete());
}

// A port that is none is refused with a message and the dialog stays open; nothing is stored.
TEST_F(ConnectionPage, SetupOkRefusesAPortThatIsNone) {
  // Gives the port a known stored value, 3128, which must survive every refused attempt.
  StoreManualProxy();
  std::vector<std::string> boxes;
  // The replacement presenter records the caption and answers at once, so no modal box blocks the
  // test. The previous presenter is put back at the end because it is shared beyond this test.
  const MessageBoxPresenter previous = MessageBox::SetPresenter([&](const MessageBoxRequest& request) {
    boxes.push_back(request.Caption.ToUtf8());
    return DialogResult::OK;
  });
  // One port is not a number, one is too large for a 32-bit integer, and the other two lie just
  // outside or beyond the range at either end: 0 is below 1 and 70000 is above 65535.
  for (const char* port : {"abc", "99999999999999", "0", "70000"}) {
    SCOPED_TRACE(port);
    boxes.clear();
    TfrmSetup setup(*Settings);
    setup.show();
    ASSERT_NE(setup.Page, nullptr);
    // The edit already holds 3128; with everything selected the typed keys replace it instead of
    // being added to it.
    setup.Page->edProxyPort->selectAll();
    QTest::keyClicks(setup.Page->edProxyPort, QString::fromUtf8(port));
    setup.btnOK->click();
    // Comparing the whole vector also proves that the message came exactly once.
    EXPECT_EQ(boxes, std::vector<std::string>{"Cannot convert string '" + std::string(port) + "' to a port (1 to 65535)"});
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(Settings->ProxyPort().ToUtf8(), "3128");
    // Cancel is not held back by the bad port, so the dialog can still be left before the next
    // round builds a new one.
    setup.btnCancel->click();
  }
  MessageBox::SetPresenter(previous);
}

// Changes both a radio button and an edit before cancelling, so a page that stored either of them
// early would be caught.
TEST_F(ConnectionPage, SetupCancelLeavesTheProxySettings) {
  StoreManualProxy();
  TfrmSetup setup(*Settings);
  ASSERT_NE(setup.Page, nullptr);
  setup.Page->rbDoNotuseProxy->click();
  // setText() works whether or not the edit is enabled, so the choice made above does not get in
  // its way.
  setup.Page->edProxyServer->setText(QStringLiteral("typed.host"));
  setup.btnCancel->click();
  EXPECT_EQ(Settings->ProxyType(), 2);
  EXPECT_EQ(Settings->ProxyHost().ToUtf8(), "proxy.local");
  EXPECT_FALSE(Settings->ConfigurationComplete());
}

// The edits' grey hints were cut ("name or IP of your pr...", "port ..."): each shows whole,
// and every control of the page stays inside the setup dialog's page.
TEST_F(ConnectionPage, TheHintsShowWholeAndThePageFitsTheSetupDialog) {
  TfrmSetup setup(*Settings);
  ASSERT_NE(setup.Page, nullptr);
  // The dialog is shown first so that the sizes and positions checked below are the ones in effect
  // on screen.
  setup.show();
  TfrmRemoteConfiguration& page = *setup.Page;
  for (QLineEdit* edit : {page.edProxyServer, page.edProxyPort, page.edProxyLogin}) {
    SCOPED_TRACE(edit->objectName().toStdString());
    EXPECT_TRUE(testing::ShowsWhole(*edit, edit->placeholderText())) << edit->placeholderText().toStdString();
    EXPECT_TRUE(page.GroupBox1->rect().contains(edit->geometry()));
  }
  EXPECT_EQ(page.edProxyServer->placeholderText().toStdString(), "name or IP of your proxy server");
  EXPECT_EQ(page.edProxyPort->placeholderText().toStdString(), "port of proxy server");
  EXPECT_EQ(page.edProxyLogin->placeholderText().toStdString(), "login name to use (if any)");
  // No two controls of the group overlap.
  const QList<QWidget*> controls = page.GroupBox1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  // Starting j after i compares each pair once and no control with itself; four controls would
  // give six comparisons.
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << controls[i]->objectName().toStdString() << " " << controls[i]->metaObject()->className() << " / "
          << controls[j]->objectName().toStdString() << " " << controls[j]->metaObject()->className();
  const QWidget* tab = setup.PageControl1->currentWidget();
  // The page's own rectangle starts at (0, 0), so it is mapped into the tab's coordinates first;
  // otherwise the offset at which the dialog places the page would be ignored.
  EXPECT_TRUE(tab->rect().contains(QRect(page.mapTo(tab, QPoint(0, 0)), page.size())));
  EXPECT_TRUE(setup.rect().contains(setup.btnOK->geometry()));
  // The tab widget covers y 56 to 413 and the button starts at 422, which leaves a gap between
  // them.
  EXPECT_FALSE(setup.btnOK->geometry().intersects(setup.PageControl1->geometry()));
}

}  // namespace
}  // namespace zelqo
