/*
 * Exercises the chart's bars and the sorted list that holds them: placement and lookup by z-index
 * and start, what a bar is built with, what new dates or an offset do to it, and when two bars are
 * equal or one is a repeat. Free helpers build templates, styles and bars with short defaults. The
 * fixture is constructed anew for each test, so every test starts with an empty list and its own
 * template. Bars go into the list boxed in a CObject and are read back through its typed getter.
 */
#include "gantt/TGanttbar.h"

#include <gtest/gtest.h>

#include <vector>

#include "css/CStyle.h"
#include "data/testing/SmallTree.h"
#include "drawing/Font.h"
#include "framework/system/CException.h"
#include "gantt/TGanttbarList.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/testing/FakeGanttRow.h"

namespace zelqo {
namespace {

using testing::FakeGanttRow;
using testing::SmallTree;

// A day of March 2024, so the argument has to stay within 1 to 31.
CDateTime Day(int32_t day) { return CDateTime::Create(2024, 3, day); }

Ref<IStyle> StyleAt(int32_t zIndex) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_ZIndex(zIndex);
  return style;
}

Ref<IGanttbarTemplate> NamedTemplate(const char16_t* name, GanttbarOptions options = {}) {
  Ref<IGanttbarTemplate> t = MakeRef<TGanttbarTemplate>();
  t->set_Name(CString(name));
  t->set_Options(options);
  return t;
}

// The stop is two days after the start: Day(1) gives a bar that ends on Day(3). The data row comes
// before the Gantt row here, while the constructor takes them the other way round.
Ref<IGanttBar> Bar(const Ref<IGanttbarTemplate>& t, int32_t zIndex, const CDateTime& start,
                   IBaseInterface* dataRow = nullptr, IGanttRow* row = nullptr) {
  return MakeRef<TGanttbar>(t, start, start.AddDays(2), CString(u"caption"), row, dataRow, StyleAt(zIndex),
                            nullptr, nullptr);
}

class GanttbarTest : public ::testing::Test {
 protected:
  Ref<IGanttbarTemplate> Template = NamedTemplate(u"Taskbar", {GanttbarOption_CanMove, GanttbarOption_IsLinkTarget});
  Ref<TGanttbarList> Bars = MakeRef<TGanttbarList>();

  // Reads the z-indexes in list order, so one comparison checks the whole arrangement.
  std::vector<int32_t> ZOrder() {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < Bars->Count(); ++i) out.push_back(Bars->get_Item_bar(i)->get_Style()->get_ZIndex());
    return out;
  }
};

TEST_F(GanttbarTest, ListKeepsBarsInZIndexOrder) {
  // Add answers the index the bar was sorted into: 2 enters the empty list at 0, 0 goes before it
  // at 0, and 1 lands between them at 1.
  EXPECT_EQ(Bars->Add(CObject(Bar(Template, 2, Day(1)))), 0);
  EXPECT_EQ(Bars->Add(CObject(Bar(Template, 0, Day(9)))), 0);
  EXPECT_EQ(Bars->Add(CObject(Bar(Template, 1, Day(5)))), 1);
  EXPECT_EQ(ZOrder(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(GanttbarTest, EqualZIndexesOrderByStart) {
  Bars->Add(CObject(Bar(Template, 1, Day(9))));
  Bars->Add(CObject(Bar(Template, 1, Day(3))));
  Bars->Add(CObject(Bar(Template, 1, Day(6))));
  // The latest start of the four, yet it ends up first: the start counts only between bars of the
  // same z-index.
  Bars->Add(CObject(Bar(Template, 0, Day(20))));
  EXPECT_EQ(Bars->get_Item_bar(0)->get_Start(), Day(20));
  EXPECT_EQ(Bars->get_Item_bar(1)->get_Start(), Day(3));
  EXPECT_EQ(Bars->get_Item_bar(2)->get_Start(), Day(6));
  EXPECT_EQ(Bars->get_Item_bar(3)->get_Start(), Day(9));
}

TEST_F(GanttbarTest, BarEqualInZIndexAndStartGoesBeforeTheOneThere) {
  Ref<IGanttBar> first = Bar(Template, 1, Day(4));
  Ref<IGanttBar> second = Bar(Template, 1, Day(4));
  Bars->Add(CObject(first));
  EXPECT_EQ(Bars->Add(CObject(second)), 0);
  // Compared by address, as the two bars were built from the same values and only identity tells
  // them apart.
  EXPECT_EQ(Bars->get_Item_bar(0).get(), second.get());
  EXPECT_EQ(Bars->get_Item_bar(1).get(), first.get());
}

TEST_F(GanttbarTest, IndexOfFindsABarOfTheSameZIndexAndStart) {
  Bars->Add(CObject(Bar(Template, 0, Day(1))));
  Ref<IGanttBar> placed = Bar(Template, 1, Day(4));
  Bars->Add(CObject(placed));
  Bars->Add(CObject(Bar(Template, 2, Day(1))));
  // Another bar, same sort key: found at the placed bar's index.
  EXPECT_EQ(Bars->IndexOf(CObject(Bar(NamedTemplate(u"Other"), 1, Day(4)))), 1);
  // Each miss changes one half of the sort key: the start (5 for 4), then the z-index (3, past the
  // last bar). Both answer -1.
  EXPECT_EQ(Bars->IndexOf(CObject(Bar(Template, 1, Day(5)))), -1);
  EXPECT_EQ(Bars->IndexOf(CObject(Bar(Template, 3, Day(4)))), -1);
}

TEST_F(GanttbarTest, ItemThatIsNoBarIsRefused) {
  // The qualified call goes past TGanttbarList's own Add, so the number gets into the list
  // unsorted and the typed getter is what meets it.
  Bars->CArrayList::Add(CObject(7));
  EXPECT_THROW(Bars->get_Item_bar(0), InvalidCastException);
}

TEST_F(GanttbarTest, BarTakesTemplateOptionsAndStartsWithoutState) {
  // Two separate style objects, so that exchanged start and stop images would show in the address
  // checks.
  Ref<IStyle> start = StyleAt(0);
  Ref<IStyle> stop = StyleAt(0);
  Ref<IGanttBar> bar = MakeRef<TGanttbar>(Template, Day(1), Day(4), CString(u"Design"), nullptr, nullptr, StyleAt(3),
                                          start, stop);
  EXPECT_EQ(bar->get_Options(), (GanttbarOptions{GanttbarOption_CanMove, GanttbarOption_IsLinkTarget}));
  EXPECT_TRUE(bar->get_State().IsEmpty());
  EXPECT_EQ(bar->get_Stop(), Day(4));
  EXPECT_EQ(bar->get_Caption(), CString(u"Design"));
  EXPECT_EQ(bar->get_StartImage().get(), start.get());
  EXPECT_EQ(bar->get_StopImage().get(), stop.get());
  EXPECT_EQ(bar->get_Template().get(), Template.get());
}

TEST_F(GanttbarTest, MilestoneConstructorMakesAMilestone) {
  Ref<IStyle> image = StyleAt(0);
  // This constructor takes no stop and a single image: the stop stays at zero ticks, the image
  // becomes the start image, and the milestone flag is set from the outset.
  Ref<IGanttBar> milestone =
      MakeRef<TGanttbar>(Template, Day(8), CString(u"Go live"), nullptr, nullptr, StyleAt(1), image);
  EXPECT_EQ(milestone->get_Start(), Day(8));
  EXPECT_EQ(milestone->get_Stop().Ticks(), 0);
  EXPECT_EQ(milestone->get_State(), GanttbarStateFlags{GanttbarState_IsMileStone});
  EXPECT_EQ(milestone->get_StartImage().get(), image.get());
  EXPECT_FALSE(milestone->get_StopImage());
  EXPECT_EQ(milestone->get_Options(), Template->get_Options());
}

TEST_F(GanttbarTest, NewStartOrStopClearsMeasureComplete) {
  const struct {
    const char* what;
    bool setStop;
    int32_t day;
    bool stillMeasured;
  } cases[] = {
      {"same start", false, 1, true},
      {"new start", false, 2, false},
      {"same stop", true, 3, true},
      {"new stop", true, 5, false},
  };
  for (const auto& c : cases) {
    // A fresh bar for each case, as a flag cleared in one would otherwise stay cleared in the
    // next.
    Ref<IGanttBar> bar = Bar(Template, 0, Day(1));  // stop: day 3
    // Hover is set beside MeasureComplete to show that a new date drops the measurement alone.
    // Moving the stop from day 3 to 5 clears it; setting day 3 again keeps it.
    bar->set_State({GanttbarState_MeasureComplete, GanttbarState_Hover});
    if (c.setStop) bar->set_Stop(Day(c.day));
    else bar->set_Start(Day(c.day));
    EXPECT_EQ(bar->get_State().Contains(GanttbarState_MeasureComplete), c.stillMeasured) << c.what;
    EXPECT_TRUE(bar->get_State().Contains(GanttbarState_Hover)) << c.what;
  }
}

TEST_F(GanttbarTest, OffsetMovesRectanglesAndLeavesEmptyImageRectangles) {
  Ref<IGanttBar> bar = Bar(Template, 0, Day(1));
  bar->set_BarRectangle(CRectangle::Create(10, 20, 30, 8));
  bar->set_BoundingRectangle(CRectangle::Create(5, 18, 50, 12));
  bar->set_ClickRect(CRectangle::Create(10, 19, 30, 10));
  bar->set_ShadowBoundary(CRectangle::Create(12, 22, 30, 8));
  bar->set_StartImageRect(CRectangle::Create(1, 2, 0, 8));  // empty: no width
  bar->set_StopImageRect(CRectangle::Create(40, 20, 6, 0));  // empty: no height
  // Only positions change: the bar at (10, 20) goes to (13, 24) and keeps its size of 30 by 8. An
  // image rectangle without width or height stays where it was.
  bar->Offset(3, 4);
  EXPECT_EQ(bar->get_BarRectangle(), CRectangle::Create(13, 24, 30, 8));
  EXPECT_EQ(bar->get_BoundingRectangle(), CRectangle::Create(8, 22, 50, 12));
  EXPECT_EQ(bar->get_ClickRect(), CRectangle::Create(13, 23, 30, 10));
  EXPECT_EQ(bar->get_ShadowBoundary(), CRectangle::Create(15, 26, 30, 8));
  EXPECT_EQ(bar->get_StartImageRect(), CRectangle::Create(1, 2, 0, 8));
  EXPECT_EQ(bar->get_StopImageRect(), CRectangle::Create(40, 20, 6, 0));

  // With a width of 6 the same rectangle is no longer empty and moves along: 1 - 1 = 0.
  bar->set_StartImageRect(CRectangle::Create(1, 2, 6, 8));
  bar->Offset(-1, 0);
  EXPECT_EQ(bar->get_StartImageRect(), CRectangle::Create(0, 2, 6, 8));
}

TEST_F(GanttbarTest, BarsAreEqualByDataRowAndTemplateName) {
  SmallTree<> t;
  Ref<IGanttBar> bar = Bar(Template, 0, Day(1), t.A.get());
  // The first case differs in z-index, dates and template object and is still equal; each of the
  // others changes just the data row or the template name.
  const struct {
    const char* what;
    Ref<IGanttBar> other;
    bool equal;
  } cases[] = {
      {"same row, same-named template, other dates and style",
       Bar(NamedTemplate(u"Taskbar"), 5, Day(20), t.A.get()), true},
      {"other row", Bar(Template, 0, Day(1), t.B.get()), false},
      {"other template name", Bar(NamedTemplate(u"ActualBar"), 0, Day(1), t.A.get()), false},
      {"no data row", Bar(Template, 0, Day(1)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(bar->Equals(CObject(c.other)), c.equal) << c.what;
  // A template, a number and a null compare as unequal instead of raising an exception.
  EXPECT_FALSE(bar->Equals(CObject(Template)));
  EXPECT_FALSE(bar->Equals(CObject(3)));
  EXPECT_FALSE(bar->Equals(CObject()));
}

TEST_F(GanttbarTest, BarIsARepeatOnlyOnAnotherDataRowsRow) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  Ref<IDataRowView> viewRowOfA = view->get_Rows()->get_RowView(0);
  Ref<IGanttRow> rowOfA = MakeRef<FakeGanttRow>(Ref<IBaseInterface>(viewRowOfA));
  Ref<IGanttBar> own = Bar(Template, 0, Day(1), t.A.get(), rowOfA.get());
  // Both bars sit on A's Gantt row. This one carries the data of A1, which makes it a repeat
  // there; the other carries A's own data and is none.
  Ref<IGanttBar> childs = Bar(Template, 0, Day(1), t.A1.get(), rowOfA.get());
  EXPECT_FALSE(own->IsRepeat());
  EXPECT_TRUE(childs->IsRepeat());
  EXPECT_EQ(own->get_GanttRow(), rowOfA.get());
}

}  // namespace
}  // namespace zelqo
