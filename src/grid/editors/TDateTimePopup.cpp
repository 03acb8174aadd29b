/*
 * Shows a month calendar set from the editor's value and writes a clicked day back to that editor.
 * Opening and clicking both turn the value into a date through DateOf, so they agree on what an
 * empty value means. Without an editor, opening leaves the selection alone and a click does
 * nothing.
 */
#include "grid/editors/TDateTimePopup.h"

#include <QCalendarWidget>

#include "framework/globalization/TypedText.h"

namespace zelqo {

TDateTimePopup::TDateTimePopup(ICellEditor* editor, QWidget* parent) : TPopupControl(editor, parent) {
  Calendar_ = new QCalendarWidget(viewport());
  Calendar_->resize(Calendar_->sizeHint());
  QObject::connect(Calendar_, &QCalendarWidget::clicked, this, [this](QDate date) { DateClicked(date); });
  EditControl_ = Calendar_;
}

CDateTime TDateTimePopup::DateOf(const CObject& value) {
  CDateTime date = CDateTime::MinValue();
  if (value.GetKind() == System_String) {
    // A typed text that is no date opens the calendar on today, as an empty cell does.
    if (!TypedText::TryReadDate(value.ToCString(), date)) date = CDateTime::MinValue();
  } else if (value.GetKind() == System_DateTime) {
    date = CDateTime::FromCObject(value);
  }
  if (date == CDateTime::MinValue()) date = CDateTime::Now().Date();
  return date;
}

void TDateTimePopup::ShowPopup(int32_t x, int32_t y) {
  if (Editor_) {
    const CDateTime date = DateOf(Editor_->get_Value());
    Calendar_->setSelectedDate(QDate(date.Year(), date.Month(), date.Day()));
  }
  TPopupControl::ShowPopup(x, y);
  // The frame around the viewport stays as it is.
  resize(Calendar_->width() + width() - viewport()->width(), Calendar_->height() + height() - viewport()->height());
}

void TDateTimePopup::DateClicked(const QDate& date) {
  if (!Editor_) return;
  // Read before set_Value replaces the value, since the month check below needs the old date.
  const CDateTime previous = DateOf(Editor_->get_Value());
  const CDateTime chosen = CDateTime::Create(date.year(), date.month(), date.day());
  Editor_->set_Value(chosen.ToCObject());
  // From 17 March, a click on 2 April sets the date and stays open; a further click in April
  // closes.
  if (previous.Year() == chosen.Year() && previous.Month() == chosen.Month()) ClosePopup(true);
  FocusEditor();
}

}  // namespace zelqo
