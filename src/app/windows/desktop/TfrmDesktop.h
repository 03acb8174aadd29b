// TfrmDesktop: the start page of the main window, an MDI child that lives until the program
// ends. Left: the menu of category buttons (master-data editors, sharing, resource load,
// feedback) over the application and company pictures and the web-site link. Centre: the
// page of the active space (a project or a production desktop) in ContentPanel, with one tab
// per space of the user below it. Right: a dock area for the space's resource-load window,
// which the desktop makes through the slot of ProjectToolWindows.h when one is plugged in.
//
//   DesktopOptions options{.Splash = splash, .Sleep = sleep};
//   auto* desktop = new TfrmDesktop(nullptr, options);   // reads the spaces and shows the active one
//   main->AddChild(desktop)->showMaximized();
//
// Choosing another tab switches the space: project windows of the old space are closed
// first through their own close question (a refusal keeps the old space and its tab), the
// load window is unloaded, the page and the master data module are freed, the service is
// told, a new master data module is loaded (its lines on the splash window) and the new
// page shown, then the load window is reloaded. Errors of the service or the modules reach
// the caller. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>

#include "app/windows/TAppForm.h"
#include "app/windows/WindowFocus.h"
#include "app/windows/main/WindowEvents.h"
#include "css/IStyle.h"
#include "framework/collections/IList.h"
#include "remote/DataAccess.h"

class QAction;
class QLabel;
class QMainWindow;
class QDockWidget;
class QTabBar;

namespace zelqo {

class IResourceLoadWindow;
class IStartupSplash;
class TCategoryButtons;

struct DesktopOptions {
  // Shown while a space switch unloads and loads; none: nothing is shown.
  IStartupSplash* Splash = nullptr;
  // The wait before the splash window hides (the thread sleeps when empty).
  std::function<void(int32_t milliseconds)> Sleep;
  // The settings' ApplicationType: 0 the project planner, otherwise production.
  int32_t ApplicationType = 0;
};

class TfrmDesktop : public TAppForm, public IDesktopWindow, public IFirstControl {
 public:
  // The height of the strip with the space tabs.
  static constexpr int TabsPanelHeight = 17;

  TfrmDesktop(QWidget* owner, DesktopOptions options);
  ~TfrmDesktop() override;

  // A desktop owned by owner, with a page made for the application type (a production
  // desktop for a type other than 0) inside it, over its client area.
  static TfrmDesktop* CreateStartPage(QWidget* owner, DesktopOptions options);
  // The page CreateStartPage made; none otherwise.
  QWidget* StartPage() const { return StartPage_; }

  // Reads the spaces, fills the tabs and shows the active space.
  void LoadSpaces();
  // A page for the active space's kind, in ContentPanel.
  void LoadActiveSpace();
  // Makes the resource-load window, docks it on the right, shows it and starts its thread;
  // nothing when no window is plugged in.
  void LoadResourceLoadGraphs();
  // The space switch to the tab at newTab.
  void SpaceTabsChange(int newTab);

  // The last tab whose space is active; 0 when none is.
  static int32_t ActiveSpaceIndex(const Ref<IList>& spaces);

  // The computed style of the element "startpage_menu", made on first read.
  Ref<IStyle> StartPageMenuStyle();
  const Ref<IList>& Spaces() const { return Spaces_; }
  const Ref<ISpace>& ActiveSpace() const { return ActiveSpace_; }
  QWidget* ActivePage() const { return ActivePage_; }
  // The keys start in the project list.
  QWidget* FirstControl() override;

  // The right dock area: a window docked into the empty area gets width 300; the area
  // closes when its last window floats or closes.
  void DockRight(QWidget* window);
  // The area's width; 0 while it is closed.
  int DockRightWidth() const;

  // Menu actions.
  void acCalendarsExecute();
  void acClassesExecute();
  void acResourcesExecute();
  void acSharingExecute();
  void acResourceLoadExecute();
  void acUnitOfMeasureExecute();
  void acFeedbackExecute();
  void Label2Click();

  QWidget* pnlLeft = nullptr;
  TCategoryButtons* MenuButtons = nullptr;
  QLabel* ApplicationImage = nullptr;
  QLabel* CompanyImage = nullptr;
  QLabel* Label2 = nullptr;
  QMainWindow* pnlDockRight = nullptr;
  QWidget* CenterPanel = nullptr;
  QWidget* ContentPanel = nullptr;
  QWidget* TabsPanel = nullptr;
  QWidget* Panel3 = nullptr;
  QTabBar* SpaceTabs = nullptr;
  QAction* acCalendars = nullptr;
  QAction* acClasses = nullptr;
  QAction* acResources = nullptr;
  QAction* acSharing = nullptr;
  QAction* acResourceLoad = nullptr;
  QAction* acUnitOfMeasure = nullptr;
  QAction* acFeedback = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void CreateControls();
  void CreateMenu();
  void FormCreate();
  // The page of a space of that kind, over ContentPanel's client area.
  QWidget* NewPage(int32_t kind, QWidget* parent);
  // Closes every project window through its close question; false when one stays open.
  bool CloseProjectWindows();
  void FreeActivePage();
  void SelectTab(int index);
  void DockLeft(QDockWidget* dock);

  DesktopOptions Options_;
  Ref<IStyle> StartPageMenuStyle_;
  Ref<ISpace> ActiveSpace_;
  QPointer<QWidget> ActivePage_;
  QPointer<QWidget> StartPage_;
  Ref<IList> Spaces_;
  // The tab whose space is shown.
  int ShownTab_ = -1;
  IResourceLoadWindow* LoadWindow_ = nullptr;
};

}  // namespace zelqo
