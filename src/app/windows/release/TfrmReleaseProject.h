// TfrmReleaseProject: the release wizard ("Release project"). It takes one project from
// planning to release over four pages with hidden tabs: "Information" (the project beside
// the released ones), "Pre-release" (proposed dates, Recalculate of the make span against the
// released projects), "Resources" (the resources the scheduler chose for the class
// requirements) and "Confirm" (Finish releases the project and sends it to the service). An
// embedded resource-load window in mode 2 shows the load of the released projects with this
// one.
//
//   TfrmReleaseProject wizard(owner);
//   wizard.SetDataModule(module);      // loads the module, shows "Information"
//   RunModal(wizard);
//
// The wizard reads the projects and statistics of the desktop's resource-load window
// (ResourceLoadGraphs()); without one the released projects count none. A recalculation holds
// that window's write lock, so it waits for a running background run and none starts
// meanwhile. Finish closes the wizard only when the service took the project; after a failed
// send it stays on "Confirm" (the service client has shown its message). "Close" writes no
// computed date into the tasks and sends nothing. GUI thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ApplicationInterfaces.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zelqo {

class TDateEdit;
class TfrmResourceLoadGraphs;
class TTreeControl;
class TVirtualDatasetDataModel;
class IDataModelColumn;
class IDataRow;

class TfrmReleaseProject : public TAppForm {
 public:
  explicit TfrmReleaseProject(QWidget* owner = nullptr);
  ~TfrmReleaseProject() override;

  // Unloads the module held, loads value and shows "Information"; null lets go. A value
  // whose load raises is not held (the exception goes on).
  void SetDataModule(const Ref<TGanttDataModule>& value);
  const Ref<TGanttDataModule>& DataModule() const noexcept { return DataModule_; }
  // The statistics of the last recalculation; null before one.
  const Ref<IProjectStatistics>& ProjectStatistics() const noexcept { return ProjectStatistics_; }
  TfrmResourceLoadGraphs* ResourceLoadWindow() const noexcept { return ResourceLoadWindow_; }

  void LoadInformationPage();
  void LoadPreReleasePage();
  void btnRescheduleClick();
  void LoadResourcePage();
  void LoadConfirmationPage();
  void acBackExecute();
  void acNextExecute();
  void acFinishExecute();
  void acSelectAllExecute();
  void acSelectNoneExecute();
  // The enabled state of Back, Next and Finish.
  void UpdateActions();

  QStackedWidget* PageControl1 = nullptr;
  QWidget* tsInformation = nullptr;
  QWidget* tsReschedule = nullptr;
  QWidget* tsResources = nullptr;
  QWidget* tsConfirm = nullptr;
  QWidget* pnlResourceLoad = nullptr;

  // Information
  QGroupBox* gbReleasedProjects = nullptr;
  QLabel* lblReleasedProjects = nullptr;
  QLabel* lblReleasedTasks = nullptr;
  QLabel* lblReleasedAssignments = nullptr;
  QLabel* lblReleasedTotalWork = nullptr;
  QLabel* lblReleasedWorkRemaining = nullptr;
  QLabel* lblProjectTasks = nullptr;
  QLabel* lblProjectAssignments = nullptr;
  QLabel* lblProjectTotalWork = nullptr;
  QLabel* lblProjectResources = nullptr;
  QLabel* lblProjectClasses = nullptr;

  // Pre-release
  TDateEdit* dtpProposedStartDate = nullptr;
  TDateEdit* dtpProposedDeliveryDate = nullptr;
  QCheckBox* chkAllowReschedule = nullptr;
  QWidget* pnlRescheduleProjects = nullptr;
  TDateEdit* dtpRescheduleDate = nullptr;
  QListWidget* lbRescheduleProject = nullptr;
  QPushButton* btnSelectAll = nullptr;
  QPushButton* btnSelectNone = nullptr;
  QLabel* lblCalculatedStart = nullptr;
  QLabel* lblCalculatedEnd = nullptr;
  QPushButton* btnReschedule = nullptr;

  // Resources
  TTreeControl* ResourceClassView = nullptr;

  // Confirm
  QLabel* lblProposedDate = nullptr;
  QLabel* lblEstimatedFinish = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

  QAction* acBack = nullptr;
  QAction* acNext = nullptr;
  QAction* acFinish = nullptr;
  QPushButton* btnBack = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnFinish = nullptr;
  QPushButton* btnClose = nullptr;

 private:
  void CreateInformationPage();
  void CreatePreReleasePage();
  void CreateResourcesPage();
  void CreateConfirmationPage();
  void CreateButtonBar(QVBoxLayout* outer);
  void CreateResourceLoadWindow();
  void chkAllowRescheduleClick();
  // Steps 1 to 6 of a recalculation, under the desktop window's write lock.
  void Recalculate();
  // Steps 1 to 5: released are the projects the desktop's window profiles. Answers why there
  // is no result (no task placed), null when there is one.
  CString RecalculateSteps(const Ref<IProject>& project, const std::vector<Ref<IProject>>& released);
  bool IsSelectedForReschedule(int32_t index);
  void ResourceInformationDatasetGetFieldValue(IDataModelColumn* column, IDataRow* row, CObject& value);

  Ref<TGanttDataModule> DataModule_;
  Ref<IProjectStatistics> ProjectStatistics_;
  // The proposed delivery's time of day: the picker shows only the day, and a delivery at
  // 17:00 must not come back as midnight.
  CTimeSpan ProposedDeliveryTime_;
  TfrmResourceLoadGraphs* ResourceLoadWindow_ = nullptr;
  std::unique_ptr<TVirtualDatasetDataModel> ResourceInformationDataset_;
  // The task of each requirement row, by the requirement.
  std::vector<std::pair<Ref<IResourceRequirement>, Ref<ITask>>> RequirementTasks_;
};

// The wizard over the module's project, owned by owner, modal.
void RunReleaseWizardDialog(TGanttDataModule& module, QWidget* owner);

}  // namespace zelqo
