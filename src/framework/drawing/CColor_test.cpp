/*
 * Pins down the value rules of CColor: equality over the extended number and state, the meaning of
 * empty, channel order in both number formats, brightness, and the table of named colours. Most
 * tests run rows of cases through one loop, with a label that names the failing row.
 */
#include "framework/drawing/CColor.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/system/CString.h"

namespace zelqo {
namespace {

TEST(CColor, EqualityComparesTheWholeValueAndTheState) {
  // 0xFF0000FF has alpha 255: the signed overload sign-extends it, the unsigned one does not.
  const CColor signedBlue = CColor::FromArgb(static_cast<int32_t>(0xFF0000FFu));
  // Both colours share their low 32 bits, so any difference between them comes from the high half
  // alone.
  const CColor unsignedBlue = CColor::FromArgb(0xFF0000FFu);
  const struct {
    const char* what;
    CColor a, b;
    bool equal;
  } cases[] = {
      {"signed against unsigned, same bits", signedBlue, unsignedBlue, false},
      {"signed against signed", signedBlue, CColor::FromArgb(static_cast<int32_t>(0xFF0000FFu)), true},
      {"unsigned against unsigned", unsignedBlue, CColor::FromArgb(0xFF0000FFu), true},
      {"empty against FromArgb(0)", CColor::Empty(), CColor::FromArgb(0), false},
      {"alpha below 128: both overloads agree", CColor::FromArgb(int32_t{0x7F0000FF}), CColor::FromArgb(0x7F0000FFu), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
  // Shows that the unequal pair above still agrees once it is cut to 32 bits.
  EXPECT_EQ(signedBlue.ToArgb(), unsignedBlue.ToArgb());
}

TEST(CColor, OnlyTheEmptyColourIsEmpty) {
  EXPECT_TRUE(CColor::Empty().IsEmpty());
  // The value is 0 here as in Empty, so only the state can tell them apart.
  EXPECT_FALSE(CColor::FromArgb(0).IsEmpty());
  EXPECT_FALSE(CColor::Transparent().IsEmpty());
}

// DarkSeaGreen has different red and blue bytes, 8F and 8B, so a missing swap would show; the
// greys and White could not reveal it.
TEST(CColor, ArgbAndPlatformValues) {
  const struct {
    const char* name;
    CColor color;
    uint32_t argb;
    uint32_t win32;  // 0x00BBGGRR
  } cases[] = {
      {"Transparent", CColor::Transparent(), 0x00FFFFFFu, 0x00FFFFFFu},
      {"White", CColor::White(), 0xFFFFFFFFu, 0x00FFFFFFu},
      {"DarkSeaGreen", CColor::DarkSeaGreen(), 0xFF8FBC8Bu, 0x008BBC8Fu},
      {"Gray", CColor::Gray(), 0xFF808080u, 0x00808080u},
      {"Green", CColor::Green(), 0xFF008000u, 0x00008000u},
      {"FromArgbComponents", CColor::FromArgbComponents(0x12, 0x34, 0x56, 0x78), 0x12345678u, 0x00785634u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(c.color.ToArgb()), c.argb) << c.name;
    EXPECT_EQ(c.color.ToWin32(), c.win32) << c.name;
  }
  // Four different bytes make a getter that reads the wrong position fail.
  const CColor c = CColor::FromArgbComponents(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(c.GetA(), 0x12);
  EXPECT_EQ(c.GetR(), 0x34);
  EXPECT_EQ(c.GetG(), 0x56);
  EXPECT_EQ(c.GetB(), 0x78);
}

TEST(CColor, BrightnessIsTheMeanOfTheBrightestAndDarkestChannel) {
  // Brightest channel 1 and darkest 0 give (1 + 0) / 2 = 0.5.
  EXPECT_FLOAT_EQ(CColor::FromRgb(255, 0, 0).GetBrightness(), 0.5f);
  EXPECT_FLOAT_EQ(CColor::White().GetBrightness(), 1.0f);
  EXPECT_FLOAT_EQ(CColor::Black().GetBrightness(), 0.0f);
}

TEST(CColor, NamedColoursAreTheKeywordListInItsOrder) {
  const auto named = CColor::NamedColors();
  ASSERT_EQ(named.size(), 141u);
  EXPECT_EQ(CString(named.front().Name), CString(u"AliceBlue"));
  // A probe inside the table, besides both ends, catches entries that shifted.
  EXPECT_EQ(CString(named[50].Name), CString(u"Gray"));
  EXPECT_EQ(CString(named.back().Name), CString(u"YellowGreen"));
  // The strict comparison demands ascending names and so rules out a duplicate as well.
  for (size_t i = 1; i < named.size(); ++i)
    EXPECT_LT(CString(named[i - 1].Name).ToUtf8(), CString(named[i].Name).ToUtf8()) << "order at " << i;
  for (const auto& n : named) {
    const CColor c = n.Make();
    // Transparent is the single entry expected to have alpha 0; the others must be opaque.
    const bool transparent = CString(n.Name) == CString(u"Transparent");
    EXPECT_EQ(c.GetA(), transparent ? 0 : 255) << CString(n.Name).ToUtf8();
    // Named colours are made with the unsigned overload.
    EXPECT_EQ(c.value, static_cast<int64_t>(static_cast<uint32_t>(c.ToArgb()))) << CString(n.Name).ToUtf8();
  }
}

}  // namespace
}  // namespace zelqo
