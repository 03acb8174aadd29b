#include "app/windows/TfrmSelectDateTime.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "app/widgets/TTimeOfDayEdit.h"
#include "app/windows/internal/FormControls.h"

namespace zelqo {

namespace {

// Only OK is the default: Enter confirms wherever the focus is.
QPushButton* Button(QWidget* parent, const char* name, const char* text, const QRect& place) {
  QPushButton* button = internal::NewButton(parent, name, text, place);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TfrmSelectDateTime::TfrmSelectDateTime(QWidget* parent) : TAppForm(parent) {
  setObjectName(QStringLiteral("frmSelectDateTime"));
  setWindowTitle(QStringLiteral("Select date time"));
  setFixedSize(299, 204);
  // The design's small dialog font, so the month and the buttons fit the fixed size.
  setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  caDate = new QCalendarWidget(this);
  caDate->setObjectName(QStringLiteral("caDate"));
  caDate->setGeometry(8, 8, 160, 158);
  caDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  caDate->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  caDate->setFirstDayOfWeek(Qt::Monday);
  // The day grid's columns may not be wider than a seventh of the calendar: at the headers'
  // own least width (the font's widest glyph) seven overran it, and a day chosen in the last
  // column scrolled the first one out of sight for good.
  if (auto* days = caDate->findChild<QTableView*>())
    for (QHeaderView* header : {days->horizontalHeader(), days->verticalHeader()}) header->setMinimumSectionSize(1);
  edTime = new TTimeOfDayEdit(this);
  edTime->setObjectName(QStringLiteral("edTime"));
  edTime->setGeometry(174, 8, 117, 23);
  btnCurrentDate = Button(this, "btnCurrentDate", "Current date", QRect(174, 39, 117, 25));
  btnCurrentDateTime = Button(this, "btnCurrentDateTime", "Current date + time", QRect(174, 70, 117, 25));
  btnClear = Button(this, "btnClear", "Clear", QRect(174, 101, 117, 25));
  btnCancel = Button(this, "btnCancel", "&Cancel", QRect(135, 172, 75, 25));
  btnOK = Button(this, "btnOK", "&OK", QRect(216, 172, 75, 25));
  btnOK->setDefault(true);

  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (edTime->Take()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCurrentDate, &QPushButton::clicked, this, [this] {
    SetDateTime(CDateTime::Now().Date());
    accept();
  });
  connect(btnCurrentDateTime, &QPushButton::clicked, this, [this] {
    SetDateTime(CDateTime::Now());
    accept();
  });
  connect(btnClear, &QPushButton::clicked, this, [this] { edTime->setTime(QTime(0, 0)); });
  UseApplicationBackground();
}

void TfrmSelectDateTime::SetDateTime(const CDateTime& value) {
  caDate->setSelectedDate(QDate(value.Year(), value.Month(), value.Day()));
  edTime->setTime(QTime(value.Hour(), value.Minute(), value.Second()));
}

CDateTime TfrmSelectDateTime::Selected() const {
  const QDate day = caDate->selectedDate();
  const QTime time = edTime->time();
  return CDateTime::Create(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second(), 0);
}

bool TfrmSelectDateTime::Editdate(CDateTime& date) {
  // The empty date offers today at 0:00.
  SetDateTime(date == CDateTime() ? CDateTime::Now().Date() : date);
  if (exec() != QDialog::Accepted) return false;
  date = Selected();
  return true;
}

CDateTime TfrmSelectDateTime::Execute(const CDateTime& date) {
  CDateTime edited = date;
  return Editdate(edited) ? edited : date;
}

void TfrmSelectDateTime::showEvent(QShowEvent* event) {
  // Centred on the main window, the owner it is given.
  if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  edTime->setFocus();
  TAppForm::showEvent(event);
}

}  // namespace zelqo
