#include "app/startup/DesktopStartup.h"

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/startup/QtMainThreadDispatcher.h"
#include "app/startup/StartupSequence.h"
#include "app/startup/TReleaseComponent.h"
#include "app/windows/TfrmSplash.h"
#include "drawing/DrawingInit.h"
#include "drawing/internal/QtText.h"
#include "grid/GridInit.h"
#include "remote/DataAccess.h"
#include "remote/ProductName.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"
#include "timebar/ChartsInit.h"

namespace zelqo {

namespace {

// The splash window as the start-up shows it; its lines are the splash log meanwhile.
class StartupSplash : public IStartupSplash {
 public:
  StartupSplash() : Window_(std::make_unique<TfrmSplash>()) { SetSplashLog(Window_->Lines()); }
  ~StartupSplash() override { SetSplashLog(nullptr); }
  void ShowSplash() override {
    Window_->show();
    Window_->repaint();
  }
  void HideSplash() override { Window_->hide(); }

 private:
  std::unique_ptr<TfrmSplash> Window_;
};

}  // namespace

int RunDesktop(int& argc, char** argv, const CommandSwitches& switches) {
  const std::vector<std::string> arguments(argv, argv + argc);
  QApplication application(argc, argv);
  QApplication::setApplicationName(internal::ToQString(ProductName()));
  DrawingScope drawing;
  GridScope grid;
  ChartsScope charts;
  Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();

  TSettings* settings = nullptr;
  StartupSteps steps;
  steps.CreateSettings = [&settings](platform::TComponent& owner) {
    settings = new TSettings(&owner);
    return settings;
  };
  steps.CreateServiceClient = [&arguments, &dispatcher](platform::TComponent& owner) {
    Ref<TRemoteData> client = MakeRef<TRemoteData>(arguments, dispatcher);
    SetRemoteData(client);
    return new TReleaseComponent(&owner, [client] {
      client->DataModuleDestroy();
      SetRemoteData(nullptr);
    });
  };
  steps.CreateSplash = [] { return std::make_unique<StartupSplash>(); };
  steps.ApplyProxy = [&settings] { RemoteData()->SetProxy(settings->Proxy()); };
  steps.CreateMasterData = [](platform::TComponent& owner) {
    Ref<TdmMaster> master = MakeRef<TdmMaster>();
    SetDmMaster(master);
    return new TReleaseComponent(&owner, [master] {
      master->DataModuleDestroy();
      SetDmMaster(nullptr);
    });
  };
  steps.LoadMasterData = [] { dmMaster()->LoadData(); };
  steps.RunMessageLoop = [] { QApplication::exec(); };
  steps.Sleep = [](int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
  TStartupSequence(std::move(steps), switches.ClickOnce).Run();
  return 0;
}

}  // namespace zelqo
