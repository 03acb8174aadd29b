/*
 * Runs the plugged-in steps once, top to bottom, and splits into two endings on the login's
 * answer. A local application component owns what the creation steps make and a unique_ptr holds
 * the splash, so leaving Run by return or by exception frees both.
 */
#include "app/startup/StartupSequence.h"

namespace zelqo {

TStartupSequence::TStartupSequence(StartupSteps steps, bool clickOnce)
    : Steps_(std::move(steps)), ClickOnce_(clickOnce) {}

platform::TComponent* TStartupSequence::Create(const StartupSteps::Creation& step,
                                               platform::TComponent& application) {
  return step ? step(application) : nullptr;
}

bool TStartupSequence::Run() {
  // Declared first, so on an error the splash goes before what the application owns.
  platform::TComponent application(nullptr);
  platform::TComponent* settings = Create(Steps_.CreateSettings, application);
  platform::TComponent* mainWindow = Create(Steps_.CreateMainWindow, application);
  Create(Steps_.CreateInstaller, application);
  Create(Steps_.CreateServiceClient, application);

  std::unique_ptr<IStartupSplash> splash = Steps_.CreateSplash ? Steps_.CreateSplash() : nullptr;
  if (splash) splash->ShowSplash();
  if (!ClickOnce_ && Steps_.CheckForUpdates) Steps_.CheckForUpdates();
  if (Steps_.ApplyProxy) Steps_.ApplyProxy();
  const bool loggedIn = Steps_.Login && Steps_.Login();

  if (!loggedIn) {
    splash.reset();
    // Freed by hand to go before the service client and the installer, which stay with the
    // application. A deleted component leaves its owner, so it is not freed twice; deleting null,
    // for a step left empty, does nothing.
    delete mainWindow;
    delete settings;
    return false;
  }
  Create(Steps_.CreateMasterData, application);
  if (Steps_.LoadMasterData) Steps_.LoadMasterData();
  if (Steps_.Sleep) Steps_.Sleep(200);
  if (splash) splash->HideSplash();
  Create(Steps_.CreateDateTimeSelector, application);
  Create(Steps_.CreateDesktop, application);
  if (Steps_.RunMessageLoop) Steps_.RunMessageLoop();
  splash.reset();
  return true;
}

}  // namespace zelqo
