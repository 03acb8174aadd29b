/*
 * Pins down how a computed style starts, resets, copies, inherits, compares, fits rectangles and
 * loads images. Most tests work through the IStyle interface on styles made without a parser. The
 * image tests pass in a parser double that records the references it is asked for, so they can
 * check both the answer and the number of requests. Several tests fix which values an operation
 * leaves alone, and a change to the field lists in Assign, InheritFrom, Equals or SetAsDefault has
 * to be matched here.
 */
#include "css/CStyle.h"

#include <gtest/gtest.h>

#include "css/StyleLines.h"
#include "css/StyleParts.h"
#include "css/testing/StyleParserDouble.h"
#include "css/testing/TestFonts.h"
#include "drawing/SystemFonts.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/Exception.h"
#include "framework/testing/ExceptionText.h"

namespace zelqo {
namespace {

using testing_css::FontOfSize;
using testing_css::StyleParserDouble;

// With no parser given the style cannot load images, which is enough for tests of plain values.
Ref<IStyle> NewStyle(ICSSStyleParser* parser = nullptr) { return MakeRef<CStyle>(parser); }

// Writes through the live box, so passing *style->get_Margin() changes the style itself.
void SetBox(IBox& box, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  box.set_Left(left);
  box.set_Top(top);
  box.set_Right(right);
  box.set_Bottom(bottom);
}

TEST(CStyle, NewStyleDefaults) {
  Ref<IStyle> style = NewStyle();
  // Flags and enumeration values are widened to int32_t so that one table can hold every row.
  const struct {
    const char* name;
    int32_t actual, expected;
  } cases[] = {
      {"Alignment", style->get_Alignment(), Alignment_Left | Alignment_Top},
      {"HorizontalAlign", style->get_HorizontalAlign(), 1},
      {"VerticalAlign", style->get_VerticalAlign(), 16},
      {"ColSpan", style->get_ColSpan(), 1},
      {"RowSpan", style->get_RowSpan(), 1},
      {"visibility", style->get_visibility(), true},
      {"Wrapable", style->get_Wrapable(), false},
      {"Width", style->get_Width(), -1},
      {"Height", style->get_Height(), -1},
      {"MinWidth", style->get_MinWidth(), -1},
      {"MaxWidth", style->get_MaxWidth(), -1},
      {"MinHeight", style->get_MinHeight(), -1},
      {"MaxHeight", style->get_MaxHeight(), -1},
      {"Position", style->get_Position(), Position_Static},
      {"Left", style->get_Left(), 0},
      {"UnitSize", style->get_UnitSize(), 0},
      {"ZIndex", style->get_ZIndex(), 0},
      {"ClassExists", style->get_ClassExists(), false},
      {"CColor", style->get_CColor().ToArgb(), static_cast<int32_t>(0xFF000000u)},
  };
  // The row's name is printed on failure, as the line number is the same for them all.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_EQ(style->get_CColor(), CColor::Black());
  EXPECT_FALSE(style->get_Hover());
  EXPECT_FALSE(style->get_Active());
  EXPECT_FALSE(style->get_Parent());
  EXPECT_TRUE(style->get_StyleName().IsNull());
  EXPECT_TRUE(style->get_ImageUrl().IsNull());
  // Compares references, so an equal but separate font object would fail.
  EXPECT_EQ(style->get_Font(), SystemFonts::DefaultFont()) << "the very default font object";
  EXPECT_EQ(style->get_Hierarchy()->get_Indent(), 10);
  EXPECT_EQ(style->get_Border()->get_Left()->get_Style(), LineStyle_None);
}

// Sets both kinds of values, those that a reset restores and those that it must keep, and then
// checks the two groups.
TEST(CStyle, SetAsDefaultRestoresTheDefaultsButKeepsSubStylesImageAndZIndex) {
  Ref<IStyle> style = NewStyle();
  Ref<IStyle> hover = NewStyle();
  Ref<IStyle> active = NewStyle();
  style->set_Hover(hover);
  style->set_Active(active);
  style->set_ImageUrl(u"url(a.png)");
  style->set_ZIndex(5);
  style->set_StyleName(u"table.tr");
  style->set_ClassExists(true);
  style->set_CColor(CColor::Red());
  style->set_Width(40);
  style->set_ColSpan(3);
  style->set_HorizontalAlign(Alignment_Center);
  style->set_Font(FontOfSize(9));
  style->get_Margin()->set_Left(4);
  style->get_Pen()->set_Width(6);
  style->get_Background()->set_Image(u"url(b.png)");

  style->SetAsDefault();

  // From here to the class-exists check are the values that must outlive the reset; the style
  // name, though set beside them, is cleared.
  EXPECT_EQ(style->get_Hover(), hover);
  EXPECT_EQ(style->get_Active(), active);
  EXPECT_TRUE(style->get_ImageUrl().Equals(u"url(a.png)"));
  EXPECT_EQ(style->get_ZIndex(), 5);
  EXPECT_TRUE(style->get_ClassExists());
  EXPECT_TRUE(style->get_StyleName().IsNull());
  EXPECT_EQ(style->get_CColor(), CColor::Black());
  EXPECT_EQ(style->get_Width(), -1);
  EXPECT_EQ(style->get_ColSpan(), 1);
  EXPECT_EQ(style->get_Alignment(), 17);
  EXPECT_EQ(style->get_Font(), SystemFonts::DefaultFont());
  // The part objects are reset too, not just the style's own fields.
  EXPECT_EQ(style->get_Margin()->get_Left(), 0);
  EXPECT_EQ(style->get_Pen()->get_Width(), 1);
  EXPECT_TRUE(style->get_Background()->get_Image().IsNull());
}

TEST(CStyle, WritingAlignmentFailsAndStoresNothing) {
  Ref<IStyle> style = NewStyle();
  std::string message = testing_exceptions::MessageOf([&] { style->set_Alignment(Alignment_Right | Alignment_Bottom); });
  // Finding the text at position 0 makes this a test of the message's beginning, whatever follows
  // it.
  EXPECT_EQ(message.rfind("Assertion failure", 0), 0u) << message;
  // Still left (1) plus top (16), so the failed write changed neither half.
  EXPECT_EQ(style->get_Alignment(), 17);
}

// Margin 1, padding 2 and border lines of width 3 on every side.
Ref<IStyle> SpacedStyle() {
  // Different widths for the three layers let a wrong sum show which layer was missed or counted
  // twice: the full total is 6 a side.
  Ref<IStyle> style = NewStyle();
  SetBox(*style->get_Margin(), 1, 1, 1, 1);
  SetBox(*style->get_Padding(), 2, 2, 2, 2);
  Ref<IBorderStyle> border = style->get_Border();
  for (const Ref<IBorderLineStyle>& line : {border->get_Left(), border->get_Top(), border->get_Right(), border->get_Bottom()}) {
    line->set_Style(LineStyle_Solid);
    line->set_Width(3);
  }
  return style;
}

// Each side takes 1 + 2 + 3 = 6 with its border and 3 without. For the left border alone, x is 10
// + 6 = 16, y is 10 + 3 = 13, the width is 100 - 6 - 3 = 91 and the height is 50 - 3 - 3 = 44. The
// last row, 10 by 4, goes down to -2 by -8 because sizes are not clamped.
TEST(CStyle, RectangleAdjustment) {
  Ref<IStyle> style = SpacedStyle();
  const CRectangle rect = CRectangle::Create(10, 10, 100, 50);
  const struct {
    const char* name;
    CRectangle actual;
    CRectangle expected;
  } cases[] = {
      {"AdjustRectangle", style->AdjustRectangle(rect, false), CRectangle::Create(16, 16, 88, 38)},
      {"AdjustRectangle all borders", style->AdjustRectangle(rect, false, Borders::All), CRectangle::Create(16, 16, 88, 38)},
      {"AdjustRectangle inflate", style->AdjustRectangle(rect, true), CRectangle::Create(4, 4, 112, 62)},
      {"AdjustRectangle no borders", style->AdjustRectangle(rect, false, Borders::None), CRectangle::Create(13, 13, 94, 44)},
      {"AdjustRectangle left border", style->AdjustRectangle(rect, false, Borders::Left), CRectangle::Create(16, 13, 91, 44)},
      {"AdjustRectangle top and bottom inflate", style->AdjustRectangle(rect, true, Borders::Top | Borders::Bottom),
       CRectangle::Create(7, 4, 106, 62)},
      {"WithBorder", style->AdjustRectangleWithBorder(rect, false), CRectangle::Create(13, 13, 94, 44)},
      {"WithBorder right", style->AdjustRectangleWithBorder(rect, false, Borders::Right), CRectangle::Create(10, 10, 97, 50)},
      {"WithMargin", style->AdjustRectangleWithMargin(rect, false), CRectangle::Create(11, 11, 98, 48)},
      {"WithPadding", style->AdjustRectangleWithPadding(rect, false), CRectangle::Create(12, 12, 96, 46)},
      {"WithPadding inflate", style->AdjustRectangleWithPadding(rect, true), CRectangle::Create(8, 8, 104, 54)},
      {"too small", style->AdjustRectangle(CRectangle::Create(0, 0, 10, 4), false), CRectangle::Create(6, 6, -2, -8)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// A transparent line still takes up room: 20 - 3 - 3 leaves 14 both ways.
TEST(CStyle, BorderWidthsCountWhetherOrNotTheLineShows) {
  Ref<IStyle> style = SpacedStyle();
  style->get_Border()->get_Left()->set_CColor(CColor::Transparent());
  EXPECT_EQ(style->AdjustRectangleWithBorder(CRectangle::Create(0, 0, 20, 20), false), CRectangle::Create(3, 3, 14, 14));
}

TEST(CStyle, RightsideSpacing) {
  Ref<IStyle> style = NewStyle();
  style->get_Margin()->set_Right(4);
  style->get_Padding()->set_Right(3);
  Ref<IBorderLineStyle> right = style->get_Border()->get_Right();
  right->set_Width(2);
  // Margin 4, padding 3 and line width 2 make 9.
  EXPECT_EQ(style->RightsideSpacing(), 9);
  right->set_Style(LineStyle_None);
  // Setting the line style to none brings its width to 0, so 4 + 3 = 7 remains.
  EXPECT_EQ(style->RightsideSpacing(), 7);
}

// Tells shared parts from copied ones by changing or comparing the objects after the call.
TEST(CStyle, AssignSharesPenAndScalingAndCopiesTheRest) {
  Ref<IStyle> a = SpacedStyle();
  a->set_CColor(CColor::Navy());
  a->set_Width(30);
  a->set_ZIndex(2);
  a->get_Shadow()->set_OffsetX(2);
  Ref<IStyle> b = NewStyle();

  b->Assign(a.get());
  b->get_Pen()->set_CColor(CColor::Red());

  // The colour was set through b, so seeing it in a proves that they hold one pen.
  EXPECT_EQ(a->get_Pen()->get_CColor(), CColor::Red());
  EXPECT_EQ(b->get_Scaling(), a->get_Scaling());
  EXPECT_EQ(b->get_Font(), a->get_Font());
  EXPECT_NE(b->get_Margin(), a->get_Margin()) << "boxes are copied";
  EXPECT_NE(b->get_Shadow(), a->get_Shadow());
  // The shadow is another object with the same value, which shows a copy and not a reset.
  EXPECT_EQ(b->get_Shadow()->get_OffsetX(), 2);
  EXPECT_EQ(b->get_Width(), 30);
  EXPECT_EQ(b->get_ZIndex(), 2);
  // Checked both ways round, and possible at all because Assign made the pens the same object.
  EXPECT_TRUE(a->Equals(b.get()));
  EXPECT_TRUE(b->Equals(a.get()));
}

// A style's name, its hover style and its class-exists flag belong to the style itself and must
// not travel with its values.
TEST(CStyle, AssignLeavesSubStylesNameAndParent) {
  Ref<IStyle> a = NewStyle();
  a->set_Hover(NewStyle());
  a->set_StyleName(u"gantt");
  a->set_ClassExists(true);
  Ref<IStyle> b = NewStyle();
  b->Assign(a.get());
  EXPECT_FALSE(b->get_Hover());
  EXPECT_TRUE(b->get_StyleName().IsNull());
  EXPECT_FALSE(b->get_ClassExists());
}

TEST(CStyle, StylesBuiltApartAreNotEqualBecauseOfTheirPens) {
  Ref<IStyle> a = SpacedStyle();
  Ref<IStyle> b = SpacedStyle();
  // The same calls built both styles, so the pen objects are all that tells them apart.
  EXPECT_FALSE(a->Equals(b.get()));
  b->set_Pen(a->get_Pen());
  EXPECT_TRUE(a->Equals(b.get()));
  // With the pen shared, one differing field is enough to make the styles unequal again.
  b->set_Height(12);
  EXPECT_FALSE(a->Equals(b.get()));
}

TEST(CStyle, EqualsIgnoresNamesSizesLimitsAndPosition) {
  Ref<IStyle> a = NewStyle();
  Ref<IStyle> b = NewStyle();
  // Needed first, as separate pens would make the styles unequal whatever the ignored fields hold.
  b->set_Pen(a->get_Pen());
  b->set_StyleName(u"x");
  b->set_ImageUrl(u"url(y)");
  b->set_MinWidth(4);
  b->set_Position(Position_Absolute);
  b->set_ZIndex(9);
  EXPECT_TRUE(a->Equals(b.get()));
}

// Starts from a style with spacing, so the zeros below can come only from the reset.
TEST(CStyle, AssignNilResetsToTheDefaults) {
  Ref<IStyle> style = SpacedStyle();
  style->set_RowSpan(4);
  style->Assign(nullptr);
  EXPECT_EQ(style->get_RowSpan(), 1);
  EXPECT_EQ(style->get_Margin()->get_Left(), 0);
  EXPECT_EQ(style->get_Border()->get_Top()->get_Width(), 0);
}

// The parent gets inherited and non-inherited values alike; the child must take the first group
// and keep its defaults for the second.
TEST(CStyle, InheritFromTakesTheInheritedValuesOnly) {
  Ref<IStyle> parent = SpacedStyle();
  parent->set_CColor(CColor::Teal());
  parent->set_Height(20);
  parent->set_Width(70);
  parent->set_MaxHeight(30);
  parent->set_MinWidth(5);
  parent->set_HorizontalAlign(Alignment_Right);
  parent->set_VerticalAlign(Alignment_Middle);
  parent->set_Font(FontOfSize(9));
  parent->get_Border()->set_Collapse(BorderCollapse_Separate);
  parent->get_Hierarchy()->set_Indent(20);
  parent->get_Background()->set_CColor(CColor::Yellow());
  parent->set_ColSpan(2);
  Ref<IStyle> child = NewStyle();

  child->InheritFrom(parent.get());

  // The parent is recorded as the same object, not as a copy.
  EXPECT_EQ(child->get_Parent(), parent);
  EXPECT_EQ(child->get_CColor(), CColor::Teal());
  EXPECT_EQ(child->get_Height(), 20);
  EXPECT_EQ(child->get_Width(), 70);
  EXPECT_EQ(child->get_MaxHeight(), 30);
  EXPECT_EQ(child->get_MinWidth(), 5);
  EXPECT_EQ(child->get_Alignment(), Alignment_Right | Alignment_Middle);
  EXPECT_EQ(child->get_Font(), parent->get_Font());
  EXPECT_EQ(child->get_Border()->get_Collapse(), BorderCollapse_Separate);
  EXPECT_EQ(child->get_Hierarchy()->get_Indent(), 20);
  // The indent arrives by copy, so a later change in the child's hierarchy does not reach the
  // parent.
  EXPECT_NE(child->get_Hierarchy(), parent->get_Hierarchy());

  // The values from here on were set on the parent, too, but have to stay at the child's defaults.
  EXPECT_EQ(child->get_Margin()->get_Left(), 0);
  EXPECT_EQ(child->get_Padding()->get_Left(), 0);
  EXPECT_EQ(child->get_Border()->get_Left()->get_Width(), 0);
  EXPECT_TRUE(child->get_Background()->get_CColor().IsEmpty());
  EXPECT_EQ(child->get_ColSpan(), 1);
}

// Nil must not act as a reset here, as it does for Assign: the width stays 8 rather than going
// back to -1.
TEST(CStyle, InheritFromNilChangesNothing) {
  Ref<IStyle> style = NewStyle();
  style->set_Width(8);
  style->InheritFrom(nullptr);
  EXPECT_FALSE(style->get_Parent());
  EXPECT_EQ(style->get_Width(), 8);
}

TEST(CStyle, EqualsWithNilRaises) {
  Ref<IStyle> style = NewStyle();
  // The cast gives the nil a type, which selects the overload that takes a style.
  EXPECT_THROW(style->Equals(static_cast<IStyle*>(nullptr)), ArgumentNullException);
}

// The copy is made through ICloneable and then queried back to IStyle, the way a caller that knows
// only the interfaces would do it.
TEST(CStyle, CloneIsAnEqualStyleOnTheSameParser) {
  auto parser = MakeRef<StyleParserDouble>();
  Ref<IStyle> style = NewStyle(parser.get());
  style->set_CColor(CColor::Olive());
  style->get_Padding()->set_Top(3);
  style->set_ImageUrl(u"url(x.png)");

  CObject clone = Query<ICloneable>(style)->Clone();
  Ref<IStyle> copy = Query<IStyle>(clone.ToInterface());

  ASSERT_TRUE(copy);
  EXPECT_NE(copy, style);
  // Holds because the clone shares the original's pen.
  EXPECT_TRUE(style->Equals(copy.get()));
  EXPECT_EQ(copy->get_Padding()->get_Top(), 3);
  // The image itself does not matter; the request recorded by the double shows which parser the
  // clone uses.
  copy->LoadImage();
  EXPECT_EQ(parser->LoadedReferences().size(), 1u) << "the clone asks the same parser";
}

TEST(CStyle, EmptyImageTextsAnswerNilWithoutAskingTheParser) {
  // The double has a bitmap to give, so a nil answer can come only from the style's own check.
  auto parser = MakeRef<StyleParserDouble>(MakeRef<CBitmap>(1, 1));
  Ref<IStyle> style = NewStyle(parser.get());
  EXPECT_FALSE(style->LoadImage());
  EXPECT_FALSE(style->LoadBackgroundImage());
  // The first two loads ran with null texts; these empty ones must behave the same.
  style->set_ImageUrl(u"");
  style->get_Background()->set_Image(u"");
  EXPECT_FALSE(style->LoadImage());
  EXPECT_FALSE(style->LoadBackgroundImage());
  EXPECT_TRUE(parser->LoadedReferences().empty());
}

TEST(CStyle, LoadImageFromAnEmptyUrlRaises) {
  auto parser = MakeRef<StyleParserDouble>();
  // Held as CStyle because LoadImageFromUrl is declared on the class and does not override an
  // interface method.
  auto style = MakeRef<CStyle>(parser.get());
  EXPECT_THROW(style->LoadImageFromUrl(u""), ArgumentNullException);
  EXPECT_THROW(style->LoadImageFromUrl(CString()), ArgumentNullException);
  // The exception has to come before any request to the parser.
  EXPECT_TRUE(parser->LoadedReferences().empty());
}

// Mixed case and two different reference forms show that the style passes its text on unchanged
// and leaves reading it to the parser.
TEST(CStyle, ImagesAreAskedOfTheParserOncePerCallAsWritten) {
  auto image = MakeRef<CBitmap>(1, 1);
  auto parser = MakeRef<StyleParserDouble>(image);
  Ref<IStyle> style = NewStyle(parser.get());
  style->set_ImageUrl(u"url(Images/Bar.PNG)");
  style->get_Background()->set_Image(u"res:Back");

  EXPECT_EQ(style->LoadImage(), image);
  EXPECT_EQ(style->LoadImage(), image);
  EXPECT_EQ(style->LoadBackgroundImage(), image);

  // Two image loads and one background load give three requests, so the style itself keeps no
  // bitmap between calls.
  ASSERT_EQ(parser->LoadedReferences().size(), 3u);
  EXPECT_TRUE(parser->LoadedReferences()[0].Equals(u"url(Images/Bar.PNG)"));
  EXPECT_TRUE(parser->LoadedReferences()[1].Equals(u"url(Images/Bar.PNG)"));
  EXPECT_TRUE(parser->LoadedReferences()[2].Equals(u"res:Back"));
}

}  // namespace
}  // namespace zelqo
