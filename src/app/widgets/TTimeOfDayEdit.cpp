#include "app/widgets/TTimeOfDayEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/Refusal.h"
#include "framework/globalization/TypedText.h"

namespace zelqo {

namespace {

QString Shown(const QTime& time) { return time.toString(time.second() != 0 ? u"HH:mm:ss" : u"HH:mm"); }

// Hours 0-23, minutes and seconds 0-59, each after a colon and in two digits.
bool TryRead(const QString& text, QTime& value) {
  static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})(?::(\d{2})(?::(\d{2}))?)?$)"));
  const QRegularExpressionMatch match = form.match(text.trimmed());
  if (!match.hasMatch()) return false;
  const int hour = match.captured(1).toInt();
  const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
  const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
  if (!QTime::isValid(hour, minute, second)) return false;
  value = QTime(hour, minute, second);
  return true;
}

}  // namespace

TTimeOfDayEdit::TTimeOfDayEdit(QWidget* parent) : QLineEdit(parent) {
  setText(Shown(Time_));
  connect(this, &QLineEdit::editingFinished, this, [this] { GuardQtEntry([this] { Take(); }); });
}

void TTimeOfDayEdit::setTime(const QTime& value) {
  Time_ = value.isValid() ? value : QTime(0, 0);
  setText(Shown(Time_));
}

bool TTimeOfDayEdit::Take() {
  if (Reading_ || text() == Shown(Time_)) return true;
  QTime typed;
  if (TryRead(text(), typed)) {
    setTime(typed);
    return true;
  }
  Reading_ = true;
  ShowRefusal(TypedText::Refusal(internal::FromQString(text()), CString(u"a time of day (0:00 to 23:59)")));
  Reading_ = false;
  setTime(Time_);
  // Back in the field, so that the time can be typed again (Tab had moved on); its window
  // active again, as the box may have left none.
  window()->activateWindow();
  setFocus();
  selectAll();
  return false;
}

void TTimeOfDayEdit::keyPressEvent(QKeyEvent* e) {
  // Return with a refused text stays in the field: the dialog's default button would take the
  // old time for the typed one.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !Take()) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace zelqo
