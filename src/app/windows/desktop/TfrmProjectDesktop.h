// TfrmProjectDesktop: the page of a project space on the desktop. Under a header strip, a
// tool bar (Open, Add, Delete, Properties, Release) over the list of the space's projects
// (the master data module's Projects): ID, description with the scheduled window or the
// release dates, status, and, from the resource-load window, the calculated finish and the
// performance. Open makes a new project window each time; the current row becomes the load
// window's project.
//
//   auto* page = new TfrmProjectDesktop(contentPanel);   // bound to dmMaster()->Projects()
//
// Errors of the master data module and the service reach the caller. GUI thread only.
#pragma once

#include "app/windows/TAppForm.h"
#include "framework/system/EventHandler.h"
#include "projectmodel/ProjectInterfaces.h"

class QAction;
class QTimer;
class QToolBar;

namespace zelqo {

class CellChangedEventArgs;
class TObject;
class CellFormattingEventArgs;
class KeyEventArgs;
class ITreeControl;
class TTreeControl;

class TfrmProjectDesktop : public TAppForm {
 public:
  explicit TfrmProjectDesktop(QWidget* owner);
  ~TfrmProjectDesktop() override;

  // The project of the current row; none without one.
  Ref<IProject> SelectedProject();
  // Binds the list to the master data module's Projects again; run by the module when it
  // has loaded a new project list.
  void ProjectSummaryListChanged(TObject* sender, EventArgs* e);
  // The actions' enabled states (also on a timer, as the load window's validity changes on
  // its own).
  void ActionList1Update();

  void acOpenProjectExecute();
  void acAddProjectExecute();
  void acDeleteProjectExecute();
  void acProjectPropertiesExecute();
  void acReleaseExecute();
  void ProjectTreeControlCellChanged(TObject* sender, CellChangedEventArgs* e);
  void ProjectTreeControlCellFormatting(ITreeControl* sender, CellFormattingEventArgs* e);
  // Enter in the list opens the selected project.
  void ProjectTreeControlKeyDown(TObject* sender, KeyEventArgs* e);

  QToolBar* ToolBar1 = nullptr;
  TTreeControl* ProjectTreeControl = nullptr;
  QAction* acOpenProject = nullptr;
  QAction* acAddProject = nullptr;
  QAction* acDeleteProject = nullptr;
  QAction* acProjectProperties = nullptr;
  QAction* acRelease = nullptr;

 protected:
  // The list takes the keys when the page shows.
  void showEvent(QShowEvent* e) override;

 private:
  void CreateActions();
  void CreateTree();
  int32_t RowCount();

  QTimer* UpdateTimer_ = nullptr;
  // The master data module's event this page is subscribed to.
  Ref<EventHandler> ProjectListEvent_;
};

}  // namespace zelqo
