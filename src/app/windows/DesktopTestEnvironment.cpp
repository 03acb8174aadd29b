// Every test of the desktop program's windows runs inside one TApplication, the program's own
// (what escapes an event goes to the handler of unexpected exceptions; offscreen, see
// CTest's environment) and one start-up of the application's modules, the drawing, grid and
// chart layers, for an American English user whatever the machine's locale.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "app/modules/AppInit.h"
#include "app/startup/TApplication.h"
#include "drawing/DrawingInit.h"
#include "grid/GridInit.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"
#include "timebar/ChartsInit.h"

namespace zelqo {
namespace {

class DesktopEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    LocaleProvider::SetUserLocaleOverride(LocaleId::EnglishUS);
    platform::SetCurrentCultureCompare(platform::MakeIcuCultureCompare("en_US"));
    App_ = std::make_unique<TApplication>(Argc_, Argv_);
    AppStartup();
    DrawingStartup();
    GridStartup();
    ChartsStartup();
  }
  void TearDown() override {
    ChartsShutdown();
    GridShutdown();
    DrawingShutdown();
    AppShutdown();
    App_.reset();
  }

 private:
  // QApplication keeps references to both for its lifetime.
  int Argc_ = 1;
  char Name_[24] = "zelqo_desktop_tests";
  char* Argv_[2] = {Name_, nullptr};
  std::unique_ptr<QApplication> App_;
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

}  // namespace
}  // namespace zelqo
