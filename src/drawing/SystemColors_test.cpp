/*
 * Checks the order of the system colours, their fallbacks and their link to the palette. The
 * palette test reads QApplication's palette at test time and compares it with the stored table, so
 * it expects Load to have run with that same palette.
 */
#include "drawing/SystemColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "framework/system/CString.h"

namespace zelqo {
namespace {

// Both overloads give 0xAARRGGBB, so the two colour types compare as numbers. QColor::rgb()
// reports alpha as FF, which matches the opaque stored colours.
uint32_t Argb(const CColor& c) { return static_cast<uint32_t>(c.ToArgb()); }
uint32_t Argb(const QColor& c) { return c.rgb(); }

// Names at the front, at position 7 and at the back catch a shifted table; every colour must also
// be opaque.
TEST(SystemColors, ThirtyThreeColoursInTheirOrder) {
  const auto all = SystemColors::All();
  ASSERT_EQ(all.size(), 33u);
  EXPECT_EQ(CString(all.front().Name), CString(u"ActiveBorder"));
  EXPECT_EQ(CString(all[7].Name), CString(u"Control"));
  EXPECT_EQ(CString(all.back().Name), CString(u"WindowText"));
  for (const auto& c : all) {
    EXPECT_EQ(c.Make().GetA(), 255) << CString(c.Name).ToUtf8();
    // Stored with the unsigned FromArgb.
    EXPECT_EQ(c.Make(), CColor::FromArgb(static_cast<uint32_t>(c.Make().ToArgb()))) << CString(c.Name).ToUtf8();
  }
}

// Both expectations hold under any palette, since MenuBar reads the same slot as Menu.
TEST(SystemColors, MenuColoursThatNoPaletteRoleServesTakeTheirFallbacks) {
  EXPECT_EQ(Argb(SystemColors::MenuHighlight()), 0xFF316AC5u);
  EXPECT_EQ(SystemColors::MenuBar(), SystemColors::Menu());
}

// Control and ButtonFace share one slot and so expect the same role. GrayText is the one case
// taken from the Disabled group.
TEST(SystemColors, ComeFromTheApplicationPaletteWhereARoleMatches) {
  const QPalette p = QApplication::palette();
  const struct {
    const char* name;
    CColor color;
    QColor expected;
  } cases[] = {
      {"Window", SystemColors::Window(), p.color(QPalette::Active, QPalette::Base)},
      {"WindowText", SystemColors::WindowText(), p.color(QPalette::Active, QPalette::Text)},
      {"Control", SystemColors::Control(), p.color(QPalette::Active, QPalette::Button)},
      {"ButtonFace", SystemColors::ButtonFace(), p.color(QPalette::Active, QPalette::Button)},
      {"ControlText", SystemColors::ControlText(), p.color(QPalette::Active, QPalette::ButtonText)},
      {"GrayText", SystemColors::GrayText(), p.color(QPalette::Disabled, QPalette::Text)},
      {"HotTrack", SystemColors::HotTrack(), p.color(QPalette::Active, QPalette::Link)},
      {"ControlDarkDark", SystemColors::ControlDarkDark(), p.color(QPalette::Active, QPalette::Shadow)},
  };
  for (const auto& c : cases) EXPECT_EQ(Argb(c.color), Argb(c.expected)) << c.name;
  // No role serves the scroll bar: the Windows default (200, 200, 200).
  EXPECT_EQ(Argb(SystemColors::ScrollBar()), 0xFFC8C8C8u);
}

}  // namespace
}  // namespace zelqo
