// Where a tool window opens beside the window it belongs to.
#include "app/windows/WindowPlacement.h"

#include <gtest/gtest.h>

namespace zelqo {
namespace {

TEST(WindowPlacement, BesideTheAnchorWhereTheScreenHasRoomElseOverItClearOfItsToolBars) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize messages(466, 241);
  const struct {
    const char* Name;
    QRect Anchor;
    int ToolBarsBottom;
    QPoint Expected;
  } cases[] = {
      // The program's first window at the screen's top-left: to its right, level with its top.
      {"right", {0, 0, 1024, 700}, 60, {1024, 0}},
      // Right too narrow: below, level with its left.
      {"below", {0, 0, 1600, 700}, 60, {0, 700}},
      // Right and below too narrow: to its left.
      {"left", {600, 100, 1320, 980}, 160, {134, 100}},
      // Only above.
      {"above", {100, 400, 1820, 680}, 460, {100, 159}},
      // Beside, a window lower than the room under the anchor's top is lifted into the screen.
      {"lifted", {0, 900, 1024, 150}, 960, {1024, 839}},
      // A maximised window: over its bottom-right corner.
      {"over", {0, 0, 1920, 1080}, 60, {1454, 839}},
      // Over a window whose tool bars reach lower than its corner leaves: they stay clear.
      {"clear", {0, 0, 1920, 1000}, 800, {1454, 801}},
  };
  for (const auto& c : cases) {
    const QPoint at = PlaceBeside(messages, c.Anchor, screen, c.ToolBarsBottom);
    EXPECT_EQ(at, c.Expected) << c.Name;
    EXPECT_TRUE(screen.contains(QRect(at, messages))) << c.Name;
  }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenStartsAtItsTopLeft) {
  const QRect screen(0, 0, 800, 600);
  EXPECT_EQ(PlaceBeside(QSize(900, 700), QRect(0, 0, 800, 600), screen, 40), QPoint(0, 0));
}

// The calendar editor, wider than the program's first window, opened at (0,10) over its menu.
TEST(WindowPlacement, OverTheOwnerCentredBelowItsMenuAndInsideTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize editor(1218, 600);
  const struct {
    const char* Name;
    QRect Owner;
    int MenuBottom;
    QPoint Expected;
  } cases[] = {
      // Wider than the program's first window at the screen's top-left: as far right as the
      // screen's left edge lets it, below the menu.
      {"wider", {0, 0, 1024, 700}, 20, {0, 50}},
      // A maximised owner: centred.
      {"maximised", {0, 0, 1920, 1080}, 20, {351, 240}},
      // Centred, it would cover the menu of an owner hardly taller than the editor.
      {"clear of the menu", {300, 100, 1300, 640}, 140, {341, 141}},
      // Near the screen's right and bottom edges: pushed in.
      {"pushed in", {1200, 600, 700, 460}, 620, {702, 480}},
  };
  for (const auto& c : cases) {
    const QPoint at = PlaceOver(editor, c.Owner, screen, c.MenuBottom);
    EXPECT_EQ(at, c.Expected) << c.Name;
    EXPECT_TRUE(screen.contains(QRect(at, editor))) << c.Name;
  }
}

}  // namespace
}  // namespace zelqo
