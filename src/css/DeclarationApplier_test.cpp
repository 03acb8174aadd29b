/*
 * Checks what single CSS declarations do to a style object. Most tests send a property name and a
 * value through the fixture, which looks up the property's code and has the parser apply it, then
 * read the style back; the last test sends whole inline texts instead. Declarations add up within
 * a test, so many checks depend on the calls before them, and table-driven tests reset or prepare
 * the style for every row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "css/CStyle.h"
#include "css/TCSSStyleParser.h"
#include "drawing/Font.h"
#include "drawing/FontFamily.h"
#include "framework/system/CInteger.h"
#include "framework/system/Exception.h"
#include "platform/LocaleProvider.h"

namespace zelqo {
namespace {

// GoogleTest makes a new fixture for each test, so every test starts with its own parser and a
// fresh style.
class DeclarationApplier : public ::testing::Test {
 protected:
  // Without a parent argument the declaration is applied with nothing to inherit from, which
  // changes what the word inherit does.
  void Apply(const char16_t* name, const char16_t* value, IStyle* parent = nullptr) {
    parser_->ApplyCssProperty(style_.get(), parent, parser_->GetPropertyIndex(name), value);
  }
  // Replaces the whole font, so a row's result cannot depend on the size or unit the row before it
  // left.
  void UseFont(float size, GraphicsUnit unit) {
    style_->set_Font(MakeRef<CFont>(CString(u"Tahoma"), size, FontStyle::Regular, unit));
  }
  // Takes the getter of one side, so loops can run the same checks over all four lines. The
  // counted reference ends with the return, so the result is valid only while the border itself
  // holds the line.
  IBorderLineStyle& Line(Ref<IBorderLineStyle> (IBorderStyle::*side)()) { return *((*style_->get_Border()).*side)(); }

  Ref<TCSSStyleParser> parser_ = MakeRef<TCSSStyleParser>();
  Ref<IStyle> style_ = MakeRef<CStyle>(nullptr);
};

// Relative sizes work on the start font's number: 120% of 8 is 9.6, cut to 9, and the unit becomes
// pixels without a conversion from points. The medium row starts at 20 because its result, 11,
// would otherwise look like an unchanged font. The last three rows are refused values that must
// leave the font alone.
TEST_F(DeclarationApplier, FontSizes) {
  const struct {
    const char16_t* value;
    float startSize;
    GraphicsUnit startUnit;
    float size;
    GraphicsUnit unit;
  } cases[] = {
      {u"small", 11, GraphicsUnit::Pixel, 8, GraphicsUnit::Pixel},
      {u"x-small", 11, GraphicsUnit::Pixel, 6, GraphicsUnit::Pixel},
      {u"xx-small", 11, GraphicsUnit::Pixel, 4, GraphicsUnit::Pixel},
      {u"medium", 20, GraphicsUnit::Pixel, 11, GraphicsUnit::Pixel},
      {u"large", 11, GraphicsUnit::Pixel, 13, GraphicsUnit::Pixel},
      {u"x-large", 11, GraphicsUnit::Pixel, 16, GraphicsUnit::Pixel},
      {u"xx-large", 11, GraphicsUnit::Pixel, 19, GraphicsUnit::Pixel},
      {u"120%", 8, GraphicsUnit::Point, 9, GraphicsUnit::Pixel},
      {u"8pt", 11, GraphicsUnit::Pixel, 8, GraphicsUnit::Point},
      {u"1.5em", 10, GraphicsUnit::Pixel, 15, GraphicsUnit::Pixel},
      {u"smaller", 13, GraphicsUnit::Pixel, 10, GraphicsUnit::Pixel},
      {u"larger", 13, GraphicsUnit::Pixel, 16, GraphicsUnit::Pixel},
      {u"14px", 11, GraphicsUnit::Point, 14, GraphicsUnit::Pixel},
      {u"10.5", 11, GraphicsUnit::Pixel, 10.5f, GraphicsUnit::Pixel},
      {u"abc", 11, GraphicsUnit::Pixel, 11, GraphicsUnit::Pixel},
      {u"1.5px", 11, GraphicsUnit::Pixel, 11, GraphicsUnit::Pixel},
      {u"0", 11, GraphicsUnit::Pixel, 11, GraphicsUnit::Pixel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.value).ToUtf8());
    UseFont(c.startSize, c.startUnit);
    // Holds the old font past the change, so its size can still be read afterwards.
    Ref<Font> before = style_->get_Font();
    Apply(u"font-size", c.value);
    EXPECT_FLOAT_EQ(style_->get_Font()->Size(), c.size);
    EXPECT_EQ(style_->get_Font()->Unit(), c.unit);
    // A change makes a new font; the old one keeps its size.
    EXPECT_EQ(before->Size(), c.startSize);
  }
}

// German writes a decimal comma; CSS numbers keep their point.
TEST_F(DeclarationApplier, DecimalNumbersWhateverTheUserCulture) {
  constexpr uint32_t GermanGermany = 0x0407;
  // The locale holds until the end of the test, so all three declarations are read under it. The
  // fractions .5 and .25 are exact in binary, so the doubles can be compared with plain equality.
  ScopedUserLocale german(GermanGermany);
  Apply(u"font-size", u"10.5");
  EXPECT_FLOAT_EQ(style_->get_Font()->Size(), 10.5f);
  Apply(u"scaling-step", u"2.5");
  EXPECT_EQ(style_->get_ScalingStep(), 2.5);
  Apply(u"snap-size", u"0.25");
  EXPECT_EQ(style_->get_SnapSize(), 0.25);
}

TEST_F(DeclarationApplier, FontWeightsAndStyles) {
  Apply(u"font-weight", u"600");
  EXPECT_TRUE(style_->get_Font()->Bold());
  Apply(u"font-style", u"italic");
  EXPECT_EQ(style_->get_Font()->Style(), FontStyle::Bold | FontStyle::Italic);
  // Normal clears bold as well as italic: the style goes from Bold | Italic to Regular, not back
  // to Bold.
  Apply(u"font-style", u"normal");
  EXPECT_EQ(style_->get_Font()->Style(), FontStyle::Regular);
  Apply(u"font-weight", u"bolder");
  Apply(u"font-weight", u"lighter");
  EXPECT_FALSE(style_->get_Font()->Bold());
  // An unknown weight must not turn bold on; the font is not bold before this call, so a wrong
  // match would show.
  Apply(u"font-weight", u"heavy");
  EXPECT_FALSE(style_->get_Font()->Bold());
  EXPECT_EQ(style_->get_Font()->Size(), 11);
}

TEST_F(DeclarationApplier, FontFamilies) {
  // The expected families are asked from the font layer rather than written out, because what a
  // name resolves to depends on the installed fonts.
  const QString monospace = CFontFamily::GenericMonospace()->GetNativeFamily();
  const QString tahoma = MakeRef<CFontFamily>(CString(u"Tahoma"))->GetNativeFamily();
  const QString serif = MakeRef<CFontFamily>(CString(u"DejaVu Serif"))->GetNativeFamily();
  // An empty name means "unchanged" in the table below, so without this stop the two quoted rows
  // would check the opposite of what they should.
  ASSERT_FALSE(serif.isEmpty());
  const struct {
    const char16_t* value;
    QString family;  // empty: the font unchanged
  } cases[] = {
      {u"'DejaVu Serif'", serif},
      {u"\"DejaVu Serif\"", serif},
      {u"Tahoma, sans-serif", tahoma},
      {u"NoSuchFamily, monospace", monospace},
      {u"NoSuchFamily", QString()},
      {u"NoSuchFamily, emoji", QString()},
      {u", monospace", QString()},
  };
  // The first family in the list that exists wins, and a generic name such as monospace can serve
  // as the fallback. A list that starts with an empty name changes nothing, even with a usable
  // name behind it.
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.value).ToUtf8());
    style_->SetAsDefault();
    Ref<Font> before = style_->get_Font();
    Apply(u"font-family", c.value);
    if (c.family.isEmpty()) {
      // Compares the objects, not their values: a refused list must not even replace the font with
      // an equal one.
      EXPECT_EQ(style_->get_Font().get(), before.get());
    } else {
      EXPECT_EQ(style_->get_Font()->GetFontFamily()->GetNativeFamily(), c.family);
      EXPECT_EQ(style_->get_Font()->Size(), before->Size());
    }
  }
}

// Each row expects the same result on all four lines. A lone colour in the shorthand still gives
// width 3 with no line style, while none gives width 0.
TEST_F(DeclarationApplier, Borders) {
  const CColor text = CColor::FromArgb(0xFF102030u);
  const struct {
    const char16_t* name;
    const char16_t* value;
    int32_t width;
    int32_t lineStyle;
    CColor color;
  } cases[] = {
      {u"border", u"red", 3, LineStyle_None, CColor::FromArgb(0xFFFF0000u)},
      {u"border", u"none", 0, LineStyle_None, text},
      {u"border", u"2px solid #84A6D3", 2, LineStyle_Solid, CColor::FromArgb(0xFF84A6D3u)},
      {u"border", u"thin solid #C6D3E2", 1, LineStyle_Solid, CColor::FromArgb(0xFFC6D3E2u)},
      {u"border-width", u"", 3, LineStyle_None, CColor::Black()},
      {u"border-color", u"", 0, LineStyle_None, text},
      {u"border-color", u"#84A6D3", 0, LineStyle_None, CColor::FromArgb(0xFF84A6D3u)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.name).ToUtf8() + ": " + CString(c.value).ToUtf8());
    style_->SetAsDefault();
    // Set after the reset and before the declaration, because border: none and an empty
    // border-color are expected to give the lines this text colour. An empty border-width gives
    // black instead.
    style_->set_CColor(text);
    Apply(c.name, c.value);
    for (auto side : {&IBorderStyle::get_Left, &IBorderStyle::get_Top, &IBorderStyle::get_Right,
                      &IBorderStyle::get_Bottom}) {
      EXPECT_EQ(Line(side).get_Width(), c.width);
      EXPECT_EQ(Line(side).get_Style(), c.lineStyle);
      EXPECT_EQ(Line(side).get_CColor().ToArgb(), c.color.ToArgb());
    }
  }
}

// Covers what the sides do separately: one side's shorthand must leave the others alone, and a
// list of widths must reach the right lines.
TEST_F(DeclarationApplier, BorderSidesAndStyles) {
  Apply(u"border-left", u"2px solid blue");
  EXPECT_EQ(Line(&IBorderStyle::get_Left).get_Width(), 2);
  EXPECT_EQ(Line(&IBorderStyle::get_Top).get_Width(), 0);
  EXPECT_EQ(Line(&IBorderStyle::get_Top).get_Style(), LineStyle_None);

  style_->SetAsDefault();
  // Gives all lines a width of 2 first, so that the later none shows which lines lose it.
  Apply(u"border-width", u"2px");
  Apply(u"border-style", u"dashed");
  for (auto side : {&IBorderStyle::get_Left, &IBorderStyle::get_Top, &IBorderStyle::get_Right, &IBorderStyle::get_Bottom})
    EXPECT_EQ(Line(side).get_Style(), LineStyle_Dashed);
  // The left line takes the word as text, the others the style through the setter, which
  // zeroes a none line.
  Apply(u"border-style", u"none");
  EXPECT_EQ(Line(&IBorderStyle::get_Left).get_Width(), 2);
  for (auto side : {&IBorderStyle::get_Top, &IBorderStyle::get_Right, &IBorderStyle::get_Bottom})
    EXPECT_EQ(Line(side).get_Width(), 0);

  // Four widths go clockwise from the top, so the fourth is the left one. The three lines zeroed
  // above take a width again although their style is none.
  Apply(u"border-width", u"1px 2px 3px 4px");
  EXPECT_EQ(Line(&IBorderStyle::get_Top).get_Width(), 1);
  EXPECT_EQ(Line(&IBorderStyle::get_Right).get_Width(), 2);
  EXPECT_EQ(Line(&IBorderStyle::get_Bottom).get_Width(), 3);
  EXPECT_EQ(Line(&IBorderStyle::get_Left).get_Width(), 4);
}

// Values are dealt out as top, right, bottom, left. A missing bottom copies the top and a missing
// left copies the right, so 1px 2px 3px gives a left of 2; a fifth value is ignored.
TEST_F(DeclarationApplier, MarginsAndPaddings) {
  const struct {
    const char16_t* value;
    int32_t top, right, bottom, left;
  } cases[] = {
      {u"5px", 5, 5, 5, 5},
      {u"1px 2px", 1, 2, 1, 2},
      {u"1px 2px 3px", 1, 2, 3, 2},
      {u"1px 2px 3px 4px", 1, 2, 3, 4},
      {u"1px 2px 3px 4px 5px", 1, 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.value).ToUtf8());
    style_->SetAsDefault();
    Apply(u"margin", c.value);
    IBox& margin = *style_->get_Margin();
    EXPECT_EQ(margin.get_Top(), c.top);
    EXPECT_EQ(margin.get_Right(), c.right);
    EXPECT_EQ(margin.get_Bottom(), c.bottom);
    EXPECT_EQ(margin.get_Left(), c.left);
  }
}

TEST_F(DeclarationApplier, PaddingInheritsWithAParent) {
  Ref<IStyle> parent = MakeRef<CStyle>(nullptr);
  // Left and top differ so the checks can tell which one is inherited: all four sides get the
  // parent's left value, 7, and the 9 is not used.
  parent->get_Padding()->set_Left(7);
  parent->get_Padding()->set_Top(9);
  Apply(u"padding", u"inherit", parent.get());
  IBox& padding = *style_->get_Padding();
  EXPECT_EQ(padding.get_Left(), 7);
  EXPECT_EQ(padding.get_Top(), 7);
  EXPECT_EQ(padding.get_Right(), 7);
  EXPECT_EQ(padding.get_Bottom(), 7);
  // Two values: the first serves top and bottom, the second left and right, so only the horizontal
  // sides inherit here.
  Apply(u"padding", u"1px inherit", parent.get());
  EXPECT_EQ(padding.get_Top(), 1);
  EXPECT_EQ(padding.get_Left(), 7);
  // Without a parent the sides the word serves stay.
  Apply(u"padding", u"inherit 3px");
  EXPECT_EQ(padding.get_Top(), 1);
  EXPECT_EQ(padding.get_Left(), 3);
}

TEST_F(DeclarationApplier, PensAndShadows) {
  Apply(u"pen", u"blue 2 dash");
  IPen& pen = *style_->get_Pen();
  EXPECT_EQ(pen.get_CColor().ToArgb(), static_cast<int32_t>(0xFF0000FFu));
  EXPECT_EQ(pen.get_Width(), 2);
  // Remembered so the next check can show that none leaves the line style alone.
  const int32_t dash = pen.get_Style();
  // None empties only the colour; width and style keep their values, so an empty colour is what
  // marks the pen as absent.
  Apply(u"pen", u"none");
  EXPECT_TRUE(pen.get_CColor().IsEmpty());
  EXPECT_EQ(pen.get_Width(), 2);
  EXPECT_EQ(pen.get_Style(), dash);

  // The colour's parts are hexadecimal with alpha first, so 99 is the alpha byte and the two
  // numbers after it are the offsets.
  Apply(u"shadow", u"argb(99,00,00,FF) 2 2");
  IShadow& shadow = *style_->get_Shadow();
  EXPECT_EQ(static_cast<uint32_t>(shadow.get_CColor().ToArgb()), 0x990000FFu);
  EXPECT_EQ(shadow.get_OffsetX(), 2);
  EXPECT_EQ(shadow.get_OffsetY(), 2);
  // A single offset serves both directions.
  Apply(u"shadow-offset", u"3px");
  EXPECT_EQ(shadow.get_OffsetX(), 3);
  EXPECT_EQ(shadow.get_OffsetY(), 3);
  // As with the pen, only the colour is emptied and the offset of 3 stays.
  Apply(u"shadow", u"none");
  EXPECT_TRUE(shadow.get_CColor().IsEmpty());
  EXPECT_EQ(shadow.get_OffsetX(), 3);
}

TEST_F(DeclarationApplier, PlainDeclarations) {
  Apply(u"visibility", u"hidden");
  EXPECT_FALSE(style_->get_visibility());
  // Only hidden hides: collapse makes the style visible again, which shows because the call before
  // it had hidden it.
  Apply(u"visibility", u"collapse");
  EXPECT_TRUE(style_->get_visibility());

  style_->set_CColor(CColor::FromArgb(0xFF123456u));
  // With no parent the colour set just before must stay.
  Apply(u"color", u"inherit");
  EXPECT_EQ(static_cast<uint32_t>(style_->get_CColor().ToArgb()), 0xFF123456u);
  // An unreadable text colour falls back to black, while an unreadable background below becomes
  // the empty colour.
  Apply(u"color", u"nosuchcolour");
  EXPECT_EQ(style_->get_CColor().ToArgb(), CColor::Black().ToArgb());

  style_->get_Background()->set_CColor(CColor::FromArgb(0xFFFF0000u));
  Apply(u"background-color", u"nosuchcolour");
  EXPECT_TRUE(style_->get_Background()->get_CColor().IsEmpty());

  Apply(u"width", u"20px");
  // A negative width is refused and the 20 stays.
  Apply(u"width", u"-5px");
  EXPECT_EQ(style_->get_Width(), 20);
  // Auto is stored differently by property: 0 for width, but -1 for height, max-width and z-index.
  Apply(u"width", u"auto");
  EXPECT_EQ(style_->get_Width(), 0);
  Apply(u"height", u"auto");
  EXPECT_EQ(style_->get_Height(), -1);
  Apply(u"min-height", u"inherit");
  EXPECT_EQ(style_->get_MinHeight(), 0);
  Apply(u"max-width", u"auto");
  EXPECT_EQ(style_->get_MaxWidth(), -1);

  Apply(u"text-align", u"center");
  EXPECT_EQ(style_->get_HorizontalAlign(), Alignment_Center);
  // An unknown alignment word keeps the earlier one, which is why center is applied first.
  Apply(u"text-align", u"justify");
  EXPECT_EQ(style_->get_HorizontalAlign(), Alignment_Center);
  Apply(u"vertical-align", u"bottom");
  EXPECT_EQ(style_->get_VerticalAlign(), Alignment_Bottom);

  // The image reference loses its outer spaces but keeps its case; the background image below is
  // stored in lower case.
  Apply(u"image", u" Images/Expand.PNG ");
  EXPECT_EQ(style_->get_ImageUrl().ToNativeString(), u"Images/Expand.PNG");
  Apply(u"background-image", u"Images/Back.PNG");
  EXPECT_EQ(style_->get_Background()->get_Image().ToNativeString(), u"images/back.png");

  Apply(u"background-repeat", u"repeat-x");
  EXPECT_TRUE(style_->get_Background()->get_RepeatX());
  EXPECT_FALSE(style_->get_Background()->get_RepeatY());
  Apply(u"colspan", u"3");
  Apply(u"rowspan", u"x");
  EXPECT_EQ(style_->get_ColSpan(), 3);
  EXPECT_EQ(style_->get_RowSpan(), 1);
  Apply(u"position", u"absolute");
  EXPECT_EQ(style_->get_Position(), Position_Absolute);
  Apply(u"border-collapse", u"separate");
  EXPECT_EQ(style_->get_Border()->get_Collapse(), BorderCollapse_Separate);
  Apply(u"hierarchy-layout", u"groupheader");
  EXPECT_EQ(style_->get_Hierarchy()->get_Layout(), HierarchyLayout_GroupHeader);
  Apply(u"hierarchy-indent", u"12px");
  EXPECT_EQ(style_->get_Hierarchy()->get_Indent(), 12);
  Apply(u"z-index", u"auto");
  EXPECT_EQ(style_->get_ZIndex(), -1);
  Apply(u"z-index", u"4");
  EXPECT_EQ(style_->get_ZIndex(), 4);
  // Unknown codes do nothing.
  parser_->ApplyCssProperty(style_.get(), nullptr, 109, u"x");
  parser_->ApplyCssProperty(style_.get(), nullptr, -1, u"x");
  // Code 42 does have a name, background-attachment, but applying it must still pass without an
  // exception.
  parser_->ApplyCssProperty(style_.get(), nullptr, 42, u"fixed");
}

TEST_F(DeclarationApplier, ABadZIndexIsAnAssertionFailureCarryingTheMessage) {
  // The conversion message is taken from a real failed parse, so the test does not depend on its
  // wording.
  std::string conversion;
  try {
    CInteger::Parse(u"abc");
  } catch (const EConvertError& e) {
    conversion = e.what();
  }
  // An empty message would be found in any text, and the last check would then prove nothing.
  ASSERT_FALSE(conversion.empty());
  try {
    Apply(u"z-index", u"abc");
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("Assertion failure"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(conversion), std::string::npos);
  }
}

TEST_F(DeclarationApplier, InlineStyles) {
  // The last declaration has no closing semicolon and must still be applied.
  parser_->OverrideStyle(style_.get(), u"color: red; font-size: 8pt");
  EXPECT_EQ(static_cast<uint32_t>(style_->get_CColor().ToArgb()), 0xFFFF0000u);
  EXPECT_EQ(style_->get_Font()->Size(), 8);
  EXPECT_EQ(style_->get_Font()->Unit(), GraphicsUnit::Point);

  style_->SetAsDefault();
  // An unknown property and a stray brace must not undo or block the declaration before them.
  parser_->OverrideStyle(style_.get(), u"color: red; bogus: 1; }");
  EXPECT_EQ(static_cast<uint32_t>(style_->get_CColor().ToArgb()), 0xFFFF0000u);

  style_->set_Left(5);
  style_->set_Width(30);
  style_->set_Height(40);
  // An inline text comes without a parent style, so inherit has no source: left falls back to 0,
  // while width and height keep their values.
  parser_->OverrideStyle(style_.get(), u"left: inherit; width: inherit; height: inherit;");
  EXPECT_EQ(style_->get_Left(), 0);
  EXPECT_EQ(style_->get_Width(), 30);
  EXPECT_EQ(style_->get_Height(), 40);
  // The declarations before a failing one stay applied.
  EXPECT_THROW(parser_->OverrideStyle(style_.get(), u"top: 6px; z-index: abc; left: 9px"), EAssertionFailed);
  EXPECT_EQ(style_->get_Top(), 6);
  EXPECT_EQ(style_->get_Left(), 0);
}

}  // namespace
}  // namespace zelqo
