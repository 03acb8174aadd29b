// TfrmSelectDateTime: the modal date-and-time picker. A month calendar for the day and a field
// for the time of day (a time no clock shows is refused, OK waits for a time); "Current date"
// and "Current date + time" pick today (at 0:00 or now) and confirm, "Clear" sets the time to
// 0:00 and stays open.
//
//   CDateTime start = selector.Execute(task->get_Start());   // unchanged after Cancel
//
// Made once at start-up and kept for the program's life: closing only hides it. "Today" and
// "now" are CDateTime::Now(). GUI thread only.
#pragma once

#include "app/modules/DateTimeSelector.h"
#include "app/windows/TAppForm.h"

class QCalendarWidget;
class QPushButton;

namespace zelqo {

class TTimeOfDayEdit;

class TfrmSelectDateTime : public TAppForm, public IDateTimeSelector {
 public:
  explicit TfrmSelectDateTime(QWidget* parent = nullptr);

  bool Editdate(CDateTime& date) override;
  // Editdate on a copy: the edited value after OK, date itself otherwise.
  CDateTime Execute(const CDateTime& date);
  // The calendar's day plus the picker's time of day.
  CDateTime Selected() const;

  QCalendarWidget* caDate = nullptr;
  TTimeOfDayEdit* edTime = nullptr;
  QPushButton* btnCurrentDate = nullptr;
  QPushButton* btnCurrentDateTime = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetDateTime(const CDateTime& value);
};

}  // namespace zelqo
