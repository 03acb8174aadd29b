// TfrmTaskProperties: the "Task properties" tool window of one project window. Its pages
// show and edit the current task of the project's task dataset (the task chosen in the
// Gantt window's tree) through data-aware controls, and three grids show that task's
// resource requirements, predecessor relations and scheduled intervals. Every edit lands in
// the project model at once; the project's module records it for its next save. From two
// pages it opens the predecessor editor and the resource-requirement editor.
//
//   auto* window = new TfrmTaskProperties(gantt);    // made once per Gantt window
//   window->SetDataModule(gantt->get_GanttData());
//   window->ApplyChanges();                          // before a reschedule
//
// InstallTaskPropertiesWindow() puts the window into the Gantt windows' slot. GUI thread
// only.
#pragma once

#include <QPointer>

#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "grid/TreeEventArgs.h"

class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zelqo {

class ITreeControl;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TDBText;
class TDataSource;
class TTreeControl;
class TfrmTaskResourceRequirementEditor;

class TfrmTaskProperties : public TAppForm, public ITaskPropertiesWindow {
 public:
  explicit TfrmTaskProperties(QWidget* owner = nullptr);
  ~TfrmTaskProperties() override;

  const Ref<TGanttDataModule>& get_DataModule() const noexcept { return FDataModule; }
  // Fills the task-type and status lists and binds the controls and grids to the module's
  // task dataset and view (unbinds them without one); the requirement editor follows.
  void set_DataModule(const Ref<TGanttDataModule>& value);
  // The current task of the project's view; null without a module or a current row.
  Ref<ITask> get_Task();

  // ITaskPropertiesWindow
  void SetDataModule(const Ref<TGanttDataModule>& module) override { set_DataModule(module); }
  // Shows the engine-dependent columns for engines 2 to 6, hides them otherwise.
  void UpdateUserInterface() override;
  // Posts the task dataset when it is being edited.
  void ApplyChanges() override;
  QWidget* Widget() override { return this; }

  // The enabling of the status list (run while idle).
  void UpdateActions();
  // The actual-date labels by the current task's schedule status.
  void dsTasksDataChange();
  // The priority spinner's step: false when refused.
  bool UpDown1Changing(bool up);
  void btnClearConstraintClick();
  void cbOwnerDropDown();
  void cbTaskConstraintDropDown();

  void acEditResourcesExecute();
  // Binds the process's predecessor editor to this window's module and shows it.
  void acEditPredecessorsExecute();
  // The date selector on a field of the task dataset.
  void EditDate(const char16_t* fieldName);

  void ResourceRequirementsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void ResourceRequirementsCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void ResourceRequirementsEditStart(ITreeControl* sender, StartEditEventArgs* e);
  void ResourceRequirementsRowEditStart(ITreeControl* sender, RowEditEventArgs* e);
  void TaskPredecessorsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void TaskPredecessorsCellParsing(ITreeControl* sender, CellParsingEventArgs* e);
  void TaskPredecessorsEditStart(ITreeControl* sender, StartEditEventArgs* e);
  void ScheduledIntervalsCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);

  // The requirement editor, made by the first "Edit ..."; null before.
  TfrmTaskResourceRequirementEditor* ResourceRequirementsEditor() const;

  TDataSource* dsTasks = nullptr;
  // The pages, scrolled where the pane is lower or narrower than their fields reach.
  QScrollArea* sbTaskDetail = nullptr;
  QTabWidget* pcTaskDetail = nullptr;
  QWidget* tsTaskGeneral = nullptr;
  QWidget* tsTaskConstraint = nullptr;
  QWidget* tsTaskDates = nullptr;
  QWidget* tsResourceRequirements = nullptr;
  QWidget* tsTaskPredecessors = nullptr;
  QWidget* tsTaskMemo = nullptr;
  QWidget* tsScheduleDetails = nullptr;

  TDBEdit* DBEdit2 = nullptr;
  TDBMemo* DBMemo2 = nullptr;
  TDBEdit* DBEdit1 = nullptr;
  TDBText* DBText1 = nullptr;
  TDBEdit* edPriority = nullptr;
  QWidget* UpDown1 = nullptr;
  QToolButton* UpDown1Up = nullptr;
  QToolButton* UpDown1Down = nullptr;
  TDBComboBox* cbTaskTypes = nullptr;
  TDBComboBox* cbOwner = nullptr;

  TDBComboBox* cbTaskConstraint = nullptr;
  TDBEdit* edConstraintDate = nullptr;
  QToolButton* Button7 = nullptr;
  QToolButton* btnClearConstraint = nullptr;

  TDBEdit* edStart = nullptr;
  TDBEdit* edStop = nullptr;
  QToolButton* Button5 = nullptr;
  QToolButton* Button6 = nullptr;
  TDBComboBox* cbTaskStatus = nullptr;
  QWidget* pnlActualDates = nullptr;
  TDBEdit* edActualStart = nullptr;
  TDBEdit* edActualStop = nullptr;
  QToolButton* Button3 = nullptr;
  QToolButton* Button4 = nullptr;
  QLabel* lblActualStart = nullptr;
  QLabel* lblActualStop = nullptr;
  QLabel* lblActualDuration = nullptr;
  TDBText* DBText4 = nullptr;
  TDBText* DBText2 = nullptr;
  TDBText* DBText3 = nullptr;

  TTreeControl* ResourceRequirements = nullptr;
  QToolButton* Button1 = nullptr;
  TTreeControl* TaskPredecessors = nullptr;
  QToolButton* Button2 = nullptr;
  TDBMemo* DBMemo1 = nullptr;
  TTreeControl* ScheduledIntervals = nullptr;

  QAction* acEditResources = nullptr;
  QAction* acEditPredecessors = nullptr;
  QAction* acEditStartDate = nullptr;
  QAction* acEditStopDate = nullptr;
  QAction* acEditActualStart = nullptr;
  QAction* acEditActualStop = nullptr;
  QAction* acEditConstraintDate = nullptr;

 protected:
  bool event(QEvent* e) override;

 private:
  void CreateActions();
  void CreateGeneralPage();
  void CreateConstraintPage();
  void CreateProgressPage();
  void CreateGridPages();
  // The focus left the window's controls: the window lost activation.
  void FocusChanged(QWidget* old, QWidget* now);
  void FillListsOfModule();
  // A change of the module's project: the work shown follows the task's requirements, which
  // are no values of the task's record.
  void ProjectChanged(TObject* sender, EventArgs* e);

  std::unique_ptr<platform::TComponent> Components_;
  Ref<TGanttDataModule> FDataModule;
  QPointer<TfrmTaskResourceRequirementEditor> ResourceRequirementsEditor_;
};

// Fills the Gantt windows' task-properties slot with this window.
void InstallTaskPropertiesWindow();

}  // namespace zelqo
