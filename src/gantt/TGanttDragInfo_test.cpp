/*
 * Checks what a drag copy takes from its source bar, what it leaves empty, what it clones and what
 * it keeps alive. The fixture builds one source bar with every checked field filled and a hit that
 * returns it; each test then makes its own drag copy from that hit. Comparing with the source, and
 * not with fixed numbers, keeps the tests valid when the fixture's values change, except for the
 * z-index of the bar's style.
 */
#include "gantt/TGanttDragInfo.h"

#include <gtest/gtest.h>

#include "css/CStyle.h"
#include "data/testing/SmallTree.h"
#include "drawing/Font.h"
#include "framework/system/CException.h"
#include "gantt/GanttHitIntf.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/testing/FakeGanttRow.h"

namespace zelqo {
namespace {

using testing::FakeGanttRow;
using testing::SmallTree;

// A hit on a bar, as the chart's hit test answers it.
class BarHit : public Implements<TBaseInterfacedObject, IGanttHitInfo> {
 public:
  explicit BarHit(Ref<IGanttBar> bar) : Bar_(std::move(bar)) {}
  Ref<IGanttBar> get_Bar() override { return Bar_; }
  CPoint get_Location() override { return CPoint{40, 12}; }
  HitPositionFlags get_Position() override { return {}; }
  int32_t get_Row() override { return 0; }

 private:
  Ref<IGanttBar> Bar_;
};

// The z-index serves as a mark by which a test can tell one style from another.
Ref<IStyle> Style(int32_t zIndex) {
  Ref<IStyle> style = MakeRef<CStyle>(nullptr);
  style->set_ZIndex(zIndex);
  return style;
}

class GanttDragInfoTest : public ::testing::Test {
 protected:
  GanttDragInfoTest() {
    Ref<IGanttbarTemplate> t = MakeRef<TGanttbarTemplate>();
    t->set_Options({GanttbarOption_CanMove, GanttbarOption_CanDrag});
    Source = MakeRef<TGanttbar>(t, CDateTime::Create(2024, 5, 6), CDateTime::Create(2024, 5, 9), CString(u"Build"),
                                Row.get(), Tree.A.get(), Style(2), Style(3), Style(4));
    // The rectangles all differ, so a copy that mixed up two of them would fail.
    Source->set_BarRectangle(CRectangle::Create(10, 4, 60, 10));
    Source->set_BoundingRectangle(CRectangle::Create(2, 2, 80, 14));
    Source->set_ClickRect(CRectangle::Create(10, 3, 60, 12));
    Source->set_ShadowBoundary(CRectangle::Create(12, 6, 60, 10));
    Source->set_StartImageRect(CRectangle::Create(2, 4, 8, 8));
    Source->set_StopImageRect(CRectangle::Create(70, 4, 8, 8));
    Source->set_State({GanttbarState_MeasureComplete, GanttbarState_Active});
    // Any parent that is not null will do; it is set so that the empty parent of the copy proves
    // something.
    Source->set_Parent(Source.get());
    Hit = MakeRef<BarHit>(Source);
  }

  // Tree has to be declared before Row, whose initialiser reads the tree's model; members are
  // initialised in the order they are declared.
  SmallTree<> Tree;
  Ref<IGanttRow> Row =
      MakeRef<FakeGanttRow>(Ref<IBaseInterface>(Tree.Model->get_DefaultView()->get_Rows()->get_RowView(0)));
  Ref<IGanttBar> Source;
  Ref<IGanttHitInfo> Hit;
  // Stands for the chart: the drag copy only hands it back.
  IGanttChart* const Chart = reinterpret_cast<IGanttChart*>(0x1000);
};

TEST_F(GanttDragInfoTest, CopyTakesGeometryRowsDatesAndState) {
  Ref<TGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Chart, Hit, CPoint{7, 3});
  EXPECT_EQ(drag->get_BoundingRectangle(), Source->get_BoundingRectangle());
  EXPECT_EQ(drag->get_ClickRect(), Source->get_ClickRect());
  EXPECT_EQ(drag->get_BarRectangle(), Source->get_BarRectangle());
  EXPECT_EQ(drag->get_DataRow(), Tree.A.get());
  EXPECT_EQ(drag->get_GanttRow(), Row.get());
  EXPECT_EQ(drag->get_Options(), Source->get_Options());
  // Compares pointers: the template is shared with the source, not cloned.
  EXPECT_EQ(drag->get_Template().get(), Source->get_Template().get());
  EXPECT_EQ(drag->get_Start(), Source->get_Start());
  EXPECT_EQ(drag->get_Stop(), Source->get_Stop());
  EXPECT_EQ(drag->get_State(), Source->get_State());
  EXPECT_EQ(drag->get_Control(), Chart);
  EXPECT_EQ(drag->get_MouseOffset(), (CPoint{7, 3}));
  EXPECT_EQ(drag->get_HitInformation().get(), Hit.get());
}

// The fixture fills each of these on the source, so an empty value here means it was not copied,
// not that there was nothing to copy.
TEST_F(GanttDragInfoTest, CopyLeavesCaptionParentShadowAndImageRectanglesEmpty) {
  Ref<TGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Chart, Hit, CPoint{});
  EXPECT_TRUE(drag->get_Caption().IsNull());
  EXPECT_EQ(drag->get_Parent(), nullptr);
  EXPECT_EQ(drag->get_ShadowBoundary(), CRectangle::Empty());
  EXPECT_EQ(drag->get_StartImageRect(), CRectangle::Empty());
  EXPECT_EQ(drag->get_StopImageRect(), CRectangle::Empty());
}

TEST_F(GanttDragInfoTest, StylesAreClonesSoRestylingLeavesTheSource) {
  Ref<TGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Chart, Hit, CPoint{});
  for (auto [copy, source] : {std::pair{drag->get_Style(), Source->get_Style()},
                              std::pair{drag->get_StartImage(), Source->get_StartImage()},
                              std::pair{drag->get_StopImage(), Source->get_StopImage()}}) {
    // Stops the test on a missing clone, before the lines below read through it.
    ASSERT_TRUE(copy);
    // A different object with an equal z-index shows a clone and not a shared or blank style.
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->get_ZIndex(), source->get_ZIndex());
  }
  drag->get_Style()->set_ZIndex(9);
  // 2 is the value the fixture gave the bar's own style; a shared style would show 9.
  EXPECT_EQ(Source->get_Style()->get_ZIndex(), 2);
}

TEST_F(GanttDragInfoTest, BarIsTheCopyItselfAndTheSourceIsTheHitsBar) {
  Ref<IGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Chart, Hit, CPoint{});
  // Compares the objects behind the interfaces, since two interface pointers to one object need
  // not be equal.
  EXPECT_EQ(drag->get_Bar()->GetObject(), drag->GetObject());
  EXPECT_EQ(Query<IGanttBar>(drag).get(), drag->get_Bar().get());
  EXPECT_EQ(drag->get_HitInformation()->get_Bar().get(), Source.get());
}

TEST_F(GanttDragInfoTest, CopyKeepsItsRowAlive) {
  Ref<IGanttDragInfo> drag = MakeRef<TGanttDragInfo>(Chart, Hit, CPoint{});
  // A plain pointer, so that the test itself does not keep the row alive once the fixture lets go.
  IGanttRow* row = Row.get();
  const int before = row->GetRefCount();
  Row = nullptr;
  // The count falls by exactly the fixture's own reference; what remains includes the one the drag
  // holds, which is what makes reading through row valid here.
  EXPECT_EQ(row->GetRefCount(), before - 1);
  EXPECT_GE(row->GetRefCount(), 1);
  EXPECT_TRUE(drag->get_Bar()->get_GanttRow()->get_DataRow());
}

TEST_F(GanttDragInfoTest, HitWithoutABarIsRefused) {
  // The first hit has no bar and the second is no hit at all; both end in the same exception.
  EXPECT_THROW(MakeRef<TGanttDragInfo>(Chart, MakeRef<BarHit>(nullptr), CPoint{}), ArgumentException);
  EXPECT_THROW(MakeRef<TGanttDragInfo>(Chart, nullptr, CPoint{}), ArgumentException);
}

}  // namespace
}  // namespace zelqo
