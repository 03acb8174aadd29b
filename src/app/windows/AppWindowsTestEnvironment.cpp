// Every test of the application's windows runs inside the program's own QApplication
// (offscreen, see CTest's environment), so what a slot lets escape reaches the crash
// reporter as in the program, and inside one start-up of the application's modules (the
// framework, the project model, the service client) and the drawing, grid and chart layers
// (the main window's time scales), for an American English user with text compared in that
// culture.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules/AppInit.h"
#include "app/startup/TApplication.h"
#include "drawing/DrawingInit.h"
#include "grid/GridInit.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"
#include "timebar/ChartsInit.h"

namespace {

class AppWindowsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    zelqo::LocaleProvider::SetUserLocaleOverride(zelqo::LocaleId::EnglishUS);
    zelqo::platform::SetCurrentCultureCompare(zelqo::platform::MakeIcuCultureCompare("en_US"));
    zelqo::AppStartup();
    App_ = std::make_unique<zelqo::TApplication>(Argc_, Argv_);
    zelqo::DrawingStartup();
    zelqo::GridStartup();
    zelqo::ChartsStartup();
  }
  void TearDown() override {
    zelqo::ChartsShutdown();
    zelqo::GridShutdown();
    zelqo::DrawingShutdown();
    App_.reset();
    zelqo::AppShutdown();
  }

 private:
  // QApplication keeps references to both for its lifetime.
  int Argc_ = 1;
  char Name_[24] = "zelqo_app_windows_tests";
  char* Argv_[2] = {Name_, nullptr};
  std::unique_ptr<zelqo::TApplication> App_;
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new AppWindowsEnvironment);

}  // namespace
