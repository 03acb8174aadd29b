// Every test of the ui library runs inside one QApplication (offscreen, see CTest's
// environment) and one start-up of the framework and the drawing layer, for an American
// English user with text compared in that culture, whatever the machine's locale, on a
// desktop that asks for no high contrast, whatever the machine's desktop says.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "drawing/DrawingInit.h"
#include "forms/testing/StubDesktop.h"
#include "platform/CultureCompare.h"
#include "platform/LocaleProvider.h"

namespace {

class UiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    zelqo::LocaleProvider::SetUserLocaleOverride(zelqo::LocaleId::EnglishUS);
    zelqo::platform::SetCurrentCultureCompare(zelqo::platform::MakeIcuCultureCompare("en_US"));
    App_ = std::make_unique<QApplication>(Argc_, Argv_);
    zelqo::SetDesktopSettingsSource(std::make_unique<zelqo::testing::StubDesktop>(std::nullopt, QStringList{}));
    zelqo::DrawingStartup();
  }
  void TearDown() override {
    zelqo::DrawingShutdown();
    zelqo::SetDesktopSettingsSource(nullptr);
    App_.reset();
  }

 private:
  // QApplication keeps references to both for its lifetime.
  int Argc_ = 1;
  char Name_[16] = "zelqo_ui_tests";
  char* Argv_[2] = {Name_, nullptr};
  std::unique_ptr<QApplication> App_;
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
