// The date-time selector at a fixed "now" (2010-03-10 14:25): what Editdate offers, what OK,
// Cancel and the three quick buttons give back, and its design.
#include "app/windows/TfrmSelectDateTime.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/ApplicationLook.h"
#include "forms/services/MessageBox.h"
#include "framework/testing/FixedClock.h"

namespace zelqo {
namespace {

std::string Text(const CDateTime& value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", value.Year(), value.Month(), value.Day(), value.Hour(),
                value.Minute());
  return text;
}

class SelectDateTime : public ::testing::Test {
 protected:
  // Runs the user's part while the dialog is shown modally.
  void WhenShown(std::function<void()> user) {
    QTimer::singleShot(0, &Dialog, [this, user] {
      ASSERT_TRUE(Dialog.isVisible());
      user();
    });
  }

  FixedClock Clock{CDateTime::Create(2010, 3, 10, 14, 25, 0, 0), CTimeSpan::Zero()};
  ScopedClock Installed{Clock};
  TfrmSelectDateTime Dialog;
};

TEST_F(SelectDateTime, TheEmptyDateOpensOnTodayAtMidnight) {
  CDateTime date;
  WhenShown([this] {
    EXPECT_EQ(Dialog.caDate->selectedDate(), QDate(2010, 3, 10));
    EXPECT_EQ(Dialog.edTime->time(), QTime(0, 0));
    EXPECT_EQ(Dialog.focusWidget(), static_cast<QWidget*>(Dialog.edTime));
    Dialog.btnCancel->click();
  });
  EXPECT_FALSE(Dialog.Editdate(date));
  EXPECT_TRUE(date == CDateTime());
  EXPECT_FALSE(Dialog.isVisible()) << "closing hides it";
}

TEST_F(SelectDateTime, ExecuteGivesTheEditedOrTheUnchangedValue) {
  const CDateTime start = CDateTime::Create(2010, 3, 5, 9, 15, 0, 0);
  const struct {
    const char* name;
    std::function<void(TfrmSelectDateTime&)> user;
    const char* result;
  } cases[] = {
      {"OK",
       [](TfrmSelectDateTime& d) {
         EXPECT_EQ(d.caDate->selectedDate(), QDate(2010, 3, 5));
         EXPECT_EQ(d.edTime->time(), QTime(9, 15));
         d.caDate->setSelectedDate(QDate(2010, 3, 8));
         d.edTime->setTime(QTime(10, 0));
         d.btnOK->click();
       },
       "2010-03-08 10:00"},
      {"Cancel",
       [](TfrmSelectDateTime& d) {
         d.caDate->setSelectedDate(QDate(2010, 3, 8));
         d.btnCancel->click();
       },
       "2010-03-05 09:15"},
      {"Current date", [](TfrmSelectDateTime& d) { d.btnCurrentDate->click(); }, "2010-03-10 00:00"},
      {"Current date + time", [](TfrmSelectDateTime& d) { d.btnCurrentDateTime->click(); }, "2010-03-10 14:25"},
      {"Clear, then OK",
       [](TfrmSelectDateTime& d) {
         d.btnClear->click();
         EXPECT_TRUE(d.isVisible()) << "Clear leaves the dialog open";
         EXPECT_EQ(d.edTime->time(), QTime(0, 0));
         EXPECT_EQ(d.caDate->selectedDate(), QDate(2010, 3, 5));
         d.btnOK->click();
       },
       "2010-03-05 00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhenShown([this, &c] { c.user(Dialog); });
    EXPECT_EQ(Text(Dialog.Execute(start)), c.result);
  }
}

// The time is typed as a planner types it; a time no clock shows is refused with a message
// naming it and OK waits for a time (a spin box's sections dropped the keys they could not
// take, without a word).
TEST_F(SelectDateTime, ATimeNoClockShowsIsRefusedAndOKWaits) {
  std::vector<std::string> boxes;
  const MessageBoxPresenter previous = MessageBox::SetPresenter([&boxes](const MessageBoxRequest& request) {
    boxes.push_back(request.Caption.ToUtf8());
    return DialogResult::OK;
  });
  const CDateTime start = CDateTime::Create(2010, 3, 5, 9, 15, 0, 0);
  WhenShown([this, &boxes] {
    Dialog.edTime->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(Dialog.edTime, Qt::Key_Backspace);
    QTest::keyClicks(Dialog.edTime, QStringLiteral("25:61"));
    Dialog.btnOK->click();
    EXPECT_EQ(boxes, std::vector<std::string>{"Cannot convert string '25:61' to a time of day (0:00 to 23:59)"});
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Dialog.edTime->time(), QTime(9, 15));
    for (int i = 0; i < 8; ++i) QTest::keyClick(Dialog.edTime, Qt::Key_Backspace);
    QTest::keyClicks(Dialog.edTime, QStringLiteral("17:05"));
    QTest::keyClick(Dialog.edTime, Qt::Key_Return);
    if (Dialog.isVisible()) Dialog.btnOK->click();
  });
  EXPECT_EQ(Text(Dialog.Execute(start)), "2010-03-05 17:05");
  EXPECT_EQ(boxes.size(), 1U);
  MessageBox::SetPresenter(previous);
}

TEST_F(SelectDateTime, HasItsDesign) {
  EXPECT_EQ(Dialog.windowTitle().toStdString(), "Select date time");
  EXPECT_EQ(Dialog.size(), QSize(299, 204));
  EXPECT_EQ(Dialog.btnCurrentDate->text().toStdString(), "Current date");
  EXPECT_EQ(Dialog.btnCurrentDateTime->text().toStdString(), "Current date + time");
  EXPECT_EQ(Dialog.btnClear->text().toStdString(), "Clear");
  EXPECT_EQ(Dialog.btnCancel->text().toStdString(), "&Cancel");
  EXPECT_EQ(Dialog.btnOK->text().toStdString(), "&OK");
  EXPECT_TRUE(Dialog.btnOK->isDefault());
  const QImage image = Dialog.grab().toImage();
  EXPECT_EQ(image.pixelColor(296, 200), BackgroundColorOf(ApplicationLook::Instance().ApplicationStyle()));
}

// Seven weekday columns whole in the calendar, month after month: a day chosen in the Sunday
// column scrolled the Monday column away (Mon 15 Feb 2027 could not be clicked).
TEST_F(SelectDateTime, ShowsSevenWholeWeekdayColumnsAcrossAYearOfNextMonthClicks) {
  auto* days = Dialog.caDate->findChild<QTableView*>();
  auto* next = Dialog.caDate->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
  ASSERT_TRUE(days && next);
  WhenShown([&] {
    // The calendar's own choice follows each click: the last days of a month fall on a Sunday.
    Dialog.caDate->setSelectedDate(QDate(2027, 1, 31));
    for (int month = 0; month <= 12; ++month) {
      SCOPED_TRACE(Dialog.caDate->monthShown());
      const QRect shown = days->viewport()->rect();
      const QImage image = days->viewport()->grab().toImage();
      for (int column = 0; column < 7; ++column) {
        // Row 0 holds the day names, one letter each, drawn dark on the header's light cells.
        const QRect cell = days->visualRect(days->model()->index(0, column));
        ASSERT_TRUE(shown.contains(cell)) << "column " << column << " is cut or out of sight";
        bool letter = false;
        for (int x = cell.left(); x <= cell.right() && !letter; ++x)
          for (int y = cell.top(); y <= cell.bottom() && !letter; ++y) letter = qGray(image.pixel(x, y)) < 128;
        EXPECT_TRUE(letter) << "column " << column << " shows no day name";
      }
      if (month < 12) {
        QTest::mouseClick(next, Qt::LeftButton);
        const QDate first(Dialog.caDate->yearShown(), Dialog.caDate->monthShown(), 1);
        Dialog.caDate->setSelectedDate(first.addMonths(1).addDays(-1));
      }
    }
    Dialog.btnCancel->click();
  });
  CDateTime date = CDateTime::Create(2027, 1, 15, 8, 0, 0, 0);
  Dialog.Editdate(date);
}

}  // namespace
}  // namespace zelqo
