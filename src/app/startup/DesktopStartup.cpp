/*
 * Builds the desktop program as a set of step functions, which TStartupSequence then runs. The
 * steps share the settings, main window and splash pointers through captured references, so a step
 * that creates an object has to run before those that use it. Objects that are also registered
 * process-wide are mostly wrapped in a TReleaseComponent, whose function undoes the registration
 * and frees the object. An exception from a step goes to the crash reporter and becomes exit code
 * 1.
 */
#include "app/startup/DesktopStartup.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <exception>
#include <filesystem>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/crash/CrashReporter.h"
#include "app/modules/TdmMaster.h"
#include "app/startup/QtMainThreadDispatcher.h"
#include "app/startup/StartupSequence.h"
#include "app/startup/TApplication.h"
#include "app/startup/TReleaseComponent.h"
#include "app/update/DownloadProgress.h"
#include "app/update/UpdateCheck.h"
#include "app/windows/TfrmCrashReport.h"
#include "app/windows/TfrmInstall.h"
#include "app/windows/TfrmLogin.h"
#include "app/windows/TfrmRemoteConfiguration.h"
#include "app/windows/TfrmSelectDateTime.h"
#include "app/windows/TfrmSplash.h"
#include "app/windows/desktop/TfrmDesktop.h"
#include "app/windows/main/DesktopShell.h"
#include "app/windows/main/ImportExportCommands.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/resourceclass/TfrmUnitOfMeasureEditor.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "drawing/DrawingInit.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "grid/GridInit.h"
#include "remote/DataAccess.h"
#include "remote/ProductName.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"
#include "timebar/ChartsInit.h"

namespace zelqo {

namespace {

// The splash window as the start-up shows it; its lines are the splash log meanwhile, and
// its progress panel shows the self-update's downloads.
class StartupSplash : public IStartupSplash, public IDownloadProgress {
 public:
  // Registering the window's lines makes later loading messages appear in the splash. The
  // destructor body runs before Window_ is freed, so the log is withdrawn while the lines still
  // exist.
  StartupSplash() : Window_(std::make_unique<TfrmSplash>()) { SetSplashLog(Window_->Lines()); }
  ~StartupSplash() override { SetSplashLog(nullptr); }
  void ShowSplash() override {
    Window_->show();
    // No message loop runs yet, so a merely scheduled paint would leave the window blank;
    // repaint() draws at once.
    Window_->repaint();
  }
  void HideSplash() override { Window_->hide(); }
  TfrmSplash* Window() const noexcept { return Window_.get(); }
  void DownloadProgress(uint32_t progress, uint32_t progressMax, bool& cancel) override {
    Window_->DownloadProgress(nullptr, progress, progressMax, cancel);
  }
  void DownloadComplete() override { Window_->DownloadComplete(); }

 private:
  std::unique_ptr<TfrmSplash> Window_;
};

// The report box while the desktop lives; the file only afterwards.
class DesktopCrashBoxScope {
 public:
  DesktopCrashBoxScope() { SetCrashReportBox(DesktopCrashReportBox()); }
  ~DesktopCrashBoxScope() { SetCrashReportBox({}); }
  // A copy would take the report box away when it was destroyed, while the desktop still needs it.
  DesktopCrashBoxScope(const DesktopCrashBoxScope&) = delete;
  DesktopCrashBoxScope& operator=(const DesktopCrashBoxScope&) = delete;
};

// The settings in use, which the crash reporter follows: bugreport.txt beside their file,
// the report address and the secrets read live while they exist, and as they were last
// after, whichever way the start-up frees them.
class DesktopSettings : public TSettings {
 public:
  DesktopSettings(platform::TComponent* owner, const SettingsLocation& location) : TSettings(owner, location) {
    // Made absolute now, so a later change of working directory does not move the report. With
    // "conf/a.xml" read in "/srv", the folder is "/srv/conf".
    SetCrashReportFolder(std::filesystem::absolute(std::filesystem::path(SetupFile().ToUtf8())).parent_path());
    // The source reads through this object, so it must be replaced before the object goes; the
    // destructor does that.
    SetCrashReportSource([this] { return CrashReportSettingsOf(*this); });
  }
  ~DesktopSettings() override {
    // Runs before the base class is destroyed, while the values can still be read. The new source
    // holds its own copy and no pointer to this object.
    const CrashReportSettings last = CrashReportSettingsOf(*this);
    SetCrashReportSource([last] { return last; });
  }
};

}  // namespace

int RunDesktop(int& argc, char** argv, const CommandSwitches& switches) {
  // Copied first, because QApplication removes the options it recognises from argc and argv.
  const std::vector<std::string> arguments(argv, argv + argc);
  TApplication application(argc, argv);
  QApplication::setApplicationName(internal::ToQString(ProductName()));
  // These locals are destroyed in reverse order: charts, grid and drawing end first, then the
  // report box, and the application last, so each can still rely on those declared above it.
  DesktopCrashBoxScope crashBox;
  DrawingScope drawing;
  GridScope grid;
  ChartsScope charts;
  return RunDesktopStartup(arguments, switches.ClickOnce);
}

int RunDesktopStartup(const std::vector<std::string>& arguments, bool clickOnce,
                      const DesktopStartupOptions& options) {
  Ref<IMainThreadDispatcher> dispatcher = MakeRef<QtMainThreadDispatcher>();
  const std::function<void(int32_t)> sleep =
      options.Sleep ? options.Sleep
                    : [](int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };

  // Both stay null until their step has run. They are declared before the sequence so that they
  // outlive it, release functions included.
  TSettings* settings = nullptr;
  TMainForm* mainWindow = nullptr;
  StartupSteps steps;
  steps.CreateSettings = [&settings, &options](platform::TComponent& owner) {
    settings = new DesktopSettings(&owner, options.SettingsPlace.value_or(SettingsLocation::ForProcess()));
    return settings;
  };
  steps.CreateMainWindow = [&settings, &mainWindow](platform::TComponent& owner) {
    auto* window = new TMainForm(*settings);
    mainWindow = window;
    SetMainForm(window);
    InstallDesktopShell(*window);
    PlugImportExportCommands(*window);
    InstallTaskPropertiesWindow();
    InstallUnitOfMeasureEditor();
    InstallResourceLoadWindow();
    // Reads the settings when the window is closing, so the offer sees their values at that
    // moment.
    window->SetCloseQuery([&settings] { TfrmInstall::InstallCheck(*settings); });
    // Takes the window out of every shared place before deleting it, so nothing that looks up the
    // main form finds one that is half destroyed.
    return new TReleaseComponent(&owner, [window, &mainWindow] {
      RemoveDesktopShell();
      SetMainForm(nullptr);
      mainWindow = nullptr;
      delete window;
    });
  };
  // The installer form, hidden; the close query's offer makes its own dialog.
  steps.CreateInstaller = [&settings](platform::TComponent& owner) {
    auto* installer = new TfrmInstall(*settings, InstallPlaces::ForProcess());
    return new TReleaseComponent(&owner, [installer] { delete installer; });
  };
  steps.CreateServiceClient = [&arguments, &dispatcher, &settings](platform::TComponent& owner) {
    Ref<TRemoteData> client = MakeRef<TRemoteData>(arguments, dispatcher);
    SetRemoteData(client);
    SetConfigurationPageFactory(MakeConnectionPageFactory(*settings));
    // The captured Ref keeps the client alive until this has run. The client stays registered
    // during DataModuleDestroy, so code called from there can still reach it through RemoteData().
    return new TReleaseComponent(&owner, [client] {
      SetConfigurationPageFactory(nullptr);
      client->DataModuleDestroy();
      SetRemoteData(nullptr);
    });
  };
  StartupSplash* splash = nullptr;
  steps.CreateSplash = [&mainWindow, &splash] {
    auto made = std::make_unique<StartupSplash>();
    if (mainWindow) mainWindow->SetAboutCommand([window = made->Window()] { window->ShowAbout(); });
    // Borrowed: ownership leaves with the returned pointer, and the update and desktop steps use
    // this one while the sequence keeps the splash.
    splash = made.get();
    return made;
  };
  steps.CheckForUpdates = [&settings, &splash, &arguments] {
    CheckForUpdates(*settings, UpdatePlaces::ForProcess(arguments, splash));
  };
  steps.Login = [&settings, &sleep] { return TfrmLogin::Login(*settings, {.RunDialog = {}, .Sleep = sleep}); };
  // Needs the service client to be registered. The proxy is read when the step runs, so changes
  // made to the settings before then count.
  steps.ApplyProxy = [&settings] { RemoteData()->SetProxy(settings->Proxy()); };
  steps.CreateMasterData = [](platform::TComponent& owner) {
    Ref<TdmMaster> master = MakeRef<TdmMaster>();
    SetDmMaster(master);
    return new TReleaseComponent(&owner, [master] {
      master->DataModuleDestroy();
      // A space switch replaced the module of the start-up.
      if (Ref<TdmMaster> current = dmMaster()) current->DataModuleDestroy();
      SetDmMaster(nullptr);
    });
  };
  // Goes through dmMaster(), so it loads whichever module is registered at that moment.
  steps.LoadMasterData = [] { dmMaster()->LoadData(); };
  steps.CreateDateTimeSelector = [&mainWindow](platform::TComponent& owner) {
    auto* selector = new TfrmSelectDateTime(mainWindow);
    SetDateTimeSelector(selector);
    return new TReleaseComponent(&owner, [selector] {
      SetDateTimeSelector(nullptr);
      delete selector;
    });
  };
  // The main window shows the desktop at its first activation.
  steps.CreateDesktop = [&mainWindow, &splash, &settings, &sleep](platform::TComponent& owner) {
    // The desktop has no parent at first and may later be owned by another widget. QPointer turns
    // null when Qt deletes it, so the factory then returns null and the release does nothing.
    QPointer<TfrmDesktop> desktop =
        new TfrmDesktop(nullptr, {.Splash = splash, .Sleep = sleep, .ApplicationType = settings->ApplicationType()});
    mainWindow->SetDesktopFactory([desktop] { return desktop.data(); });
    return new TReleaseComponent(&owner, [desktop] {
      if (!desktop) return;
      // Once the desktop sits in an MDI frame, deleting the frame deletes the desktop with it;
      // deleting the desktop alone would leave an empty frame behind.
      if (auto* child = qobject_cast<QMdiSubWindow*>(desktop->parentWidget()))
        delete child;
      else
        delete desktop.data();
    });
  };
  // Closing the main window, the last one shown, ends the loop.
  steps.RunMessageLoop = [&mainWindow] {
    mainWindow->show();
    QApplication::exec();
  };
  steps.Sleep = sleep;
  try {
    // The sequence is a temporary, so on an exception it is destroyed before the handler below
    // reports the error.
    TStartupSequence(std::move(steps), clickOnce).Run();
  } catch (...) {
    // A start-up error ends the program, after the crash reporter has shown it.
    HandleUnhandledException(std::current_exception());
    return 1;
  }
  return 0;
}

}  // namespace zelqo
