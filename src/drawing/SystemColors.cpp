/*
 * Builds the system colour table in two stages: an array of RGB values by platform index, then the
 * 33 colours picked from it through kIndexOf. The table first holds the Windows defaults; Load
 * lays the application palette over a copy of them and replaces the whole table. The getters,
 * kIndexOf and the name table in All share one order, so a colour added or moved must change in
 * all three, and in Count.
 */
#include "drawing/SystemColors.h"

#include <QApplication>
#include <QPalette>

#include <array>
#include <cstdint>

namespace zelqo {

namespace {

// The platform's system colour indices (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30).
constexpr int kPlatformColorCount = 31;
// FromPlatform treats 29 and 30 apart: their colours come from the fallback constant and from slot
// 4, not from their own slots.
constexpr int kMenuIndex = 4;
constexpr int kMenuBarIndex = 30;
constexpr int kMenuHighlightIndex = 29;

// The Windows defaults as 0xRRGGBB, by platform index, for the colours no palette role serves
// (index 25 is unused by the platform).
constexpr uint32_t kWindowsDefaults[kPlatformColorCount] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,  // 0-7
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,  // 8-15
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,  // 16-23
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,            // 24-30
};

// One override: the palette colour that replaces the Windows default in slot `index`.
struct PaletteSource {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// A slot missing here keeps its Windows default, as slot 0 (ScrollBar) does. One entry reaches
// every colour that kIndexOf maps to its slot: 15 sets both ButtonFace and Control.
constexpr PaletteSource kPaletteSources[] = {
    {5, QPalette::Active, QPalette::Base},              // Window
    {8, QPalette::Active, QPalette::Text},              // WindowText
    {15, QPalette::Active, QPalette::Button},           // Control, ButtonFace
    {18, QPalette::Active, QPalette::ButtonText},       // ControlText
    {13, QPalette::Active, QPalette::Highlight},        // Highlight
    {14, QPalette::Active, QPalette::HighlightedText},  // HighlightText
    {17, QPalette::Disabled, QPalette::Text},           // GrayText
    {24, QPalette::Active, QPalette::ToolTipBase},      // Info
    {23, QPalette::Active, QPalette::ToolTipText},      // InfoText
    {26, QPalette::Active, QPalette::Link},             // HotTrack
    {20, QPalette::Active, QPalette::Light},            // ButtonHighlight, ControlLightLight
    {22, QPalette::Active, QPalette::Midlight},         // ControlLight
    {16, QPalette::Active, QPalette::Dark},             // ButtonShadow, ControlDark
    {21, QPalette::Active, QPalette::Shadow},           // ControlDarkDark
};

// The platform index of each of the 33 colours, in their order.
constexpr int kIndexOf[SystemColors::Count] = {10, 2, 9, 12, 15, 20, 16, 15, 16, 21, 22, 20, 18, 1, 27, 28, 17, 13, 14, 26, 11, 3, 19, 24, 23, 4, 30, 29, 7, 0, 5, 6, 8};

// What the platform offers without a system brush for the menu-highlight index.
constexpr uint32_t kMenuHighlightFallback = 0xFF316AC5u;

// Turns values by platform index into the colours in SystemColors order. ScrollBar, for example,
// is position 29: kIndexOf gives 0, the default there is 0xC8C8C8, and the result is 0xFFC8C8C8.
// MenuBar, position 26, gives 30, which is redirected to 4. The array reference parameter accepts
// only an array of exactly kPlatformColorCount entries.
std::array<CColor, SystemColors::Count> FromPlatform(const uint32_t (&rgb)[kPlatformColorCount]) {
  std::array<CColor, SystemColors::Count> colors;
  for (int i = 0; i < SystemColors::Count; ++i) {
    int index = kIndexOf[i];
    // No palette role and no platform brush serve the menu bar: it takes the menu's colour.
    if (index == kMenuBarIndex) index = kMenuIndex;
    // The slots carry no alpha, so it is set to opaque here; the fallback constant already
    // includes its own.
    colors[i] = index == kMenuHighlightIndex ? CColor::FromArgb(kMenuHighlightFallback)
                                             : CColor::FromArgb(0xFF000000u | rgb[index]);
  }
  return colors;
}

}  // namespace

// Filled from the constant tables alone, so the getters have an answer before any QApplication
// exists.
std::array<CColor, SystemColors::Count> SystemColors::Colors_ = FromPlatform(kWindowsDefaults);

// Each entry holds a getter, not a colour, so Make gives the value current at the call, also after
// a later Load. The table is static, which keeps the returned span valid for good.
std::span<const SystemColors::NamedSystemColor> SystemColors::All() noexcept {
  static constexpr NamedSystemColor kTable[] = {
    {u"ActiveBorder", &SystemColors::ActiveBorder},
    {u"ActiveCaption", &SystemColors::ActiveCaption},
    {u"ActiveCaptionText", &SystemColors::ActiveCaptionText},
    {u"AppWorkspace", &SystemColors::AppWorkspace},
    {u"ButtonFace", &SystemColors::ButtonFace},
    {u"ButtonHighlight", &SystemColors::ButtonHighlight},
    {u"ButtonShadow", &SystemColors::ButtonShadow},
    {u"Control", &SystemColors::Control},
    {u"ControlDark", &SystemColors::ControlDark},
    {u"ControlDarkDark", &SystemColors::ControlDarkDark},
    {u"ControlLight", &SystemColors::ControlLight},
    {u"ControlLightLight", &SystemColors::ControlLightLight},
    {u"ControlText", &SystemColors::ControlText},
    {u"Desktop", &SystemColors::Desktop},
    {u"GradientActiveCaption", &SystemColors::GradientActiveCaption},
    {u"GradientInactiveCaption", &SystemColors::GradientInactiveCaption},
    {u"GrayText", &SystemColors::GrayText},
    {u"Highlight", &SystemColors::Highlight},
    {u"HighlightText", &SystemColors::HighlightText},
    {u"HotTrack", &SystemColors::HotTrack},
    {u"InactiveBorder", &SystemColors::InactiveBorder},
    {u"InactiveCaption", &SystemColors::InactiveCaption},
    {u"InactiveCaptionText", &SystemColors::InactiveCaptionText},
    {u"Info", &SystemColors::Info},
    {u"InfoText", &SystemColors::InfoText},
    {u"Menu", &SystemColors::Menu},
    {u"MenuBar", &SystemColors::MenuBar},
    {u"MenuHighlight", &SystemColors::MenuHighlight},
    {u"MenuText", &SystemColors::MenuText},
    {u"ScrollBar", &SystemColors::ScrollBar},
    {u"Window", &SystemColors::Window},
    {u"WindowFrame", &SystemColors::WindowFrame},
    {u"WindowText", &SystemColors::WindowText}
  };
  return kTable;
}

// Starts from the defaults on each call, so nothing of an earlier palette remains. The getters
// return copies: a colour fetched before Load keeps its old value.
void SystemColors::Load() {
  uint32_t rgb[kPlatformColorCount];
  for (int i = 0; i < kPlatformColorCount; ++i) rgb[i] = kWindowsDefaults[i];
  const QPalette palette = QApplication::palette();
  // rgb() reports alpha as FF; the mask cuts it off to match the 0xRRGGBB form of the defaults, so
  // white is stored as 0xFFFFFF, and FromPlatform adds the alpha back.
  for (const PaletteSource& s : kPaletteSources) rgb[s.index] = palette.color(s.group, s.role).rgb() & 0xFFFFFFu;
  Colors_ = FromPlatform(rgb);
}

}  // namespace zelqo
