// TfrmRemoteConfiguration: the connection page, where the user chooses how the program reaches
// the service: the system's proxy (detected), no proxy, or a proxy of its own (host, port,
// login, password). The setup dialog shows it while the service client keeps it; Close(true)
// stores the choice in the settings and hands the resulting proxy to the service client.
//
//   SetConfigurationPageFactory(MakeConnectionPageFactory(settings));
//   Ref<IConfigurationPage> page = RemoteData()->CreateConfigurationForm();
//   QWidget* widget = ConnectionPageWidget(page);      // placed on the setup dialog's tab
//
// The page lives while the setup dialog is open; closing the service client's reference frees
// it. GUI thread only.
#pragma once

#include <functional>

#include <QWidget>

#include "remote/ConfigurationPage.h"
#include "remote/ProxyConfiguration.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelqo {

class TSettings;

class TfrmRemoteConfiguration : public QWidget {
 public:
  // Fills proxy with the system's setting; TSettings::DetectProxyConfiguration by default.
  using ProxyDetector = std::function<void(ProxyConfiguration& proxy)>;

  explicit TfrmRemoteConfiguration(TSettings& settings, QWidget* parent = nullptr, ProxyDetector detect = {});

  // With doSave the choice is stored and applied to the service client.
  void Close(bool doSave);
  // Whether what the page holds can be saved: a manual proxy's port must be empty or a port
  // number (1 to 65535); otherwise the refusal is shown and the answer is false.
  bool CanSave();
  // The one handler of the three radio buttons.
  void rbUseProxySettingsClick();

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* rbAutoDetectProxy = nullptr;
  QRadioButton* rbDoNotuseProxy = nullptr;
  QRadioButton* rbUseProxySettings = nullptr;
  QLabel* lbProxyServer = nullptr;
  QLineEdit* edProxyServer = nullptr;
  QLineEdit* edProxyPort = nullptr;
  QLineEdit* edProxyLogin = nullptr;
  QLineEdit* edProxyPassword = nullptr;

 private:
  void EnableEdits(bool enabled);

  TSettings& Settings_;
  ProxyDetector Detect_;
};

// The factory the service client asks for its page: pages over these settings.
Ref<IConfigurationPageFactory> MakeConnectionPageFactory(TSettings& settings);
// The page's widget behind the service client's reference; null for another kind of page or
// a page already closed.
TfrmRemoteConfiguration* ConnectionPageWidget(const Ref<IConfigurationPage>& page);

}  // namespace zelqo
