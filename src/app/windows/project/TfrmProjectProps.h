// TfrmProjectProps: the modal project properties dialog: description, calendar, status,
// hours per day, the start and end dates with their kinds and push-out permissions, the
// scheduling direction and order. Setting Project loads the dialog; only OK writes into the
// project, and only when every check and conversion passed (a failure shows its message,
// writes nothing and keeps the dialog open).
//
//   TfrmProjectProps dialog(owner);
//   dialog.set_Project(module.Project());
//   RunModal(dialog);
//
// RunProjectPropertiesDialog is what the desktop shell answers for a project data module.
// GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "projectmodel/ProjectInterfaces.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace zelqo {

class TDateEdit;
class TGanttDataModule;

class TfrmProjectProps : public TAppForm {
 public:
  explicit TfrmProjectProps(QWidget* owner = nullptr);
  ~TfrmProjectProps() override;

  const Ref<IProject>& get_Project() const noexcept { return Project_; }
  void set_Project(const Ref<IProject>& value);

  // The calendars of the application, in list order; the status list once.
  void LoadDropDowns();
  void acEditExecute();
  void acEditUpdate();
  void acNewExecute();
  void UpdateStartDateFields();
  void UpdateEndDateFields();
  // Checks and converts every input, then writes them into the project under the master
  // data module's write lock. Raises the first failure's error, having written nothing.
  void FormCloseQuery();

  void done(int result) override;

  QTabWidget* PageControl1 = nullptr;
  QWidget* tsGeneral = nullptr;
  QWidget* tsDates = nullptr;
  QWidget* tsScheduling = nullptr;
  QWidget* tsProgress = nullptr;
  QLabel* lblID = nullptr;
  QLineEdit* edProjectDescription = nullptr;
  QComboBox* cbCalendars = nullptr;
  QAction* acEdit = nullptr;
  QAction* acNew = nullptr;
  QToolButton* btnEditCalendar = nullptr;
  QToolButton* btnNewCalendar = nullptr;
  QLineEdit* edHoursPerDay = nullptr;
  QComboBox* cbProjectStatus = nullptr;
  QLabel* lblHoursPerWeek = nullptr;
  QLineEdit* edHoursPerWeek = nullptr;
  QLabel* lblDaysPerMonth = nullptr;
  QLineEdit* edDaysPerMonth = nullptr;

  QWidget* pnlStartDate = nullptr;
  QRadioButton* rgStartDateType_0 = nullptr;
  QRadioButton* rgStartDateType_1 = nullptr;
  QRadioButton* rgStartDateType_2 = nullptr;
  TDateEdit* edProjectStart = nullptr;
  QCheckBox* chkAllowPushOutStart = nullptr;
  QWidget* pnlEndDate = nullptr;
  QRadioButton* rgEndDateType_0 = nullptr;
  QRadioButton* rgEndDateType_1 = nullptr;
  TDateEdit* edProjectStop = nullptr;
  QCheckBox* chkAllowPushOutEnd = nullptr;
  QWidget* pnlProjectIsReleased = nullptr;
  QLabel* lblProjectIsReleased = nullptr;

  QGroupBox* rgScheduleEngine = nullptr;
  QButtonGroup* ScheduleEngineChoice = nullptr;
  QGroupBox* rgSortDirection = nullptr;
  QButtonGroup* SortDirectionChoice = nullptr;

  QRadioButton* rbRealTime = nullptr;
  QRadioButton* rbUpdateProgressEvery = nullptr;
  QLineEdit* edUpdateProgress = nullptr;

  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void CreateGeneralPage();
  void CreateDatesPage();
  void CreateSchedulingPage();
  void CreateProgressPage();

  Ref<IProject> Project_;
};

// The dialog over the module's project, owned by owner; its answer reaches the module
// through the project's change tracking.
void RunProjectPropertiesDialog(TGanttDataModule& module, QWidget* owner);

}  // namespace zelqo
