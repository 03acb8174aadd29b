// The resource-load window on the demo data, after one background run, over the first two
// weeks of the released project: in each of its three views, and with no released project
// ("No projects have been released").
#include <memory>

#include <QApplication>
#include <QTabBar>

#include "ScreenCatalog.h"
#include "app/modules/TdmMaster.h"
#include "app/testing/DemoService.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"

namespace zelqo::screens {

namespace {

// The desktop's window (mode 0) after a run on the demo space; the service and the modules
// live as long as the window. Without released projects every project is made Scheduling
// first.
std::unique_ptr<QWidget> ResourceLoad(int tab, bool released = true) {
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
  if (!released) {
    const Ref<ObservableCollection>& projects = master->Projects();
    for (int32_t i = 0; i < projects->Count(); ++i)
      Query<IProject>(projects->get_Item(i).ToInterface())->set_Status(StatusCode(StatusCode::Scheduling));
  }
  Ref<TManualDispatcher> dispatcher = MakeRef<TManualDispatcher>();
  auto* window = new TfrmResourceLoadGraphs(nullptr, dispatcher);
  window->resize(520, 640);
  window->tabView->setCurrentIndex(tab);
  window->RunThread();
  window->Refresh(true);
  // The run's synchronised calls: prepare, the project-list notification, the results.
  for (size_t served = 0; served < 3;) served += dispatcher->WaitAndProcess();
  // The demo's released project runs from 2 January 2040: the horizon shows its first weeks.
  window->SetHorizon(
      TimeInterval::Create(CDateTime::Create(2040, 1, 1, 0, 0, 0, 0), CDateTime::Create(2040, 1, 15, 0, 0, 0, 0)));
  window->Refresh(false, true);
  QObject::connect(window, &QObject::destroyed, [service, remote, master] {
    master->DataModuleDestroy();
    SetDmMaster(nullptr);
    remote->DataModuleDestroy();
    SetRemoteData(nullptr);
    service->Stop();
  });
  return std::unique_ptr<QWidget>(window);
}

}  // namespace

static void AddResourceLoadScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"resource-load-graph", [] { return ResourceLoad(0); }});
  screens.push_back({"resource-load-gantt", [] { return ResourceLoad(1); }});
  screens.push_back({"resource-load-text", [] { return ResourceLoad(2); }});
  screens.push_back({"resource-load-nothing-released", [] { return ResourceLoad(0, false); }});
}

static const ScreenRegistration kResourceLoadScreens(&AddResourceLoadScreens);

}  // namespace zelqo::screens
