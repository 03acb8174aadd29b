// TDateTimePopup: the month calendar of a TDateTimeEditor (a QCalendarWidget at its size
// hint). It opens on the date of the editor's value (today, the date part of CDateTime::Now,
// for an empty value or a text that is no date). A click on a day always makes that day the
// editor's value; it closes the calendar when the day lies in the month of the previous
// value, so moving to another month keeps it open.
//
// Lifetime: as TPopupControl's; it owns its calendar. GUI thread only.
#pragma once

#include "framework/system/CDateTime.h"
#include "grid/editors/TPopupControl.h"

class QCalendarWidget;
class QDate;

namespace zelqo {

class TDateTimePopup : public TPopupControl {
 public:
  TDateTimePopup(ICellEditor* editor, QWidget* parent);

  QCalendarWidget* get_Calendar() const noexcept { return Calendar_; }
  // Opens the calendar on the date of the editor's value and takes the calendar's size.
  void ShowPopup(int32_t x, int32_t y) override;

  // The date a value stands for: a date-time as it is, a text as the current culture reads
  // it; today for an empty value or a text that is no date.
  static CDateTime DateOf(const CObject& value);

 private:
  void DateClicked(const QDate& date);

  QCalendarWidget* Calendar_;
};

}  // namespace zelqo
