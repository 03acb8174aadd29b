// TfrmAddCalendar: the modal "Create new calendar" dialog. It offers the calendars of a list
// as the parent ("<none>" first) and a name; OK with a name creates a calendar with the next
// local ID, that name and the chosen parent, and adds it to the list (whose change events
// the caller records or collects). An empty name keeps the dialog open and creates nothing.
//
//   TfrmAddCalendar dialog(this);
//   dialog.set_Calendars(calendars);
//   if (RunModal(dialog) == QDialog::Accepted) use(dialog.get_Calendar());
//
// Made, shown and freed by each caller. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "projectmodel/CalendarInterfaces.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelqo {

class TfrmAddCalendar : public TAppForm {
 public:
  explicit TfrmAddCalendar(QWidget* parent = nullptr);

  const Ref<ICalendarList>& get_Calendars() const noexcept { return Calendars_; }
  // Fills the parent list: empty and disabled for an empty list.
  void set_Calendars(const Ref<ICalendarList>& value);
  // The calendar OK created; null before.
  const Ref<ICalendar>& get_Calendar() const noexcept { return Calendar_; }
  // The chosen parent; null for "<none>".
  Ref<ICalendar> get_Parent() const;

  QComboBox* cbParent = nullptr;
  QLineEdit* edName = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 protected:
  void done(int result) override;

 private:
  // The close query of OK: false keeps the dialog open.
  bool FormCloseQuery();

  Ref<ICalendarList> Calendars_;
  Ref<ICalendar> Calendar_;
};

}  // namespace zelqo
