// TMainForm: the program's main window. An MDI frame (QMainWindow around a QMdiArea) whose
// children are the desktop window and the project windows; besides its menus it is the home
// of what every window uses: the style sheet and its computed styles, the time-scale
// configuration of the Gantt windows, the status-bar display of long operations, the
// broadcast of the active project window and context help.
//
//   auto* main = new TMainForm(settings);     // the start-up makes it; MainForm() finds it
//   main->ProgressEventHandler(nullptr, &args);
//   main->BroadcastActiveWindowChanged(projectWindow);
//
// The commands whose dialogs other windows bring (import, export, the desktop, the About
// box, the install offer at closing) are plugged in through setters; an import or export
// command not plugged in leaves its menu item disabled. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include "css/IStyle.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "app/windows/main/TImageList.h"
#include "platform/TComponent.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;

namespace zelqo {

class ScheduleProgressEventArgs;
class ServiceWaitIndicator;
class TObject;
class TSettings;
class TStylesheet;
class TTimebarConfiguration;

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(TSettings& settings, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The program's styles: the same objects every window uses (ApplicationLook).
  TStylesheet* Stylesheet() const;
  Ref<IStyle> ApplicationStyle() const;
  Ref<IStyle> CompanyStyle() const;
  Ref<IStyle> DialogStyle() const;
  // The Gantt windows' five scales; owned by the window.
  TTimebarConfiguration* TimebarConfiguration1 = nullptr;
  // The pictures of the other windows' toolbars and action lists.
  const TImageList Images_24x24{u"Images_24x24", QSize(24, 24)};
  const TImageList Images_24x24_Disabled{u"Images_24x24_Disabled", QSize(24, 24)};
  const TImageList Buttons_16x16{u"Buttons_16x16", QSize(16, 16)};
  const TImageList Buttons_16x16_Disabled{u"Buttons_16x16_Disabled", QSize(16, 16)};
  const TImageList SmallArrows{u"SmallArrows", QSize(7, 11)};

  // Long operations: the bar's position (-1 hides it and clears the phase text).
  int32_t Progress() const;
  void SetProgress(int32_t value);
  CString ProgressPhase() const;
  void SetProgressPhase(const CString& value);
  // The progress callback of data modules and engines: phase 0 "loading", 1 "scheduling",
  // 2 "saving"; a percentage of MaxPos (0 when MaxPos is 0); Position -1 is done.
  void ProgressEventHandler(TObject* sender, ScheduleProgressEventArgs* args);

  bool IsStandardApplication = false;

  // The setup dialog, modal.
  void Setup();
  // The MDI child showing the project with that ID (IProjectWindow), or null.
  QMdiSubWindow* FindProjectWindow(const CObject& id) const;
  // The MDI child whose project is being saved, or null.
  QMdiSubWindow* SavingProjectWindow() const;
  // Closes every child showing that project.
  void CloseProjectWindow(const CObject& id);
  // Closes every child showing that project, which another user deleted, without asking to
  // save; true when one was open.
  bool CloseDeletedProjectWindow(const CObject& id);
  // Ends the edits open in every child showing that project.
  void PostOpenEdits(const CObject& id);
  // Frees the MDI children, the last one first.
  void CloseAllMDIChilds();
  void CloseAllProjectWindows();
  // Asks every project window with unsaved work its own close question, the last one
  // first; false as soon as one refuses (the others stay open).
  bool CloseChangedProjectWindows();
  // Sends ActiveWindowChangedEvent(window), synchronously, to every form in the form list.
  void BroadcastActiveWindowChanged(QWidget* window);
  // Context help: the next mouse press opens the help page of the control under the pointer.
  void StartHelp();

  // The window's menu commands plugged in by the windows that bring them.
  void SetImportCommand(std::function<void()> command);
  // Gets the active project window.
  void SetExportCommand(std::function<void(QWidget* projectWindow)> command);
  void SetAboutCommand(std::function<void()> command);
  // Makes the desktop window at the first activation (none until set).
  void SetDesktopFactory(std::function<QWidget*()> factory);
  // Runs when the window is asked to close (the install offer); closing goes on.
  void SetCloseQuery(std::function<void()> query);
  // Processes the pending messages once (QCoreApplication::processEvents by default).
  void SetMessagePump(std::function<void()> pump);

  // Adds a child window to the MDI area and shows it.
  QMdiSubWindow* AddChild(QWidget* window);
  // Brings the commands' enabled states up to date with the active child.
  void UpdateActions();

  // Where a stored "left,top" puts a window of that size on a desktop of that size: nothing
  // for a text that is not two integers around a comma, or a window that would not fit.
  static std::optional<QPoint> StoredPosition(const CString& text, const QSize& window, const QSize& desktop);

  QMdiArea* MdiArea = nullptr;
  QLabel* StatusPanels[4] = {};
  QProgressBar* ProgressBar = nullptr;
  // Shows in panel 0 how long an operation has waited for the service.
  ServiceWaitIndicator* ServiceWait = nullptr;
  QMenu* FileMenu = nullptr;
  QMenu* WindowMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QAction* actImport = nullptr;
  QAction* actExport = nullptr;
  QAction* actSetup = nullptr;
  QAction* actPrint = nullptr;
  QAction* actExit = nullptr;
  QAction* actCascade = nullptr;
  QAction* actTileHorizontally = nullptr;
  QAction* actTileVertically = nullptr;
  QAction* actMinimizeAll = nullptr;
  QAction* actArrangeAll = nullptr;
  QAction* actAbout = nullptr;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void CreateMenus();
  void CreateStatusBar();
  void RestorePosition();
  void FillWindowMenu();
  void Tile(Qt::Orientation rows);
  void ArrangeIcons();
  void PumpMessages();
  void FirstActivation();

  TSettings& Settings_;
  std::unique_ptr<platform::TComponent> Owner_;  // owns TimebarConfiguration1
  std::function<void()> Import_;
  std::function<void(QWidget*)> Export_;
  std::function<void()> About_;
  std::function<QWidget*()> DesktopFactory_;
  std::function<void()> CloseQuery_;
  std::function<void()> Pump_;
  QWidget* Desktop_ = nullptr;
  uint32_t LastPump_ = 0;
  bool Activated_ = false;
  bool HelpMode_ = false;
};

// The process's main window; null before the start-up makes it and after it is freed.
TMainForm* MainForm();
void SetMainForm(TMainForm* window);

}  // namespace zelqo
