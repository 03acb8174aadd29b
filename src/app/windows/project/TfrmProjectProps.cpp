/*
 * Lets the user edit one project's properties in a modal dialog and writes them back only when OK
 * is accepted. The constructor builds the pages and fills the lists, set_Project then copies the
 * project into the fields, and the radio buttons switch the fields that depend on them on and off.
 * On OK, done() first takes the typed dates and then runs FormCloseQuery, which checks everything
 * before it writes to the project; a refusal keeps the dialog open. Calendars can also be edited
 * or added from here, and those changes do not wait for OK.
 */
#include "app/windows/project/TfrmProjectProps.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/modules/DisplayNames.h"
#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/HeaderImages.h"
#include "app/windows/calendar/TfrmAddCalendar.h"
#include "app/windows/desktop/DialogHeader.h"
#include "app/windows/internal/DialogButtonRow.h"
#include "app/windows/internal/QtDates.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "forms/services/MessageBox.h"
#include "framework/globalization/TypedText.h"
#include "forms/services/ModalRunner.h"
#include "framework/system/CException.h"
#include "framework/system/CInteger.h"
#include "projectmodel/CalendarInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {

namespace {

using internal::FromQDate;
using internal::FromQString;
using internal::ToQDate;
using internal::ToQString;

// The status list's entries, in the dialog's order.
constexpr int32_t StatusOrder[] = {StatusCode::Scheduling, StatusCode::Released, StatusCode::Started,
                                   StatusCode::Paused,     StatusCode::Completed, StatusCode::Aborted};
// The day the end picker shows for a stored stop: the stored stop is the end of the chosen
// day (OK stores the day plus one), a stop with a time of day lies on its own day.
CDateTime ShownStopDay(const CDateTime& stop) { return (stop.TimeOfDay().Ticks() == 0 ? stop.AddDays(-1) : stop).Date(); }

// The engines of the two scheduling directions.
constexpr int32_t AsSoonAsPossibleEngine = 2;
constexpr int32_t JustInTimeEngine = 3;

// "8:00", "7:05", "24:00": whole hours (days counted in), then minutes.
QString HoursText(const CTimeSpan& span) {
  // The days have to be folded in because Hours() is only the part beyond whole days: a span of 1
  // day and 2 hours gives 1 * 24 + 2, shown as "26:00". Seconds are not shown.
  return QString::asprintf("%d:%.2d", span.Days() * 24 + span.Hours(), span.Minutes());
}

// Whole hours, or hours and minutes separated by a colon; empty text is zero. A part that is
// no integer raises the framework's conversion error.
// Whole hours, or hours and minutes (0 to 59) separated by a colon; what: the field's name
// for the refusal of any other text.
CTimeSpan ParseHours(const QString& text, const char16_t* what) {
  // "7:05" has its colon at 1, so "7" becomes the hours and "05" the minutes; "8" has no colon
  // (-1) and is read as whole hours with 0 minutes.
  const QString trimmed = text.trimmed();
  const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
  // toInt clears its flag for text that is no integer, and that includes empty text. An optional
  // field must therefore be tested for emptiness by the caller, as FormCloseQuery does for the
  // hours per week. minutesRead starts as true because without a colon there are no minutes to
  // read.
  bool hoursRead = false;
  bool minutesRead = true;
  const int hours = (colon < 0 ? trimmed : trimmed.left(colon)).toInt(&hoursRead);
  const int minutes = colon < 0 ? 0 : trimmed.mid(colon + 1).toInt(&minutesRead);
  // Minutes are added to the hours, so "-1:30" would come out as minus half an hour; negative
  // hours are refused as soon as a colon is present. "8:" fails too, since nothing after the colon
  // is an integer, and so does "8:75".
  if (!hoursRead || !minutesRead || minutes < 0 || minutes > 59 || (colon >= 0 && hours < 0))
    throw Exception(TypedText::Refusal(FromQString(text), CString(what)));
  return CTimeSpan::Create(hours, minutes, 0);
}

// Null when there is no master module, so each caller tests the result before using the list. It
// is fetched anew for each use and not kept in a field.
Ref<ICalendarList> ApplicationCalendars() {
  Ref<TdmMaster> master = dmMaster();
  return master ? master->Application()->get_Calendars() : nullptr;
}

// Qt makes radio buttons with the same parent exclude each other, so the parent passed here also
// decides which buttons form one choice.
QRadioButton* Radio(QWidget* parent, const char* name, const char* text) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(QString::fromUtf8(name));
  return radio;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(QString::fromUtf8(name));
  return box;
}

// The picker starts on today, so it holds a usable date even when the project supplies none;
// set_Project relies on this when it proposes a stop date.
TDateEdit* DatePicker(QWidget* parent, const char* name) {
  auto* picker = new TDateEdit(parent);
  picker->setObjectName(QString::fromUtf8(name));
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
  picker->setDate(ToQDate(CDateTime::Now().Date()));
  return picker;
}

QLabel* Note(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

// A page under its header picture with its title.
QVBoxLayout* NewPage(QTabWidget* pages, QWidget*& page, const char* name, const char* caption, const char* image,
                     const char* title) {
  // The page is assigned through the reference before anything else, so the caller's member is
  // already set when it creates its own widgets on that page right after this call.
  page = new QWidget(pages);
  page->setObjectName(QString::fromUtf8(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(NewDialogHeader(page, image, {nullptr, title, SegoeFontPoints(11)}).Image);
  pages->addTab(page, QString::fromUtf8(caption));
  return layout;
}

// A titled group with a line of explanation; its body goes into the answered layout.
QGroupBox* NewGroup(QWidget* parent, const char* name, const char* title, const char* note, QVBoxLayout*& body) {
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  group->setObjectName(QString::fromUtf8(name));
  body = new QVBoxLayout(group);
  // A null note leaves out the explanation line, as the progress page does.
  if (note) body->addWidget(Note(group, note));
  return group;
}

// Ids count up from 0 in the order of the texts, and that order carries meaning: set_Project and
// FormCloseQuery translate the ids to and from project values. Reordering the texts changes what
// is stored. At least one text is required, because button 0 is checked at the end.
QButtonGroup* Choice(QWidget* owner, QVBoxLayout* layout, QGroupBox* group, std::initializer_list<const char*> texts) {
  auto* choice = new QButtonGroup(owner);
  int id = 0;
  for (const char* text : texts) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), group);
    choice->addButton(radio, id++);
    layout->addWidget(radio);
  }
  // One button is checked from the start, so checkedId() does not answer -1, and a project value
  // without a button of its own leaves this first choice in place.
  choice->button(0)->setChecked(true);
  return choice;
}

}  // namespace

TfrmProjectProps::TfrmProjectProps(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmProjectProps"));
  setWindowTitle(QStringLiteral("Project properties"));
  setFont(NamedFont(QStringLiteral("Segoe UI"), 8));
  resize(520, 400);
  UseApplicationBackground();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  layout->addWidget(PageControl1, 1);
  // The pages must exist before the calls further down: LoadDropDowns fills combo boxes of the
  // general page, and the update methods read radio buttons of the dates page.
  CreateGeneralPage();
  CreateDatesPage();
  CreateSchedulingPage();
  CreateProgressPage();
  PageControl1->setTabVisible(PageControl1->indexOf(tsProgress), false);
  PageControl1->setCurrentIndex(0);

  const internal::DialogButtons buttons = internal::AddDialogButtonRow(this, layout);
  btnOK = buttons.OK;
  btnCancel = buttons.Cancel;

  LoadHeaderImages(this);
  LoadDropDowns();
  // The toggled and index signals fire only on a change, so the enabled states are brought in line
  // once by hand here.
  UpdateStartDateFields();
  UpdateEndDateFields();
  acEditUpdate();
}

TfrmProjectProps::~TfrmProjectProps() = default;

void TfrmProjectProps::CreateGeneralPage() {
  QVBoxLayout* page = NewPage(PageControl1, tsGeneral, "tsGeneral", "General", "HeaderImage1", "General project properties");
  auto* grid = new QGridLayout();
  grid->setContentsMargins(12, 6, 12, 0);
  const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), tsGeneral); };
  grid->addWidget(label("Project ID"), 0, 0);
  lblID = new QLabel(tsGeneral);
  lblID->setObjectName(QStringLiteral("lblID"));
  grid->addWidget(lblID, 0, 1, 1, 3);
  grid->addWidget(label("Description"), 1, 0);
  edProjectDescription = new QLineEdit(tsGeneral);
  edProjectDescription->setObjectName(QStringLiteral("edProjectDescription"));
  grid->addWidget(edProjectDescription, 1, 1, 1, 3);

  grid->addWidget(label("Calendar"), 2, 0);
  cbCalendars = new QComboBox(tsGeneral);
  cbCalendars->setObjectName(QStringLiteral("cbCalendars"));
  grid->addWidget(cbCalendars, 2, 1);
  acEdit = new QAction(QStringLiteral("Edit"), this);
  acEdit->setObjectName(QStringLiteral("acEdit"));
  acNew = new QAction(QStringLiteral("New"), this);
  acNew->setObjectName(QStringLiteral("acNew"));
  btnEditCalendar = new QToolButton(tsGeneral);
  btnEditCalendar->setObjectName(QStringLiteral("btnEditCalendar"));
  // A tool button takes its text, enabled state and click from its default action, so acEditUpdate
  // only has to switch acEdit.
  btnEditCalendar->setDefaultAction(acEdit);
  btnNewCalendar = new QToolButton(tsGeneral);
  btnNewCalendar->setObjectName(QStringLiteral("btnNewCalendar"));
  btnNewCalendar->setDefaultAction(acNew);
  grid->addWidget(btnEditCalendar, 2, 2);
  grid->addWidget(btnNewCalendar, 2, 3);

  grid->addWidget(label("Hours per day"), 3, 0);
  edHoursPerDay = new QLineEdit(tsGeneral);
  edHoursPerDay->setObjectName(QStringLiteral("edHoursPerDay"));
  grid->addWidget(edHoursPerDay, 3, 1);
  grid->addWidget(label("Status"), 4, 0);
  cbProjectStatus = new QComboBox(tsGeneral);
  cbProjectStatus->setObjectName(QStringLiteral("cbProjectStatus"));
  grid->addWidget(cbProjectStatus, 4, 1);

  lblHoursPerWeek = label("Hours per week");
  edHoursPerWeek = new QLineEdit(tsGeneral);
  edHoursPerWeek->setObjectName(QStringLiteral("edHoursPerWeek"));
  lblDaysPerMonth = label("Days per month");
  edDaysPerMonth = new QLineEdit(tsGeneral);
  edDaysPerMonth->setObjectName(QStringLiteral("edDaysPerMonth"));
  // These fields are never shown but still carry data: set_Project fills them from the project and
  // FormCloseQuery parses them and writes them back. Removing them or leaving them blank would
  // break the days per month, which must parse as an integer on OK.
  for (QWidget* hidden : {static_cast<QWidget*>(lblHoursPerWeek), static_cast<QWidget*>(edHoursPerWeek),
                          static_cast<QWidget*>(lblDaysPerMonth), static_cast<QWidget*>(edDaysPerMonth)})
    hidden->setVisible(false);
  grid->setColumnStretch(1, 1);
  page->addLayout(grid);
  page->addStretch(1);

  // Covers clearing the list as well: when the index drops to -1, Edit is disabled.
  connect(cbCalendars, &QComboBox::currentIndexChanged, this, [this] { acEditUpdate(); });
  // The handler can raise framework exceptions, and Qt does not support an exception leaving a
  // slot through its signal code, hence the guard around the call.
  connect(acEdit, &QAction::triggered, this, [this] { GuardQtEntry([this] { acEditExecute(); }); });
  connect(acNew, &QAction::triggered, this, [this] { GuardQtEntry([this] { acNewExecute(); }); });
}

void TfrmProjectProps::CreateDatesPage() {
  QVBoxLayout* page =
      NewPage(PageControl1, tsDates, "tsDates", "Dates", "HeaderImage2", "Control the start and stop dates of your project");
  QVBoxLayout* start = nullptr;
  QGroupBox* startGroup = NewGroup(tsDates, "gbProjectStart", "Project start date",
                                   "The start date marks the earliest start of any task in your project", start);
  pnlStartDate = new QWidget(startGroup);
  pnlStartDate->setObjectName(QStringLiteral("pnlStartDate"));
  auto* startPanel = new QGridLayout(pnlStartDate);
  startPanel->setContentsMargins(0, 0, 0, 0);
  // The three start choices share pnlStartDate as parent and the two end choices share pnlEndDate,
  // so picking one in either panel leaves the other panel alone. The number at the end of each
  // name is the value stored as the date type.
  rgStartDateType_0 = Radio(pnlStartDate, "rgStartDateType_0", "Use current date");
  rgStartDateType_1 = Radio(pnlStartDate, "rgStartDateType_1", "Use current date and time");
  rgStartDateType_2 = Radio(pnlStartDate, "rgStartDateType_2", "Fixed date:");
  edProjectStart = DatePicker(pnlStartDate, "edProjectStart");
  chkAllowPushOutStart =
      CheckBox(pnlStartDate, "chkAllowPushOutStart", "Allow scheduler to push out start date when needed");
  startPanel->addWidget(rgStartDateType_0, 0, 0, 1, 2);
  startPanel->addWidget(rgStartDateType_1, 1, 0, 1, 2);
  startPanel->addWidget(rgStartDateType_2, 2, 0);
  startPanel->addWidget(edProjectStart, 2, 1);
  startPanel->addWidget(chkAllowPushOutStart, 3, 0, 1, 2);
  startPanel->setColumnStretch(1, 1);
  start->addWidget(pnlStartDate);
  // Takes the place of pnlStartDate once the project has left the scheduling status. Both panels
  // sit in the same group, and set_Project shows exactly one of them.
  pnlProjectIsReleased = new QWidget(startGroup);
  pnlProjectIsReleased->setObjectName(QStringLiteral("pnlProjectIsReleased"));
  auto* released = new QVBoxLayout(pnlProjectIsReleased);
  released->setContentsMargins(0, 0, 0, 0);
  lblProjectIsReleased = Note(pnlProjectIsReleased, "");
  lblProjectIsReleased->setObjectName(QStringLiteral("lblProjectIsReleased"));
  released->addWidget(lblProjectIsReleased);
  pnlProjectIsReleased->setVisible(false);
  start->addWidget(pnlProjectIsReleased);
  page->addWidget(startGroup);

  QVBoxLayout* end = nullptr;
  QGroupBox* endGroup =
      NewGroup(tsDates, "gbProjectEnd", "Project end date", "The end date marks the latest possible finish of any task", end);
  pnlEndDate = new QWidget(endGroup);
  pnlEndDate->setObjectName(QStringLiteral("pnlEndDate"));
  auto* endPanel = new QGridLayout(pnlEndDate);
  endPanel->setContentsMargins(0, 0, 0, 0);
  rgEndDateType_0 = Radio(pnlEndDate, "rgEndDateType_0", "Project does not have an end date");
  rgEndDateType_1 = Radio(pnlEndDate, "rgEndDateType_1", "Fixed date:");
  edProjectStop = DatePicker(pnlEndDate, "edProjectStop");
  chkAllowPushOutEnd = CheckBox(pnlEndDate, "chkAllowPushOutEnd", "Allow scheduler to push out end date when needed");
  endPanel->addWidget(rgEndDateType_0, 0, 0, 1, 2);
  endPanel->addWidget(rgEndDateType_1, 1, 0);
  endPanel->addWidget(edProjectStop, 1, 1);
  endPanel->addWidget(chkAllowPushOutEnd, 2, 0, 1, 2);
  endPanel->setColumnStretch(1, 1);
  end->addWidget(pnlEndDate);
  page->addWidget(endGroup);
  page->addStretch(1);

  // One click toggles two buttons, the old one off and the new one on, so the handler runs twice.
  // That does no harm because it reads the current state and not the signal's argument.
  for (QRadioButton* radio : {rgStartDateType_0, rgStartDateType_1, rgStartDateType_2})
    connect(radio, &QRadioButton::toggled, this, [this] { UpdateStartDateFields(); });
  for (QRadioButton* radio : {rgEndDateType_0, rgEndDateType_1})
    connect(radio, &QRadioButton::toggled, this, [this] { UpdateEndDateFields(); });
}

void TfrmProjectProps::CreateSchedulingPage() {
  QVBoxLayout* page = NewPage(PageControl1, tsScheduling, "tsScheduling", "Scheduling", "HeaderImage3",
                              "How do you want your projects to be rescheduled?");
  QVBoxLayout* direction = nullptr;
  rgScheduleEngine = NewGroup(tsScheduling, "rgScheduleEngine", "Schedule direction",
                              "'just in time' will schedule tasks backwards from the given project end date", direction);
  // Id 0 stands for as soon as possible and id 1 for just in time. The project uses 2 and 3 for
  // these, so the ids are translated in both directions.
  ScheduleEngineChoice = Choice(this, direction, rgScheduleEngine,
                                {"Schedule tasks 'as soon as possible'", "Schedule tasks 'just in time'"});
  page->addWidget(rgScheduleEngine);
  QVBoxLayout* order = nullptr;
  rgSortDirection = NewGroup(tsScheduling, "rgSortDirection", "Schedule order",
                             "Schedule tasks using priorities, display order or based on the critical path?", order);
  // Unlike the engine choice, the id is itself the SortDirection value that is read and written,
  // without any translation.
  SortDirectionChoice =
      Choice(this, order, rgSortDirection, {"Schedule tasks in default order", "Schedule tasks on critical path first"});
  page->addWidget(rgSortDirection);
  page->addStretch(1);
}

void TfrmProjectProps::CreateProgressPage() {
  QVBoxLayout* page = NewPage(PageControl1, tsProgress, "tsProgress", "Progress", "HeaderImage4", "Progress");
  QVBoxLayout* interval = nullptr;
  QGroupBox* group = NewGroup(tsProgress, "gbProgressUpdate", "Progress update interval", nullptr, interval);
  rbRealTime = Radio(group, "rbRealTime", "Real time");
  rbUpdateProgressEvery = Radio(group, "rbUpdateProgressEvery", "Update 'estimated stop date' every");
  rbUpdateProgressEvery->setChecked(true);
  edUpdateProgress = new QLineEdit(group);
  edUpdateProgress->setObjectName(QStringLiteral("edUpdateProgress"));
  interval->addWidget(rbRealTime);
  interval->addWidget(rbUpdateProgressEvery);
  interval->addWidget(edUpdateProgress);
  page->addWidget(group);
  page->addStretch(1);
  for (QRadioButton* radio : {rbRealTime, rbUpdateProgressEvery})
    connect(radio, &QRadioButton::toggled, this, [this] { UpdateStartDateFields(); });
}

// Items are added in the order of the calendar list, so a combo index is also an index into that
// list; acEditExecute and FormCloseQuery depend on this, and sorting the combo would make them
// pick the wrong calendar. Refilling loses the selection, so code that calls this on an open
// dialog has to set the index again afterwards.
void TfrmProjectProps::LoadDropDowns() {
  cbCalendars->clear();
  if (Ref<ICalendarList> calendars = ApplicationCalendars())
    for (int32_t i = 0; i < calendars->Count(); ++i)
      cbCalendars->addItem(ToQString(calendars->get_Item(i).ToString()));
  // The calendars are reloaded on each call but the statuses only once, so a status the user has
  // already chosen survives editing or adding a calendar.
  if (cbProjectStatus->count() > 0) return;
  Ref<CSortedList> names = StatusNames();
  for (const int32_t code : StatusOrder) {
    // A status without an entry in the name table falls back to its own text. The code travels as
    // item data, so looking up and saving a status does not depend on the displayed name.
    const CObject name = names ? names->get_Item(StatusCode(code).Box()) : CObject();
    cbProjectStatus->addItem(ToQString(name.IsNull() ? StatusCode(code).ToString() : name.ToString()), code);
  }
}

// Fills every field from the project and keeps the reference for FormCloseQuery. The value must
// not be null, as it is used at once. Nothing is written to the project here.
void TfrmProjectProps::set_Project(const Ref<IProject>& value) {
  Project_ = value;
  const CObject id = value->get_ID();
  // A null id, or one that is zero or negative, marks a project that is still new; it is shown as
  // "<new>" under the title "Add project".
  const bool loaded = !id.IsNull() && id.ToInt64() > 0;
  setWindowTitle(loaded ? QStringLiteral("Edit project") : QStringLiteral("Add project"));
  lblID->setText(loaded ? ToQString(id.ToString()) : QStringLiteral("<new>"));
  edProjectDescription->setText(ToQString(value->get_Description()));

  // Cleared first because filling the combo makes Qt select its first item; without this a project
  // that has no calendar would appear to have that one, and OK would assign it.
  cbCalendars->setCurrentIndex(-1);
  if (Ref<ICalendar> calendar = value->get_Calendar())
    cbCalendars->setCurrentIndex(cbCalendars->findText(ToQString(CObject(calendar).ToString()), Qt::MatchExactly));
  const int status = cbProjectStatus->findData(value->get_Status().ToInteger());
  if (status >= 0) cbProjectStatus->setCurrentIndex(status);
  chkAllowPushOutStart->setChecked(value->get_AllowPushOutStart());
  chkAllowPushOutEnd->setChecked(value->get_AllowPushOutEnd());

  // Not every project offers the extended model. Without it the hours and date types stay as the
  // constructor left them, and FormCloseQuery skips the same values.
  if (Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(value)) {
    edDaysPerMonth->setText(QString::number(extended->get_DaysPerMonth()));
    edHoursPerDay->setText(HoursText(extended->get_HoursPerDay()));
    edHoursPerWeek->setText(HoursText(extended->get_HoursPerWeek()));
    const TimeInterval window = value->get_Window();
    QRadioButton* starts[] = {rgStartDateType_0, rgStartDateType_1, rgStartDateType_2};
    const int32_t startType = extended->get_StartDateType();
    // The stored type is used as an array index, so it is checked against 0 to 2 first. An unknown
    // type checks no button, and on OK the stored type is then left unchanged.
    if (startType >= 0 && startType <= 2) starts[startType]->setChecked(true);
    if (startType == 2)
      edProjectStart->setDate(ToQDate(window.Start().Ticks() != 0 ? window.Start() : CDateTime::Now().Date()));
    const int32_t endType = extended->get_EndDateType();
    if (endType == 0) rgEndDateType_0->setChecked(true);
    if (endType == 1) {
      rgEndDateType_1->setChecked(true);
      const CDateTime stop = window.Stop();
      // No stop is stored yet, so one six months after the displayed start is proposed: 15 March
      // gives 15 September. The start picker must already be filled at this point; for a start
      // that is not fixed it still shows the date it was created with.
      if (stop.Ticks() == 0)
        edProjectStop->setDate(edProjectStart->date().addMonths(6));
      else
        edProjectStop->setDate(ToQDate(ShownStopDay(stop)));
    }
  }

  const int32_t engine = value->get_ScheduleEngine().ToInteger();
  if (engine == AsSoonAsPossibleEngine) ScheduleEngineChoice->button(0)->setChecked(true);
  if (engine == JustInTimeEngine) ScheduleEngineChoice->button(1)->setChecked(true);
  // button() answers null for an id it does not know, in which case the current choice stays.
  if (QAbstractButton* order = SortDirectionChoice->button(value->get_SortDirection().ToInteger())) order->setChecked(true);

  const bool scheduling = value->get_Status().ToInteger() == StatusCode::Scheduling;
  // Hiding the panel does not clear it: its radio buttons and picker keep their values, and
  // FormCloseQuery still reads them when writing back a project that has been released.
  pnlStartDate->setVisible(scheduling);
  pnlProjectIsReleased->setVisible(!scheduling);
  if (!scheduling)
    lblProjectIsReleased->setText(ToQString(CString::Format(
        CString(u"Start date cannot be changed, project was released on: {0:d}"), CObject(value->get_ReleaseDate()))));
  UpdateStartDateFields();
  UpdateEndDateFields();
  acEditUpdate();
}

void TfrmProjectProps::acEditExecute() {
  Ref<ICalendarList> calendars = ApplicationCalendars();
  const int index = cbCalendars->currentIndex();
  // The index is only valid while it lies inside the list as it is now, so both are checked
  // together before the calendar is fetched.
  if (!calendars || index < 0 || index >= calendars->Count()) return;
  // Holding the object itself, and not its index, is what allows the selection to be restored
  // after the editor closes.
  const Ref<ICalendar> chosen = calendars->get_Item_calendar(index);
  dmMaster()->EditCalendars(chosen);
  LoadDropDowns();
  // Found again by object: the editor may have renamed it, or moved it in the list.
  Ref<ICalendarList> edited = ApplicationCalendars();
  cbCalendars->setCurrentIndex(edited ? edited->IndexOf(CObject(chosen)) : -1);
}

void TfrmProjectProps::acEditUpdate() { acEdit->setEnabled(cbCalendars->currentIndex() >= 0); }

void TfrmProjectProps::acNewExecute() {
  Ref<ICalendarList> calendars = ApplicationCalendars();
  if (!calendars) return;
  TfrmAddCalendar dialog(this);
  dialog.set_Calendars(calendars);
  // A cancelled dialog, or one that returns no calendar, ends here with the list and the selection
  // untouched.
  if (RunModal(dialog) != QDialog::Accepted || !dialog.get_Calendar()) return;
  // Runs as soon as the calendar dialog is accepted, so cancelling the project dialog afterwards
  // does not take this step back.
  dmMaster()->SaveCalendarUpdates();
  LoadDropDowns();
  cbCalendars->setCurrentIndex(calendars->IndexOf(CObject(dialog.get_Calendar())));
}

// The date and the push-out permission only apply to a fixed start. Disabling has a second effect:
// done() does not ask a disabled picker for its typed date. The check box keeps its state while
// disabled and is still written on OK.
void TfrmProjectProps::UpdateStartDateFields() {
  const bool fixed = rgStartDateType_2->isChecked();
  edProjectStart->setEnabled(fixed);
  chkAllowPushOutStart->setEnabled(fixed);
}

void TfrmProjectProps::UpdateEndDateFields() {
  const bool fixed = rgEndDateType_1->isChecked();
  edProjectStop->setEnabled(fixed);
  chkAllowPushOutEnd->setEnabled(fixed);
}

// Checks the fields and writes them to the project. A refusal is raised as an exception, which
// done() turns into a message.
void TfrmProjectProps::FormCloseQuery() {
  // Every check and conversion comes before the first write: a failure leaves the project
  // as it was.
  const CString description = FromQString(edProjectDescription->text());
  // Blanks alone are no description either.
  if (CString::IsNullOrEmpty(description) || CString::IsNullOrEmpty(description.Trim()))
    throw Exception(CString(u"Description not set"));
  const bool fixedStart = rgStartDateType_2->isChecked();
  const bool fixedEnd = rgEndDateType_1->isChecked();
  // Compares the displayed days, so an end on the start day is refused as well: with a start of 3
  // May the earliest end is 4 May, stored as 5 May 0:00.
  if (fixedStart && fixedEnd && edProjectStop->date() <= edProjectStart->date())
    throw Exception(CString(u"Start date must lie before stop date"));
  Ref<IExtendedProjectDataModel> extended = Query<IExtendedProjectDataModel>(Project_);
  int32_t daysPerMonth = 0;
  CTimeSpan hoursPerDay;
  CTimeSpan hoursPerWeek;
  if (extended) {
    daysPerMonth = CInteger::Parse(FromQString(edDaysPerMonth->text())).ToInteger();
    hoursPerDay = ParseHours(edHoursPerDay->text(), u"hours per day");
    // An empty field means zero here and must be caught beforehand, because ParseHours refuses
    // empty text.
    hoursPerWeek = edHoursPerWeek->text().isEmpty() ? CTimeSpan::Zero() : ParseHours(edHoursPerWeek->text(), u"hours per week");
    // Durations are shown in days of these hours: a day of no hours (or fewer) turns them
    // into days of 24 hours, or worse. A project that has none yet keeps that until a value
    // is typed.
    if (!(hoursPerDay > CTimeSpan::Zero()) && !(hoursPerDay == extended->get_HoursPerDay()))
      throw Exception(CString::Format(CString(u"Hours per day must be more than zero, not '{0}'"),
                                      CObject(TypedText::Shortened(FromQString(edHoursPerDay->text())))));
    // A day has no more hours than 24, a week no more than 168.
    if (CTimeSpan::Create(24, 0, 0) < hoursPerDay)
      throw Exception(CString::Format(CString(u"Hours per day must be at most 24:00, not '{0}'"),
                                      CObject(TypedText::Shortened(FromQString(edHoursPerDay->text())))));
    // The limit itself is allowed: 168:00 passes and 168:01 is refused.
    if (CTimeSpan::Create(168, 0, 0) < hoursPerWeek)
      throw Exception(CString::Format(CString(u"Hours per week must be at most 168:00, not '{0}'"),
                                      CObject(TypedText::Shortened(FromQString(edHoursPerWeek->text())))));
  }

  // A background reader (the resource-load run) sees the project before or after the
  // write-back, never in between; the dialog's own loop and its message boxes stay outside.
  MasterDataWriteScope change;
  // The scope object lives until the method returns, so all the setters from here on belong to one
  // change. A new check that can fail belongs above it.
  Project_->set_Description(description);
  // A date left as shown keeps the stored date (with its time of day): an unchanged OK
  // changes nothing.
  const TimeInterval stored = Project_->get_Window();
  // MinValue stands for no fixed date and stays in place when another start type is chosen.
  CDateTime start = CDateTime::MinValue();
  if (fixedStart) {
    start = FromQDate(edProjectStart->date());
    // With a stored start of 3 May 9:30, a picker still on 3 May keeps 9:30; moving it to 4 May
    // gives 4 May 0:00.
    if (stored.Start() != CDateTime::MinValue() && stored.Start().Date() == start) start = stored.Start();
  }
  CDateTime stop = CDateTime::MinValue();
  if (fixedEnd) {
    const CDateTime day = FromQDate(edProjectStop->date());
    // The window's stop is the end of the chosen day: 30 April is stored as 1 May 0:00, which
    // ShownStopDay turns back into 30 April.
    stop = day.AddDays(1);
    // The comparison goes through ShownStopDay, the same rule that filled the picker. A stored 1
    // May 14:00 is shown as 1 May and kept; without this test an unchanged OK would move it to 2
    // May 0:00.
    if (stored.Stop() != CDateTime::MinValue() && ShownStopDay(stored.Stop()) == day) stop = stored.Stop();
  }
  Project_->set_Window(TimeInterval::Create(start, stop));
  Project_->set_AllowPushOutStart(chkAllowPushOutStart->isChecked());
  Project_->set_AllowPushOutEnd(chkAllowPushOutEnd->isChecked());
  Ref<ICalendarList> calendars = ApplicationCalendars();
  const int calendar = cbCalendars->currentIndex();
  // With no calendar selected the project's calendar is cleared to null.
  Project_->set_Calendar(calendars && calendar >= 0 && calendar < calendars->Count() ? calendars->get_Item_calendar(calendar)
                                                                                     : nullptr);
  if (cbProjectStatus->currentIndex() >= 0) Project_->set_Status(StatusCode(cbProjectStatus->currentData().toInt()));
  if (extended) {
    extended->set_DaysPerMonth(daysPerMonth);
    extended->set_HoursPerDay(hoursPerDay);
    extended->set_HoursPerWeek(hoursPerWeek);
    // The numbers match the array order and tests in set_Project. With none of the buttons
    // checked, no setter runs and the project keeps its type.
    if (rgStartDateType_0->isChecked()) extended->set_StartDateType(0);
    if (rgStartDateType_1->isChecked()) extended->set_StartDateType(1);
    if (fixedStart) extended->set_StartDateType(2);
    if (rgEndDateType_0->isChecked()) extended->set_EndDateType(0);
    if (fixedEnd) extended->set_EndDateType(1);
  }
  Project_->set_ScheduleEngine(
      ScheduleEngine(ScheduleEngineChoice->checkedId() == 1 ? JustInTimeEngine : AsSoonAsPossibleEngine));
  Project_->set_SortDirection(SortDirection(std::max(0, SortDirectionChoice->checkedId())));
}

// Accepting and rejecting a QDialog both end here, so the checks cannot be bypassed by the way OK
// was triggered. Cancel skips them and closes directly.
void TfrmProjectProps::done(int result) {
  if (result == QDialog::Accepted && Project_) {
    // The dates as typed, however OK was reached (its key leaves the focus in the field); a
    // refused one keeps the dialog open with its own message.
    for (TDateEdit* date : {edProjectStart, edProjectStop}) {
      bool taken = true;
      // A disabled picker belongs to a date that is not fixed, so its text is not examined and
      // cannot block OK.
      GuardQtEntry([&] { taken = !date->isEnabled() || date->Take(); });
      if (!taken) return;
    }
    try {
      FormCloseQuery();
    } catch (const Exception& e) {
      MessageBox::Show(e.GetMessage());
      // Returning without calling the base method is what keeps the dialog open, with the user's
      // entries still in the fields.
      return;
    }
  }
  TAppForm::done(result);
}

// The project must be set before the dialog runs. The result is not needed, because on OK the
// project has already been updated by the time RunModal returns. The module must have a project,
// since set_Project uses it without a test.
void RunProjectPropertiesDialog(TGanttDataModule& module, QWidget* owner) {
  TfrmProjectProps dialog(owner);
  dialog.set_Project(module.Project());
  RunModal(dialog);
}

}  // namespace zelqo
