// The interactive start-up over fake steps that record what happens in which order.
#include "app/startup/StartupSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup/TReleaseComponent.h"

namespace zelqo {
namespace {

// Each fake step appends to the one Events list, and so does the freeing of each object, so a
// single comparison checks the order of creation, calls and destruction together.
class StartupOrder : public ::testing::Test {
 protected:
  using Trace = std::vector<std::string>;

  // A step that records its creation and, as its object is freed, "free <name>".
  StartupSteps::Creation Creates(const std::string& name) {
    // The name is captured by copy because the step runs long after Creates has returned.
    return [this, name](platform::TComponent& application) -> platform::TComponent* {
      Events.push_back(name);
      // The component is owned by the application object, so its "free" entry appears when the
      // sequence deletes it or when the application goes.
      return new TReleaseComponent(&application, [this, name] { Events.push_back("free " + name); });
    };
  }
  std::function<void()> Does(const std::string& name) {
    return [this, name] { Events.push_back(name); };
  }

  // Holds a reference to the fixture's list, and its destructor writes there too, which shows when
  // the sequence lets go of the splash.
  class FakeSplash : public IStartupSplash {
   public:
    explicit FakeSplash(Trace& events) : Events_(events) {}
    ~FakeSplash() override { Events_.push_back("free splash"); }
    void ShowSplash() override { Events_.push_back("splash shown"); }
    void HideSplash() override { Events_.push_back("splash hidden"); }

   private:
    Trace& Events_;
  };

  // A complete set of steps; tests that need a gap or a failure overwrite single members
  // afterwards.
  StartupSteps AllSteps(bool loginAnswer) {
    StartupSteps steps;
    steps.CreateSettings = Creates("settings");
    steps.CreateMainWindow = Creates("main window");
    steps.CreateInstaller = Creates("installer");
    steps.CreateServiceClient = Creates("service client");
    steps.CreateSplash = [this] {
      Events.push_back("splash");
      return std::make_unique<FakeSplash>(Events);
    };
    steps.CheckForUpdates = Does("update check");
    // Two entries for one step, standing for reading the setting and handing it on.
    steps.ApplyProxy = [this] {
      Events.push_back("proxy read");
      Events.push_back("SetProxy");
    };
    steps.Login = [this, loginAnswer] {
      Events.push_back("login");
      return loginAnswer;
    };
    steps.CreateMasterData = Creates("master module");
    steps.LoadMasterData = Does("LoadData");
    steps.CreateDateTimeSelector = Creates("date-time selector");
    steps.CreateDesktop = Creates("desktop");
    steps.RunMessageLoop = Does("message loop");
    // The duration is part of the entry, so a changed pause fails the comparison: Sleep(200) gives
    // "wait 200 ms".
    steps.Sleep = [this](int32_t milliseconds) { Events.push_back("wait " + std::to_string(milliseconds) + " ms"); };
    return steps;
  }

  Trace Events;
};

// The splash goes first because it is reset before Run returns; the seven owned objects follow in
// exact reverse of their creation, from the desktop back to the settings.
TEST_F(StartupOrder, ALoggedInStartCreatesEverythingInOrderAndFreesItNewestFirst) {
  EXPECT_TRUE(TStartupSequence(AllSteps(true), false).Run());
  EXPECT_EQ(Events, (Trace{"settings", "main window", "installer", "service client", "splash", "splash shown",
                           "update check", "proxy read", "SetProxy", "login", "master module", "LoadData",
                           "wait 200 ms", "splash hidden", "date-time selector", "desktop", "message loop",
                           "free splash", "free desktop", "free date-time selector", "free master module",
                           "free service client", "free installer", "free main window", "free settings"}));
}

// Checks for the message loop as well, so the missing update check cannot be explained by a run
// that stopped early.
TEST_F(StartupOrder, ClickOnceSkipsTheUpdateCheck) {
  TStartupSequence(AllSteps(true), true).Run();
  EXPECT_EQ(std::find(Events.begin(), Events.end(), "update check"), Events.end());
  EXPECT_NE(std::find(Events.begin(), Events.end(), "message loop"), Events.end());
}

// The freeing is not simply newest first here: main window and settings are deleted explicitly
// after the splash, and only then does the application free the rest, service client before
// installer.
TEST_F(StartupOrder, ACancelledLoginFreesSplashMainWindowAndSettingsAndNeverLoads) {
  EXPECT_FALSE(TStartupSequence(AllSteps(false), false).Run());
  EXPECT_EQ(Events, (Trace{"settings", "main window", "installer", "service client", "splash", "splash shown",
                           "update check", "proxy read", "SetProxy", "login", "free splash", "free main window",
                           "free settings", "free service client", "free installer"}));
}

// An empty login counts as a refused one, so Run returns false. The missing main window is a null
// pointer on that path, and its deletion must do no harm.
TEST_F(StartupOrder, StepsNotThereYetAreLeftOutAndWithoutALoginNothingLoads) {
  StartupSteps steps = AllSteps(true);
  steps.CreateMainWindow = nullptr;
  steps.CreateInstaller = nullptr;
  steps.CheckForUpdates = nullptr;
  steps.Login = nullptr;
  EXPECT_FALSE(TStartupSequence(std::move(steps), false).Run());
  EXPECT_EQ(Events, (Trace{"settings", "service client", "splash", "splash shown", "proxy read", "SetProxy",
                           "free splash", "free settings", "free service client"}));
}

TEST_F(StartupOrder, AFailingMasterDataLoadLeavesTheStartUpAfterFreeingWhatWasMade) {
  StartupSteps steps = AllSteps(true);
  // Throws after the master module was created but before the selector and the desktop, so only
  // the module and the older objects remain to be freed.
  steps.LoadMasterData = [] { throw std::runtime_error("no service"); };
  EXPECT_THROW(TStartupSequence(std::move(steps), false).Run(), std::runtime_error);
  // The last six entries are what unwinding leaves: the splash, declared after the application,
  // goes first, then the five owned objects, newest first.
  EXPECT_EQ(std::vector<std::string>(Events.end() - 6, Events.end()),
            (Trace{"free splash", "free master module", "free service client", "free installer", "free main window",
                   "free settings"}));
  EXPECT_EQ(std::find(Events.begin(), Events.end(), "message loop"), Events.end());
}

}  // namespace
}  // namespace zelqo
