// TfrmProductionDesktop: the page of a production space on the desktop. One project of the
// space is chosen as the production area; its tasks are the production orders, shown with
// their schedule status and filtered by it ("Released": released, started and paused;
// otherwise all). Choosing an area loads its project data module (held until another area is
// chosen or the page goes) and points the resource-load window at it. The page opens with the
// space's first area chosen; a refilled list keeps the chosen area while it is there.
//
//   auto* page = new TfrmProductionDesktop(contentPanel);   // areas from dmMaster()->Projects()
//   page->cbProductionAreas->setCurrentIndex(1);
//
// Errors of the modules and the service reach the caller. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/system/EventHandler.h"
#include "projectmodel/ProjectEnums.h"
#include "projectmodel/ProjectInterfaces.h"

class QAction;
class QComboBox;
class QTabWidget;
class QToolBar;

namespace zelqo {

class CellFormattingEventArgs;
class FilterEventArgs;
class ITreeControl;
class TDataModelViewComponent;
class TGanttDataModule;
class TObject;
class TTreeControl;

namespace platform {
class TComponent;
}

class TfrmProductionDesktop : public TAppForm {
 public:
  static constexpr int32_t ReleasedFilter = 22;
  static constexpr int32_t AllFilter = 63;

  explicit TfrmProductionDesktop(QWidget* owner);
  ~TfrmProductionDesktop() override;

  // Fills the areas again from the master data module's projects; run by the module when it
  // has loaded a new project list.
  void ProjectSummaryListChanged(TObject* sender, EventArgs* e);
  void ActionList1Update();
  void acOpenProjectExecute();
  void cbProductionAreasChange();
  void cbFilterOrdersChange();
  void ProductionOrdersCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  void ProductionOrdersViewFilterRecord(TObject* sender, FilterEventArgs* e);

  // The module of the chosen area; none before one is chosen.
  const Ref<TGanttDataModule>& ActiveProjectDataModule() const { return ActiveProjectDataModule_; }
  StatusCode StatusCodeFilter() const { return StatusCodeFilter_; }

  QComboBox* cbProductionAreas = nullptr;
  QComboBox* cbFilterOrders = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  TTreeControl* ProductionOrders = nullptr;
  TDataModelViewComponent* ProductionOrdersView = nullptr;
  QAction* acOpenProject = nullptr;
  QAction* acAdd = nullptr;
  QAction* acDeleteProject = nullptr;
  QAction* acProjectProperties = nullptr;
  QAction* acRelease = nullptr;
  QAction* acUpdate = nullptr;

 private:
  void CreateBands();
  void CreateOrders();
  Ref<IProject> ChosenProject();

  std::unique_ptr<platform::TComponent> Components_;
  Ref<TGanttDataModule> ActiveProjectDataModule_;
  StatusCode StatusCodeFilter_{ReleasedFilter};
  // The master data module's event this page is subscribed to.
  Ref<EventHandler> ProjectListEvent_;
};

}  // namespace zelqo
