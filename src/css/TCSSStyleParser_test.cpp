/*
 * Checks the property table, the digit test and the size conversion, with a fresh parser in each
 * test. GetPropertyIndex and the CssProperties table are tested against each other, since
 * declarations are stored by code and both must agree on it. The ParseSize tests pass marker
 * values for the inherited and default sizes, so a result shows which way the text was resolved.
 */
#include "css/TCSSStyleParser.h"

#include <gtest/gtest.h>

#include <set>

#include "css/testing/TestFonts.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

using testing_css::FontOfSize;

// An inch has 96 pixels at this resolution and 72 points, so one point is 96/72 = 4/3 pixels.
constexpr float PointsAt96Dpi = 4.0f / 3.0f;

TEST(TCSSStyleParser, ConstructorSetsTheFactorAndTheDefaultFontSize) {
  auto parser = MakeRef<TCSSStyleParser>();
  EXPECT_EQ(parser->MulPixelsToPoints(), 1.0f);
  EXPECT_EQ(parser->CssDefaultFontSize(), 11.0f);
  parser->SetMulPixelsToPoints(PointsAt96Dpi);
  EXPECT_EQ(parser->MulPixelsToPoints(), PointsAt96Dpi);
}

TEST(TCSSStyleParser, PropertyCodes) {
  auto parser = MakeRef<TCSSStyleParser>();
  // 109 is one past the last valid code, so it means an unknown name and must not be used as an
  // index into the table.
  const struct {
    const char16_t* name;
    int32_t code;
  } cases[] = {
      {u"color", 0},
      {u"background-color", 1},
      {u"font-size", 25},
      {u"z-index", 33},
      {u"background-attachment", 42},
      {u"wrapable", 46},
      {u"padding", 56},
      {u"left", 69},
      {u"visibility", 87},
      {u"border-collapse", 100},
      {u"hierarchy-layout", 101},
      {u"image", 105},
      {u"hierarchy-indent", 108},
      {u"Color", 109},  // the parser lower-cases names before the lookup
      {u"colour", 109},
      {u"", 109},
  };
  for (const auto& c : cases) EXPECT_EQ(parser->GetPropertyIndex(CString(c.name)), c.code) << CString(c.name).ToUtf8();
}

TEST(TCSSStyleParser, SeventyFourCodesHaveANameAndTheGapsNone) {
  auto parser = MakeRef<TCSSStyleParser>();
  // The gaps hold 7 + 1 + 12 + 12 + 3 = 35 codes, which leaves 109 - 35 = 74 named ones. A new
  // property placed in a gap changes both this set and the total below.
  std::set<int32_t> unnamed;
  for (int32_t code = 34; code <= 40; ++code) unnamed.insert(code);
  unnamed.insert(45);
  for (int32_t code = 57; code <= 68; ++code) unnamed.insert(code);
  for (int32_t code = 88; code <= 99; ++code) unnamed.insert(code);
  for (int32_t code = 102; code <= 104; ++code) unnamed.insert(code);

  int named = 0;
  const CssPropertyTable& table = parser->CssProperties();
  // Asserted, not just expected, because the loop indexes the table up to CssPropertyCount.
  ASSERT_EQ(table.size(), 109u);
  for (int32_t code = 0; code < CssPropertyCount; ++code) {
    const CssProperty& property = table[code];
    EXPECT_EQ(property.Name.IsNull(), unnamed.count(code) == 1) << code;
    if (property.Name.IsNull()) continue;
    ++named;
    // Looking the name up again must give the code it came from; if two codes shared a name, one
    // of them would fail here.
    EXPECT_EQ(parser->GetPropertyIndex(property.Name), code) << "names are unique: " << property.Name.ToUtf8();
    EXPECT_TRUE(property.Name.Equals(property.Name.ToLower()));
  }
  EXPECT_EQ(named, 74);
}

TEST(TCSSStyleParser, InheritedFlags) {
  auto parser = MakeRef<TCSSStyleParser>();
  // The comparison runs both ways over all codes, so a flag set by mistake fails just like a
  // missing one, and unnamed codes must not be inherited.
  const std::set<int32_t> inherited = {0, 22, 23, 24, 25, 27, 29, 30, 31, 32, 33, 100, 107};
  for (int32_t code = 0; code < CssPropertyCount; ++code)
    EXPECT_EQ(parser->CssProperties()[code].Inherited, inherited.count(code) == 1) << code;
}

TEST(TCSSStyleParser, IsNumberText) {
  auto parser = MakeRef<TCSSStyleParser>();
  // Only digits count, so a sign or a decimal point is refused. The flag admits the word "inherit"
  // and nothing else: empty and null texts fail even with it set.
  EXPECT_TRUE(parser->IsNumberText(u"12", false));
  EXPECT_TRUE(parser->IsNumberText(u"007", false));
  EXPECT_FALSE(parser->IsNumberText(u"1.5", false));
  EXPECT_FALSE(parser->IsNumberText(u"-1", false));
  EXPECT_FALSE(parser->IsNumberText(u"", true));
  EXPECT_FALSE(parser->IsNumberText(CString(), true));
  EXPECT_FALSE(parser->IsNumberText(u"inherit", false));
  EXPECT_TRUE(parser->IsNumberText(u"inherit", true));
}

// Neither marker equals a size computed in the table below, so a result of 77 or -5 can only come
// from the inherited or the default path.
constexpr int32_t Inherited = 77;
constexpr int32_t Default = -5;

TEST(TCSSStyleParser, ParseSize) {
  auto parser = MakeRef<TCSSStyleParser>();
  Ref<Font> eight = FontOfSize(8);
  // Sizes are rounded by adding 0.5 and truncating: "8pt" at 4/3 is 10.67, then 11.17, so 11. An
  // em multiplies the font size, so "1.5em" of 8 is 12. Pixels must be whole, hence "1.5px" gives
  // the default. "inherit" wins even after a valid length, and numbers too large for the result
  // give the default.
  const struct {
    const char16_t* text;
    float mulPixelsToPoints;
    int32_t size;
  } cases[] = {
      {u"12", 1.0f, 12},
      {u" 12 ", 1.0f, 12},
      {u"abc", 1.0f, Default},
      {u"-1.5em", 1.0f, -11},  // trunc(-12 + 0.5)
      {u"1.5em", 1.0f, 12},
      {u"1-5em", 1.0f, Default},
      {u"em", 1.0f, Default},
      {u"pt", 1.0f, Default},
      {u"2 px", 1.0f, 2},
      {u"2px", 1.0f, 2},
      {u"1.5px", 1.0f, Default},
      {u"px", 1.0f, Default},
      {u"8pt", PointsAt96Dpi, 11},
      {u"8pt", 1.0f, 8},
      {u"7.5pt", 1.0f, 8},
      {u"inherit", 1.0f, Inherited},
      {u"2px inherit", 1.0f, Inherited},
      {u"", 1.0f, Default},
      {u"99999999999", 1.0f, Default},
      {u"1e300pt", 1.0f, Default},
  };
  for (const auto& c : cases) {
    // One parser serves all rows, so the factor is set each time; otherwise a row would be
    // measured with the one before it.
    parser->SetMulPixelsToPoints(c.mulPixelsToPoints);
    EXPECT_EQ(parser->ParseSize(CString(c.text), eight.get(), Inherited, Default), c.size) << CString(c.text).ToUtf8();
  }
  EXPECT_EQ(parser->ParseSize(CString(), eight.get(), Inherited, Default), Default);
  // An em has nothing to refer to without a font, so a null font gives the default.
  EXPECT_EQ(parser->ParseSize(u"2em", nullptr, Inherited, Default), Default);
}

// German writes a decimal comma; CSS numbers keep their point.
TEST(TCSSStyleParser, ParseSizeReadsDecimalPointsWhateverTheUserCulture) {
  constexpr uint32_t GermanGermany = 0x0407;
  // The point groups thousands in German. Read that way, "1.5" would become 15 and give 20 for the
  // points and 120 for the em, instead of 2 and 12.
  ScopedUserLocale german(GermanGermany);
  auto parser = MakeRef<TCSSStyleParser>();
  parser->SetMulPixelsToPoints(PointsAt96Dpi);
  Ref<Font> eight = FontOfSize(8);
  EXPECT_EQ(parser->ParseSize(u"1.5pt", eight.get(), Inherited, Default), 2);
  EXPECT_EQ(parser->ParseSize(u"1.5em", eight.get(), Inherited, Default), 12);
  // The comma is refused even though the user's culture would accept it.
  EXPECT_EQ(parser->ParseSize(u"1,5em", eight.get(), Inherited, Default), Default);
}

}  // namespace
}  // namespace zelqo
