/*
 * Nests a QMainWindow inside a form: the docked form is its central widget, and each tool window
 * is wrapped in a QDockWidget around it. DockInto and AddFloating both get that wrapper from
 * DockWidgetFor, which finds an existing one by searching the dock area's children, so there is no
 * separate list to keep in step. Site clients and sizes are likewise worked out from the live
 * docks on every call. The project calls are passed to the docked form and fall back to empty
 * answers until DockForm has run.
 */
#include "app/windows/project/TfrmDockHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "app/windows/WindowPlacement.h"

namespace zelqo {

namespace {

Qt::DockWidgetArea AreaOf(DockSite site) {
  switch (site) {
    case DockSite::Left:
      return Qt::LeftDockWidgetArea;
    case DockSite::Right:
      return Qt::RightDockWidgetArea;
    case DockSite::Bottom:
      break;
  }
  return Qt::BottomDockWidgetArea;
}

// The inverse of AreaOf for the three sites. Any other area also comes back as Bottom, so
// ClientDocked sorts out NoDockWidgetArea before it calls this.
DockSite SiteOf(Qt::DockWidgetArea area) {
  if (area == Qt::LeftDockWidgetArea) return DockSite::Left;
  if (area == Qt::RightDockWidgetArea) return DockSite::Right;
  return DockSite::Bottom;
}

}  // namespace

TfrmDockHost::TfrmDockHost(QWidget* owner) : TAppForm(owner) {
  setObjectName(QStringLiteral("frmDockHost"));
  setWindowTitle(QStringLiteral("DockHostForm"));
  // An accepted close deletes the host, so it must live on the heap unless its creator clears this
  // attribute.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(680, 341);
  UseApplicationBackground();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  DockArea = new QMainWindow(this);
  // A main window is made a window of its own; this one is a child of the host.
  DockArea->setWindowFlags(Qt::Widget);
  DockArea->setObjectName(QStringLiteral("DockArea"));
  DockArea->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  // The bottom area gets both lower corners, so a bottom pane runs the full width beneath the left
  // and right ones.
  DockArea->setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  DockArea->setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  layout->addWidget(DockArea);

  // Ctrl+F4 closes the project window wherever its focus is, the grid or a field of a docked
  // pane: a field such as a drop-down list takes the key itself.
  auto* closeWindow = new QAction(this);
  closeWindow->setShortcut(CloseKey());
  closeWindow->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(closeWindow, &QAction::triggered, this, [this] { CloseFrame(); });
  addAction(closeWindow);
}

QKeySequence TfrmDockHost::CloseKey() { return QKeySequence(Qt::CTRL | Qt::Key_F4); }

bool TfrmDockHost::event(QEvent* e) {
  // Where the platform gives the frame's own close Ctrl+F4 too (it is Ctrl+W alone on X11
  // desktops), the two would stand in each other's way and neither would close: the key is
  // the window's, whose close closes the frame as well.
  if (e->type() == QEvent::ParentChange)
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      for (QAction* action : frame->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        // Only Ctrl+F4 is taken away; the action keeps its other keys, such as Ctrl+W.
        if (keys.removeAll(CloseKey()) > 0) action->setShortcuts(keys);
      }
  return TAppForm::event(e);
}

void TfrmDockHost::CloseFrame() {
  // A sub-window closes the widget it holds first, so a refusal in closeEvent keeps the frame open
  // too.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

int TfrmDockHost::DefaultSiteSize(DockSite site) {
  switch (site) {
    case DockSite::Left:
      return 150;
    case DockSite::Right:
      return 250;
    case DockSite::Bottom:
      break;
  }
  return 180;
}

void TfrmDockHost::DockForm(QWidget* form) {
  DockedForm_ = form;
  // The dock area takes ownership of the form here. DockedForm_ is a QPointer and turns null if
  // the form is deleted.
  DockArea->setCentralWidget(form);
  form->setWindowFlags(Qt::Widget);
  // Changing the window flags hides a widget, so the form has to be shown after that call.
  form->show();
}

QDockWidget* TfrmDockHost::DockOf(QWidget* window) const {
  for (QDockWidget* dock : DockArea->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
    if (dock->widget() == window) return dock;
  return nullptr;
}

QDockWidget* TfrmDockHost::DockWidgetFor(QWidget* window) {
  if (QDockWidget* dock = DockOf(window)) return dock;
  auto* dock = new QDockWidget(window->windowTitle(), DockArea);
  // Title and object name are read once, when the dock is made, so the window needs both before it
  // is first docked. A window named "Load" gets a dock named "LoadDock".
  dock->setObjectName(window->objectName() + QStringLiteral("Dock"));
  dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  window->setWindowFlags(Qt::Widget);
  dock->setWidget(window);
  // Connected once per dock, so a tool window the user drags onto a site is sized by the same rule
  // as one docked by DockInto.
  connect(dock, &QDockWidget::dockLocationChanged, this,
          [this, dock](Qt::DockWidgetArea where) { ClientDocked(dock, where); });
  return dock;
}

QDockWidget* TfrmDockHost::AddFloating(QWidget* window, const QWidget* keepClear) {
  // A window docked here before is only shown again; neither its site nor its floating position is
  // touched.
  if (QDockWidget* dock = DockOf(window)) {
    window->show();
    dock->show();
    return dock;
  }
  // Read before the window is wrapped, because from then on the dock decides its size.
  const QSize size = window->size();
  QDockWidget* dock = DockWidgetFor(window);
  // Adding the dock to an area first gives it a place in the main window's layout; setFloating
  // then lifts it off.
  DockArea->addDockWidget(Qt::BottomDockWidgetArea, dock);
  dock->setFloating(true);
  dock->resize(size);
  window->show();
  dock->show();
  // Placed at its shown size: the dock's frame comes with the show.
  MoveBeside(*dock, *this, keepClear);
  return dock;
}

QDockWidget* TfrmDockHost::DockInto(QWidget* window, DockSite site) {
  const Qt::DockWidgetArea area = AreaOf(site);
  QDockWidget* dock = DockWidgetFor(window);
  // Taken before the dock is added, so the list holds the clients already on the site. It can
  // include this dock itself when the window is docked there again, hence the test in the loop.
  const QList<QDockWidget*> clients = SiteClients(site);
  dock->setFloating(false);
  DockArea->addDockWidget(area, dock);
  for (QDockWidget* other : clients)
    if (other != dock) {
      DockArea->tabifyDockWidget(other, dock);
      break;
    }
  window->show();
  dock->show();
  // Has to follow show(): SiteClients leaves out hidden docks, so a first client would not be
  // counted before it.
  ClientDocked(dock, area);
  return dock;
}

void TfrmDockHost::ClientDocked(QDockWidget* dock, Qt::DockWidgetArea area) {
  if (area == Qt::NoDockWidgetArea || dock->isFloating()) return;
  const DockSite site = SiteOf(area);
  // With more than one client the site keeps its present size, so a second tab does not undo a
  // width the user has dragged.
  if (SiteClients(site).size() != 1) return;
  const Qt::Orientation direction = site == DockSite::Bottom ? Qt::Vertical : Qt::Horizontal;
  DockArea->resizeDocks({dock}, {DefaultSiteSize(site)}, direction);
}

QList<QDockWidget*> TfrmDockHost::SiteClients(DockSite site) const {
  QList<QDockWidget*> clients;
  // Tests isHidden rather than isVisible, so docks already shown count even while the host itself
  // is not yet on screen.
  for (QDockWidget* dock : DockArea->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
    if (!dock->isFloating() && !dock->isHidden() && DockArea->dockWidgetArea(dock) == AreaOf(site))
      clients.append(dock);
  return clients;
}

int TfrmDockHost::SiteSize(DockSite site) const {
  int size = 0;
  // Tabs lie over each other, so the largest extent counts, not the sum: two tabs 180 high make
  // 180, not 360.
  for (QDockWidget* dock : SiteClients(site))
    size = std::max(size, site == DockSite::Bottom ? dock->height() : dock->width());
  return size;
}

CObject TfrmDockHost::ProjectID() const {
  // The cast gives null both without a docked form and for a form that is no project window, so
  // one test covers both cases. The methods below rely on the same.
  const auto* project = dynamic_cast<const IProjectWindow*>(DockedForm_.data());
  return project ? project->ProjectID() : CObject();
}

bool TfrmDockHost::HasUnsavedChanges() {
  auto* project = dynamic_cast<IProjectWindow*>(DockedForm_.data());
  return project && project->HasUnsavedChanges();
}

bool TfrmDockHost::IsSaving() {
  auto* project = dynamic_cast<IProjectWindow*>(DockedForm_.data());
  return project && project->IsSaving();
}

void TfrmDockHost::PostOpenEdits() {
  if (auto* project = dynamic_cast<IProjectWindow*>(DockedForm_.data())) project->PostOpenEdits();
}

void TfrmDockHost::ProjectDeleted() {
  if (auto* project = dynamic_cast<IProjectWindow*>(DockedForm_.data())) project->ProjectDeleted();
}

QWidget* TfrmDockHost::FirstControl() {
  auto* docked = dynamic_cast<IFirstControl*>(DockedForm_.data());
  // Without the interface the docked form itself is the answer, so the result is null only when
  // nothing is docked.
  return docked ? docked->FirstControl() : DockedForm_.data();
}

void TfrmDockHost::closeEvent(QCloseEvent* e) {
  // The docked form answers the close question; refusing keeps the host open.
  if (DockedForm_ && !DockedForm_->close()) {
    e->ignore();
    return;
  }
  TAppForm::closeEvent(e);
}

void TfrmDockHost::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  TAppForm::keyPressEvent(e);
}

}  // namespace zelqo
