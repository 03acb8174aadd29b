/*
 * Exercises font construction, family lookup, equality, cloning and unit conversion, then the
 * shared system fonts. Failures are checked by exception type or by message text through
 * MessageOf. The tests rely on the drawing layer having been started, since Tahoma is found
 * through the alias table, and on the DejaVu fonts being installed.
 */
#include "drawing/Font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include <cmath>
#include <limits>

#include "drawing/SystemFonts.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_exceptions::MessageOf;

// The plain font the tests start from; only the size varies, so a bad size is the one thing that
// can make it fail.
Ref<CFont> Tahoma(float size = 11.0f) { return MakeRef<CFont>(CString(u"Tahoma"), size, FontStyle::Regular, GraphicsUnit::Pixel); }

TEST(CFont, AnAtSignAsksForAVerticalFontAndIsStrippedFromALongerName) {
  Ref<CFont> vertical = MakeRef<CFont>(CString(u"@Tahoma"), 11.0f, FontStyle::Regular, GraphicsUnit::Pixel);
  EXPECT_EQ(vertical->OriginalFontName(), CString(u"@Tahoma"));
  // The family loses the mark while OriginalFontName, checked above, keeps it.
  EXPECT_EQ(vertical->GetFontFamily()->get_Name(), CString(u"Tahoma"));
  EXPECT_TRUE(vertical->GdiVerticalFont());

  // "@" alone marks a vertical font but stays the family name, which no family has.
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CFont>(CString(u"@"), 11.0f, FontStyle::Regular, GraphicsUnit::Pixel); }),
            "GdiplusFontFamilyNotFound");
  // Making the family alone does not raise; it only carries the failed status. This has to come
  // before the alias below, which makes the same name resolve.
  Ref<CFontFamily> at = MakeRef<CFontFamily>(CString(u"@"));
  EXPECT_EQ(at->GetLastStatus(), GdiplusStatus::FontFamilyNotFound);
  // Once "@" names a family, the font is made: vertical, with the family "@".
  CFontFamily::RegisterAlias(QStringLiteral("@"), QStringLiteral("DejaVu Sans"));
  Ref<CFont> atAlone = MakeRef<CFont>(CString(u"@"), 11.0f, FontStyle::Regular, GraphicsUnit::Pixel);
  EXPECT_TRUE(atAlone->GdiVerticalFont());
  EXPECT_EQ(atAlone->GetFontFamily()->get_Name(), CString(u"@"));

  EXPECT_FALSE(Tahoma()->GdiVerticalFont());
}

TEST(CFont, ASizeThatIsNotAPositiveNumberIsRefused) {
  // Zero and a negative size fail the sign test; NaN and infinity need the separate finite test.
  for (float size : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(MessageOf([=] { (void)Tahoma(size); }), "InvalidBoundArgument") << size;
    EXPECT_THROW((void)Tahoma(size), ArgumentException) << size;
  }
}

TEST(CFont, ANullFamilyIsRefusedNamingTheArgument) {
  // The size is valid here, so the null family is the only possible cause.
  EXPECT_THROW((void)MakeRef<CFont>(Ref<FontFamily>(), 11.0f), ArgumentNullException);
  EXPECT_EQ(MessageOf([] { (void)MakeRef<CFont>(Ref<FontFamily>(), 11.0f); }), "family");
}

TEST(CFont, AnUnknownFamilyRaisesWhenAFontIsMadeFromIt) {
  Ref<CFontFamily> family = MakeRef<CFontFamily>(CString(u"No Such Family Zelqo"));
  EXPECT_EQ(family->GetLastStatus(), GdiplusStatus::FontFamilyNotFound);
  // The family object exists by now, so the error comes from the font's status check, not from the
  // lookup.
  EXPECT_EQ(MessageOf([&] { (void)MakeRef<CFont>(Ref<FontFamily>(family), 11.0f); }), "GdiplusFontFamilyNotFound");
  EXPECT_EQ(MessageOf([&] { (void)family->get_Name(); }), "GdiplusFontFamilyNotFound");
}

TEST(CFont, FamiliesResolveIgnoringCaseThenThroughAliasesAndKeepTheAskedSpelling) {
  // The native name comes back in the installed spelling, not the one asked for.
  Ref<CFontFamily> installed = MakeRef<CFontFamily>(CString(u"dejavu sans"));
  EXPECT_EQ(installed->GetNativeFamily(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(installed->get_Name(), CString(u"dejavu sans"));
  // Holds only where no real Tahoma is installed, since an installed family wins over an alias.
  // The upper-case spelling finds the entry because keys are stored and looked up in lower case.
  Ref<CFontFamily> alias = MakeRef<CFontFamily>(CString(u"TAHOMA"));
  EXPECT_EQ(alias->GetNativeFamily(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(alias->get_Name(), CString(u"TAHOMA"));
  // A generic must come back as a concrete installed family, not as the word "sans-serif".
  EXPECT_TRUE(QFontDatabase::families().contains(CFontFamily::GenericSansSerif()->GetNativeFamily()));
  EXPECT_TRUE(QFontDatabase::families().contains(CFontFamily::GenericMonospace()->GetNativeFamily()));
  EXPECT_TRUE(QFontDatabase::families().contains(CFontFamily::GenericSerif()->GetNativeFamily()));
}

TEST(CFont, EqualityIgnoresTheCharacterSetAndCloneGivesAnEqualFont) {
  Ref<CFont> a = MakeRef<CFont>(CString(u"Tahoma"), 11.0f, FontStyle::Bold, GraphicsUnit::Pixel, uint8_t{1}, false);
  // Differs from the first font in the character set alone, 238 against 1, so the equality below
  // shows that it is ignored.
  Ref<CFont> b = MakeRef<CFont>(CString(u"Tahoma"), 11.0f, FontStyle::Bold, GraphicsUnit::Pixel, uint8_t{238}, false);
  EXPECT_TRUE(a->Equals(CObject(Ref<Font>(b))));
  EXPECT_FALSE(a->Equals(CObject(Ref<Font>(Tahoma()))));  // style differs
  // Same family, style and unit, so only the size, 12 against 11, can make these unequal.
  EXPECT_FALSE(a->Equals(CObject(Ref<Font>(MakeRef<CFont>(CString(u"Tahoma"), 12.0f, FontStyle::Bold, GraphicsUnit::Pixel)))));
  EXPECT_FALSE(a->Equals(CObject(int32_t{11})));

  const CObject clone = a->Clone();
  EXPECT_TRUE(a->Equals(clone));
  // Both sides are compared as IBaseInterface pointers, so the addresses are of the same base;
  // different ones prove that Clone made a new object.
  EXPECT_NE(clone.ToInterface().get(), static_cast<IBaseInterface*>(a.get()));
}

TEST(CFont, SizesFollowTheirUnitAt96Dpi) {
  // A whole pixel size goes through setPixelSize, so it reads back exactly.
  EXPECT_EQ(Tahoma()->GetNativeFont().pixelSize(), 11);
  Ref<CFont> points = MakeRef<CFont>(CString(u"Tahoma"), 9.0f, FontStyle::Italic, GraphicsUnit::Point);
  EXPECT_EQ(points->GetNativeFont().pointSizeF(), 9.0);
  EXPECT_EQ(points->Size(), 9.0f);
  EXPECT_TRUE(points->GetNativeFont().italic());
  Ref<CFont> halfPixel = MakeRef<CFont>(CString(u"Tahoma"), 10.5f, FontStyle::Regular, GraphicsUnit::Pixel);
  // 10.5 pixels cannot be a whole pixel size, so it is stored as 10.5 * 0.75 = 7.875 points.
  EXPECT_DOUBLE_EQ(halfPixel->GetNativeFont().pointSizeF(), 10.5 * 72.0 / 96.0);
  // Goes through the prototype constructor, which rebuilds the native font, so the new style must
  // show in both the flag and the QFont.
  Ref<CFont> bold = MakeRef<CFont>(Ref<Font>(Tahoma()), FontStyle::Bold);
  EXPECT_TRUE(bold->Bold());
  EXPECT_TRUE(bold->ToHFont().bold());
}

TEST(SystemFonts, TheDefaultFontIsOneSharedTahomaOfElevenPixels) {
  Ref<Font> font = SystemFonts::DefaultFont();
  // Compares pointers, not values: each call must hand out the same object.
  EXPECT_EQ(font.get(), SystemFonts::DefaultFont().get());
  EXPECT_EQ(font->GetFontFamily()->get_Name(), CString(u"Tahoma"));
  EXPECT_EQ(font->Size(), 11.0f);
  EXPECT_EQ(font->Unit(), GraphicsUnit::Pixel);
  EXPECT_FALSE(font->Bold());
  EXPECT_TRUE(SystemFonts::DefaultBoldFont()->Bold());
  EXPECT_EQ(SystemFonts::DefaultBoldFont().get(), SystemFonts::DefaultBoldFont().get());
}

}  // namespace
}  // namespace zelqo
