/*
 * Checks the month arithmetic on its own and then the control built on it, with today fixed at 15
 * June 2010. The fixture gives the grid a size with known cells and counts the OnChange calls in
 * Changes. Tests that look at this count reset it after set_Date where they need to, since
 * set_Date raises OnChange itself. They act through setters, mouse clicks or keys and compare the
 * date and the current cell. The last two render the control into an image and look at its pixels.
 */
#include "app/widgets/TCalendarGridControl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "app/widgets/CalendarGridLayout.h"
#include "drawing/internal/QtText.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

// A grid of 7 x 7 cells of 40 x 20 pixels inside its one-pixel frame, on a fixed "today".
class CalendarGrid : public ::testing::Test {
 protected:
  CalendarGrid() : Scope_(Clock_) {
    // Seven cells, six grid lines and a frame pixel on either side make 288 by 148 pixels, from
    // which the control gets back cells of exactly 40 by 20.
    Grid.resize(7 * 40 + 6 + 2, 7 * 20 + 6 + 2);
    Grid.OnChange = [this] { ++Changes; };
  }

  void ClickCell(int32_t col, int32_t row) {
    // CellRect is in the control's coordinates, as mouseClick expects, and its centre keeps the
    // click off the grid lines.
    QTest::mouseClick(&Grid, Qt::LeftButton, Qt::NoModifier, Grid.CellRect(col, row).center());
  }

  // Members are built in this order: the clock has to be in place before Grid, whose constructor
  // asks for the current date.
  FixedClock Clock_{CDateTime::Create(2010, 6, 15, 9, 0, 0, 0), CTimeSpan()};
  ScopedClock Scope_;
  TCalendarGridControl Grid;
  int Changes = 0;
};

TEST(CalendarGridLayout, PlacesTheDaysOfAMonthInAWeekFromMonday) {
  const struct {
    int32_t Year, Month, Day;
    int32_t Offset;
    CalendarCell First, Other;
  } cases[] = {
      {2010, 3, 1, 0, {0, 1}, {0, 1}},     // the month starts on a Monday
      {2010, 8, 1, -6, {6, 1}, {6, 1}},    // on a Sunday: day 1 ends the first week
      {2010, 5, 31, -5, {5, 1}, {0, 6}},   // on a Saturday: the 31st opens the sixth week
      {2010, 2, 28, 0, {0, 1}, {6, 4}},    // February 2010: exactly four rows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Month);
    // The offset is minus the column of day 1. For 31 May 2010 it is -5, so the day has index 31 -
    // 1 + 5 = 35, which is column 0 of row 6.
    const int32_t offset = CalendarMonthOffset(c.Year, c.Month, DayOfWeek::Monday);
    EXPECT_EQ(offset, c.Offset);
    EXPECT_EQ(CalendarCellOfDay(1, offset), c.First);
    EXPECT_EQ(CalendarCellOfDay(c.Day, offset), c.Other);
    const CalendarCell other = CalendarCellOfDay(c.Day, offset);
    // Goes back from the cell to the day, so the two functions have to undo each other.
    EXPECT_EQ(CalendarDayOfCell(other.Col, other.Row, offset, CDateTime::DaysInMonth(c.Year, c.Month)), c.Day);
  }
}

TEST_F(CalendarGrid, StartsOnTodayWithTheWeekFromMonday) {
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 6, 15));
  EXPECT_EQ(Grid.get_WeekStart(), DayOfWeek::Monday);
  EXPECT_TRUE(Grid.get_UseCurrentDate());
  EXPECT_FALSE(Grid.get_ReadOnly());
  // 1 June 2010 is a Tuesday: the 15th is the Tuesday of the third week.
  EXPECT_EQ(Grid.Col(), 1);
  EXPECT_EQ(Grid.Row(), 3);
}

TEST_F(CalendarGrid, CellsOutsideTheMonthAndTheHeaderHaveNoDate) {
  Grid.set_Date(CDateTime::Create(2010, 8, 1));
  EXPECT_EQ(Grid.get_MonthOffset(), -6);
  EXPECT_EQ(Grid.Col(), 6);
  EXPECT_EQ(Grid.Row(), 1);
  EXPECT_EQ(Grid.GetCellDate(6, 1), CDateTime::Create(2010, 8, 1));
  // Column 0 of row 1 would be day 1 - 6 = -5, so it has no day; the empty date shows as zero
  // ticks.
  EXPECT_EQ(Grid.GetCellDate(0, 1).Ticks(), 0);
  EXPECT_EQ(Grid.GetCellDay(0, 1), -1);
  EXPECT_EQ(Grid.GetCellDate(3, 0).Ticks(), 0);
  EXPECT_EQ(Grid.GetCellDay(3, 0), -1);
  // 31 August is a Tuesday in the sixth row; the rest of that row is empty.
  EXPECT_EQ(Grid.GetCellDay(1, 6), 31);
  EXPECT_EQ(Grid.GetCellDay(2, 6), -1);
  EXPECT_TRUE(Grid.GetCellText(2, 6).IsNull());
  EXPECT_EQ(Grid.GetCellText(1, 6), CString(u"31"));
}

TEST_F(CalendarGrid, TheHeaderNamesTheDaysFromTheWeekStart) {
  std::string header;
  for (int32_t col = 0; col < 7; ++col) header += Grid.GetCellText(col, 0).ToUtf8() + " ";
  EXPECT_EQ(header, "Mon Tue Wed Thu Fri Sat Sun ");
  Grid.set_WeekStart(DayOfWeek::Sunday);
  EXPECT_EQ(Grid.GetCellText(0, 0), CString(u"Sun"));
  EXPECT_EQ(Grid.GetCellText(6, 0), CString(u"Sat"));
  // The layout follows: 1 June 2010, a Tuesday, is now in column 2.
  EXPECT_EQ(Grid.get_MonthOffset(), -2);
  EXPECT_EQ(Grid.GetCellDay(2, 1), 1);
}

TEST_F(CalendarGrid, SettingPartsOfTheDate) {
  using Step = void (*)(TCalendarGridControl&);
  const struct {
    const char* Name;
    CDateTime From;
    Step Do;
    CDateTime To;
    int Changes;
    bool UseCurrentDate;
  } cases[] = {
      {"February of 2010", CDateTime::Create(2010, 1, 30), [](TCalendarGridControl& g) { g.set_Month(2); },
       CDateTime::Create(2010, 2, 28), 1, false},
      {"February of a leap year", CDateTime::Create(2012, 1, 30), [](TCalendarGridControl& g) { g.set_Month(2); },
       CDateTime::Create(2012, 2, 29), 1, false},
      {"month 13", CDateTime::Create(2010, 1, 30), [](TCalendarGridControl& g) { g.set_Month(13); },
       CDateTime::Create(2010, 1, 30), 0, true},
      {"month 0", CDateTime::Create(2010, 1, 30), [](TCalendarGridControl& g) { g.set_Month(0); },
       CDateTime::Create(2010, 1, 30), 0, true},
      {"the same month", CDateTime::Create(2010, 1, 30), [](TCalendarGridControl& g) { g.set_Month(1); },
       CDateTime::Create(2010, 1, 30), 0, true},
      {"day 31 of February", CDateTime::Create(2010, 2, 3), [](TCalendarGridControl& g) { g.set_Day(31); },
       CDateTime::Create(2010, 2, 3), 0, true},
      {"a day drops the time", CDateTime::Create(2010, 2, 3, 10, 30, 0, 0), [](TCalendarGridControl& g) { g.set_Day(4); },
       CDateTime::Create(2010, 2, 4), 1, false},
      {"next month", CDateTime::Create(2010, 1, 31, 10, 30, 0, 0), [](TCalendarGridControl& g) { g.NextMonth(); },
       CDateTime::Create(2010, 2, 28, 10, 30, 0, 0), 0, true},
      {"previous month", CDateTime::Create(2010, 3, 31), [](TCalendarGridControl& g) { g.PrevMonth(); },
       CDateTime::Create(2010, 2, 28), 0, true},
      {"next year from 29 February", CDateTime::Create(2024, 2, 29), [](TCalendarGridControl& g) { g.NextYear(); },
       CDateTime::Create(2025, 2, 28), 2, false},
      {"previous year", CDateTime::Create(2024, 3, 1), [](TCalendarGridControl& g) { g.PrevYear(); },
       CDateTime::Create(2023, 3, 1), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An earlier case may have cleared the flag, so each one starts with it set again; set_Date
    // leaves it alone.
    Grid.set_UseCurrentDate(true);
    Grid.set_Date(c.From);
    // set_Date has just raised OnChange, which must not count for the step.
    Changes = 0;
    c.Do(Grid);
    EXPECT_EQ(Grid.get_Date(), c.To);
    EXPECT_EQ(Changes, c.Changes);
    EXPECT_EQ(Grid.get_UseCurrentDate(), c.UseCurrentDate);
    // The current cell has to follow the date, also after the month steps, which change Date_
    // without raising OnChange.
    const CalendarCell cell = CalendarCellOfDay(c.To.Day(), Grid.get_MonthOffset());
    EXPECT_EQ(Grid.Col(), cell.Col);
    EXPECT_EQ(Grid.Row(), cell.Row);
  }
}

TEST_F(CalendarGrid, TheDateWriterKeepsTheTimeAndUseCurrentDate) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1, 8, 0, 0, 0));
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 3, 1, 8, 0, 0, 0));
  EXPECT_TRUE(Grid.get_UseCurrentDate());
  EXPECT_EQ(Changes, 1);
}

TEST_F(CalendarGrid, AClickOnADaySelectsIt) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1));
  Changes = 0;
  ClickCell(2, 2);  // Wednesday of the second week: 10 March
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 3, 10));
  EXPECT_EQ(Grid.Col(), 2);
  EXPECT_EQ(Grid.Row(), 2);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(Grid.get_UseCurrentDate());
}

TEST_F(CalendarGrid, AClickOnTheHeaderOrAnEmptyCellChangesNothing) {
  // The 11th has index 11 - 1 + 6 = 16 in this month, so the cell to be kept is column 2 of row 3.
  Grid.set_Date(CDateTime::Create(2010, 8, 11));
  Changes = 0;
  ClickCell(3, 0);
  ClickCell(0, 1);  // before 1 August, a Sunday
  ClickCell(6, 6);  // after the 31st
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 8, 11));
  EXPECT_EQ(Grid.Col(), 2);
  EXPECT_EQ(Grid.Row(), 3);
  EXPECT_EQ(Changes, 0);
}

TEST_F(CalendarGrid, ReadOnlyKeepsTheSelectionFromTheUser) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1));
  Grid.set_ReadOnly(true);
  Changes = 0;
  ClickCell(2, 2);
  QTest::keyClick(&Grid, Qt::Key_Right);
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 3, 1));
  EXPECT_EQ(Changes, 0);
  // The program still moves it.
  Grid.set_Day(10);
  // set_Day reaches the cell through UpdateCalendar and MoveTo, neither of which asks SelectCell,
  // where read-only is enforced.
  EXPECT_EQ(Grid.Col(), 2);
  EXPECT_EQ(Grid.Row(), 2);
}

TEST_F(CalendarGrid, ArrowKeysMoveTheSelectionWithinTheMonth) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1));
  // One row down is seven days on, from the 1st to the 8th.
  QTest::keyClick(&Grid, Qt::Key_Down);
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 3, 8));
  QTest::keyClick(&Grid, Qt::Key_Up);
  QTest::keyClick(&Grid, Qt::Key_Up);  // the header row is no day
  EXPECT_EQ(Grid.get_Date(), CDateTime::Create(2010, 3, 1));
}

TEST_F(CalendarGrid, TheCellsFillTheControl) {
  EXPECT_EQ(Grid.DefaultColWidth(), 40);
  EXPECT_EQ(Grid.DefaultRowHeight(), 20);
  // The cell size is computed from the client area at each call, so a resize shows at once.
  Grid.resize(7 * 50 + 6 + 2, 7 * 30 + 6 + 2);
  EXPECT_EQ(Grid.DefaultColWidth(), 50);
  EXPECT_EQ(Grid.DefaultRowHeight(), 30);
  // The last pixel column, width() - 1, is the frame, so the last cell ends one pixel before it.
  EXPECT_EQ(Grid.CellRect(6, 6).right(), Grid.width() - 2);
  EXPECT_EQ(Grid.CellRect(6, 6).bottom(), Grid.height() - 2);
}

// The darkest pixel's box of a cell: where its text was drawn.
QRect InkOf(const QImage& image, const QRect& cell, QRgb background) {
  // Stays a null rectangle when every pixel has the background colour; otherwise it grows to
  // enclose each pixel that differs.
  QRect ink;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST_F(CalendarGrid, DrawsTheTextOfACellCentred) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1));
  const QImage image = Grid.grab().toImage();
  const QRect cell = Grid.CellRect(3, 2);  // Thursday 11 March
  const QRgb base = Grid.palette().base().color().rgb();
  const QRect ink = InkOf(image, cell, base);
  ASSERT_FALSE(ink.isEmpty());
  // The ink of digits can be a little narrower than their advance, so the side gaps may differ by
  // up to 2 pixels. Vertically the whole line height is centred, which also holds room for
  // descenders, hence the wider limit of 4 below.
  EXPECT_LE(std::abs((ink.left() - cell.left()) - (cell.right() - ink.right())), 2);
  EXPECT_LE(std::abs((ink.top() - cell.top()) - (cell.bottom() - ink.bottom())), 4);
  // Empty cells stay empty; the selected day is highlighted.
  EXPECT_TRUE(InkOf(image, Grid.CellRect(0, 6), base).isEmpty());
  // One pixel in from the corner is clear of the centred text.
  EXPECT_EQ(image.pixel(Grid.CellRect(0, 1).topLeft() + QPoint(1, 1)), Grid.palette().highlight().color().rgb());
}

TEST_F(CalendarGrid, TheOwnerDrawsCellsThroughTheHook) {
  Grid.set_Date(CDateTime::Create(2010, 3, 1));
  int calls = 0;
  Grid.OnDrawCell = [&](TCalendarGridControl& sender, int32_t col, int32_t row, const QRect& rect,
                        TCalendarGridControl::GridDrawState state, bool& defaultDrawing) {
    ++calls;
    // True at every call although one call clears it, since the flag starts afresh for each cell.
    EXPECT_TRUE(defaultDrawing);
    EXPECT_EQ((state & TCalendarGridControl::gdFixed) != 0, row == 0);
    // Day 11 is column 3 of row 2 in March 2010, the cell looked at below.
    if (sender.GetCellDay(col, row) != 11) return;
    sender.Canvas()->fillRect(rect, Qt::red);
    defaultDrawing = false;
  };
  const QImage image = Grid.grab().toImage();
  // The hook runs for all 7 x 7 cells, header and empty ones included.
  EXPECT_EQ(calls, 49);
  const QRect cell = Grid.CellRect(3, 2);
  // No pixel other than red means that the default text was not drawn over the owner's cell.
  EXPECT_EQ(InkOf(image, cell, QColor(Qt::red).rgb()), QRect());
  EXPECT_EQ(Grid.Canvas(), nullptr);
}

}  // namespace
}  // namespace zelqo
