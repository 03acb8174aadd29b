// Colour texts and the process-wide colour table.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "css/ColorDictionary.h"
#include "css/TCSSStyleParser.h"
#include "drawing/SystemColors.h"

namespace zelqo {
namespace {

// Colours no case produces, to show where the caller's colours come back.
const CColor InheritedColor = CColor::FromArgb(0x12345678u);
const CColor DefaultColor = CColor::FromArgb(0x0A0B0C0Du);

// Passes two distinct fallback colours, so a result shows whether the text was read, inherited or
// refused.
CColor ColorOf(const char16_t* text) { return TCSSStyleParser::StringToColor(CString(text), InheritedColor, DefaultColor); }

// The parts of rgb and argb are hexadecimal pairs, so rgb(12,34,56) gives FF123456. Six digits
// after # get alpha FF, while eight carry their own alpha in front: #20680000 has alpha 20.
TEST(CssColors, TextsGiveColours) {
  const struct {
    const char16_t* text;
    uint32_t argb;
  } cases[] = {
      {u"argb(50,00,00,AA)", 0x500000AAu},
      {u"argb(50, 00, 00, AA)", 0x500000AAu},
      {u"rgb(12,34,56)", 0xFF123456u},
      {u"RGB( 12, 34, 56 )", 0xFF123456u},
      {u"#84A6D3", 0xFF84A6D3u},
      {u"#20680000", 0x20680000u},
      {u"gray", 0xFF808080u},
      {u"darkseagreen", 0xFF8FBC8Bu},
      {u"transparent", 0x00FFFFFFu},
  };
  // Compares only the 32 bits, because named and hexadecimal texts give colours that are unequal
  // even when their bits agree.
  for (const auto& c : cases) EXPECT_EQ(ColorOf(c.text).ToArgb(), static_cast<int32_t>(c.argb)) << CString(c.text).ToUtf8();
}

// Near misses of the accepted forms: single-digit parts, a decimal 255, three or seven digits, and
// a sign that brings #-12345 to the right length without being a digit.
TEST(CssColors, UnreadableTextsGiveTheDefault) {
  for (const char16_t* text : {u"rgb(1,2,3)", u"#FFF", u"#GGHHII", u"grey", u"rgb(255,0,0)", u"argb(1,2,3,4)", u"#1234567",
                               u"#-12345", u"", u"not a colour"})
    EXPECT_EQ(ColorOf(text), DefaultColor) << CString(text).ToUtf8();
  // A default-constructed string is tried as well as the empty literal in the loop.
  EXPECT_EQ(TCSSStyleParser::StringToColor(CString(), InheritedColor, DefaultColor), DefaultColor);
}

TEST(CssColors, InheritGivesTheInheritedColour) {
  EXPECT_EQ(ColorOf(u"inherit"), InheritedColor);
  EXPECT_EQ(ColorOf(u"INHERIT"), InheritedColor);
}

// Named colours come through the signed FromArgb, hexadecimal ones through the unsigned:
// the same bits, but different colours.
TEST(CssColors, NamedAndHexadecimalColoursDifferInTheirOverload) {
  CColor upper = ColorOf(u"WHITE");
  EXPECT_EQ(upper, ColorOf(u"White"));
  EXPECT_EQ(upper, ColorOf(u"white"));
  EXPECT_EQ(upper, CColor::FromArgb(static_cast<int32_t>(0xFFFFFFFFu)));

  // White() equals the hexadecimal reading, not the named one, so the last check fails if both
  // readings ever come through the same overload.
  CColor hex = ColorOf(u"#ffffff");
  EXPECT_EQ(hex, ColorOf(u"#FFFFFF"));
  EXPECT_EQ(hex, CColor::White());
  EXPECT_EQ(hex.ToArgb(), upper.ToArgb());
  EXPECT_FALSE(hex == upper);
}

TEST(CssColors, SystemColourNames) {
  EXPECT_EQ(ColorOf(u"window").ToArgb(), SystemColors::Window().ToArgb());
  // The mixed-case spelling is found although the table's keys are lower case, so StringToColor
  // must lower the word before the lookup.
  EXPECT_EQ(ColorOf(u"MenuHighlight").ToArgb(), SystemColors::MenuHighlight().ToArgb());
  EXPECT_EQ(ColorOf(u"buttonface").ToArgb(), SystemColors::ButtonFace().ToArgb());
}

TEST(CssColors, ColorFromARGBIsTheUnsignedOverload) {
  // The argument is signed but the result must equal the unsigned overload's colour, which a
  // comparison of bits alone would not show.
  EXPECT_EQ(TCSSStyleParser::ColorFromARGB(static_cast<int32_t>(0xFF102030u)), CColor::FromArgb(0xFF102030u));
}

TEST(CssColors, IsColorText) {
  auto parser = MakeRef<TCSSStyleParser>();
  const struct {
    const char16_t* text;
    // Decides only whether the word inherit counts as a colour; the other rows do not depend on
    // it.
    bool allowInherit;
    bool isColor;
  } cases[] = {
      {u"inherit", true, true},
      {u"inherit", false, false},
      {u"#84a6d3", false, true},
      {u"#84A6D3", false, true},
      {u"rgb(12,34,56)", false, true},
      {u"argb(50,00,00,aa)", false, true},
      {u"red", false, true},
      {u"Red", false, false},  // callers pass lower-case words
      {u"grey", false, false},
      {u"2px", false, false},
      {u"solid", false, false},
      {u"#fff", false, false},
      {u"", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parser->IsColorText(CString(c.text), c.allowInherit), c.isColor) << CString(c.text).ToUtf8();
}

TEST(ColorTable, HoldsTheWebSystemAndTransparentNames) {
  Ref<ColorDictionary> table = ColorTable();
  // 140 web colours, transparent and 33 system colours make 174.
  EXPECT_EQ(table->Count(), 174);
  EXPECT_EQ(table.get(), ColorTable().get()) << "one table for the process";
  CColor color;
  EXPECT_TRUE(table->TryGetValue(u"aliceblue", color));
  EXPECT_EQ(color, CColor::FromArgb(static_cast<int32_t>(0xFFF0F8FFu)));
  EXPECT_TRUE(table->TryGetValue(u"windowtext", color));
  EXPECT_FALSE(table->TryGetValue(u"AliceBlue", color)) << "keys are lower case";
  EXPECT_FALSE(table->TryGetValue(u"lightgrey", color));
}

TEST(ColorDictionary, TypedOperationsKeyByName) {
  auto dictionary = MakeRef<ColorDictionary>();
  dictionary->Add(u"brand", CColor::FromArgb(0xFF336699u));
  // Added through the unsigned overload but read back through the signed one: the dictionary keeps
  // the bits, not the way the colour was made.
  EXPECT_EQ(dictionary->get_Item(u"brand"), CColor::FromArgb(static_cast<int32_t>(0xFF336699u)));
  dictionary->set_Item(u"brand", CColor::Red());
  EXPECT_EQ(dictionary->get_Item(u"brand").ToArgb(), CColor::Red().ToArgb());
  CColor unused;
  EXPECT_FALSE(dictionary->TryGetValue(u"other", unused));
  EXPECT_ANY_THROW(dictionary->get_Item(u"other"));
}

TEST(ColorTable, FirstUseFromManyThreadsBuildsOneTable) {
  // Earlier tests may already have built the table; without this release the threads would just
  // find it and the locked path would go untested.
  ReleaseColorTable();
  std::vector<ColorDictionary*> seen(8);
  std::vector<std::thread> threads;
  // The vector has its full size before the threads start, and each thread writes its own element,
  // so the writes need no lock.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = ColorTable().get(); });
  for (std::thread& thread : threads) thread.join();
  // The threads' own references are gone by now, but the table's process-wide reference keeps it
  // alive, so equal pointers do mean one object.
  for (ColorDictionary* table : seen) EXPECT_EQ(table, seen.front());
  EXPECT_EQ(seen.front(), ColorTable().get());
}

}  // namespace
}  // namespace zelqo
