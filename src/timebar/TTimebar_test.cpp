/*
 * Checks how a time scale maps dates to pixels and back, aligns its date, raises date and layout
 * events, zooms, and answers hits and border drags. A test typically puts a scale into a
 * configuration, builds a TestTimebar on it by scale index, changes a date, a band or the mouse
 * position, and reads the state back or counts the events raised. The clock stands at Wednesday
 * 2010-03-03 10:00, so a new time scale starts there and is then aligned to the unit of its
 * controlling band. Bands belong to the scale and not to the control, so changing one has to reach
 * the time scales that show it.
 */
#include "timebar/TTimebar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "platform/TFiler.h"
#include "timebar/MainWindowScales.h"
#include "timebar/testing/TimebarFixture.h"

namespace zelqo {
namespace {

constexpr int64_t Day = CTimeSpan::TicksPerDay;
constexpr int64_t Hour = CTimeSpan::TicksPerHour;

using TimebarTest = TimebarFixture;

TEST_F(TimebarTest, StartsAtNowWithoutAScale) {
  TestTimebar timebar;
  // Now, to the millisecond the clock's local time keeps.
  EXPECT_LE(std::abs(timebar.get_Date().Ticks() - At(2010, 3, 3, 10).Ticks()), CTimeSpan::TicksPerMillisecond);
  EXPECT_EQ(timebar.height(), 40);
  EXPECT_EQ(timebar.get_Scrollbars()->get_Visible(), ScrollStyleFlag::ScrollStyle_None);
  EXPECT_FALSE(timebar.HasActiveScale());
  EXPECT_EQ(timebar.get_ScaleIndex(), -1);
  EXPECT_EQ(timebar.get_ControllingBand(), nullptr);
  EXPECT_EQ(timebar.get_StartDate().Ticks(), 0);
  EXPECT_EQ(timebar.get_EndDate().Ticks(), 0);
  EXPECT_TRUE(timebar.get_UserCanEdit());
  // Without a controlling band there is no unit to count in, so even a whole month gives 0.
  EXPECT_EQ(timebar.TickCount(At(2010, 1, 1), At(2010, 2, 1)), 0);
}

TEST_F(TimebarTest, AnswersItsInterfaceByQuery) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  // The query starts from the base interface, so the cast alone cannot supply the answer; the
  // calls through the result must then reach the same object.
  Ref<ITimebar> asked = Query<ITimebar>(static_cast<IBaseInterface*>(timebar.get()));
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->get_ScaleIndex(), 0);
  EXPECT_EQ(asked->get_ControllingBand(), timebar->get_ControllingBand());
  EXPECT_EQ(asked->DateTime2X(timebar->get_Date()), timebar->get_BorderOffset());
}

TEST_F(TimebarTest, ReadingTheActiveScaleWithoutOneRaises) {
  // Three scales make 2 the last valid index, which the index 7 further down is brought back to.
  for (int i = 0; i < 3; ++i) AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(-1);
  try {
    timebar->get_ActiveScale();
    FAIL() << "no exception";
  } catch (const CException& e) {
    EXPECT_STREQ(e.what(), "No active scale");
  }
  timebar->set_ScaleIndex(7);
  EXPECT_EQ(timebar->get_ScaleIndex(), 2);
  EXPECT_EQ(timebar->get_ActiveScale().get(), Configuration.get_Scales()->get_Item_scale(2).get());
}

// --- mapping ---

TEST_F(TimebarTest, ADayBandMapsThirtyPixelsADay) {
  AddScale(ScaleOfBands({{Scale_Week, -1}, {Scale_Day, -1}}));
  auto timebar = Make(0);
  ASSERT_TRUE(timebar->get_ControllingBand());
  EXPECT_TRUE(timebar->get_ControllingBand()->get_Scale() == Scale_Day);
  const CDateTime date = timebar->get_Date();
  // The clock says 10:00, but a controlling day band cuts the date to midnight.
  EXPECT_EQ(date, At(2010, 3, 3));
  EXPECT_EQ(timebar->get_BorderOffset(), 0);
  EXPECT_EQ(timebar->DateTime2X(date.AddTicks(Day)), 30);
  // Half a day before Date is half of a 30 px cell, left of the axis start: x can be negative.
  EXPECT_EQ(timebar->DateTime2X(date.AddTicks(-12 * Hour)), -15);
  EXPECT_EQ(timebar->X2DateTime(0), date);
  // 45 px are one and a half cells, so the way back keeps the fraction: 36 hours and not a whole
  // day.
  EXPECT_EQ(timebar->X2DateTime(45), date.AddTicks(36 * Hour));
  EXPECT_EQ(timebar->Ticks2Date(date, 3), At(2010, 3, 6));
  EXPECT_EQ(timebar->TickCount(At(2010, 3, 1), At(2010, 3, 11)), 10);
}

TEST_F(TimebarTest, AMonthBandCountsThirtyDaysACell) {
  AddScale(ScaleOfBands({{Scale_Quarter, -1}, {Scale_Month, -1}}));
  auto timebar = Make(0);
  // The month is the finer of the two units, so 3 March is aligned to the first of its month.
  EXPECT_EQ(timebar->get_Date(), At(2010, 3, 1));
  EXPECT_EQ(timebar->X2DateTime(0), At(2010, 3, 1));  // 1 px a day: fractional per tick
  EXPECT_EQ(timebar->DateTime2X(At(2010, 4, 1)), 31);  // March: 31/30 of a cell
  timebar->set_Date(At(2010, 2, 1));
  EXPECT_EQ(timebar->X2DateTime(0), At(2010, 2, 1));
  // A month cell's width stands for 30 days, here 1 px a day, so real months differ in width: 31
  // px for March and 28 px for February.
  EXPECT_EQ(timebar->DateTime2X(At(2010, 3, 1)), 28);  // February: less than a cell
}

TEST_F(TimebarTest, ADateFarAwayOnAMinuteBandIsClamped) {
  AddScale(ScaleOfBands({{Scale_Hour, -1}, {Scale_Minute, -1}}));
  auto timebar = Make(0);
  // Even at one pixel a minute, two thousand years are over a billion pixels. Limiting both ends
  // keeps such a distance within the integer x.
  EXPECT_EQ(timebar->DateTime2X(CDateTime()), -TimeAxisLimit);
  EXPECT_EQ(timebar->DateTime2X(CDateTime::MaxValue()), TimeAxisLimit);
}

TEST_F(TimebarTest, TheBorderOffsetFollowsTheControlsStyle) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  const CDateTime date = timebar->get_Date();
  timebar->get_Css()->set_CssStyle(CString(u"margin-left: 3px; padding-left: 4px"));
  // Margin and padding add up, 3 + 4 = 7, and the whole axis moves with them: Date sits at x 7 and
  // the next day at 7 + 30 = 37.
  EXPECT_EQ(timebar->get_BorderOffset(), 7);
  EXPECT_EQ(timebar->X2DateTime(7), date);
  EXPECT_EQ(timebar->DateTime2X(date.AddTicks(Day)), 37);
}

// --- Date and its events ---

// Records the date events in order.
struct DateLog {
  std::vector<std::string> Lines;
  // Read by ChangingEvent alone; the other handlers only record.
  bool Cancel = false;
  // Ticks of 0 mean that the date is not moved.
  CDateTime MoveTo;
  void Line(const char* what, DateChangedEventArgs* e) {
    Lines.push_back(std::string(what) + " " + e->get_OldDate().ToString().ToUtf8() + " -> " +
                    e->get_NewDate().ToString().ToUtf8());
  }
  // Records the dates before it cancels or moves, so its line shows the change as first proposed.
  // The handlers called later see the moved date.
  void ChangingEvent(TObject*, DateChangedEventArgs* e) {
    Line("changing event", e);
    if (Cancel) Query<IDateChangingEventArgs>(e->QueryInterface(IDateChangingEventArgs::IID))->set_Cancel(true);
    if (MoveTo.Ticks() != 0) e->set_NewDate(MoveTo);
  }
  void ChangingList(TObject*, DateChangedEventArgs* e) { Line("changing list", e); }
  void ChangedEvent(TObject*, DateChangedEventArgs* e) { Line("changed event", e); }
  void ChangedList(TObject*, DateChangedEventArgs* e) { Line("changed list", e); }
};

// A week scale starting on Monday, at Mon 2010-02-01, every date event recorded.
class TimebarDateTest : public TimebarFixture {
 protected:
  void SetUp() override {
    AddScale(ScaleOfBands({{Scale_Week, -1}}));
    Timebar = Make(0);
    // Set before the handlers are attached, so the log is still empty when a test begins.
    Timebar->set_Date(At(2010, 2, 1));
    Timebar->set_DateChangingEvent(DateChangedEventHandler::Of<&DateLog::ChangingEvent>(&Log));
    Timebar->get_DateChanging()->Add(DateChangedEventHandler::Of<&DateLog::ChangingList>(&Log));
    Timebar->set_DateChangedEvent(DateChangedEventHandler::Of<&DateLog::ChangedEvent>(&Log));
    Timebar->get_DateChanged()->Add(DateChangedEventHandler::Of<&DateLog::ChangedList>(&Log));
  }
  // Must format the dates exactly as DateLog::Line does, since the tests compare whole strings.
  static std::string Change(const CDateTime& from, const CDateTime& to) {
    return from.ToString().ToUtf8() + " -> " + to.ToString().ToUtf8();
  }

  // Declared before Timebar, so it is destroyed after it: the handlers held by the time scale
  // point into this log.
  DateLog Log;
  std::unique_ptr<TestTimebar> Timebar;
};

TEST_F(TimebarDateTest, ADateInsideAWeekStoresItsMondayAndRaisesEveryEventInOrder) {
  // The handlers already get the aligned date: Wednesday 3 March is proposed as Monday 1 March,
  // not as it was passed.
  const std::string change = Change(At(2010, 2, 1), At(2010, 3, 1));
  Timebar->set_Date(At(2010, 3, 3, 10));
  EXPECT_EQ(Timebar->get_Date(), At(2010, 3, 1));
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"changing event " + change, "changing list " + change,
                                                 "changed event " + change, "changed list " + change}));
  Log.Lines.clear();
  // Friday of the same week aligns to the Monday already stored, so the setter finds no change and
  // not even the changing handlers run.
  Timebar->set_Date(At(2010, 3, 5));
  EXPECT_TRUE(Log.Lines.empty());
  EXPECT_EQ(Timebar->get_Date(), At(2010, 3, 1));
}

TEST_F(TimebarDateTest, ACancelledChangeLeavesTheDateAndRaisesNothingMore) {
  Log.Cancel = true;
  Timebar->set_Date(At(2010, 3, 3, 10));
  EXPECT_EQ(Timebar->get_Date(), At(2010, 2, 1));
  // The event runs before the list, so cancelling there keeps the changing list from being called
  // as well, not only the changed handlers.
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"changing event " + Change(At(2010, 2, 1), At(2010, 3, 1))}));
}

TEST_F(TimebarDateTest, AMovedDateIsAlignedAgain) {
  // A Thursday, so the date given by the handler has to pass through the alignment too, to Monday
  // 8 March.
  Log.MoveTo = At(2010, 3, 11);
  Timebar->set_Date(At(2010, 3, 3, 10));
  EXPECT_EQ(Timebar->get_Date(), At(2010, 3, 8));
  EXPECT_EQ(Log.Lines.back(), "changed list " + Change(At(2010, 2, 1), At(2010, 3, 8)));
}

TEST_F(TimebarDateTest, ADateMovedBackToTheCurrentWeekChangesNothing) {
  // 3 February aligns to Monday 1 February, the current date. This is only known after the
  // changing handlers have run, so those two lines are logged and the changed ones are not.
  Log.MoveTo = At(2010, 2, 3);
  Timebar->set_Date(At(2010, 3, 3, 10));
  EXPECT_EQ(Timebar->get_Date(), At(2010, 2, 1));
  EXPECT_EQ(Log.Lines.size(), 2u);  // the changing event and list only
}

TEST_F(TimebarTest, ADateLoadedFromAFormIsAlignedByTheFirstLayoutAfter) {
  AddScale(ScaleOfBands({{Scale_Week, -1}}));
  auto timebar = Make(0);
  timebar->BeginLoading();
  timebar->set_Date(At(2010, 3, 10, 10));
  // While loading, the date stays as given, Wednesday at 10:00; the layout done by Loaded cuts it
  // to Monday 8 March.
  EXPECT_EQ(timebar->get_Date(), At(2010, 3, 10, 10));
  timebar->Loaded();
  EXPECT_EQ(timebar->get_Date(), At(2010, 3, 8));
}

TEST_F(TimebarTest, AFormStoresTheDatesAndTheCssAndReadsThemBackUnaligned) {
  AddScale(ScaleOfBands({{Scale_Week, -1}}));
  TTimebar source;  // the registered class itself
  source.set_Date(At(2010, 3, 10, 10));  // no layout yet: stored as given
  source.set_StartDate(At(2010, 1, 1));
  source.get_Css()->set_CssClass(CString(u"wide"));
  std::string form;
  platform::TWriter(form).WriteProperties(source);
  for (const char* name : {"Css_", "Date_", "StartDate_"}) EXPECT_NE(form.find(name), std::string::npos) << name;
  EXPECT_EQ(form.find("EndDate_"), std::string::npos);  // ticks 0 are not stored

  TTimebar target;
  target.set_Configuration(&Configuration);
  target.set_ScaleIndex(0);
  // Has to come before the reading: the target already has a week scale, which would otherwise
  // align the date as soon as it is read.
  target.BeginLoading();
  platform::TReader(form).ReadProperties(target);
  EXPECT_EQ(target.get_Date(), At(2010, 3, 10, 10));
  EXPECT_EQ(target.get_StartDate(), At(2010, 1, 1));
  EXPECT_EQ(target.get_Css()->get_CssClass(), CString(u"wide"));
  target.Loaded();
  EXPECT_EQ(target.get_Date(), At(2010, 3, 8));
}

TEST_F(TimebarTest, StartAndEndDateLayOutOnlyOnAChange) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  EventCounter layouts;
  timebar->get_LayoutChanged()->Add(layouts.Handler());
  // The second call with the same date counts for nothing, so the two start dates give one layout
  // and the end date the other.
  timebar->set_StartDate(At(2010, 1, 1));
  timebar->set_StartDate(At(2010, 1, 1));
  timebar->set_EndDate(At(2010, 12, 31));
  EXPECT_EQ(layouts.Count, 2);
  EXPECT_EQ(timebar->get_EndDate(), At(2010, 12, 31));
}

// --- layout and configuration ---

TEST_F(TimebarTest, TheFinestBandControlsAndTheFirstWinsTies) {
  // Bands 1 and 2 are both weeks, so the lower index decides. Band 2 alone has a height of its
  // own, which gives the fixed height of 12 and the fixed count of 1.
  AddScale(ScaleOfBands({{Scale_Month, -1}, {Scale_Week, -1}, {Scale_Week, 12}}));
  auto timebar = Make(0);
  EXPECT_EQ(timebar->get_ControllingBand().get(),
            Configuration.get_Scales()->get_Item_scale(0)->get_Bands()->get_Item_band(1).get());
  EXPECT_EQ(timebar->get_FixedHeight(), 12);
  EXPECT_EQ(timebar->get_FixedBands(), 1);
}

TEST_F(TimebarTest, ABandChangeLaysOutEveryTimeScaleOnTheConfiguration) {
  AddScale(ScaleOfBands({{Scale_Week, -1}, {Scale_Day, -1}}));
  auto timebar = Make(0);
  EventCounter event;
  EventCounter list;
  timebar->set_LayoutChangedEvent(event.Handler());
  timebar->get_LayoutChanged()->Add(list.Handler());
  // Taken from the configuration and not from the time scale, so the change has to travel from the
  // band up to the control.
  Ref<ITimescaleBand> band = Configuration.get_Scales()->get_Item_scale(0)->get_Bands()->get_Item_band(0);

  band->set_Height(12);
  EXPECT_EQ(event.Count, 1);
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(timebar->get_FixedHeight(), 12);

  band->set_Height(12);  // its value already: nothing
  band->set_Scale(Scale_Week);
  EXPECT_EQ(event.Count, 1);

  // A finer unit takes over the control.
  band->set_Scale(Scale_Hour);
  // Hour is finer than the day of the second band, so one layout both counts the change and moves
  // the control to this band.
  EXPECT_EQ(event.Count, 2);
  EXPECT_EQ(timebar->get_ControllingBand().get(), band.get());
}

TEST_F(TimebarTest, NoLayoutBetweenBeginAndEndUpdate) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  EventCounter layouts;
  timebar->set_LayoutChangedEvent(layouts.Handler());
  // The calls nest: after the first EndUpdate one level is still open, so the width of 21 lays out
  // nothing either.
  timebar->BeginUpdate();
  timebar->BeginUpdate();
  timebar->get_ControllingBand()->set_CellWidth(20);
  timebar->EndUpdate();
  timebar->get_ControllingBand()->set_CellWidth(21);
  EXPECT_EQ(layouts.Count, 0);
  timebar->EndUpdate();
  timebar->EndUpdate();  // below zero changes nothing
  // Closing the last level does not make up for the layouts held back; the next change outside the
  // pair is the first to lay out.
  EXPECT_EQ(layouts.Count, 0);
  timebar->get_ControllingBand()->set_CellWidth(25);
  // The surplus EndUpdate left the count at zero, so this change lays out once and at once.
  EXPECT_EQ(layouts.Count, 1);
}

TEST_F(TimebarTest, AnExplicitScaleReplacesTheIndexAndIsFollowed) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  // This scale is not put into the configuration, which is why the index becomes -1.
  Ref<ITimescale> own = ScaleOfBands({{Scale_Month, -1}, {Scale_Week, -1}});
  timebar->set_ActiveScale(own);
  EXPECT_EQ(timebar->get_ScaleIndex(), -1);
  EXPECT_EQ(timebar->get_ActiveScale().get(), own.get());
  EXPECT_TRUE(timebar->get_ControllingBand()->get_Scale() == Scale_Week);
  // The new controlling unit is the week, so the date moves from Wednesday 3 March to its Monday.
  EXPECT_EQ(timebar->get_Date(), At(2010, 3, 1));

  // The time scale must listen to a scale of its own as well: the first band, now finer than the
  // week, takes over the control.
  own->get_Bands()->get_Item_band(0)->set_Scale(Scale_Hour);
  EXPECT_TRUE(timebar->get_ControllingBand()->get_Scale() == Scale_Hour);
}

TEST_F(TimebarTest, WithoutAnActiveScaleAnExplicitScaleIsRefused) {
  TestTimebar timebar;
  // An explicit scale can only take the place of an active one; here there is none, so the call
  // changes nothing.
  timebar.set_ActiveScale(ScaleOfBands({{Scale_Day, -1}}));
  EXPECT_FALSE(timebar.HasActiveScale());
}

TEST_F(TimebarTest, FreeingTheConfigurationLeavesNoScale) {
  // Created with new so that it can be freed while the time scale still refers to it. The time
  // scale must then drop its pointer rather than keep a dangling one.
  auto* owned = new TTimebarConfiguration(nullptr);
  owned->get_Scales()->Add(CObject(ScaleOfBands({{Scale_Day, -1}})));
  TestTimebar timebar;
  timebar.set_Configuration(owned);
  timebar.set_ScaleIndex(0);
  EXPECT_TRUE(timebar.HasActiveScale());
  delete owned;
  EXPECT_EQ(timebar.get_Configuration(), nullptr);
  EXPECT_FALSE(timebar.HasActiveScale());
}

// --- zoom ---

struct ZoomCase {
  // Index and width before the zoom; Delta counts notches of 5 px each, and the last two fields
  // are the state expected afterwards.
  int32_t ScaleIndex;
  int32_t CellWidth;
  int32_t Delta;
  int32_t ExpectedIndex;
  int32_t ExpectedWidth;
};

TEST(TimebarZoomTest, ChoosesTheScaleAndTheCellWidth) {
  // The main window's scales: hour (0), day, week, month, year (4).
  const ZoomCase cases[] = {
      {1, 12, -1, 2, 40},  // coarser scale at 40
      {4, 12, -1, 4, 7},   // the coarsest keeps its scale
      {2, 35, +2, 1, 10},  // finer scale at 10
      {0, 35, +2, 0, 45},  // the finest keeps its scale
      {1, 30, -1, 1, 25},  // inside the range
      {1, 6, 0, 2, 40},    // below 10 without a notch
  };
  // This test has no fixture to set the clock, and a time scale reads the current time when it is
  // created.
  FixedClock clock(At(2010, 3, 3, 10), CTimeSpan(int64_t{0}));
  ScopedClock installed(clock);
  for (const ZoomCase& c : cases) {
    // Each case gets its own configuration, because zooming writes the width into the band and
    // would carry over into the next case. It is declared before the time scale so that it
    // outlives it.
    TTimebarConfiguration configuration(nullptr);
    configuration.set_Scales(MainWindowScales());
    TestTimebar timebar;
    timebar.set_Configuration(&configuration);
    timebar.set_ScaleIndex(c.ScaleIndex);
    timebar.get_ControllingBand()->set_CellWidth(c.CellWidth);
    // The first case goes from 12 to 12 - 5 = 7, below 10, and so to the coarser scale at 40. The
    // third goes from 35 to 45, too wide, and so to the finer one at 10. Where no further scale
    // exists, the computed width stays.
    timebar.Zoom(c.Delta, -1);
    EXPECT_EQ(timebar.get_ScaleIndex(), c.ExpectedIndex) << c.ScaleIndex << " " << c.CellWidth << " " << c.Delta;
    EXPECT_EQ(timebar.get_ControllingBand()->get_CellWidth(), c.ExpectedWidth)
        << c.ScaleIndex << " " << c.CellWidth << " " << c.Delta;
    EXPECT_EQ(timebar.get_ControllingBand().get(),
              configuration.get_Scales()->get_Item_scale(c.ExpectedIndex)->get_Bands()->get_Item_band(1).get());
  }
}

TEST_F(TimebarTest, ZoomingOneTimeScaleLaysOutAnotherOnTheSameConfiguration) {
  Configuration.set_Scales(MainWindowScales());
  auto first = Make(2);
  auto second = Make(2);
  EventCounter layouts;
  second->get_LayoutChanged()->Add(layouts.Handler());
  first->Zoom(1, -1);
  // One notch takes the shared band from 30 to 35 px. The second time scale reads that same band,
  // so a week is 35 px there too.
  EXPECT_EQ(second->get_ControllingBand()->get_CellWidth(), 35);
  EXPECT_EQ(second->DateTime2X(second->get_Date().AddTicks(7 * Day)), 35);
  EXPECT_EQ(layouts.Count, 1);
}

TEST_F(TimebarTest, ZoomKeepsTheDateUnderTheMouseToTheNearestCell) {
  AddScale(ScaleOfBands({{Scale_Day, -1}}));
  auto timebar = Make(0);
  const CDateTime under = timebar->X2DateTime(300);  // 10 days after Date
  timebar->Zoom(-2, 300);                            // 20 px a day
  EXPECT_EQ(timebar->get_ControllingBand()->get_CellWidth(), 20);
  // The mouse is over 13 March. At 20 px a day, x 300 is 15 days from the start instead of 10, so
  // the start has to move back to 26 February.
  EXPECT_EQ(timebar->get_Date(), At(2010, 2, 26));  // 5 days earlier
  EXPECT_EQ(timebar->DateTime2X(under), 300);

  const CDateTime between = timebar->X2DateTime(310);  // half a cell right
  timebar->Zoom(2, 310);                               // 30 px a day
  // x 310 is noon on 13 March. Holding it exactly would need a start at 04:00 on 3 March, but Date
  // can only be a midnight, so up to half of a 30 px cell may remain.
  EXPECT_LE(std::abs(timebar->DateTime2X(between) - 310), 15);
}

// --- hit test and dragging a border ---

// A day band of 30-px cells from x 0 in a 800 x 40 control.
class TimebarMouseTest : public TimebarFixture {
 protected:
  void SetUp() override {
    AddScale(ScaleOfBands({{Scale_Day, -1}}));
    Timebar = Make(0);
    // A press takes the focus and goes on only when it has it: the window must be active.
    Timebar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Timebar.get()));
  }
  // Calls the handler directly, without Qt's event delivery; y 10 lies in the one band, which
  // fills the 40 px height.
  void Press(int32_t x) {
    MouseEventArgs e(MouseButtons::Left, 1, x, 10, 0);
    Timebar->OnMouseDown(&e);
  }
  // The default suits a drag; tests of plain hovering pass None.
  void Move(int32_t x, MouseButtons buttons = MouseButtons::Left) {
    MouseEventArgs e(buttons, 0, x, 10, 0);
    Timebar->OnMouseMove(&e);
  }
  void Release(int32_t x) {
    MouseEventArgs e(MouseButtons::Left, 1, x, 10, 0);
    Timebar->OnMouseUp(&e);
  }
  int32_t CellWidth() { return Timebar->get_ControllingBand()->get_CellWidth(); }

  std::unique_ptr<TestTimebar> Timebar;
};

TEST_F(TimebarMouseTest, HitsTheSecondCellsRightBorderFourPixelsEitherSide) {
  for (int32_t x : {56, 57, 63}) {
    const PMTimebarHitInfo hit = Timebar->HitTest(x, 10);
    // The bits add up from the outside in: control 1, band 2, and then either inside a cell 4 or
    // on its border 8.
    EXPECT_EQ(hit.HitPositions.ToInteger(), 1 | 2 | 8) << x;
    EXPECT_EQ(hit.ScaleCells, 2) << x;
    EXPECT_EQ(hit.MajorCells, 2) << x;
    EXPECT_EQ(hit.CellRect, CRectangle::Create(30, 0, 30, 40)) << x;
  }
  // The range ends before 60 + 4, so 64 already lies inside the third cell.
  EXPECT_EQ(Timebar->HitTest(64, 10).HitPositions.ToInteger(), 1 | 2 | 4);
}

TEST_F(TimebarMouseTest, HitsInsideACell) {
  const PMTimebarHitInfo hit = Timebar->HitTest(45, 10);
  EXPECT_EQ(hit.HitPositions.ToInteger(), 1 | 2 | 4);
  EXPECT_EQ(hit.CellRect, CRectangle::Create(30, 0, 30, 40));
  EXPECT_EQ(hit.BandRect, CRectangle::Create(0, 0, 800, 40));
  // Counted to the cell's right border and not to the mouse, so the second cell gives 2 at any
  // point.
  EXPECT_EQ(hit.MajorCells, 2);
  EXPECT_EQ(hit.Band.get(), Timebar->get_ControllingBand().get());
  EXPECT_EQ(hit.HitPoint, CPoint::Create(45, 10));
}

TEST_F(TimebarMouseTest, APointOutsideTheControlSetsNoBits) {
  // The right and bottom edges are exclusive: 800 and 40 are the first positions outside, just as
  // -1 is on the left.
  for (const CPoint p : {CPoint::Create(-1, 10), CPoint::Create(800, 10), CPoint::Create(10, 40)}) {
    const PMTimebarHitInfo hit = Timebar->HitTest(p.X, p.Y);
    EXPECT_EQ(hit.HitPositions.ToInteger(), 0) << p.X << "," << p.Y;
    EXPECT_EQ(hit.Band, nullptr);
  }
}

TEST_F(TimebarMouseTest, BandsShareTheHeightTheFixedOnesLeave) {
  Ref<ITimescale> scale = ScaleOfBands({{Scale_Week, 12}, {Scale_Day, -1}});
  // Replacing the scale in the configuration is enough; the time scale takes up the new bands
  // without being told.
  Configuration.get_Scales()->set_Item_scale(0, scale);
  EXPECT_EQ(Timebar->HitTest(10, 11).Band.get(), scale->get_Bands()->get_Item_band(0).get());
  // Row 11 is the last of the fixed band and row 12 the first of the other, which gets the
  // remaining 40 - 12 = 28 px.
  const PMTimebarHitInfo lower = Timebar->HitTest(10, 12);
  EXPECT_EQ(lower.Band.get(), scale->get_Bands()->get_Item_band(1).get());
  EXPECT_EQ(lower.BandRect, CRectangle::Create(0, 12, 800, 28));
}

TEST_F(TimebarMouseTest, DraggingABorderSizesTheControllingBand) {
  // x 60 is the border after two cells, so each later mouse position is divided by 2.
  Press(60);
  EXPECT_TRUE(Timebar->get_ColSizing());
  Move(80);
  EXPECT_EQ(CellWidth(), 40);  // 80 div 2
  // 6 div 2 would be 3 px; the width stops at its lower limit of 5.
  Move(6);
  EXPECT_EQ(CellWidth(), 5);
  Release(6);
  EXPECT_FALSE(Timebar->get_ColSizing());
  // After the release a move only looks for a hit, so the width has to stay at 5.
  Move(200, MouseButtons::None);
  EXPECT_EQ(CellWidth(), 5);
}

TEST_F(TimebarMouseTest, APressInsideACellSizesNothing) {
  // 45 is the middle of the second cell, out of reach of both borders, so no drag starts and the
  // move leaves the width at 30.
  Press(45);
  Move(100);
  EXPECT_EQ(CellWidth(), 30);
}

TEST_F(TimebarMouseTest, TheCursorShowsABorderUnderTheMouse) {
  // No button is down, so each move runs its own hit test: x 60 is on a border, and x 45 must set
  // the default cursor again.
  Move(60, MouseButtons::None);
  EXPECT_EQ(Timebar->get_Cursor()->get_Handle(), Cursors::SizeWE()->get_Handle());
  Move(45, MouseButtons::None);
  EXPECT_EQ(Timebar->get_Cursor()->get_Handle(), Cursors::Default()->get_Handle());
}

TEST_F(TimebarMouseTest, APressTakesTheFocusAndTheDragHoldsTheMouse) {
  // Takes away any focus left from SetUp, so that the press itself has to bring it.
  Timebar->clearFocus();
  ASSERT_FALSE(Timebar->hasFocus());
  // Goes through Qt's own event delivery to the viewport, unlike the Press helper, so the path
  // from the widget to the handlers is covered too.
  QTest::mousePress(Timebar->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
  EXPECT_TRUE(Timebar->hasFocus());
  EXPECT_TRUE(Timebar->get_ColSizing());
  EXPECT_EQ(QWidget::mouseGrabber(), Timebar->viewport());
  QTest::mouseMove(Timebar->viewport(), QPoint(90, 10));
  // The border after two cells is dragged to x 90, which makes each cell 90 div 2 = 45 px.
  EXPECT_EQ(CellWidth(), 45);
  QTest::mouseRelease(Timebar->viewport(), Qt::LeftButton, {}, QPoint(90, 10));
  // A grab left behind would send all further mouse input to this viewport, so the release must
  // give it up.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_FALSE(Timebar->get_ColSizing());
}

}  // namespace
}  // namespace zelqo
