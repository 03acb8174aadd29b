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
#include "app/windows/TfrmInstall.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/TfrmRemoteConfiguration.h"
#include "app/windows/TfrmSelectDateTime.h"
#include "app/windows/TfrmSplash.h"
#include "app/windows/main/DesktopShell.h"
#include "app/windows/main/TMainForm.h"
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
  TfrmSplash* Window() const noexcept { return Window_.get(); }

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
  TMainForm* mainWindow = nullptr;
  StartupSteps steps;
  steps.CreateSettings = [&settings](platform::TComponent& owner) {
    settings = new TSettings(&owner);
    return settings;
  };
  steps.CreateMainWindow = [&settings, &mainWindow](platform::TComponent& owner) {
    auto* window = new TMainForm(*settings);
    mainWindow = window;
    SetMainForm(window);
    InstallDesktopShell(*window);
    window->SetCloseQuery([&settings] { TfrmInstall::InstallCheck(*settings); });
    return new TReleaseComponent(&owner, [window, &mainWindow] {
      RemoveDesktopShell();
      SetMainForm(nullptr);
      mainWindow = nullptr;
      delete window;
    });
  };
  steps.CreateServiceClient = [&arguments, &dispatcher, &settings](platform::TComponent& owner) {
    Ref<TRemoteData> client = MakeRef<TRemoteData>(arguments, dispatcher);
    SetRemoteData(client);
    SetConfigurationPageFactory(MakeConnectionPageFactory(*settings));
    return new TReleaseComponent(&owner, [client] {
      SetConfigurationPageFactory(nullptr);
      client->DataModuleDestroy();
      SetRemoteData(nullptr);
    });
  };
  steps.CreateSplash = [&mainWindow] {
    auto splash = std::make_unique<StartupSplash>();
    if (mainWindow) mainWindow->SetAboutCommand([window = splash->Window()] { window->ShowAbout(); });
    return splash;
  };
  steps.Login = [&settings] { return TfrmLogin::Login(*settings); };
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
  steps.CreateDateTimeSelector = [&mainWindow](platform::TComponent& owner) {
    auto* selector = new TfrmSelectDateTime(mainWindow);
    SetDateTimeSelector(selector);
    return new TReleaseComponent(&owner, [selector] {
      SetDateTimeSelector(nullptr);
      delete selector;
    });
  };
  // Closing the main window, the last one shown, ends the loop.
  steps.RunMessageLoop = [&mainWindow] {
    mainWindow->show();
    QApplication::exec();
  };
  steps.Sleep = [](int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
  TStartupSequence(std::move(steps), switches.ClickOnce).Run();
  return 0;
}

}  // namespace zelqo
