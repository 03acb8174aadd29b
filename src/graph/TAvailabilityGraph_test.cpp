#include "graph/TAvailabilityGraph.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolTip>

#include "framework/system/DateExtensions.h"
#include "graph/testing/GraphFixture.h"

namespace zelqo::graph {
namespace {

using testing::FakeGraphLine;
using testing::GraphFixture;

TEST(TAvailabilityGraphDefaults, ANewGraph) {
  TAvailabilityGraph graph;
  EXPECT_EQ(graph.width(), 200);
  EXPECT_EQ(graph.height(), 200);
  EXPECT_EQ(graph.get_Options(), (TGraphOptions{goGrid, goHSnap, goVSnap}));
  EXPECT_EQ(graph.get_Xax()->get_Position(), 20);
  EXPECT_EQ(graph.get_Yax()->get_Position(), 0);
  EXPECT_EQ(graph.get_Yax()->get_UnitSize(), 20);
  EXPECT_EQ(graph.get_Yax()->get_Ticks(), 5);
  EXPECT_EQ(graph.get_Lines()->Count(), 0);
  EXPECT_EQ(graph.get_HitMargin(), 5);
  EXPECT_EQ(graph.get_Timebar(), nullptr);
  EXPECT_EQ(graph.focusPolicy(), Qt::TabFocus);
}

TEST(TAvailabilityGraphDefaults, CalcYCountsUnitsUpFromTheXAxis) {
  TAvailabilityGraph graph;
  EXPECT_EQ(graph.CalcY(0), 180);
  EXPECT_EQ(graph.CalcY(1.5), 150);
  EXPECT_EQ(graph.get_Yax()->CalcY(0.99), 19) << "truncated";
}

TEST(TAvailabilityGraphDefaults, SnapSizeReadsEmpty) {
  TAvailabilityGraph graph;
  graph.set_SnapSize(CString(u"0.5"));
  EXPECT_EQ(graph.get_SnapSize(), CString(u""));
}

TEST(TAvailabilityGraphLine, IsVisibleOnlyWithData) {
  TAvailabilityGraph graph;
  TAvailabilityGraphLine* line = graph.get_Lines()->Add();
  EXPECT_FALSE(line->get_Visible());
  line->set_Visible(true);
  EXPECT_FALSE(line->get_Visible()) << "no data";
  line->set_Data(MakeRef<FakeGraphLine>(true, std::initializer_list<std::pair<CDateTime, double>>{}));
  EXPECT_TRUE(line->get_Visible());
  line->set_Visible(false);
  EXPECT_FALSE(line->get_Visible());
}

TEST(TAvailabilityGraphLine, AssignTakesTheEffectiveVisibleAndTheSameData) {
  TAvailabilityGraph graph;
  TAvailabilityGraphLine* source = graph.get_Lines()->Add();
  source->set_Description(CString(u"Resource availability"));
  source->set_Visible(true);
  source->set_Group(3);
  source->get_Css()->set_CssClass(CString(u"red"));
  TAvailabilityGraphLine* copy = graph.get_Lines()->Add();
  copy->Assign(source);
  EXPECT_EQ(copy->get_Description(), CString(u"Resource availability"));
  EXPECT_EQ(copy->DisplayName(), u"Resource availability");
  EXPECT_EQ(copy->get_Group(), 3);
  EXPECT_EQ(copy->get_Css()->get_CssClass(), CString(u"red"));
  Ref<IGraphLine> data = MakeRef<FakeGraphLine>(true, std::initializer_list<std::pair<CDateTime, double>>{});
  source->set_Data(data);
  copy->Assign(source);
  EXPECT_TRUE(copy->get_Visible()) << "the source showed, so the copy does";
  EXPECT_EQ(copy->get_Data().get(), data.get());
  EXPECT_EQ(graph.get_Lines()->UpdateCount(), 0);
  EXPECT_THROW(copy->Assign(graph.get_Xax()), platform::EConvertError);
}

TEST(TAvailabilityGraphAxes, AssignCopiesCssAndPositionOnly) {
  TAvailabilityGraph graph;
  TYAxHelper other(nullptr);
  other.set_Position(30);
  other.set_UnitSize(40);
  other.get_Css()->set_CssStyle(CString(u"pen-color: red"));
  graph.set_Yax(&other);
  EXPECT_EQ(graph.get_Yax()->get_Position(), 30);
  EXPECT_EQ(graph.get_Yax()->get_UnitSize(), 20);
  EXPECT_EQ(graph.get_Yax()->get_Css()->get_CssStyle(), CString(u"pen-color: red"));
  EXPECT_THROW(graph.get_Xax()->Assign(&other), platform::EConvertError);
}

TEST_F(GraphFixture, CalcXAddsAPositiveYAxisPosition) {
  Graph->set_Timebar(Timebar.get());
  const CDateTime date = At(2010, 1, 3);
  const int32_t x = Timebar->DateTime2X(date);
  EXPECT_EQ(Graph->CalcX(date), x);
  Graph->get_Yax()->set_Position(30);
  EXPECT_EQ(Graph->CalcX(date), x + 30);
  Graph->get_Yax()->set_Position(-1);
  EXPECT_EQ(Graph->CalcX(date), x);
}

TEST_F(GraphFixture, NestedUpdatesHoldBackTheLayoutRepaint) {
  Graph->set_Timebar(Timebar.get());
  Graph->BeginUpdate();
  Graph->BeginUpdate();
  Graph->Invalidations = 0;
  Timebar->UpdateLayout();
  Graph->EndUpdate();
  Timebar->UpdateLayout();
  EXPECT_EQ(Graph->Invalidations, 0);
  Graph->EndUpdate();
  Timebar->UpdateLayout();
  EXPECT_EQ(Graph->Invalidations, 1);
  EXPECT_EQ(Graph->get_UpdateCount(), 0);
  Graph->EndUpdate();
  EXPECT_EQ(Graph->get_UpdateCount(), 0) << "never below 0";
}

TEST_F(GraphFixture, FollowsOnlyTheTimeScaleItIsGiven) {
  Graph->set_Timebar(Timebar.get());
  Graph->Invalidations = 0;
  Timebar->set_Date(At(2010, 1, 5));
  EXPECT_EQ(Graph->Invalidations, 1);
  Graph->set_Timebar(nullptr);
  Graph->Invalidations = 0;
  Timebar->set_Date(At(2010, 1, 6));
  EXPECT_EQ(Graph->Invalidations, 0);
}

TEST_F(GraphFixture, AFreedTimeScaleLeavesTheGraph) {
  Graph->set_Timebar(Timebar.get());
  Timebar.reset();
  EXPECT_EQ(Graph->get_Timebar(), nullptr);
}

TEST_F(GraphFixture, LargeStepsMoveByTheTimeScaleWidthInCells) {
  Timebar->resize(400, 40);
  Ref<ITimescaleBand> band = Timebar->get_ControllingBand();
  band->set_CellWidth(40);
  band->set_Count(1);
  Graph->set_Timebar(Timebar.get());
  const CDateTime start = Timebar->get_Date();
  ScrollEventArgs large(ScrollEventType::LargeIncrement, 0, 0, TScrollOrientation::HorizontalScroll);
  Graph->OnHScroll(&large);
  EXPECT_EQ(Timebar->get_Date(), start.AddDays(10));
  ScrollEventArgs small(ScrollEventType::SmallDecrement, 0, 0, TScrollOrientation::HorizontalScroll);
  Graph->OnHScroll(&small);
  EXPECT_EQ(Timebar->get_Date(), start.AddDays(9));
}

TEST_F(GraphFixture, TheScrollBarSitsInTheMiddleAndFirstReturnsToTheEarliestDate) {
  Graph->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);
  Graph->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Horizontal);
  const CDateTime start = Timebar->get_Date();
  Graph->set_Timebar(Timebar.get());
  Graph->UpdateHorizontalScrollBar();
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(Graph->GetScrollInfo(SB_HORZ, info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 200);
  EXPECT_EQ(info.nPage, 800u / 20u);
  EXPECT_EQ(info.nPos, 50);
  ScrollEventArgs large(ScrollEventType::LargeIncrement, 0, 0, TScrollOrientation::HorizontalScroll);
  Graph->OnHScroll(&large);
  Graph->OnHScroll(&large);
  const CDateTime latest = Timebar->get_Date();
  ScrollEventArgs first(ScrollEventType::First, 0, 0, TScrollOrientation::HorizontalScroll);
  Graph->OnHScroll(&first);
  EXPECT_EQ(Timebar->get_Date(), start) << "not the year 1";
  ScrollEventArgs last(ScrollEventType::Last, 0, 0, TScrollOrientation::HorizontalScroll);
  Graph->OnHScroll(&last);
  EXPECT_EQ(Timebar->get_Date(), latest);
}

struct HintSupplier {
  void Supply(TObject*, ToolTipNeededEventArgs* e) {
    Location = e->get_HitInfo()->get_Location();
    e->set_ToolTip(Text);
    ++Asked;
  }
  CString Text{u"3 units"};
  int Asked = 0;
  CPoint Location{-1, -1};
};

TEST_F(GraphFixture, HintsComeFromTheToolTipHandler) {
  const QPoint at(40, 50);
  QHelpEvent ask(QEvent::ToolTip, at, Graph->viewport()->mapToGlobal(at));
  QApplication::sendEvent(Graph->viewport(), &ask);
  ASSERT_EQ(Graph->Hints.size(), 1u);
  EXPECT_TRUE(CString::IsNullOrEmpty(Graph->Hints[0].Text)) << "no handler, no hint";
  EXPECT_TRUE(Graph->GetToolTip(MakeRef<TGraphHitInfo>(CPoint{1, 2})).IsNull());
  HintSupplier supplier;
  Graph->set_ToolTipNeededEvent(GraphToolTipNeededEvent::Of<&HintSupplier::Supply>(&supplier));
  QApplication::sendEvent(Graph->viewport(), &ask);
  EXPECT_EQ(supplier.Location, (CPoint{40, 50}));
  ASSERT_EQ(Graph->Hints.size(), 2u);
  EXPECT_EQ(Graph->Hints[1].Text, CString(u"3 units"));
  EXPECT_EQ(Graph->Hints[1].GlobalPos, Graph->viewport()->mapToGlobal(at));
  EXPECT_EQ(Graph->Hints[1].HideAfterMs, 10000);
}

TEST_F(GraphFixture, WithoutShowHintTheHandlerIsNotAsked) {
  HintSupplier supplier;
  Graph->set_ToolTipNeededEvent(GraphToolTipNeededEvent::Of<&HintSupplier::Supply>(&supplier));
  const QPoint at(40, 50);
  const auto ask = [&] {
    QHelpEvent e(QEvent::ToolTip, at, Graph->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Graph->viewport(), &e);
  };
  Graph->set_ShowHint(false);
  ask();
  EXPECT_EQ(supplier.Asked, 0);
  ASSERT_EQ(Graph->Hints.size(), 1u);
  EXPECT_TRUE(CString::IsNullOrEmpty(Graph->Hints[0].Text)) << "the hint is hidden";
  Graph->set_ShowHint(true);
  ask();
  EXPECT_EQ(supplier.Asked, 1);
  EXPECT_EQ(Graph->Hints.back().Text, CString(u"3 units"));
}

TEST_F(GraphFixture, AMoveAsksForTheHintAgain) {
  HintSupplier supplier;
  Graph->set_ToolTipNeededEvent(GraphToolTipNeededEvent::Of<&HintSupplier::Supply>(&supplier));
  const struct {
    QPoint At;
    const char16_t* Text;
  } moves[] = {{{40, 50}, u"3 units"}, {{41, 50}, u"2 units"}, {{90, 20}, u""}};
  for (const auto& move : moves) {
    supplier.Text = CString(move.Text);
    QHelpEvent ask(QEvent::ToolTip, move.At, Graph->viewport()->mapToGlobal(move.At));
    QApplication::sendEvent(Graph->viewport(), &ask);
    EXPECT_EQ(supplier.Location, (CPoint{move.At.x(), move.At.y()}));
    ASSERT_FALSE(Graph->Hints.empty());
    EXPECT_EQ(Graph->Hints.back().Text, CString(move.Text)) << "a move one pixel on is asked again";
    EXPECT_EQ(ask.isAccepted(), move.Text[0] != u'\0') << "an empty text leaves the event to others";
  }
  EXPECT_EQ(Graph->Hints.size(), std::size(moves));
}

TEST_F(GraphFixture, QtsToolTipShowsTheHint) {
  TAvailabilityGraph graph;  // the graph's own DisplayHint
  graph.set_ShowHint(true);
  graph.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
  HintSupplier supplier;
  graph.set_ToolTipNeededEvent(GraphToolTipNeededEvent::Of<&HintSupplier::Supply>(&supplier));
  const QPoint at(40, 50);
  QHelpEvent ask(QEvent::ToolTip, at, graph.viewport()->mapToGlobal(at));
  QApplication::sendEvent(graph.viewport(), &ask);
  EXPECT_EQ(QToolTip::text(), QString("3 units"));
  QToolTip::hideText();
}

TEST_F(GraphFixture, TheWheelZoomsTheTimeScaleAroundTheMouse) {
  const struct {
    int Notches;
    int32_t CellWidth;  // 20 px + 5 px a notch
  } cases[] = {{2, 30}, {-1, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notches);
    Timebar->get_ControllingBand()->set_CellWidth(20);
    Timebar->set_Date(At(2010, 1, 1));
    Graph->set_Timebar(Timebar.get());
    const QPointF at(110, 50);
    const CDateTime under = Timebar->X2DateTime(110).Date();
    QWheelEvent wheel(at, Graph->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * c.Notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Graph->viewport(), &wheel);
    EXPECT_EQ(Timebar->get_ControllingBand()->get_CellWidth(), c.CellWidth);
    EXPECT_EQ(Timebar->X2DateTime(110).Date(), under) << "the day under the mouse stays";
  }
  Graph->set_Timebar(nullptr);
  QWheelEvent wheel(QPointF(110, 50), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Graph->viewport(), &wheel);  // without a time scale: nothing to zoom
  EXPECT_EQ(Timebar->get_ControllingBand()->get_CellWidth(), 15);
}

TEST_F(GraphFixture, AClickTakesTheFocus) {
  Graph->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Graph.get()));
  Graph->clearFocus();
  ASSERT_FALSE(Graph->hasFocus());
  QTest::mouseClick(Graph->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  EXPECT_TRUE(Graph->hasFocus());
  EXPECT_EQ(Graph->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(GraphFixture, UnitsCountFromTheXAxisAboveAShownScrollBar) {
  Graph->set_Timebar(Timebar.get());
  Timebar->resize(4400, 40);
  Graph->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);
  Graph->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Horizontal);
  Graph->UpdateHorizontalScrollBar();
  Graph->show();
  ASSERT_TRUE(Graph->horizontalScrollBar()->isVisible());
  const int32_t axis = Graph->get_ClientRectangle().Height() - Graph->get_Xax()->get_Position();
  EXPECT_LT(axis, Graph->height() - Graph->get_Xax()->get_Position());
  EXPECT_EQ(Graph->CalcY(0), axis);
  EXPECT_EQ(Graph->CalcY(1), axis - Graph->get_Yax()->get_UnitSize());
}

TEST_F(GraphFixture, AlwaysVisibleKeepsAScrollBarWithNothingToScrollShownButDisabled) {
  const struct {
    int32_t TimebarWidth;  // the page is the width in 20-px cells; the range 0 … 200
    ScrollStyleFlag AlwaysVisible;
    Qt::ScrollBarPolicy Policy;
    bool Enabled;
  } cases[] = {
      {800, ScrollStyleFlag::ScrollStyle_None, Qt::ScrollBarAsNeeded, true},
      {800, ScrollStyleFlag::ScrollStyle_Horizontal, Qt::ScrollBarAsNeeded, true},
      {4400, ScrollStyleFlag::ScrollStyle_None, Qt::ScrollBarAsNeeded, false},
      {4400, ScrollStyleFlag::ScrollStyle_Horizontal, Qt::ScrollBarAlwaysOn, false},
      {4400, ScrollStyleFlag::ScrollStyle_Both, Qt::ScrollBarAlwaysOn, false},
  };
  Graph->get_Scrollbars()->set_Visible(ScrollStyleFlag::ScrollStyle_Horizontal);
  Graph->set_Timebar(Timebar.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.TimebarWidth);
    SCOPED_TRACE(static_cast<int>(c.AlwaysVisible));
    Timebar->resize(c.TimebarWidth, 40);
    Graph->get_Scrollbars()->set_AlwaysVisible(c.AlwaysVisible);
    Graph->UpdateHorizontalScrollBar();
    EXPECT_EQ(Graph->horizontalScrollBarPolicy(), c.Policy);
    EXPECT_EQ(Graph->horizontalScrollBar()->isEnabled(), c.Enabled);
  }
}

}  // namespace
}  // namespace zelqo::graph
