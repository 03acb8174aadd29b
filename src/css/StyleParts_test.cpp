/*
 * Pins the behaviour of the style parts when they are set through their properties, without any
 * value text. The first tests cover what makes a border side or shadow visible and how hiding
 * changes stored lengths. The next ones fix what Assign and SetAsDefault copy, reset or leave
 * alone, and where objects are shared. The last group runs across several parts: null arguments,
 * fields that count in Equals, and interface ids. Parts are created fresh inside the tests, so no
 * state passes from one test to another.
 */
#include "css/StyleParts.h"

#include <gtest/gtest.h>

#include "css/IStyle.h"
#include "css/StyleLines.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

// A new side is hidden twice over, by width 0 and by style none, although its colour is a drawn
// one.
TEST(BorderLineStyle, NewLineIsBlackNoneAndHidden) {
  auto line = MakeRef<BorderLineStyle>();
  EXPECT_EQ(line->get_CColor(), CColor::Black());
  EXPECT_EQ(line->get_Width(), 0);
  EXPECT_EQ(line->get_Style(), LineStyle_None);
  EXPECT_FALSE(line->Showing());
}

TEST(BorderLineStyle, WidthAndSolidStyleShowTheLineAndHiddenZeroesTheWidth) {
  auto line = MakeRef<BorderLineStyle>();
  line->set_Width(2);
  line->set_Style(LineStyle_Solid);
  EXPECT_TRUE(line->Showing());

  // Hiding destroys the width instead of masking it: the 2 set above is gone, and a later Solid
  // would not bring it back.
  line->set_Style(LineStyle_Hidden);
  EXPECT_EQ(line->get_Width(), 0);
  EXPECT_FALSE(line->Showing());

  // The width goes in first on purpose, since it is the style setter that zeroes it; in the
  // reverse order the 4 would stay.
  line->set_Width(4);
  line->set_Style(LineStyle_None);
  EXPECT_EQ(line->get_Width(), 0);
}

// Guards the other branch of set_Style: a style that draws must not touch the width, even when it
// is set after the width.
TEST(BorderLineStyle, StylesThatDrawKeepTheWidth) {
  auto line = MakeRef<BorderLineStyle>();
  line->set_Width(3);
  line->set_Style(LineStyle_Dashed);
  EXPECT_EQ(line->get_Width(), 3);
}

// Style and width are both valid here, so the colour is the sole reason for the side to be hidden.
TEST(BorderLineStyle, TransparentOrEmptyColourHidesALineOfAnyWidth) {
  for (const CColor& color : {CColor::Transparent(), CColor::Empty()}) {
    for (int32_t width : {1, 2, 50}) {
      auto line = MakeRef<BorderLineStyle>();
      line->set_Style(LineStyle_Solid);
      line->set_Width(width);
      line->set_CColor(color);
      EXPECT_FALSE(line->Showing()) << width;
    }
  }
}

// The cases vary one condition at a time: a drawn colour without offset, with either offset alone,
// then both offsets with a colour that does not draw. The -1 guards against a test for positive
// offsets.
TEST(CShadow, ShowsOnlyWithAnOffsetAndADrawnColour) {
  const struct {
    CColor color;
    int32_t offsetX, offsetY;
    bool showing;
  } cases[] = {
      {CColor::Gray(), 0, 0, false},
      {CColor::Gray(), 2, 0, true},
      {CColor::Gray(), 0, -1, true},
      {CColor::Transparent(), 2, 2, false},
      {CColor::Empty(), 2, 2, false},
  };
  for (const auto& c : cases) {
    auto shadow = MakeRef<CShadow>();
    shadow->set_CColor(c.color);
    shadow->set_OffsetX(c.offsetX);
    shadow->set_OffsetY(c.offsetY);
    EXPECT_EQ(shadow->Showing(), c.showing) << c.offsetX << "," << c.offsetY;
  }
}

TEST(CShadow, NewShadowHasTheEmptyColour) { EXPECT_TRUE(MakeRef<CShadow>()->get_CColor().IsEmpty()); }

TEST(CTicks, HiddenSetsAndRaisesTheTickLength) {
  auto ticks = MakeRef<CTicks>();
  ticks->set_Ticks(7);
  EXPECT_FALSE(ticks->get_Hidden());
  ticks->set_Hidden(true);
  EXPECT_EQ(ticks->get_Ticks(), 0);
  EXPECT_TRUE(ticks->get_Hidden());
  // The old length of 7 is not remembered; showing again gives the smallest visible length, 1.
  ticks->set_Hidden(false);
  EXPECT_EQ(ticks->get_Ticks(), 1);

  ticks->set_Ticks(5);
  // On ticks that already show, the call must change nothing, so 5 is not pulled down to 1.
  ticks->set_Hidden(false);
  EXPECT_EQ(ticks->get_Ticks(), 5);
}

TEST(CBorderStyle, AssignCopiesTheSidesButNotCollapse) {
  auto source = MakeRef<CBorderStyle>();
  // Set to the value that is not the default, so a copied Collapse would be noticed in the target.
  source->set_Collapse(BorderCollapse_Separate);
  source->get_Left()->set_Width(2);
  source->get_Bottom()->set_CColor(CColor::Red());
  auto target = MakeRef<CBorderStyle>();

  target->Assign(source.get());

  EXPECT_EQ(target->get_Collapse(), BorderCollapse_Collapse);
  // Equal although the two Collapse values differ at this point, which shows that Equals leaves
  // Collapse out.
  EXPECT_TRUE(target->Equals(source.get()));
  EXPECT_EQ(target->get_Left()->get_Width(), 2);
  // Compares the references, not the values: were the side shared, a later change to the source
  // would reach the target.
  EXPECT_NE(target->get_Left(), source->get_Left()) << "sides are copied, not shared";
}

TEST(CBorderStyle, SetAsDefaultResetsTheSidesAndKeepsCollapse) {
  auto border = MakeRef<CBorderStyle>();
  border->set_Collapse(BorderCollapse_Separate);
  // Style and width both leave their defaults, so the comparison with a new side below fails if
  // either is not reset.
  border->get_Top()->set_Style(LineStyle_Solid);
  border->get_Top()->set_Width(4);
  border->SetAsDefault();
  EXPECT_EQ(border->get_Collapse(), BorderCollapse_Separate);
  EXPECT_TRUE(border->get_Top()->Equals(MakeRef<BorderLineStyle>().get()));
}

TEST(CBorderStyle, SideSettersShareTheObjectGiven) {
  auto border = MakeRef<CBorderStyle>();
  Ref<IBorderLineStyle> side = MakeRef<BorderLineStyle>();
  border->set_Right(side);
  // Changed after it was handed over, so the 6 can reach the border only through the shared
  // object.
  side->set_Width(6);
  EXPECT_EQ(border->get_Right()->get_Width(), 6);
}

TEST(CBackground, SetAsDefaultKeepsTheColourAndClearsTheImage) {
  auto background = MakeRef<CBackground>();
  EXPECT_TRUE(background->get_CColor().IsEmpty());
  background->set_CColor(CColor::Red());
  background->set_Image(u"url(a.png)");
  background->set_RepeatX(true);
  // The colour survives the reset, while image and repeat go back. The image must become null, not
  // empty, because Equals tells the two apart.
  background->SetAsDefault();
  EXPECT_EQ(background->get_CColor(), CColor::Red());
  EXPECT_TRUE(background->get_Image().IsNull());
  EXPECT_FALSE(background->get_RepeatX());
}

TEST(CBackground, NullAndEmptyImagesDiffer) {
  auto a = MakeRef<CBackground>();
  auto b = MakeRef<CBackground>();
  // Both images are null here, so the inequality below comes from the empty text alone.
  EXPECT_TRUE(a->Equals(b.get()));
  b->set_Image(u"");
  EXPECT_FALSE(a->Equals(b.get()));
}

TEST(CHierarchy, DefaultsAndAssign) {
  auto hierarchy = MakeRef<CHierarchy>();
  EXPECT_EQ(hierarchy->get_Indent(), 10);
  EXPECT_EQ(hierarchy->get_Layout(), HierarchyLayout_None);
  auto other = MakeRef<CHierarchy>();
  other->set_Indent(16);
  other->set_Layout(HierarchyLayout_GroupHeader);
  hierarchy->Assign(other.get());
  EXPECT_TRUE(hierarchy->Equals(other.get()));
  // Starts from 16, copied just above, so the 10 proves a real reset and not a value left over
  // from construction.
  hierarchy->Assign(nullptr);
  EXPECT_EQ(hierarchy->get_Indent(), 10);
}

// Style 0 is a pen's solid style; pens number their styles apart from the LineStyle values of
// border sides.
TEST(CPen, NewPenIsSolidBlackOnePixel) {
  auto pen = MakeRef<CPen>();
  EXPECT_EQ(pen->get_CColor(), CColor::Black());
  EXPECT_EQ(pen->get_Width(), 1);
  EXPECT_EQ(pen->get_Style(), 0);
}

// Values are moved off their defaults first, otherwise an Assign that ignored null would pass as
// well. The pen goes back to 1, not 0.
TEST(StyleParts, AssignNilResetsToTheDefaults) {
  auto box = MakeRef<CBox>();
  box->set_Left(4);
  box->Assign(nullptr);
  EXPECT_EQ(box->get_Left(), 0);

  auto pen = MakeRef<CPen>();
  pen->set_Width(7);
  pen->Assign(nullptr);
  EXPECT_EQ(pen->get_Width(), 1);

  auto ticks = MakeRef<CTicks>();
  ticks->set_Ticks(3);
  ticks->Assign(nullptr);
  EXPECT_EQ(ticks->get_Ticks(), 0);

  auto scaling = MakeRef<CScaling>();
  scaling->set_Scaling(Scaling_Continues);
  scaling->Assign(nullptr);
  EXPECT_EQ(scaling->get_Scaling(), Scaling_None);
}

TEST(StyleParts, EachFieldTakesPartInEquals) {
  auto a = MakeRef<CBox>();
  auto b = MakeRef<CBox>();
  // Bottom is compared last in the chain, so the other three sides match and this one decides.
  b->set_Bottom(1);
  EXPECT_FALSE(a->Equals(b.get()));

  auto penA = MakeRef<CPen>();
  auto penB = MakeRef<CPen>();
  penB->set_Style(2);
  EXPECT_FALSE(penA->Equals(penB.get()));

  // The same ARGB bits through the signed overload are another colour.
  auto lineA = MakeRef<BorderLineStyle>();
  auto lineB = MakeRef<BorderLineStyle>();
  lineA->set_CColor(CColor::FromArgb(static_cast<uint32_t>(0xFF000000u)));
  lineB->set_CColor(CColor::FromArgb(static_cast<int32_t>(0xFF000000u)));
  EXPECT_FALSE(lineA->Equals(lineB.get()));
}

TEST(StyleParts, EqualsWithNilRaises) {
  // The cast gives the null pointer the interface type, which selects the part's own Equals among
  // the overloads that the using line keeps in scope.
  EXPECT_THROW(MakeRef<CBox>()->Equals(static_cast<IBox*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CHierarchy>()->Equals(static_cast<IHierarchy*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CPen>()->Equals(static_cast<IPen*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CShadow>()->Equals(static_cast<IShadow*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CScaling>()->Equals(static_cast<IScaling*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CTicks>()->Equals(static_cast<ITicks*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<BorderLineStyle>()->Equals(static_cast<IBorderLineStyle*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CBorderStyle>()->Equals(static_cast<IBorderStyle*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(MakeRef<CBackground>()->Equals(static_cast<IBackground*>(nullptr)), ArgumentNullException);
}

// Ids must differ because QueryInterface picks by them: a shared id would let a border answer as
// another part.
TEST(StyleParts, BorderStyleHasAnIdOfItsOwn) {
  for (const GUID& other : {IBox::IID, IHierarchy::IID, IPen::IID, IShadow::IID, IScaling::IID, ITicks::IID,
                            IBorderLineStyle::IID, IBackground::IID, IStyle::IID})
    EXPECT_FALSE(IBorderStyle::IID == other);
  Ref<IBorderStyle> border = MakeRef<CBorderStyle>();
  // A border holds sides but is not one, so asking it for the side interface must give nothing.
  EXPECT_FALSE(border->QueryInterface(IBorderLineStyle::IID));
  EXPECT_TRUE(border->QueryInterface(IBorderStyle::IID));
}

}  // namespace
}  // namespace zelqo
