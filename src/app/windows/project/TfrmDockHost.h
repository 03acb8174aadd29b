// TfrmDockHost: the main window's child that shows one project. It docks one form (the
// dockable Gantt window) in its middle and offers dock sites on its left, right and bottom
// edges for tool windows (the task properties at the bottom, the resource load on the right).
// Docking is Qt's: the host holds a QMainWindow whose central widget is the docked form and
// whose dock areas are the sites. A site's first client gives it its default size (left 150,
// right 250 pixels wide, bottom 180 high); tool windows on one site show as tabs; a site
// without clients takes no room.
//
//   auto* host = new TfrmDockHost(mainForm);
//   host->DockForm(gantt);
//   host->DockInto(properties, DockSite::Bottom);
//   host->AddFloating(messages, toolBars);   // beside the host; the user docks it where he likes
//
// The host answers the main window's project-window interface with the docked form's
// project, and passes its close question on to the docked form. GUI thread only.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include "app/windows/TAppForm.h"
#include "app/windows/WindowFocus.h"
#include "app/windows/main/WindowEvents.h"

class QDockWidget;

namespace zelqo {

enum class DockSite : uint8_t { Left, Right, Bottom };

class TfrmDockHost : public TAppForm, public IProjectWindow, public IFirstControl {
 public:
  explicit TfrmDockHost(QWidget* owner = nullptr);

  // The default extent a site takes when its first client arrives.
  static int DefaultSiteSize(DockSite site);

  // form fills the host's middle; it becomes DockedForm.
  void DockForm(QWidget* form);
  QWidget* DockedForm() const noexcept { return DockedForm_; }

  // Docks a tool window onto a site (a tab beside the site's other clients) and returns its
  // dock widget; the same window again returns its dock widget, docked and shown.
  QDockWidget* DockInto(QWidget* window, DockSite site);
  // Shows a tool window floating beside the host, at its own size, inside the screen (over
  // the host, clear of keepClear, only where the screen leaves no room beside it); the user
  // may dock it on any site. Answers its dock widget (the same one again for the same
  // window, shown where the user left it).
  QDockWidget* AddFloating(QWidget* window, const QWidget* keepClear = nullptr);
  // The dock widget that holds window; null when it was never docked here.
  QDockWidget* DockOf(QWidget* window) const;
  // The width (left, right) or height (bottom) the site takes; 0 without docked clients.
  int SiteSize(DockSite site) const;
  // The tool windows docked on the site, floating ones not counted.
  QList<QDockWidget*> SiteClients(DockSite site) const;

  // Closes the window as its frame's close button does (Ctrl+F4 from any of its panes): the
  // main window's sub-window that holds it goes with it, where closing the host alone left an
  // empty frame in front of the desktop.
  void CloseFrame();

  // IProjectWindow: the docked form's project (null without one) and its unsaved work.
  CObject ProjectID() const override;
  bool HasUnsavedChanges() override;
  void PostOpenEdits() override;
  void ProjectDeleted() override;
  bool IsSaving() override;
  // The docked form's first control (the Gantt window's grid).
  QWidget* FirstControl() override;

  QMainWindow* DockArea = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Escape does not close the window (a dialog's reject).
  void keyPressEvent(QKeyEvent* e) override;
  // A frame of the main window that takes the host leaves Ctrl+F4 to it.
  bool event(QEvent* e) override;

 private:
  // The dock widget of window, made on its first call.
  QDockWidget* DockWidgetFor(QWidget* window);
  // Ctrl+F4, the key that closes the window (CloseFrame).
  static QKeySequence CloseKey();
  // A client arrived on a site: the first one gives the site its default size.
  void ClientDocked(QDockWidget* dock, Qt::DockWidgetArea area);

  QPointer<QWidget> DockedForm_;
};

}  // namespace zelqo
