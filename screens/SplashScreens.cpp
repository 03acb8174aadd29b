// The splash window with the lines of a start-up against the demo data (the local service
// started in-process from demo/, logged in with the stored demo login, the master data of the
// demo space loaded), and the same window as the About box.
#include <memory>

#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/windows/TfrmSplash.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::screens {

namespace {

std::unique_ptr<QWidget> DemoStartupSplash(bool about) {
  auto splash = std::make_unique<TfrmSplash>();
  SetSplashLog(splash->Lines());
  std::unique_ptr<service::TLocalService> service = testing::StartDemoService();
  Ref<TRemoteData> remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", service->Url()},
                                                 MakeRef<TManualDispatcher>());
  SetRemoteData(remote);
  const testing::StoredLogin login = testing::DemoLogin();
  if (remote->Login(login.Username, login.Password, false)) {
    Ref<TdmMaster> master = MakeRef<TdmMaster>();
    SetDmMaster(master);
    master->LoadData();
    master->DataModuleDestroy();
    SetDmMaster(nullptr);
  }
  remote->DataModuleDestroy();
  SetRemoteData(nullptr);
  service->Stop();
  SetSplashLog(nullptr);
  if (about) splash->ButtonPanel->show();
  return splash;
}

}  // namespace

static void AddSplashScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"splash", [] { return DemoStartupSplash(false); }});
  screens.push_back({"splash_about", [] { return DemoStartupSplash(true); }});
}

static const ScreenRegistration kSplashScreens(&AddSplashScreens);

}  // namespace zelqo::screens
