// The CSS value texts that pens, border sides, ticks, scalings and shadows read.
#include <gtest/gtest.h>

#include <string>

#include "css/StyleLines.h"
#include "css/StyleParts.h"
#include "css/testing/TestFonts.h"
#include "framework/system/Exception.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

using testing_css::FontOfSize;

// Leaves numbers unscaled, so "2em" with a font of size 8 is simply 2 * 8 = 16.
constexpr float OneToOne = 1.0f;
// Points to pixels at 96 dpi, as the style sheet component sets it.
constexpr float PointsAt96Dpi = 4.0f / 3.0f;
// Each setter starts from a length no case produces, so a stored fallback shows.
constexpr int32_t Untouched = -99;

// Result and stored length are separate columns because a refused text still stores a fallback;
// checking one would miss a fault in the other.
struct LengthCase {
  const char16_t* value;
  float mulPixelsToPoints;
  bool result;
  int32_t stored;
};

// Runs each case on a new part: setLength(part, value, factor) answers the setter's result,
// length(part) the stored length.
template <class Part, size_t N, class SetLength, class Length>
void ExpectLengths(const LengthCase (&cases)[N], SetLength setLength, Length length) {
  for (const auto& c : cases) {
    // A new part for each case keeps a length stored by one text from passing as the result of the
    // next.
    auto part = MakeRef<Part>();
    std::string text = CString(c.value).ToUtf8();
    EXPECT_EQ(setLength(*part, CString(c.value), c.mulPixelsToPoints), c.result) << text;
    EXPECT_EQ(length(*part), c.stored) << text;
  }
}

// Fractions round to the nearest whole: 8pt is 8 * 4/3 = 10.67, plus 0.5 gives 11.17, cut to 11.
// Refused texts store 3, which "medium" stores too, so the result column tells them apart. Spaces
// around a number are accepted, a minus sign is not.
TEST(StyleValueTexts, BorderSideWidths) {
  Ref<Font> eightPoints = FontOfSize(8);
  const LengthCase cases[] = {
      {u"2px", OneToOne, true, 2},
      {u"1.5px", OneToOne, false, 3},  // pixels are whole
      {u"1.5pt", PointsAt96Dpi, true, 2},  // trunc(2.0 + 0.5)
      {u"8pt", PointsAt96Dpi, true, 11},
      {u"2em", OneToOne, true, 16},
      {u"none", OneToOne, true, 0},
      {u"thin", OneToOne, true, 1},
      {u"medium", OneToOne, true, 3},
      {u"thick", OneToOne, true, 5},
      {u"", OneToOne, false, 3},
      {u"px5", OneToOne, false, 3},  // no unit after the first character
      {u" 4 ", OneToOne, true, 4},
      {u"-2px", OneToOne, false, 3},
      {u"99999999999px", OneToOne, false, 3},
  };
  ExpectLengths<BorderLineStyle>(
      cases,
      [&](BorderLineStyle& line, const CString& value, float factor) {
        // Set to a length no case expects, so a setter that returned without storing would be
        // caught.
        line.set_Width(Untouched);
        return line.SetWidthViaString(value, eightPoints.get(), factor);
      },
      [](BorderLineStyle& line) { return line.get_Width(); });
}

// Pens differ from border sides in two ways: the fallback is 1 instead of 3, and "none" is
// refused. The em case gives 0.5 * 8 = 4.
TEST(StyleValueTexts, PenWidths) {
  Ref<Font> eightPoints = FontOfSize(8);
  const LengthCase cases[] = {
      {u"medium", OneToOne, true, 3},
      {u"7", OneToOne, true, 7},
      {u"-1", OneToOne, false, 1},
      {u"none", OneToOne, false, 1},  // a border keyword only
      {u"0.5em", OneToOne, true, 4},
  };
  ExpectLengths<CPen>(
      cases,
      [&](CPen& pen, const CString& value, float factor) {
        pen.set_Width(Untouched);
        return pen.SetWidthViaString(value, eightPoints.get(), factor);
      },
      [](CPen& pen) { return pen.get_Width(); });
}

// The fallback and "hidden" both store 0, so "abc" and "hidden" differ in the returned bool alone.
TEST(StyleValueTexts, TickLengths) {
  const LengthCase cases[] = {
      {u"hidden", OneToOne, true, 0},
      {u"5px", OneToOne, true, 5},
      {u"abc", OneToOne, false, 0},
      {u"3", OneToOne, true, 3},
  };
  ExpectLengths<CTicks>(
      cases,
      [](CTicks& ticks, const CString& value, float factor) {
        ticks.set_Ticks(Untouched);
        // No font is needed, as none of these cases uses em.
        return ticks.SetTicksViaString(value, nullptr, factor);
      },
      [](CTicks& ticks) { return ticks.get_Ticks(); });
}

TEST(StyleValueTexts, EmWithoutAFontFallsBack) {
  auto line = MakeRef<BorderLineStyle>();
  // An em length has no size to multiply without a font, so it is refused like unreadable text and
  // stores 3; it does not raise.
  EXPECT_FALSE(line->SetWidthViaString(u"2em", nullptr, OneToOne));
  EXPECT_EQ(line->get_Width(), 3);
}

TEST(StyleValueTexts, NullTextsTakeTheFallback) {
  auto line = MakeRef<BorderLineStyle>();
  // A default-constructed CString is null, not empty. The width setter takes it as unreadable, and
  // the checks answer false even with inherit allowed.
  EXPECT_FALSE(line->SetWidthViaString(CString(), nullptr, OneToOne));
  EXPECT_EQ(line->get_Width(), 3);
  EXPECT_FALSE(line->isValidWidthString(CString(), true));
  auto ticks = MakeRef<CTicks>();
  EXPECT_FALSE(ticks->isValidTickString(CString(), true));
}

// The checks and the setters do not accept the same texts, so passing one says nothing certain
// about the other. Here "inherit" passes when allowed, and the empty text stays refused even then.
TEST(StyleValueTexts, WidthChecks) {
  auto line = MakeRef<BorderLineStyle>();
  auto pen = MakeRef<CPen>();
  const struct {
    const char16_t* value;
    bool allowInherit;
    bool line, pen;
  } cases[] = {
      {u"none", false, false, false},  // SetWidthViaString takes it, the check does not
      {u"thin", false, true, true},
      {u"inherit", false, false, false},
      {u"inherit", true, true, true},
      {u"2px", false, true, true},
      {u"1.5pt", false, true, true},
      {u"0", false, true, true},
      {u"px5", false, false, true},  // the pen's check also takes "px" in front
      {u"-1px", false, false, false},
      {u"2 px", false, false, false},
      {u"", true, false, false},
      {u".", false, false, false},
  };
  for (const auto& c : cases) {
    CString value(c.value);
    EXPECT_EQ(line->isValidWidthString(value, c.allowInherit), c.line) << value.ToUtf8();
    EXPECT_EQ(pen->isValidWidthString(value, c.allowInherit), c.pen) << value.ToUtf8();
  }
  // No setter ran, so the width is still the 0 of a new side; a check that stored its reading
  // would leave another value.
  EXPECT_EQ(line->get_Width(), 0) << "checks change nothing";
}

// Ticks accept "hidden" and shadow offsets do not. Negative text is refused for an offset,
// although set_OffsetY takes -1 directly.
TEST(StyleValueTexts, TickAndOffsetChecks) {
  auto ticks = MakeRef<CTicks>();
  auto shadow = MakeRef<CShadow>();
  EXPECT_TRUE(ticks->isValidTickString(u"hidden", false));
  EXPECT_FALSE(ticks->isValidTickString(u"inherit", true)) << "ticks take no inherit";
  EXPECT_TRUE(ticks->isValidTickString(u"4em", false));
  EXPECT_TRUE(shadow->isValidOffsetString(u"3px"));
  EXPECT_FALSE(shadow->isValidOffsetString(u"hidden"));
  EXPECT_FALSE(shadow->isValidOffsetString(u"-3px"));
}

TEST(StyleValueTexts, PenStyles) {
  auto pen = MakeRef<CPen>();
  // The capital alone makes this fail; the style stays at the 0 of a new pen.
  EXPECT_FALSE(pen->SetStyleViaString(u"Dash"));
  EXPECT_EQ(pen->get_Style(), 0);
  EXPECT_TRUE(pen->SetStyleViaString(u"dash"));
  EXPECT_EQ(pen->get_Style(), 1);
  EXPECT_TRUE(pen->SetStyleViaString(u"dashdotdot"));
  EXPECT_EQ(pen->get_Style(), 4);
  // Empty text is refused and leaves 4 from the step before, where a border side would read it as
  // none.
  EXPECT_FALSE(pen->SetStyleViaString(u""));
  EXPECT_EQ(pen->get_Style(), 4);
  EXPECT_TRUE(pen->isValidStyleString(u"dot", false));
  EXPECT_FALSE(pen->isValidStyleString(u"inherit", false));
  EXPECT_TRUE(pen->isValidStyleString(u"inherit", true));
}

TEST(StyleValueTexts, BorderLineStyles) {
  auto line = MakeRef<BorderLineStyle>();
  // Style before width, so that the 4 is in place when the texts below are read.
  line->set_Style(LineStyle_Solid);
  line->set_Width(4);
  // Succeeds with style none and still keeps the width, so this path does not go through the
  // zeroing that set_Style does.
  EXPECT_TRUE(line->SetStyleViaString(u""));
  EXPECT_EQ(line->get_Style(), LineStyle_None);
  EXPECT_EQ(line->get_Width(), 4) << "the style text alone keeps the width";

  EXPECT_TRUE(line->SetStyleViaString(u"Outset")) << "border styles are lower-cased";
  EXPECT_EQ(line->get_Style(), LineStyle_Outset);
  EXPECT_TRUE(line->SetStyleViaString(u"hidden"));
  EXPECT_EQ(line->get_Style(), LineStyle_Hidden);
  EXPECT_EQ(line->get_Width(), 4);
  // An unknown word leaves the style of the last good text, with no fallback like the one widths
  // have.
  EXPECT_FALSE(line->SetStyleViaString(u"wavy"));
  EXPECT_EQ(line->get_Style(), LineStyle_Hidden);

  EXPECT_TRUE(line->isValidStyleString(u"groove", false));
  // The check does not lower-case: "Groove" fails it, while the setter above took "Outset".
  EXPECT_FALSE(line->isValidStyleString(u"Groove", false));
  EXPECT_TRUE(line->isValidStyleString(u"inherit", true));
}

TEST(StyleValueTexts, ScalingModes) {
  auto scaling = MakeRef<CScaling>();
  EXPECT_TRUE(scaling->SetScalingViaString(u"continues"));
  EXPECT_EQ(scaling->get_Scaling(), Scaling_Continues);
  // Starts from continues, not the default, so the next line can tell a kept mode from a reset to
  // none.
  EXPECT_FALSE(scaling->SetScalingViaString(u"Increment"));
  EXPECT_EQ(scaling->get_Scaling(), Scaling_Continues);
  EXPECT_TRUE(scaling->isValidScalingString(u"none", false));
  // "inherit" depends on the flag, while "none" passes without it because it is a keyword with a
  // mode of its own.
  EXPECT_FALSE(scaling->isValidScalingString(u"inherit", false));
  EXPECT_TRUE(scaling->isValidScalingString(u"inherit", true));
}

// German writes a decimal comma; CSS numbers keep their point.
TEST(StyleValueTexts, DecimalPointWhateverTheUserCulture) {
  constexpr uint32_t GermanGermany = 0x0407;
  // Created before the first text is read, so the reads below run under a culture whose decimal
  // sign is a comma.
  ScopedUserLocale german(GermanGermany);
  Ref<Font> eightPoints = FontOfSize(8);
  auto line = MakeRef<BorderLineStyle>();
  // 1.5 * 4/3 = 2.0 gives 2. A reader that followed the culture would not see 1.5 here. Points
  // need no font, so null will do.
  EXPECT_TRUE(line->SetWidthViaString(u"1.5pt", nullptr, PointsAt96Dpi));
  EXPECT_EQ(line->get_Width(), 2);
  // The em path is checked separately: 1.5 * 8 = 12.
  EXPECT_TRUE(line->SetWidthViaString(u"1.5em", eightPoints.get(), OneToOne));
  EXPECT_EQ(line->get_Width(), 12);
  // The comma form is refused even under German settings, so a style sheet means the same for
  // every user.
  EXPECT_FALSE(line->SetWidthViaString(u"1,5pt", nullptr, PointsAt96Dpi));
  EXPECT_TRUE(line->isValidWidthString(u"1.5pt", false));
}

}  // namespace
}  // namespace zelqo
