// The login dialog after the demo service refused a login (the failure label shown), and the
// setup dialog with the connection page in each of its three proxy choices.
#include <QLineEdit>
#include <filesystem>
#include <memory>

#include "ScreenCatalog.h"
#include "app/testing/DemoService.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/TfrmRemoteConfiguration.h"
#include "app/windows/TfrmSetup.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"

namespace zelqo::screens {

namespace {

Ref<TRemoteData> ClientOf(const std::string& url) {
  return MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", url}, MakeRef<TManualDispatcher>());
}

std::unique_ptr<QWidget> RefusedLogin() {
  auto dialog = std::make_unique<TfrmLogin>();
  std::unique_ptr<service::TLocalService> service = testing::StartDemoService();
  Ref<TRemoteData> remote = ClientOf(service->Url());
  SetRemoteData(remote);
  const CString user(u"demo@zelqo.example");
  const LoginFailure reason = TfrmLogin::Attempt(user, CString(u"00000000000000000000000000000000"), false);
  remote->DataModuleDestroy();
  SetRemoteData(nullptr);
  service->Stop();
  dialog->edEmail->setText(QStringLiteral("demo@zelqo.example"));
  dialog->ShowFailure(reason);
  return dialog;
}

// The settings of a folder of their own and a service client that sends nothing: the page
// only reads and writes settings. Both go when the dialog goes.
std::unique_ptr<QWidget> SetupWith(int proxyType) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zelqo-screens-setup";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto* settings = new TSettings(nullptr, SettingsLocation{folder, folder / "config"});
  settings->SetInteger(SettingIndex::ProxyType, proxyType);
  if (proxyType == 2)
    settings->SetProxy({CString(u"proxy.zelqo.example"), CString(u"3128"), CString(u"planner"), CString(u"pass1234")});
  Ref<TRemoteData> remote = ClientOf("http://127.0.0.1:9/handler.ashx/bin");
  SetRemoteData(remote);
  SetConfigurationPageFactory(MakeConnectionPageFactory(*settings));
  auto setup = std::make_unique<TfrmSetup>(*settings);
  QObject::connect(setup.get(), &QObject::destroyed, [settings, remote, folder] {
    SetConfigurationPageFactory(nullptr);
    remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    delete settings;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return setup;
}

}  // namespace

static void AddLoginScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"login_refused", [] { return RefusedLogin(); }});
  screens.push_back({"setup_proxy_autodetect", [] { return SetupWith(0); }});
  screens.push_back({"setup_proxy_none", [] { return SetupWith(1); }});
  screens.push_back({"setup_proxy_manual", [] { return SetupWith(2); }});
}

static const ScreenRegistration kLoginScreens(&AddLoginScreens);

}  // namespace zelqo::screens
