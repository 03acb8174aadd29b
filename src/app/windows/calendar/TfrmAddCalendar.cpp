#include "app/windows/calendar/TfrmAddCalendar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/modules/TdmMaster.h"
#include "app/windows/internal/CloseQuery.h"
#include "app/windows/internal/FormControls.h"
#include "drawing/internal/QtText.h"
#include "forms/services/MessageBox.h"
#include "projectmodel/Factory.h"

namespace zelqo {

using internal::FromQString;
using internal::ToQString;

TfrmAddCalendar::TfrmAddCalendar(QWidget* parent) : TAppForm(parent) {
  setObjectName(QStringLiteral("frmAddCalendar"));
  setWindowTitle(QStringLiteral("Create new calendar"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  setFixedSize(306, 150);
  UseApplicationBackground();
  internal::NewLabel(this, "Parent", QRect(12, 12, 282, 16), "Label1");
  cbParent = new QComboBox(this);
  cbParent->setObjectName(QStringLiteral("cbParent"));
  cbParent->setGeometry(12, 30, 282, 23);
  internal::NewLabel(this, "Calendar name", QRect(12, 60, 282, 16), "Label2");
  edName = internal::NewEdit(this, "edName", nullptr, QRect(12, 78, 282, 23));
  Button1 = internal::NewButton(this, "Button1", "&OK", QRect(138, 115, 75, 25));
  Button1->setDefault(true);
  Button2 = internal::NewButton(this, "Button2", "&Cancel", QRect(219, 115, 75, 25));
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  cbParent->setEnabled(false);
}

void TfrmAddCalendar::set_Calendars(const Ref<ICalendarList>& value) {
  Calendars_ = value;
  cbParent->clear();
  cbParent->setCurrentIndex(-1);
  const bool any = value && value->Count() > 0;
  cbParent->setEnabled(any);
  if (!any) return;
  cbParent->addItem(QStringLiteral("<none>"));
  for (int32_t i = 0; i < value->Count(); ++i) cbParent->addItem(ToQString(value->get_Item_calendar(i)->ToString()));
  cbParent->setCurrentIndex(0);
}

Ref<ICalendar> TfrmAddCalendar::get_Parent() const {
  const int index = cbParent->currentIndex();
  if (!Calendars_ || index < 1 || index > Calendars_->Count()) return nullptr;
  return Calendars_->get_Item_calendar(index - 1);
}

bool TfrmAddCalendar::FormCloseQuery() {
  const CString name = FromQString(edName->text());
  // Blanks alone are no name either, here and in the calendar editor's tree.
  if (CString::IsNullOrEmpty(name) || CString::IsNullOrEmpty(name.Trim())) {
    MessageBox::Show(CString(u"Name must be entered"));
    return false;
  }
  Ref<ICalendar> calendar = Factory::Instance()->CreateCalendar(CObject(TdmMaster::NextObjectID()));
  calendar->set_Description(name);
  if (Ref<ICalendar> parent = get_Parent()) calendar->set_Parent(parent);
  if (Calendars_) Calendars_->Add(CObject(calendar));
  Calendar_ = calendar;
  return true;
}

void TfrmAddCalendar::done(int result) {
  if (internal::MayClose(result, [this] { return FormCloseQuery(); })) TAppForm::done(result);
}

}  // namespace zelqo
