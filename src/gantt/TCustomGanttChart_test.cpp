// The chart control: pending states and their application, the binding to the view and the
// project data model, row geometry and the two scroll bars.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <vector>

#include "framework/reflection/PropertyInfo.h"
#include "gantt/TGanttControl.h"
#include "gantt/testing/GanttChartFixture.h"
#include "projectmodel/TProjectDataModel.h"

namespace zelqo {
namespace {

// Counts the chart's whole-control invalidations.
class CountingChart : public TestGanttChart {
 public:
  // The count goes up before the call is passed on, so the base class still does its normal
  // invalidation and the chart under test behaves as usual.
  void Invalidate() override {
    ++Invalidations;
    TestGanttChart::Invalidate();
  }
  int Invalidations = 0;
};

// A counting chart on the time scale and view, painted once (its states applied).
std::unique_ptr<CountingChart> PaintedCountingChart(TTimebar* timebar, const Ref<IDataModelView>& view) {
  auto chart = std::make_unique<CountingChart>();
  chart->set_Timebar(timebar);
  chart->set_DataModelView(view);
  QImage image(200, 200, QImage::Format_ARGB32);
  // Declared after the image, so it is destroyed first: a QPainter must finish before the device
  // it paints on goes away.
  QPainter painter(&image);
  PaintEventArgs e(&painter, CRectangle::Create(0, 0, 200, 200));
  chart->OnPaint(&e);
  // Binding the time scale and the view and painting can all invalidate, so the count restarts
  // here and a test sees only what it causes itself.
  chart->Invalidations = 0;
  return chart;
}

class GanttChartStateTest : public GanttChartFixture {
 protected:
  void SetUp() override {
    GanttChartFixture::SetUp();
    AddTemplate(u"Task", u"taskbar");
    // The ranges differ by row: 4 to 8, 5 to 9 and 6 to 10.
    for (int i = 0; i < 3; ++i) AddTask(4 + i, 8 + i);
    MakeChart();
    Paint();
  }
};

TEST_F(GanttChartStateTest, APaintAppliesThePendingStatesAndBindsTheView) {
  EXPECT_EQ(Chart->get_InternalState().Bits(), 0);
  ASSERT_TRUE(Chart->get_View());
  EXPECT_EQ(Chart->get_View()->Count(), 3);
  EXPECT_EQ(Row(0)->get_Bars()->Count(), 1);
}

TEST_F(GanttChartStateTest, AddStateRecordsNothingInsideBeginUpdateWhileLoadingOrWhilePainting) {
  Chart->BeginUpdate();
  Chart->AddState(GanttStates{GanttState_RowsChanged});
  // Read before EndUpdate, so this shows that the state is dropped at the call itself. The loading
  // case below reads it before Loaded for the same reason.
  EXPECT_EQ(Chart->get_InternalState().Bits(), 0);
  Chart->EndUpdate();

  Chart->BeginLoading();
  Chart->AddState(GanttStates{GanttState_RowsChanged});
  EXPECT_EQ(Chart->get_InternalState().Bits(), 0);
  Chart->Loaded();

  // Starts at a value the check below rejects, so the test also fails if the paint never reaches
  // the handler.
  uint16_t duringPaint = 0xFFFF;
  struct Handler {
    TestGanttChart* Chart;
    uint16_t* Seen;
    void Paint(TObject*, PaintBackgroundEventArgs*) {
      Chart->AddState(GanttStates{GanttState_RowsChanged});
      *Seen = Chart->get_InternalState().Bits();
    }
  } handler{Chart.get(), &duringPaint};
  Chart->set_PaintBackGround(PaintBackgroundEventHandler::Of<&Handler::Paint>(&handler));
  Paint();
  EXPECT_EQ(duringPaint, 0);

  // The same call outside all three situations does record, which shows that the zeros above come
  // from the situation and not from the flag. A flag is a bit index, hence the shift in the check.
  Chart->AddState(GanttStates{GanttState_RowsChanged});
  EXPECT_EQ(Chart->get_InternalState().Bits(), 1u << GanttState_RowsChanged);
}

TEST_F(GanttChartStateTest, OnlyTheFirstPendingStateInvalidates) {
  auto chart = PaintedCountingChart(Timebar.get(), Model->get_DefaultView());

  chart->AddState(GanttStates{GanttState_Refresh});
  // A state is already pending, so the coming paint will cover this one too and no second
  // invalidation is needed. The empty set after it adds nothing either.
  chart->AddState(GanttStates{GanttState_RowsChanged});
  chart->AddState(GanttStates());
  EXPECT_EQ(chart->Invalidations, 1);
  // The chart is local while the time scale belongs to the fixture, so the two are parted before
  // the chart is destroyed.
  chart->set_Timebar(nullptr);
}

TEST_F(GanttChartStateTest, ProjectBoundariesWithoutATimeScaleSetOnlyTheScrollExtents) {
  auto chart = std::make_unique<TestGanttChart>();
  chart->get_BackgroundOptions()->set_ProjectStartDate(At(2010, 2, 1));
  chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 3, 1));
  EXPECT_EQ(chart->get_LeftScrollExtend(), At(2010, 2, 1));
  EXPECT_EQ(chart->get_RightScrollExtend(), At(2010, 3, 1));
}

TEST_F(GanttChartStateTest, ProjectBoundariesWithATimeScaleSetItsDatesToo) {
  Chart->get_BackgroundOptions()->set_ProjectStartDate(At(2010, 2, 1));
  Paint();
  Chart->get_BackgroundOptions()->set_ProjectEndDate(At(2010, 3, 1));
  // No paint has run since the end date was set, so the setter itself must have carried it to the
  // time scale.
  EXPECT_EQ(Timebar->get_StartDate(), At(2010, 2, 1));
  EXPECT_EQ(Timebar->get_EndDate(), At(2010, 3, 1));
  EXPECT_EQ(Chart->get_LeftScrollExtend(), At(2010, 2, 1));
  EXPECT_EQ(Chart->get_RightScrollExtend(), At(2010, 3, 1));
}

TEST_F(GanttChartStateTest, StatesThatInvalidateTheRowsDropTheMadeRowsAndTheSelection) {
  for (GanttStateFlag state : {GanttState_DataChanged, GanttState_DataBindingChanged, GanttState_ViewChanged}) {
    SCOPED_TRACE(static_cast<int>(state));
    // Each round needs a fresh paint: the previous one left a state pending and the rows dropped,
    // and the assertion below needs made rows.
    Paint();
    ASSERT_TRUE(Chart->get_View()->HasRows());
    Chart->get_SelectedBars()->Add(Row(0)->get_Bars()->get_Item(0));
    Chart->AddState(GanttStates{state});
    // Checked without a paint in between: the rows and the selection go while the state is being
    // added, not when it is applied.
    EXPECT_FALSE(Chart->get_View()->HasRows());
    EXPECT_EQ(Chart->get_SelectedBars()->Count(), 0);
  }
  // The counterpart group: these states are recorded as well, but the made rows survive them.
  for (GanttStateFlag state : {GanttState_RowsChanged, GanttState_Refresh, GanttState_CurrentRowChanged}) {
    SCOPED_TRACE(static_cast<int>(state));
    Paint();
    Chart->AddState(GanttStates{state});
    EXPECT_TRUE(Chart->get_View()->HasRows());
  }
}

// A zoom moves the bars sideways: the rows stay, and each row's bars are made again, at the
// new scale, when the row is next handed out.
TEST_F(GanttChartStateTest, ANewTimeScaleLayoutKeepsTheRowsAndMakesTheirBarsAgain) {
  Paint();
  const Ref<IGanttRow> row = Row(2);
  // Holding this reference keeps the old bar alive, so a new bar cannot reuse its address and the
  // pointer comparison below is meaningful.
  const Ref<IGanttBar> before = row->get_Bars()->get_Item_bar(0);
  const CRectangle shownBefore = before->get_BarRectangle();
  Chart->get_SelectedBars()->Add(CObject(before));
  Timebar->get_ControllingBand()->set_CellWidth(Timebar->get_ControllingBand()->get_CellWidth() * 2);
  EXPECT_TRUE(Chart->get_View()->HasRows());
  // The rows stay, yet the selection is emptied, since it would otherwise hold bars that are about
  // to be replaced.
  EXPECT_EQ(Chart->get_SelectedBars()->Count(), 0);
  Paint();
  EXPECT_EQ(Row(2).get(), row.get());
  ASSERT_EQ(row->get_Bars()->Count(), 1);
  const Ref<IGanttBar> after = row->get_Bars()->get_Item_bar(0);
  EXPECT_NE(after.get(), before.get());
  // The bar spans the same dates as before, so twice the cell width gives exactly twice the bar
  // width.
  EXPECT_EQ(after->get_BarRectangle().Width(), 2 * shownBefore.Width());
}

TEST_F(GanttChartStateTest, AViewOfAPlainDataModelHasNoTaskTypeColumnButStillGetsBars) {
  EXPECT_FALSE(Chart->get_ProjectDataModel());
  EXPECT_FALSE(Chart->get_TaskTypeDataColumn());
  EXPECT_EQ(Row(2)->get_Bars()->Count(), 1);
}

TEST_F(GanttChartStateTest, AProjectDataModelsDependencyChangeInvalidatesTheChart) {
  Ref<TProjectDataModel> project = MakeRef<TProjectDataModel>();
  auto chart = PaintedCountingChart(Timebar.get(), project->get_DefaultView());
  EXPECT_TRUE(chart->get_ProjectDataModel());
  NotifyCollectionChangedEventArgs args(NotifyCollectionChangedAction::Reset);
  // The event is raised by hand with a null sender, so the chart's reaction may not depend on who
  // sent it.
  project->get_TaskDependenciesChanged()->Invoke(nullptr, &args);
  EXPECT_EQ(chart->Invalidations, 1);

  chart->set_DataModelView(nullptr);
  // Unbinding may invalidate by itself. Clearing the count leaves only the effect of the second
  // event, which must be none once the view is gone.
  chart->Invalidations = 0;
  project->get_TaskDependenciesChanged()->Invoke(nullptr, &args);
  EXPECT_EQ(chart->Invalidations, 0);
  chart->set_Timebar(nullptr);
}

TEST_F(GanttChartStateTest, AfterUnbindingAndDestructionModelEventsReachNothing) {
  Chart->set_DataModelView(nullptr);
  // Applies whatever the unbinding left pending, so the zero below can only mean that the added
  // task recorded nothing.
  Paint();
  AddTask(1, 2);
  EXPECT_EQ(Chart->get_InternalState().Bits(), 0);
  Chart.reset();
  // Nothing is expected explicitly from here on. The model and the time scale outlive the chart
  // and still raise events, and a subscription left behind would call into the destroyed object.
  AddTask(1, 3);
  Timebar->set_Date(At(2010, 1, 5));
}

TEST_F(GanttChartStateTest, TheControlAnswersAsAnUncountedComponent) {
  Chart->setObjectName(QString());
  IBaseInterface* self = static_cast<IGanttChart*>(Chart.get());
  // A count of -1 marks an object whose lifetime is not governed by references, so the Retain
  // calls below do not make their references owners of the chart.
  EXPECT_EQ(self->GetRefCount(), -1);
  EXPECT_EQ(self->GetHashCode(), 0);
  // The boxed value is the chart itself, and Equals still answers false.
  EXPECT_FALSE(self->Equals(CObject::FromInterface(Ref<IBaseInterface>::Retain(self))));
  EXPECT_TRUE(Query<IGanttChart>(Ref<IBaseInterface>::Retain(self)));
}

TEST_F(GanttChartStateTest, TheFormsClassRecordListsTheControlsPlatformProperties) {
  TGanttControl chart;
  // Each name is stored with a space on both sides and searched for in the same form, so that Hint
  // is not found inside ShowHint or ParentShowHint.
  std::u16string names;
  for (const auto& property : Type::FromObject(&chart).GetProperties())
    if (property) names += u" " + std::u16string(property->Name().View()) + u" ";
  // PopupMenu is a Qt menu: listed without a value, like the events, so not among these.
  for (const char16_t* name : {u"Align", u"AllowDrop", u"Hint", u"ParentShowHint", u"TabOrder", u"TabStop",
                               u"Visible", u"ShowHint"})
    EXPECT_NE(names.find(u" " + std::u16string(name) + u" "), std::u16string::npos) << CString(name).ToUtf8();
}

// --- rows and coordinates ---

class GanttChartRowsTest : public GanttChartFixture {
 protected:
  // count rows of rowHeight pixels each.
  void MakeRows(int32_t count, int32_t rowHeight) {
    // The sheet text and the tasks are in place before MakeChart, and the closing paint leaves the
    // rows laid out for the test.
    SheetText = u"ganttrow { height: " + Number(rowHeight) + u"px; }";
    for (int i = 0; i < count; ++i) AddTask(4, 8);
    MakeChart();
    Paint();
  }
  static std::u16string Number(int n) {
    // Decimal digits and the minus sign are ASCII, so widening char by char gives correct UTF-16.
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  SCROLLINFO VerticalBar() {
    SCROLLINFO info;
    // The mask tells GetScrollInfo which fields to fill; SIF_ALL asks for the range, the page and
    // the position together.
    info.fMask = SIF_ALL;
    Chart->GetScrollInfo(SB_VERT, info);
    return info;
  }
  void Scroll(ScrollEventType type, TScrollOrientation orientation = TScrollOrientation::VerticalScroll) {
    // Both numbers in the event are 0, so this helper suits codes that carry no position. The
    // thumb tests drive the QScrollBar's slider instead.
    ScrollEventArgs e(type, 0, 0, orientation);
    if (orientation == TScrollOrientation::VerticalScroll) Chart->OnVScroll(&e);
    else Chart->OnHScroll(&e);
  }
};

TEST_F(GanttChartRowsTest, RowTopsAreTheSumsOfTheHeightsAbove) {
  MakeRows(5, 25);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Row(i)->get_Top(), 25 * i);
  // Only row 1 grows, from 25 to 40. Row 2 then starts at 25 + 40 = 65, and row 4 two rows of 25
  // further down, at 115.
  Heights->set_RowHeight(CObject(Query<IDataRowView>(Row(1)->get_DataRow())->get_Row()), 40);
  Paint();
  EXPECT_EQ(Row(2)->get_Top(), 65);
  EXPECT_EQ(Row(4)->get_Top(), 115);
}

TEST_F(GanttChartRowsTest, RowIndexFromYCountsFromTheTopRow) {
  MakeRows(10, 25);
  const int32_t top = Chart->GetContentBounds().Y();
  EXPECT_EQ(Chart->RowIndexFromY(top), 0);
  // Row 0 covers offsets 0 to 24, and offset 25 is already the first pixel of row 1.
  EXPECT_EQ(Chart->RowIndexFromY(top + 24), 0);
  EXPECT_EQ(Chart->RowIndexFromY(top + 25), 1);
  Chart->set_TopRow(3);
  // Offset 30 lies in the second visible row, and with row 3 on top that is row 4.
  EXPECT_EQ(Chart->RowIndexFromY(top + 30), 4);
  // Rows 3 to 9 are seven rows and fill offsets 0 to 174. Offset 175 is below the last one, which
  // gives -1.
  EXPECT_EQ(Chart->RowIndexFromY(top + 25 * 7), -1);
}

TEST_F(GanttChartRowsTest, ScrollBarRangesAsATable) {
  struct Case {
    int32_t Rows;
    int32_t TopRow;
    int32_t Min, Max, Page, Pos;
  };
  // Ten rows give the range 0 to 9 with a page of the 4 rows that fit, and the position follows
  // the top row. With three rows everything fits, and the range collapses to 1..1.
  for (const Case& c : {Case{10, 0, 0, 9, 4, 0}, Case{10, 3, 0, 9, 4, 3}, Case{3, 0, 1, 1, 1, 1}}) {
    SCOPED_TRACE(c.Rows);
    // AddTask appends, so each case starts over with a new model and a fresh fixture setup;
    // otherwise the second case would see the rows of the first.
    TaskCount = 0;
    Model = MakeRef<GanttTaskModel>();
    GanttChartFixture::SetUp();
    MakeRows(c.Rows, 20);
    // Rows of a quarter of the content height: 4 fit, 5 do not. (All fitting sends position
    // 0, which the bar keeps inside its range 1..1.)
    const int32_t rowHeight = Chart->GetContentBounds().Height() / 4;
    for (int32_t i = 0; i < c.Rows; ++i) Row(i)->set_Height(rowHeight);
    Paint();
    Chart->set_TopRow(c.TopRow);
    Chart->UpdateVerticalScrollBar();
    const SCROLLINFO info = VerticalBar();
    EXPECT_EQ(info.nMin, c.Min);
    EXPECT_EQ(info.nMax, c.Max);
    EXPECT_EQ(static_cast<int32_t>(info.nPage), c.Page);
    EXPECT_EQ(info.nPos, c.Pos);
    // The chart goes before the scales are cleared and before the next round replaces the model it
    // is bound to.
    Chart.reset();
    Configuration.get_Scales()->Clear();
  }
}

TEST_F(GanttChartRowsTest, AllRowsFittingShowADisabledBarOnlyWhenAlwaysVisibleNamesIt) {
  MakeRows(2, 20);
  Chart->UpdateVerticalScrollBar();
  EXPECT_NE(Chart->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  Chart->get_Scrollbars()->set_AlwaysVisible(ScrollStyleFlag::ScrollStyle_Vertical);
  Chart->UpdateVerticalScrollBar();
  EXPECT_EQ(Chart->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_FALSE(Chart->verticalScrollBar()->isEnabled());
}

TEST_F(GanttChartRowsTest, VerticalScrollCodes) {
  MakeRows(10, 50);
  const int32_t fit = Chart->FitRowsDownwards(0);
  // The steps below need these bounds: with one row to a page, a page step would equal a line
  // step, and with all ten fitting there would be nothing to scroll.
  ASSERT_GT(fit, 1);
  ASSERT_LT(fit, 10);
  Scroll(ScrollEventType::SmallDecrement);
  EXPECT_EQ(Chart->get_TopRow(), 0);
  Scroll(ScrollEventType::SmallIncrement);
  EXPECT_EQ(Chart->get_TopRow(), 1);
  Scroll(ScrollEventType::LargeIncrement);
  EXPECT_EQ(Chart->get_TopRow(), 1 + Chart->FitRowsDownwards(1));
  Scroll(ScrollEventType::First);
  EXPECT_EQ(Chart->get_TopRow(), 0);
  // The last page is full: counted up from the last row.
  Scroll(ScrollEventType::Last);
  // All rows are equally high, so as many fit counted upwards as downwards. If 4 fit, the top row
  // is 6 and rows 6 to 9 are shown.
  EXPECT_EQ(Chart->get_TopRow(), 10 - fit);
  // The top row can be set past the start of the last full page, up to the last row itself. The
  // increment that follows must not go beyond it.
  Chart->set_TopRow(9);
  Scroll(ScrollEventType::SmallIncrement);
  EXPECT_EQ(Chart->get_TopRow(), 9);
}

TEST_F(GanttChartRowsTest, DraggingTheThumbMovesTheTopRowWithIt) {
  MakeRows(10, 50);
  QScrollBar* bar = Chart->verticalScrollBar();
  // With the slider marked as down, QScrollBar treats the position change as a drag by the user,
  // which is the path under test.
  bar->setSliderDown(true);
  bar->setSliderPosition(5);
  EXPECT_EQ(Chart->get_TopRow(), 5);
  Paint();
  // A paint in the middle of a drag must not push the thumb back, and letting go below must not
  // move the top row.
  EXPECT_EQ(VerticalBar().nPos, 5);
  bar->setSliderDown(false);
  EXPECT_EQ(Chart->get_TopRow(), 5);
}

TEST_F(GanttChartRowsTest, HorizontalPagesAndTheDraggedThumbMoveTheTimeScale) {
  MakeRows(1, 20);
  Timebar->set_Date(At(2010, 1, 11));
  // A day is 20 pixels wide here, so this is the number of whole days that fit in the time scale.
  const int32_t page = Timebar->width() / 20;
  Scroll(ScrollEventType::LargeIncrement, TScrollOrientation::HorizontalScroll);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 11).AddDays(page));
  Scroll(ScrollEventType::LargeDecrement, TScrollOrientation::HorizontalScroll);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 11));
  // The range starts at 1 Jan: position 3 is 4 Jan.
  QScrollBar* bar = Chart->horizontalScrollBar();
  bar->setSliderDown(true);
  bar->setSliderPosition(3);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 4));
  bar->setSliderDown(false);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 4));
}

TEST_F(GanttChartRowsTest, APaintThatMakesTheScrollBarAppearLeavesThePictureToTheNextPaint) {
  SheetText = u"gantt { background-color: #ff0000; } ganttrow { height: 50px; }";
  for (int i = 0; i < 2; ++i) AddTask(4, 8);
  MakeChart();
  Paint();
  const int32_t width = Chart->get_ClientRectangle().Width();
  // Now there are 22 rows of 50 pixels, far more than fit. The first two fitted, so the width
  // above was measured without a scroll bar.
  for (int i = 0; i < 20; ++i) AddTask(4, 8);
  const QImage skipped = Paint();
  EXPECT_LT(Chart->get_ClientRectangle().Width(), width);
  // Opaque white instead of the sheet's red shows that this paint stopped before drawing the
  // background. The next paint, at the settled width, draws it.
  EXPECT_EQ(skipped.pixel(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(Paint().pixel(5, 5), 0xFFFF0000u);
}

TEST_F(GanttChartRowsTest, ADestroyedTimeScaleOrViewIsLetGo) {
  MakeRows(2, 20);
  // The time scale dies before the chart here. The chart must then report null instead of a stale
  // pointer, and still be able to paint.
  Timebar.reset();
  EXPECT_EQ(Chart->get_Timebar(), nullptr);
  Paint();
  Chart->set_DataModelView(nullptr);
}

TEST_F(GanttChartRowsTest, TheHorizontalRangeGrowsWithTheDatesShown) {
  MakeRows(1, 20);
  Chart->UpdateHorizontalScrollBar();
  // Now is 2010-01-01 10:00 and the scale stands at 2010-01-01: the range takes in both.
  EXPECT_EQ(Chart->get_LeftScrollExtend(), At(2010, 1, 1));
  EXPECT_EQ(Chart->get_RightScrollExtend(), CDateTime::Now());
  Timebar->set_Date(At(2010, 1, 11));
  EXPECT_EQ(Chart->get_RightScrollExtend(), At(2010, 1, 11));
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  Chart->GetScrollInfo(SB_HORZ, info);
  const int32_t page = Timebar->width() / 20;
  EXPECT_EQ(static_cast<int32_t>(info.nPage), page);
  // The range runs from 1 January to 11 January, which is 10 days, plus one page. With a page of
  // 30 days the maximum would be 40.
  EXPECT_EQ(info.nMax, 10 + page);
  // A small step moves the scale by one day, while First returns to the left end of the range, 1
  // January.
  Scroll(ScrollEventType::SmallIncrement, TScrollOrientation::HorizontalScroll);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 12));
  Scroll(ScrollEventType::First, TScrollOrientation::HorizontalScroll);
  EXPECT_EQ(Timebar->get_Date(), At(2010, 1, 1));
}

TEST_F(GanttChartRowsTest, MovingTheTimeScaleKeepsMeasuredBarsAtTheirContentX) {
  AddTemplate(u"Task", u"taskbar");
  MakeRows(1, 20);
  Ref<IGanttBar> bar = Row(0)->get_Bars()->get_Item_bar(0);
  const int32_t contentX = bar->get_BarRectangle().X();
  // Bars are measured in content coordinates; subtracting the offset gives the place in the client
  // area.
  const int32_t clientX = contentX - Chart->get_XOffset();
  Timebar->set_Date(At(2010, 1, 4));
  // Three days at 20 pixels each.
  EXPECT_EQ(Chart->get_XOffset(), 60);
  Paint();
  EXPECT_EQ(bar->get_BarRectangle().X(), contentX);
  // The stored rectangle has not changed. The bar appears 60 pixels further left only because the
  // offset grew, so scrolling needs no new measurement.
  EXPECT_EQ(bar->get_BarRectangle().X() - Chart->get_XOffset(), clientX - 60);
}

}  // namespace
}  // namespace zelqo
