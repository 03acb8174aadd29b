#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "css/IStyle.h"
#include "css/TCSSStyleParser.h"
#include "css/testing/SelectorChains.h"
#include "framework/collections/CArrayList.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

using testing_css::Chain;
using testing_css::Element;

Ref<TStyleSelector> Row(int32_t level, bool odd) {
  auto row = Element(u"tr");
  row->set_Level(level);
  row->set_IsOddRow(odd);
  return row;
}

class Cascade : public ::testing::Test {
 protected:
  void Read(const char16_t* sheet) { ASSERT_TRUE(parser_->Initialize(sheet)); }
  Ref<IStyle> Style(std::initializer_list<Ref<TStyleSelector>> elements) { return parser_->GetStyle(Chain(elements)); }
  int32_t CacheCount() { return parser_->StyleCache()->Count(); }

  Ref<TCSSStyleParser> parser_ = MakeRef<TCSSStyleParser>();
};

CColor Background(const Ref<IStyle>& style) { return style->get_Background()->get_CColor(); }
// Colours compare by value: a named colour and its ARGB differ as CColor objects.
int32_t Argb(const CColor& color) { return color.ToArgb(); }

TEST_F(Cascade, RowFiltersSelectTheRuleOfTheRow) {
  Read(u"tr {background-color: white;} tr[IsOddRow='True';Level=0] {background-color: #F4F4F4;}");
  EXPECT_EQ(Argb(Background(Style({Row(0, true)}))), Argb(CColor::FromArgb(0xFFF4F4F4u)));
  EXPECT_EQ(Argb(Background(Style({Row(1, true)}))), Argb(CColor::White()));
  EXPECT_EQ(Argb(Background(Style({Row(0, false)}))), Argb(CColor::White()));
}

TEST_F(Cascade, HoverVariantsComeFromHoverRules) {
  Read(u".taskbar {color: black;} .taskbar:hover {border: 1px solid Blue;}");
  Ref<IStyle> bar = Style({Element(u"gantt"), Element(u"ganttbar", u"taskbar")});
  ASSERT_TRUE(bar->get_Hover());
  Ref<IStyle> hover = bar->get_Hover();
  EXPECT_EQ(hover->get_StyleName().ToNativeString(), u"gantt.ganttbar.taskbar..taskbar:hover");
  EXPECT_EQ(Argb(hover->get_Border()->get_Left()->get_CColor()), Argb(CColor::Blue()));
  EXPECT_EQ(hover->get_Border()->get_Left()->get_Width(), 1);
  EXPECT_EQ(Argb(hover->get_CColor()), Argb(CColor::Black()));
  EXPECT_TRUE(hover->get_ClassExists());
  EXPECT_NE(Argb(bar->get_Border()->get_Left()->get_CColor()), Argb(CColor::Blue()));
  EXPECT_FALSE(bar->get_Border()->get_Left()->Showing());
  EXPECT_FALSE(bar->get_Active());
  // No hover rule for this element: no variant.
  EXPECT_FALSE(Style({Element(u"gantt"), Element(u"ganttbar")})->get_Hover());
  EXPECT_FALSE(Style({Element(u"gantt")})->get_Hover());
}

TEST_F(Cascade, AHoverRuleWhoseFilterRejectsTheElementStillMakesAVariant) {
  Read(u"tr:active[Level=3] {color: red;}");
  Ref<IStyle> row = Style({Row(0, false)});
  ASSERT_TRUE(row->get_Active());
  EXPECT_NE(Argb(row->get_Active()->get_CColor()), Argb(CColor::Red()));
  EXPECT_FALSE(row->get_Active()->get_ClassExists());
}

TEST_F(Cascade, LaterCandidatesOverrideEarlierOnes) {
  Read(u".right_align {color: red; text-align: right;} td {color: green; text-align: center;} "
       u"td.right_align {text-align: left;}");
  Ref<IStyle> cell = Style({Element(u"td", u"right_align")});
  EXPECT_EQ(Argb(cell->get_CColor()), Argb(CColor::Red()));
  // The class rule wins over the element rule, and ".class" comes after "element.class".
  Ref<IStyle> plain = Style({Element(u"td")});
  EXPECT_EQ(Argb(plain->get_CColor()), Argb(CColor::Green()));
  EXPECT_EQ(cell->get_HorizontalAlign(), Style({Element(u"p", u"right_align")})->get_HorizontalAlign());
  EXPECT_NE(cell->get_HorizontalAlign(), plain->get_HorizontalAlign());
}

TEST_F(Cascade, TheInlineStyleBeatsEveryRuleButNotTheVariants) {
  Read(u"td {color: green;} td.x {color: blue;} td:hover {color: yellow;}");
  Ref<IStyle> cell = Style({Element(u"td", u"x", u"color: red")});
  EXPECT_EQ(Argb(cell->get_CColor()), Argb(CColor::Red()));
  ASSERT_TRUE(cell->get_Hover());
  EXPECT_EQ(Argb(cell->get_Hover()->get_CColor()), Argb(CColor::Yellow()));
  EXPECT_EQ(cell->get_StyleName().ToNativeString(), u"td.x+color: red");
}

TEST_F(Cascade, AVariantMadeEarlierTakesOnlyTheLaterPseudoRules) {
  Read(u"td:hover {color: yellow;} td.x {color: blue; text-align: right;} .x:hover {background-color: red;}");
  Ref<IStyle> cell = Style({Element(u"td", u"x")});
  Ref<IStyle> hover = cell->get_Hover();
  ASSERT_TRUE(hover);
  EXPECT_EQ(Argb(cell->get_CColor()), Argb(CColor::Blue()));
  EXPECT_EQ(Argb(hover->get_CColor()), Argb(CColor::Yellow()));
  EXPECT_EQ(Argb(Background(hover)), Argb(CColor::Red()));
  EXPECT_EQ(hover->get_StyleName().ToNativeString(), u"td.x..x:hover");
}

TEST_F(Cascade, EqualChainsGetTheSameStyleObject) {
  Read(u"td {color: red;}");
  Ref<IStyle> first = Style({Element(u"control"), Element(u"td", u"a", CString(), CObject(int32_t{1}))});
  Ref<IStyle> again = Style({Element(u"control"), Element(u"td", u"a", CString(), CObject(int32_t{1}))});
  Ref<IStyle> otherSource = Style({Element(u"control"), Element(u"td", u"a", CString(), CObject(CString(u"row")))});
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, otherSource);
  EXPECT_NE(first, Style({Element(u"control"), Element(u"td", u"b")}));
  auto odd = Element(u"td", u"a");
  odd->set_IsOddRow(true);
  EXPECT_NE(first, Style({Element(u"control"), odd}));
}

TEST_F(Cascade, ChainsThatHashAlikeStillGetTheirOwnStyles) {
  Read(u"a {color: red;} b {color: blue;}");
  // The chain hash is the xor of the element hashes: order and pairs cancel out.
  Ref<IStyle> ab = Style({Element(u"a"), Element(u"b")});
  Ref<IStyle> ba = Style({Element(u"b"), Element(u"a")});
  EXPECT_NE(ab, ba);
  EXPECT_EQ(Argb(ab->get_CColor()), Argb(CColor::Blue()));
  EXPECT_EQ(Argb(ba->get_CColor()), Argb(CColor::Red()));
  EXPECT_NE(Style({Element(u"a"), Element(u"a")}), Style({Element(u"b"), Element(u"b")}));
  // Null and empty texts are different keys.
  EXPECT_NE(Style({Element(u"a", CString())}), Style({Element(u"a", u"")}));
  EXPECT_EQ(Style({Element(u"b"), Element(u"a")}), ba);
}

TEST_F(Cascade, ChainsWithACachedPrefixResolveOnlyTheirNewElements) {
  Read(u"table {color: red;} thead {font-weight: bold;}");
  Ref<IStyle> body = Style({Element(u"control"), Element(u"table"), Element(u"tbody")});
  EXPECT_EQ(CacheCount(), 3);
  Ref<IStyle> head = Style({Element(u"control"), Element(u"table"), Element(u"thead")});
  EXPECT_EQ(CacheCount(), 4);
  Ref<IStyle> table = body->get_Parent();
  EXPECT_EQ(head->get_Parent(), table);
  EXPECT_EQ(Style({Element(u"control"), Element(u"table")}), table);
  EXPECT_EQ(Argb(head->get_CColor()), Argb(CColor::Red()));
  EXPECT_EQ(CacheCount(), 4);
}

// A chart's bar element carries its row as the source; the sheet's cache outlives the chart.
TEST_F(Cascade, TheCacheKeepsNoSourceOfTheChainsItResolved) {
  Read(u"gantt {color: red;} ganttbar[Level=1] {color: blue;}");
  Ref<CArrayList> row = MakeRef<CArrayList>();
  Ref<IStyle> style;
  {
    auto bar = Element(u"ganttbar");
    bar->set_Level(1);
    bar->set_Source(CObject(Ref<IBaseInterface>(row)));
    auto chart = Element(u"gantt");
    chart->set_Source(CObject(Ref<IBaseInterface>(row)));
    style = Style({chart, bar});
  }
  EXPECT_EQ(row->GetRefCount(), 1) << "the style cache holds the chain's source";
  auto sameBar = Element(u"ganttbar");
  sameBar->set_Level(1);
  EXPECT_EQ(Style({Element(u"gantt"), sameBar}), style) << "the chain is no longer found in the cache";
  EXPECT_EQ(Argb(style->get_CColor()), Argb(CColor::Blue()));
}

TEST_F(Cascade, StyleNamesAndClassExists) {
  Read(u"control {color: red;} tr[Level=2] {color: blue;} table td {color: green;}");
  Ref<IStyle> table = Style({Element(u"control"), Element(u"table")});
  EXPECT_EQ(table->get_StyleName().ToNativeString(), u"control.table");
  EXPECT_FALSE(table->get_ClassExists());
  EXPECT_TRUE(table->get_Parent()->get_ClassExists());
  EXPECT_EQ(table->get_Parent()->get_StyleName().ToNativeString(), u"control");
  // A rule whose filter rejects the element does not count.
  EXPECT_FALSE(Style({Element(u"control"), Row(0, false)})->get_ClassExists());
  EXPECT_TRUE(Style({Element(u"control"), Row(2, false)})->get_ClassExists());
  // A rule named with a combinator is produced by no element.
  Ref<IStyle> cell = Style({Element(u"control"), Element(u"table"), Element(u"td")});
  EXPECT_FALSE(cell->get_ClassExists());
  EXPECT_EQ(Argb(cell->get_CColor()), Argb(CColor::Red()));
}

TEST_F(Cascade, NoStyleBeforeASheetOrForAnEmptyChain) {
  EXPECT_FALSE(Style({Element(u"control")}));
  Read(u"control {color: red;}");
  EXPECT_FALSE(Style({}));
  EXPECT_EQ(CacheCount(), 0);
}

TEST_F(Cascade, ANewSheetResolvesTheSameChainAnew) {
  Read(u"control {color: red;}");
  Ref<IStyleSelectorList> chain = Chain({Element(u"control")});
  Ref<IStyle> first = parser_->GetStyle(chain);
  EXPECT_EQ(parser_->GetStyle(chain), first);
  Read(u"control {color: blue;}");
  Ref<IStyle> second = parser_->GetStyle(chain);
  EXPECT_NE(second, first);
  EXPECT_EQ(Argb(second->get_CColor()), Argb(CColor::Blue()));
  EXPECT_EQ(Argb(first->get_CColor()), Argb(CColor::Red()));
}

TEST_F(Cascade, AFaultyLevelRangeCachesNothingForTheChain) {
  Read(u"control {color: red;} tr[Level=a-b] {color: blue;}");
  auto chain = [] { return Chain({Element(u"control"), Element(u"table"), Element(u"tr")}); };
  EXPECT_THROW(parser_->GetStyle(chain()), EConvertError);
  EXPECT_EQ(CacheCount(), 2);
  EXPECT_THROW(parser_->GetStyle(chain()), EConvertError);
  EXPECT_EQ(CacheCount(), 2);
  EXPECT_EQ(Argb(Style({Element(u"control"), Element(u"table")})->get_CColor()), Argb(CColor::Red()));
  EXPECT_EQ(CacheCount(), 2);
}

// Mended: the rules of one name are all visited, also when other names sort between their keys.
TEST_F(Cascade, EveryRuleOfANameApplies) {
  Read(u"tr {color: red;} tr:hover {color: blue;} tr.x {margin: 1px;} tr {background-color: #00FF00;}");
  Ref<ICssClassList> rules = parser_->CssClassList();
  ASSERT_EQ(rules->Count(), 4);
  EXPECT_EQ(rules->GetKey(3).ToCString().ToNativeString(), u"tr#1");
  Ref<IStyle> row = Style({Element(u"tr")});
  EXPECT_EQ(Argb(row->get_CColor()), Argb(CColor::Red()));
  EXPECT_EQ(Argb(Background(row)), Argb(CColor::FromArgb(0xFF00FF00u)));
  EXPECT_EQ(Argb(row->get_Hover()->get_CColor()), Argb(CColor::Blue()));
  EXPECT_EQ(Argb(Background(row->get_Hover())), Argb(CColor::FromArgb(0xFF00FF00u)));
}

TEST_F(Cascade, RulesOfOneNameApplyInKeyOrder) {
  // Keys tr, tr#1, tr#10, tr#11, tr#2 ...: the culture order of the keys decides, not the text order.
  std::u16string sheet;
  for (int i = 0; i <= 11; ++i) sheet += u"tr {z-index: " + CString(std::to_string(i)).ToNativeString() + u";} ";
  Read(sheet.c_str());
  EXPECT_EQ(Style({Element(u"tr")})->get_ZIndex(), 9);
}

}  // namespace
}  // namespace zelqo
