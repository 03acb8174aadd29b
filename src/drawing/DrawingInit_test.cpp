#include "drawing/DrawingInit.h"

#include <gtest/gtest.h>

#include "drawing/SystemFonts.h"

namespace zelqo {
namespace {

int HookRuns_ = 0;
bool FontAliveInHook_ = false;

TEST(DrawingInit, ShutdownHooksRunOnceAtTheShutdownThatActsBeforeTheSharedObjectsGo) {
  (void)SystemFonts::DefaultFont();
  DrawingStartup();  // nested in the test environment's start-up
  AddDrawingShutdownHook([] {
    ++HookRuns_;
    FontAliveInHook_ = SystemFonts::DefaultFont()->Size() == 11.0f;
  });
  DrawingShutdown();
  EXPECT_EQ(HookRuns_, 0);
  // End the environment's start-up here and start again for the tests after this one.
  DrawingShutdown();
  EXPECT_EQ(HookRuns_, 1);
  EXPECT_TRUE(FontAliveInHook_);
  DrawingStartup();
  DrawingStartup();
  DrawingShutdown();
  EXPECT_EQ(HookRuns_, 1);
  EXPECT_EQ(SystemFonts::DefaultFont()->Size(), 11.0f);
}

}  // namespace
}  // namespace zelqo
