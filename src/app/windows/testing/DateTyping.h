// A date typed into a date field as a planner does: clicked into, the text selected (Ctrl+A), the keys
// typed (or the text pasted with Ctrl+V), then the field left; and the texts every date field
// is tried with, each either taken as its day or refused with its message while the old date
// stays.
//
//   for (const testing::DateTypingCase& c : testing::DateTypingCases()) {
//     testing::TypeDate(dialog.edProjectStart, c, Qt::Key_Tab);
//     EXPECT_EQ(dialog.edProjectStart->date(), c.taken.isValid() ? c.taken : old);
//   }
#pragma once

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDate>
#include <QDateEdit>
#include <QTest>

#include <string>
#include <vector>

#include "app/windows/testing/PlannerKeys.h"

namespace zelqo::testing {

struct DateTypingCase {
  const char* typed;
  bool pasted;
  // Invalid: refused with the message below.
  QDate taken;
  const char* refusal;
};

// In the culture (en-US) of the tests.
inline std::vector<DateTypingCase> DateTypingCases() {
  return {
      {"2/22/2027", false, QDate(2027, 2, 22), ""},
      {"2/22/2027 8:00 AM", true, QDate(2027, 2, 22), ""},
      {"2027-02-22", false, QDate(2027, 2, 22), ""},
      {"2027-02-22 08:00", false, QDate(2027, 2, 22), ""},
      {" 2027-02-22 ", true, QDate(2027, 2, 22), ""},
      {"hello", false, QDate(), "Cannot convert string 'hello' to a date"},
      {"2/30/2027", false, QDate(), "Cannot convert string '2/30/2027' to a date"},
      // Days the month does not have in a field's own format ("d MMM yyyy", "d MMMM yyyy"): Qt's
      // field wrote the month's last day over them.
      {"30 Feb 2027", false, QDate(), "Cannot convert string '30 Feb 2027' to a date"},
      {"31 April 2027", false, QDate(), "Cannot convert string '31 April 2027' to a date"},
      {"", false, QDate(), "Cannot convert string '' to a date"},
  };
}

// The name of a way to leave the field in a trace.
inline std::string LeftWith(Qt::Key key) { return key == Qt::Key_Return ? "Return" : "Tab"; }

// Types (or pastes) the case's text over the field's text and leaves the field with leave.
inline void TypeDate(QDateEdit* field, const DateTypingCase& c, Qt::Key leave) {
  // The window active first: its activation gives the field the focus anew.
  field->activateWindow();
  Settle();
  field->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (c.pasted) {
    QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  } else if (*c.typed == '\0') {
    QTest::keyClick(field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
  }
  Settle();
  QTest::keyClick(QApplication::focusWidget(), leave);
  Settle();
}

// Opens the field's calendar with a click on its arrow, as a planner does; the calendar that
// shows.
inline QCalendarWidget* OpenCalendar(QDateEdit* field) {
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 6, field->height() / 2));
  Settle();
  return field->calendarWidget();
}

}  // namespace zelqo::testing
