/*
 * Builds the proxy page, fills it from the settings and writes the user's choice back. The service
 * client gets a factory whose pages are counted references around a widget, and the setup dialog
 * fetches that widget to place it. A click on a radio button only switches the edits and, for auto
 * detection, asks the detector; nothing is stored until Close(true), which writes the settings
 * first and then passes the resulting proxy on. Close does not check the port, so CanSave has to
 * be asked before it.
 */
#include "app/windows/TfrmRemoteConfiguration.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"
#include "remote/RemoteData.h"
#include "remote/DataAccess.h"
#include "remote/settings/TSettings.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::NewEdit;
using internal::NewLabel;
using internal::ToQString;
using internal::UseWhiteBackground;

// These numbers are what the ProxyType setting stores, so changing one would give saved settings
// another meaning.
constexpr int ProxyAutoDetect = 0;
constexpr int ProxyNone = 1;
constexpr int ProxyManual = 2;

// The three buttons share the group box as parent, and Qt lets only one radio button per parent be
// checked; that is what makes them exclusive. The parent also owns them.
QRadioButton* Radio(QWidget* parent, const char* name, const char* text, int y) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(16, y, 330, 19);
  return button;
}

// Host "proxy1" and port "8080" give "proxy1:8080".
QString HostAndPort(const ProxyConfiguration& proxy) {
  return ToQString(proxy.Host) + QStringLiteral(":") + ToQString(proxy.Port);
}

// The service client's reference to one page; the widget itself may already be gone with
// the setup dialog it was placed on.
class ConnectionPage : public Implements<TBaseInterfacedObject, IConfigurationPage> {
 public:
  explicit ConnectionPage(TfrmRemoteConfiguration* page) : Page_(page) {}
  // A widget that was never placed has no parent to free it, so the reference does. Once it has a
  // parent, that parent deletes it, and deleting it here would take it out of an open dialog.
  ~ConnectionPage() override {
    if (Page_ && !Page_->parent()) delete Page_.data();
  }
  // Does nothing when the widget is already gone, so a choice on a destroyed page is not stored.
  // Otherwise the widget is deleted at once, which clears Page_: a second Close does nothing and
  // Widget() gives null.
  void Close(bool doSave) override {
    if (!Page_) return;
    Page_->Close(doSave);
    delete Page_.data();
  }
  TfrmRemoteConfiguration* Widget() const { return Page_.data(); }

 private:
  // Becomes null by itself when the widget is destroyed, whoever deletes it.
  QPointer<TfrmRemoteConfiguration> Page_;
};

class ConnectionPageFactory : public Implements<TBaseInterfacedObject, IConfigurationPageFactory> {
 public:
  // Keeps a reference, as its pages do, so the settings must outlive both.
  explicit ConnectionPageFactory(TSettings& settings) : Settings_(settings) {}
  // The widget starts without a parent, so until it is placed the new ConnectionPage is
  // responsible for it.
  Ref<IConfigurationPage> CreatePage() override { return MakeRef<ConnectionPage>(new TfrmRemoteConfiguration(Settings_)); }

 private:
  TSettings& Settings_;
};

}  // namespace

// An empty detect is replaced by the system's detection, so Detect_ can be called without a check;
// tests or callers can pass their own.
TfrmRemoteConfiguration::TfrmRemoteConfiguration(TSettings& settings, QWidget* parent, ProxyDetector detect)
    : QWidget(parent), Settings_(settings), Detect_(detect ? std::move(detect) : ProxyDetector(&TSettings::DetectProxyConfiguration)) {
  setObjectName(QStringLiteral("frmRemoteConfiguration"));
  setFixedSize(380, 278);
  UseWhiteBackground(*this);

  GroupBox1 = new QGroupBox(QStringLiteral("&Proxy"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 4, 364, 266);
  rbAutoDetectProxy = Radio(GroupBox1, "rbAutoDetectProxy", "Auto detect your proxy configuration", 24);
  rbDoNotuseProxy = Radio(GroupBox1, "rbDoNotuseProxy", "Do not use a proxy", 46);
  rbUseProxySettings = Radio(GroupBox1, "rbUseProxySettings", "Use this proxy ", 68);
  // Stays in force when the stored type is none of the three: with a type of 7, for example, no
  // branch below runs, and the page shows auto detection with the edits disabled.
  rbAutoDetectProxy->setChecked(true);
  NewLabel(GroupBox1, "Proxy server:", QRect(34, 94, 80, 17));
  lbProxyServer = NewLabel(GroupBox1, "not used", QRect(118, 94, 230, 17), "lbProxyServer");
  // The port on a row of its own: beside the server its hint ("port of proxy server") was cut
  // to a few letters, as the server's and the login's were at 150 pixels.
  NewLabel(GroupBox1, "Proxy server", QRect(34, 122, 80, 21));
  edProxyServer = NewEdit(GroupBox1, "edProxyServer", "name or IP of your proxy server", QRect(118, 120, 150, 23));
  NewLabel(GroupBox1, "Port", QRect(34, 150, 80, 21));
  edProxyPort = NewEdit(GroupBox1, "edProxyPort", "port of proxy server", QRect(118, 148, 48, 23));
  NewLabel(GroupBox1, "Proxy login", QRect(34, 178, 200, 17));
  NewLabel(GroupBox1, "Loginname", QRect(34, 204, 80, 21));
  edProxyLogin = NewEdit(GroupBox1, "edProxyLogin", "login name to use (if any)", QRect(118, 202, 150, 23));
  NewLabel(GroupBox1, "Password", QRect(34, 232, 80, 21));
  // Has no hint text, which is why the loop below leaves it out.
  edProxyPassword = NewEdit(GroupBox1, "edProxyPassword", nullptr, QRect(118, 230, 150, 23));
  edProxyPassword->setEchoMode(QLineEdit::Password);
  // Up to the group's right edge.
  const int widest = GroupBox1->width() - 16 - 118;
  // The group is 364 pixels wide and the edits start at 118, so with a margin of 16 the limit is
  // 364 - 16 - 118 = 230.
  for (QLineEdit* edit : {edProxyServer, edProxyPort, edProxyLogin}) internal::FitPlaceholder(*edit, widest);

  const ProxyConfiguration proxy = Settings_.Proxy();
  const int type = Settings_.ProxyType();
  EnableEdits(type == ProxyManual);
  if (type == ProxyAutoDetect) {
    rbAutoDetectProxy->setChecked(true);
    // Opening the page does not call Detect_; the host shown is the one the settings give.
    lbProxyServer->setText(CString::IsNullOrEmpty(proxy.Host) ? QStringLiteral("no proxy server in use") : ToQString(proxy.Host));
  } else if (type == ProxyNone) {
    rbDoNotuseProxy->setChecked(true);
  } else if (type == ProxyManual) {
    rbUseProxySettings->setChecked(true);
    // The edits are filled only for a manual proxy, so values found by detection never appear as
    // if the user had typed them.
    edProxyServer->setText(ToQString(proxy.Host));
    edProxyPort->setText(ToQString(proxy.Port));
    edProxyLogin->setText(ToQString(proxy.Login));
    edProxyPassword->setText(ToQString(proxy.Password));
  }
  // clicked comes only from a real click or click(), not from setChecked, so choosing the initial
  // button above starts no detection.
  for (QRadioButton* button : {rbAutoDetectProxy, rbDoNotuseProxy, rbUseProxySettings})
    connect(button, &QRadioButton::clicked, this, [this] { rbUseProxySettingsClick(); });
}

void TfrmRemoteConfiguration::EnableEdits(bool enabled) {
  for (QLineEdit* edit : {edProxyServer, edProxyPort, edProxyLogin, edProxyPassword}) edit->setEnabled(enabled);
}

// Looks at which button is checked now, not at which one was clicked, so one handler serves all
// three.
void TfrmRemoteConfiguration::rbUseProxySettingsClick() {
  EnableEdits(rbUseProxySettings->isChecked());
  if (!rbAutoDetectProxy->isChecked()) return;
  lbProxyServer->setText(QStringLiteral("detecting"));
  // Detection runs on this thread and holds up the event loop; without painting at once,
  // "detecting" would not be seen before the answer replaces it.
  lbProxyServer->repaint();
  // The result only feeds the label. It is not written to the settings here.
  ProxyConfiguration proxy;
  Detect_(proxy);
  lbProxyServer->setText(CString::IsNullOrEmpty(proxy.Host) ? QStringLiteral("no proxy in use") : HostAndPort(proxy));
}

// The port matters only for a manual proxy; with either other choice the page can be saved
// whatever the edits hold.
bool TfrmRemoteConfiguration::CanSave() {
  if (!rbUseProxySettings->isChecked()) return true;
  const QString port = edProxyPort->text().trimmed();
  // An empty port counts as read, and the number stays 0 unused. Otherwise toInt sets read: "80a"
  // is refused as no number, "0" and "70000" are read but lie outside the range, and "8080"
  // passes.
  bool read = port.isEmpty();
  const int number = read ? 0 : port.toInt(&read);
  // The highest port TCP has.
  constexpr int HighestPort = 65535;
  if (read && (port.isEmpty() || (number >= 1 && number <= HighestPort))) return true;
  // The message quotes the text as it was typed, before trimming, and the focus then goes back to
  // the field to be corrected.
  ShowRefusal(TypedText::Refusal(FromQString(edProxyPort->text()), CString(u"a port (1 to 65535)")));
  edProxyPort->setFocus();
  return false;
}

void TfrmRemoteConfiguration::Close(bool doSave) {
  if (!doSave) return;
  const int type = rbAutoDetectProxy->isChecked() ? ProxyAutoDetect : rbDoNotuseProxy->isChecked() ? ProxyNone : ProxyManual;
  Settings_.SetInteger(SettingIndex::ProxyType, type);
  // The manual values are written only for a manual proxy, so switching to detection or to none
  // leaves an earlier host and login in the settings.
  if (type == ProxyManual) {
    Settings_.SetString(SettingIndex::ProxyHost, FromQString(edProxyServer->text()));
    Settings_.SetString(SettingIndex::ProxyPort, FromQString(edProxyPort->text()));
    Settings_.SetString(SettingIndex::ProxyLogin, FromQString(edProxyLogin->text()));
    Settings_.SetString(SettingIndex::ProxyPassword, FromQString(edProxyPassword->text()));
  }
  // Proxy() is read after the writes above so that the service client gets the new choice. Without
  // a service client, storing is all that happens.
  if (Ref<IRemoteData> remote = RemoteData()) remote->SetProxy(Settings_.Proxy());
}

Ref<IConfigurationPageFactory> MakeConnectionPageFactory(TSettings& settings) {
  return MakeRef<ConnectionPageFactory>(settings);
}

// The pointer is only borrowed: the page or the widget's parent still deletes it, so it must not
// be used after the page is closed.
TfrmRemoteConfiguration* ConnectionPageWidget(const Ref<IConfigurationPage>& page) {
  auto* connection = dynamic_cast<ConnectionPage*>(page.get());
  return connection ? connection->Widget() : nullptr;
}

}  // namespace zelqo
