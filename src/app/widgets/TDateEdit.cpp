#include "app/widgets/TDateEdit.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "app/windows/internal/QtDates.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/Refusal.h"
#include "forms/services/RefusingClick.h"
#include "framework/globalization/TypedText.h"

namespace zelqo {

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

QValidator::State TDateEdit::validate(QString& text, int& pos) const {
  // Any key goes in as typed: the text is read as a whole when the field is left. Qt's own
  // reading fills a partial text up with the old date's sections ("2" became "2 Mar 2010").
  QString own = text;
  int ownPos = pos;
  if (QDateEdit::validate(own, ownPos) != QValidator::Acceptable || !ReadsAsTyped(text, own))
    return QValidator::Intermediate;
  text = own;
  pos = ownPos;
  return QValidator::Acceptable;
}

bool TDateEdit::ReadsAsTyped(const QString& typed, const QString& read) {
  return read.compare(typed, Qt::CaseInsensitive) == 0;
}

bool TDateEdit::ShowsOwnFormat() const {
  const QString typed = lineEdit()->text();
  QString text = typed;
  int pos = lineEdit()->cursorPosition();
  return QDateEdit::validate(text, pos) == QValidator::Acceptable && ReadsAsTyped(typed, text);
}

bool TDateEdit::Take() {
  if (Reading_) return true;
  if (ShowsOwnFormat()) {
    // Qt's field reads its own text key by key only while the keys reach its sections: a text
    // typed over the whole field and left with the mouse went back to the old date.
    const QDate typed = dateTimeFromText(lineEdit()->text()).date();
    if (typed.isValid() && typed != date()) setDate(typed);
    return true;
  }
  const CString typed = internal::FromQString(lineEdit()->text());
  CDateTime value;
  CString refusal;
  if (!TypedText::TryReadDate(typed, value)) {
    refusal = TypedText::Refusal(typed, System_DateTime);
  } else if (const QDate day = internal::ToQDate(value); day < minimumDate() || day > maximumDate()) {
    refusal = TypedText::Refusal(typed, internal::FromQString(QStringLiteral("a date from %1 to %2")
                                                                  .arg(minimumDate().toString(displayFormat()),
                                                                       maximumDate().toString(displayFormat()))));
  } else {
    setDate(day);
    return true;
  }
  // The old date is back before the box takes the focus, so that leaving reads it unchanged.
  Reading_ = true;
  setDate(date());
  if (RefusalShown_)
    RefusalShown_(refusal);
  else
    ShowRefusal(refusal);
  Reading_ = false;
  // Back in the field, so that the date can be typed again (Tab had moved on).
  setFocus();
  selectAll();
  return false;
}

void TDateEdit::keyPressEvent(QKeyEvent* e) {
  // Return with a refused text stays in the field: the dialog's default button would take the
  // old date for the typed one.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    bool taken = true;
    GuardQtEntry([&] { taken = Take(); });
    if (!taken) {
      e->accept();
      return;
    }
  }
  // A key typed or a text pasted over the whole text, and any editing key in a text typed
  // whole, goes into the text as it is: Qt's field typed it into one section of the old date
  // ("4 March 000027-02-22").
  const bool typing = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                      (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  const bool editing = typing || e->matches(QKeySequence::Paste) || e->key() == Qt::Key_Backspace ||
                       e->key() == Qt::Key_Delete;
  const bool stepping = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                        e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Escape;
  const bool wholeSelected = lineEdit()->selectedText() == lineEdit()->text();
  if ((editing && wholeSelected) || (!stepping && !ShowsOwnFormat())) {
    // Qt's field also puts the text back to the old date's sections when the cursor moves in
    // a text it cannot read.
    const QSignalBlocker quiet(lineEdit());
    QAbstractSpinBox::keyPressEvent(e);
    return;
  }
  QDateEdit::keyPressEvent(e);
}

void TDateEdit::mousePressEvent(QMouseEvent* e) {
  // The calendar button: the calendar opens on the date typed (Qt's opened on the old date, and
  // a day picked there wrote over the typed one); a refused text opens none. A press on the
  // text itself goes to the text box, not here.
  if (calendarPopup() && e->button() == Qt::LeftButton) {
    bool taken = true;
    GuardQtEntry([&] { taken = Take(); });
    if (!taken) {
      e->accept();
      return;
    }
  }
  QDateEdit::mousePressEvent(e);
}

void TDateEdit::focusOutEvent(QFocusEvent* e) {
  // The calendar drop-down takes the focus while the planner is still in the field. Qt's field
  // then wrote its old date over a text typed part of the way.
  if (e->reason() == Qt::PopupFocusReason && !ShowsOwnFormat()) {
    QCoreApplication::sendEvent(lineEdit(), e);
    QWidget::focusOutEvent(e);
    return;
  }
  if (e->reason() != Qt::PopupFocusReason) {
    bool taken = true;
    GuardQtEntry([&] { taken = Take(); });
    if (!taken && e->reason() == Qt::MouseFocusReason) IgnoreRefusingClick();
  }
  QDateEdit::focusOutEvent(e);
}

void TDateEdit::childEvent(QChildEvent* e) {
  // The calendar closed without a day picked gives the old date back, which rewrote the text;
  // a picked day still comes through its own signal.
  if (e->type() == QEvent::ChildPolished && e->child()->objectName() == QLatin1String("qt_datetimedit_calendar"))
    QObject::disconnect(e->child(), SIGNAL(hidingCalendar(QDate)), this, SLOT(setDate(QDate)));
  QDateEdit::childEvent(e);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* e) {
  // Qt's field reads the text again when a click moves the cursor into another of its sections,
  // and put the old date back over a text it cannot read.
  const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
                     e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove;
  if (watched != lineEdit() || !mouse || Forwarding_ || ShowsOwnFormat()) return QDateEdit::eventFilter(watched, e);
  const QSignalBlocker quiet(lineEdit());
  Forwarding_ = true;
  QCoreApplication::sendEvent(lineEdit(), e);
  Forwarding_ = false;
  return true;
}

void TDateEdit::changeEvent(QEvent* e) {
  // Qt's field reads its text when its window goes inactive and drops what it cannot read: a
  // typed date waits for the planner to come back and leave the field.
  if (e->type() == QEvent::ActivationChange && !ShowsOwnFormat()) {
    QWidget::changeEvent(e);
    return;
  }
  QDateEdit::changeEvent(e);
}

bool TDateEdit::focusNextPrevChild(bool next) {
  // Tab after a typed date leaves the field; Qt's own text moves between its sections.
  if (ShowsOwnFormat()) return QDateEdit::focusNextPrevChild(next);
  bool taken = true;
  GuardQtEntry([&] { taken = Take(); });
  return taken ? QWidget::focusNextPrevChild(next) : true;
}

}  // namespace zelqo
