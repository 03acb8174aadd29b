#include "WorkshopExtensionWindow.h"

#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::screens {

namespace {

constexpr int64_t WorkshopExtension = 100;

}  // namespace

std::unique_ptr<QWidget> WorkshopExtensionWindow() {
  std::shared_ptr<service::TLocalService> service = testing::StartDemoService();
  Ref<TRemoteData> remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", service->Url()},
                                                 MakeRef<TManualDispatcher>());
  SetRemoteData(remote);
  const testing::StoredLogin login = testing::DemoLogin();
  remote->Login(login.Username, login.Password, false);
  remote->ServerUpdates.set_Active(false);
  Ref<TdmMaster> master = MakeRef<TdmMaster>();
  SetDmMaster(master);
  master->LoadData();
  std::unique_ptr<QWidget> host(OpenProjectWindow(CObject(WorkshopExtension)));
  host->setAttribute(Qt::WA_DeleteOnClose, false);
  host->resize(1100, 420);
  QObject::connect(host.get(), &QObject::destroyed, [service, remote, master] {
    master->DataModuleDestroy();
    SetDmMaster(nullptr);
    remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    service->Stop();
  });
  return host;
}

}  // namespace zelqo::screens
