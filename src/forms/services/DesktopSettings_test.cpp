// High contrast as the desktop says it: the portal's answer first, the theme names without
// one, false without either.
#include "forms/services/DesktopSettings.h"

#include <gtest/gtest.h>

#include "forms/services/ControlPaint.h"
#include "forms/testing/StubDesktop.h"

namespace zelqo {
namespace {

using testing::ScopedStubDesktop;

// The second row gives the portal and the theme opposite answers, so it fails if the theme is
// asked first. In the fourth row only the last theme name matches, so it fails if the search stops
// at the first name.
TEST(DesktopSettings, ThePortalDecidesAndTheThemeNamesWithoutIt) {
  const struct {
    const char* what;
    std::optional<uint32_t> portal;
    QStringList themes;
    bool highContrast;
  } cases[] = {
      {"portal 1", 1u, {u"Adwaita"_qs}, true},
      {"portal 0 beats a high-contrast theme", 0u, {u"HighContrast"_qs}, false},
      {"no portal, a high-contrast GTK theme", std::nullopt, {u"HighContrastInverse"_qs, u"fusion"_qs}, true},
      {"no portal, a high-contrast Qt style", std::nullopt, {u"Adwaita"_qs, u"adwaita-high-contrast"_qs}, true},
      {"no portal, plain themes", std::nullopt, {u"Adwaita"_qs, u"fusion"_qs}, false},
      {"no portal, no themes", std::nullopt, {}, false},
  };
  for (const auto& c : cases) {
    ScopedStubDesktop desktop(c.portal, c.themes);
    // Both classes must give the same answer for each row, although the source changes from row to
    // row; an answer kept from the row before would show up here.
    EXPECT_EQ(SystemInformation::HighContrast(), c.highContrast) << c.what;
    EXPECT_EQ(DisplayInformation::HighContrast(), c.highContrast) << c.what;
  }
}

TEST(DesktopSettings, TheDisplaysAnswerIsKeptUntilTheSourceChanges) {
  ScopedStubDesktop on(1u, {});
  EXPECT_TRUE(DisplayInformation::HighContrast());
  {
    // The answer kept above is true, so the inner stub reads as false only if the change of source
    // drops it.
    ScopedStubDesktop off(0u, {});
    EXPECT_FALSE(DisplayInformation::HighContrast());
  }
}

TEST(DesktopSettings, HighContrastThemeNames) {
  for (const char16_t* name : {u"HighContrast", u"HighContrastInverse", u"high-contrast", u"Adwaita-highcontrast",
                               u"High Contrast", u"high_contrast_large"})
    EXPECT_TRUE(IsHighContrastThemeName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
  // "contrast" and "high" each hold just half of the word, so neither may match.
  for (const char16_t* name : {u"Adwaita", u"Breeze", u"contrast", u"high", u""})
    EXPECT_FALSE(IsHighContrastThemeName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
}

}  // namespace
}  // namespace zelqo
