// TStartupSequence: the interactive program's start-up, in its fixed order, over steps that
// the issues building each object plug in. A step left empty is left out (its object does not
// exist yet); a missing login leaves the program not logged in.
//
//   StartupSteps steps;
//   steps.CreateSettings = [](platform::TComponent& application) { return new TSettings(&application); };
//   ...
//   TStartupSequence(std::move(steps), switches.ClickOnce).Run();
//
// The application object owns what the steps create through it and frees it newest first at
// the end: the desktop, the date-time selector and the master data module before the service
// client, the service client before the installer, the main window and the settings. The
// splash has no owner and is freed explicitly: when the message loop ends, or first when the
// login is given up, followed by the main window and the settings.
//
// Errors of a step (self-update, proxy detection, master-data load) leave Run after the
// objects made so far are freed. Thread rules: the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/TComponent.h"

namespace zelqo {

// What the start-up does with the splash window.
class IStartupSplash {
 public:
  virtual ~IStartupSplash() = default;
  // Shown and painted at once.
  virtual void ShowSplash() = 0;
  virtual void HideSplash() = 0;
};

struct StartupSteps {
  // Each returns the object it made, owned by the application object given.
  using Creation = std::function<platform::TComponent*(platform::TComponent& application)>;

  Creation CreateSettings;
  Creation CreateMainWindow;
  Creation CreateInstaller;
  Creation CreateServiceClient;
  std::function<std::unique_ptr<IStartupSplash>()> CreateSplash;
  // The self-update check; skipped with "/clickonce".
  std::function<void()> CheckForUpdates;
  // Reads the proxy setting and hands it to the service client.
  std::function<void()> ApplyProxy;
  // The login loop; true when logged in.
  std::function<bool()> Login;
  Creation CreateMasterData;
  // The master data module's LoadData.
  std::function<void()> LoadMasterData;
  Creation CreateDateTimeSelector;
  Creation CreateDesktop;
  // The platform's message loop, until the main window closes.
  std::function<void()> RunMessageLoop;
  // Waits; the pause before the splash is hidden.
  std::function<void(int32_t milliseconds)> Sleep;
};

class TStartupSequence {
 public:
  TStartupSequence(StartupSteps steps, bool clickOnce);

  // Runs the start-up to its end; true when the message loop ran.
  bool Run();

 private:
  platform::TComponent* Create(const StartupSteps::Creation& step, platform::TComponent& application);

  StartupSteps Steps_;
  bool ClickOnce_;
};

}  // namespace zelqo
