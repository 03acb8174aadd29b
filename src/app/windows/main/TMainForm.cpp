/*
 * Builds the main window's menus, status bar and MDI area and routes commands to the child in
 * front. Children are told apart by casting their widget to IProjectWindow or IDesktopWindow, so
 * one that is neither is passed over. Long operations report through ProgressEventHandler, which
 * sets phase and percentage and now and then lets paints and timers run. The first show or
 * activation makes the desktop window. Closing first asks everything that can refuse, and only
 * then frees the children and stores the position.
 */
#include "app/windows/main/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <algorithm>

#include "app/modules/TdmMaster.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/ProcessEventsWithoutInput.h"
#include "app/windows/TAppForm.h"
#include "app/windows/TfrmSetup.h"
#include "app/windows/WindowFocus.h"
#include "app/windows/main/ContextHelp.h"
#include "app/windows/main/ServiceWaitIndicator.h"
#include "app/windows/main/WindowEvents.h"
#include "drawing/internal/QtText.h"
#include "forms/services/ModalRunner.h"
#include "framework/system/Environment.h"
#include "remote/settings/TSettings.h"
#include "scheduler/core/ScheduleEventArgs.h"
#include "timebar/MainWindowScales.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {

namespace {

using internal::FromQString;
using internal::ToQString;

// The constructor does not set this; SetMainForm does. The destructor clears it only if it still
// points to the window being freed.
TMainForm* MainForm_ = nullptr;

// Position changes pump the messages at most this often.
constexpr uint32_t PumpIntervalMs = 1000;
// Widths in pixels, left to right: hints and waiting time, phase text, progress bar, and a last
// panel.
constexpr int PanelWidths[4] = {500, 100, 100, 50};

QAction* Action(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromUtf8(name));
  return action;
}

// Spaces around the number are accepted, so the "100, 200" of a stored position reads as well as
// "100,200".
bool ParseInteger(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok, 10);
  return ok;
}

}  // namespace

TMainForm* MainForm() { return MainForm_; }
void SetMainForm(TMainForm* window) { MainForm_ = window; }

TMainForm::TMainForm(TSettings& settings, QWidget* parent)
    : QMainWindow(parent), Settings_(settings), Owner_(std::make_unique<platform::TComponent>(nullptr)) {
  TAppForm::JoinFormList(this);
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QApplication::applicationName());
  resize(1024, 700);
  // Made before the menus, whose commands connect to it.
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
  CreateMenus();
  CreateStatusBar();
  TimebarConfiguration1 = new TTimebarConfiguration(Owner_.get());
  TimebarConfiguration1->set_Scales(MainWindowScales());
  IsStandardApplication = false;
  // Comes after resize, because the stored position is checked against the window's size.
  RestorePosition();
  const QColor background = BackgroundColorOf(ApplicationStyle());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, background);
  setPalette(palette);
  MdiArea->setBackground(background);
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    // Runs for a null child too, when no child is active any more, so that the commands follow.
    UpdateActions();
    // The desktop speaks for itself as a project window does (whose own activation speaks).
    if (child && dynamic_cast<IDesktopWindow*>(child->widget())) BroadcastActiveWindowChanged(child->widget());
  });
  // The keys go with the child in front: they stayed with the desktop's list behind it.
  KeepKeysWithActiveChild(*MdiArea);
  UpdateActions();
}

TMainForm::~TMainForm() {
  // The children go after this part of the window: their activation changes must not reach it.
  disconnect(MdiArea, nullptr, this, nullptr);
  // Pairs with JoinFormList in the constructor; a window left in the list would be sent broadcasts
  // after it is gone.
  TAppForm::LeaveFormList(this);
  if (MainForm_ == this) MainForm_ = nullptr;
}

TStylesheet* TMainForm::Stylesheet() const { return ApplicationLook::Instance().Stylesheet(); }
Ref<IStyle> TMainForm::ApplicationStyle() const { return ApplicationLook::Instance().ApplicationStyle(); }
Ref<IStyle> TMainForm::CompanyStyle() const { return ApplicationLook::Instance().CompanyStyle(); }
Ref<IStyle> TMainForm::DialogStyle() const { return ApplicationLook::Instance().DialogStyle(); }

void TMainForm::CreateMenus() {
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  actImport = Action(FileMenu, "actImport", "Import ...");
  actExport = Action(FileMenu, "actExport", "Export ...");
  actSetup = Action(FileMenu, "actSetup", "Setup ...");
  actPrint = Action(FileMenu, "actPrint", "Print ...");
  actPrint->setVisible(false);
  FileMenu->addSeparator();
  actExit = Action(FileMenu, "actExit", "E&xit");
  connect(actImport, &QAction::triggered, this, [this] {
    if (Import_) Import_();
  });
  connect(actExport, &QAction::triggered, this, [this] {
    // The command is enabled from UpdateActions, which may go by the current child, so the active
    // one is looked up again here and may be null.
    QMdiSubWindow* active = MdiArea->activeSubWindow();
    if (Export_ && active) Export_(active->widget());
  });
  connect(actSetup, &QAction::triggered, this, [this] { Setup(); });
  connect(actExit, &QAction::triggered, this, &QWidget::close);

  WindowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
  actCascade = Action(WindowMenu, "actCascade", "&Cascade");
  actTileHorizontally = Action(WindowMenu, "actTileHorizontally", "Tile &Horizontally");
  actTileVertically = Action(WindowMenu, "actTileVertically", "Tile &Vertically");
  actMinimizeAll = Action(WindowMenu, "actMinimizeAll", "&Minimize All");
  actArrangeAll = Action(WindowMenu, "actArrangeAll", "&Arrange All");
  connect(actCascade, &QAction::triggered, MdiArea, &QMdiArea::cascadeSubWindows);
  // The direction is the one in which the windows follow each other: tiling horizontally stacks
  // full-width rows from top to bottom, hence Qt::Vertical.
  connect(actTileHorizontally, &QAction::triggered, this, [this] { Tile(Qt::Vertical); });
  connect(actTileVertically, &QAction::triggered, this, [this] { Tile(Qt::Horizontal); });
  connect(actMinimizeAll, &QAction::triggered, this, [this] {
    for (QMdiSubWindow* child : MdiArea->subWindowList()) child->showMinimized();
  });
  connect(actArrangeAll, &QAction::triggered, this, [this] { ArrangeIcons(); });
  // The list of children is rebuilt at each opening, so opening or closing a child need not touch
  // the menu.
  connect(WindowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  actAbout = Action(HelpMenu, "actAbout", "&About...");
  connect(actAbout, &QAction::triggered, this, [this] {
    if (About_) About_();
  });
}

void TMainForm::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  for (int i = 0; i < 4; ++i) {
    StatusPanels[i] = new QLabel(bar);
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusPanels[i]->setFixedWidth(PanelWidths[i]);
    StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
    // Left to right from the bar's left edge; no temporary message ever hides them, since
    // the hints go to panel 0 (event()).
    bar->addWidget(StatusPanels[i], 0);
  }
  // The bar covers panel 2 exactly: the panel's only content, without margins or frame.
  StatusPanels[2]->setFrameShape(QFrame::NoFrame);
  auto* layout = new QHBoxLayout(StatusPanels[2]);
  layout->setContentsMargins(0, 0, 0, 0);
  ProgressBar = new QProgressBar(StatusPanels[2]);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setRange(0, 100);
  ProgressBar->setTextVisible(false);
  layout->addWidget(ProgressBar);
  ProgressBar->hide();
  ServiceWait = new ServiceWaitIndicator(*StatusPanels[0], this);
}

void TMainForm::RestorePosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  if (std::optional<QPoint> position = StoredPosition(Settings_.WindowPosition(), size(), screen->geometry().size()))
    move(*position);
}

// The whole window must fit to the right and below. With a window of 1024 x 700 on a desktop of
// 1920 x 1080, "800,300" ends at 1824 and 1000 and is taken; "900,300" ends at 1924 and gives
// nothing. A second comma fails too, as the rest is then no integer.
std::optional<QPoint> TMainForm::StoredPosition(const CString& text, const QSize& window, const QSize& desktop) {
  const QString stored = ToQString(text);
  const qsizetype comma = stored.indexOf(QLatin1Char(','));
  if (comma < 0) return std::nullopt;
  int left = 0, top = 0;
  if (!ParseInteger(stored.left(comma), left) || !ParseInteger(stored.mid(comma + 1), top)) return std::nullopt;
  if (left + window.width() > desktop.width() || top + window.height() > desktop.height()) return std::nullopt;
  return QPoint(left, top);
}

int32_t TMainForm::Progress() const { return ProgressBar->value(); }

void TMainForm::SetProgress(int32_t value) {
  if (value == -1) {
    ProgressBar->hide();
    StatusPanels[1]->clear();
    return;
  }
  // isHidden tells whether the bar itself was hidden, whatever the state of the main window. The
  // pump interval counts from here, so a short operation ends without a pump from its position
  // changes.
  if (ProgressBar->isHidden()) {
    ProgressBar->show();
    LastPump_ = Environment::TickCount();
  }
  ProgressBar->setValue(value);
  const uint32_t now = Environment::TickCount();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000300
  // gives 0x400, that is 1024 ms, and the messages are pumped.
  if (now - LastPump_ >= PumpIntervalMs) {
    LastPump_ = now;
    PumpMessages();
  }
}

CString TMainForm::ProgressPhase() const { return FromQString(StatusPanels[1]->text()); }

void TMainForm::SetProgressPhase(const CString& value) {
  const QString text = ToQString(value);
  // Each progress report sets the phase again, so without this test each would pump the messages.
  // A real change pumps at once, without waiting for the interval.
  if (text == StatusPanels[1]->text()) return;
  StatusPanels[1]->setText(text);
  PumpMessages();
}

void TMainForm::ProgressEventHandler(TObject*, ScheduleProgressEventArgs* args) {
  // The end is handled before the phase, so that no phase text is set again after SetProgress(-1)
  // clears it.
  if (args->Position() == -1) {
    SetProgress(-1);
    return;
  }
  static const char16_t* const Phases[] = {u"loading", u"scheduling", u"saving"};
  // A phase outside 0 to 2 leaves the text as it is; the position still counts.
  if (args->Phase() >= 0 && args->Phase() < 3) SetProgressPhase(CString(Phases[args->Phase()]));
  // A total of 0 would divide by zero: nothing of it is done yet.
  const int64_t percent = args->MaxPos() == 0 ? 0 : int64_t{args->Position()} * 100 / args->MaxPos();
  // The product is taken in 64 bits, since a position of 30,000,000 times 100 passes the 32-bit
  // range. The division rounds down: 1 of 3 shows as 33.
  SetProgress(static_cast<int32_t>(percent));
}

void TMainForm::PumpMessages() {
  // A pump plugged in replaces the default entirely, including its holding back of clicks and
  // keys.
  if (Pump_) Pump_();
  // Paints and timers, no clicks or keys: an edit typed meanwhile went into the data under a
  // running save or reschedule, and no save ever sent it.
  else ProcessEventsWithoutInput();
}

void TMainForm::Setup() {
  TfrmSetup setup(Settings_, this);
  RunModal(setup);
}

QMdiSubWindow* TMainForm::FindProjectWindow(const CObject& id) const {
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    const auto* project = dynamic_cast<const IProjectWindow*>(child->widget());
    if (project && project->ProjectID() == id) return child;
  }
  return nullptr;
}

QMdiSubWindow* TMainForm::SavingProjectWindow() const {
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    auto* project = dynamic_cast<IProjectWindow*>(child->widget());
    if (project && project->IsSaving()) return child;
  }
  return nullptr;
}

void TMainForm::CloseProjectWindow(const CObject& id) {
  // The loop runs over a copy of the area's list, so children that close do not disturb it. A
  // child may still refuse to close.
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    const auto* project = dynamic_cast<const IProjectWindow*>(child->widget());
    if (project && project->ProjectID() == id) child->close();
  }
}

bool TMainForm::CloseDeletedProjectWindow(const CObject& id) {
  bool open = false;
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    auto* project = dynamic_cast<IProjectWindow*>(child->widget());
    if (!project || project->ProjectID() != id) continue;
    open = true;
    // Must come before close, so that the window knows its project is gone when it handles the
    // closing and does not ask to save.
    project->ProjectDeleted();
    child->close();
  }
  return open;
}

void TMainForm::PostOpenEdits(const CObject& id) {
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    auto* project = dynamic_cast<IProjectWindow*>(child->widget());
    if (project && project->ProjectID() == id) project->PostOpenEdits();
  }
}

void TMainForm::CloseAllMDIChilds() {
  // The list is read afresh each round, so a child that goes along with another is not freed
  // twice. Deleting, unlike close, asks nothing and cannot be refused.
  for (QList<QMdiSubWindow*> children = MdiArea->subWindowList(); !children.isEmpty(); children = MdiArea->subWindowList()) {
    // Cleared before the delete so that it does not dangle. Activated_ stays true, so no later
    // activation makes a new desktop.
    if (children.back()->widget() == Desktop_) Desktop_ = nullptr;
    delete children.back();
  }
}

// Frees the project windows without asking; the desktop and other children stay.
void TMainForm::CloseAllProjectWindows() {
  QList<QMdiSubWindow*> children = MdiArea->subWindowList();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (dynamic_cast<IProjectWindow*>((*child)->widget())) delete *child;
}

// Windows without changes are left open for the caller to free. Those closed before a refusal stay
// closed.
bool TMainForm::CloseChangedProjectWindows() {
  QList<QMdiSubWindow*> children = MdiArea->subWindowList();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    auto* project = dynamic_cast<IProjectWindow*>((*child)->widget());
    if (!project) continue;
    // What is still typed into a window counts as its change: freed unasked it would be lost.
    project->PostOpenEdits();
    if (project->HasUnsavedChanges() && !(*child)->close()) return false;
  }
  return true;
}

void TMainForm::BroadcastActiveWindowChanged(QWidget* window) { TAppForm::BroadcastActiveWindowChanged(window); }

void TMainForm::StartHelp() {
  HelpMode_ = true;
  // With the mouse grabbed, the next press comes to this window whichever of its controls lies
  // under the pointer.
  grabMouse(Qt::WhatsThisCursor);
}

void TMainForm::mousePressEvent(QMouseEvent* e) {
  if (!HelpMode_) {
    QMainWindow::mousePressEvent(e);
    return;
  }
  // Mode and grab end before the help page opens, so the mouse is free again even when the press
  // hits none of the program's widgets and no page opens.
  HelpMode_ = false;
  releaseMouse();
  if (QWidget* control = QApplication::widgetAt(e->globalPosition().toPoint())) OpenHelpTopic(HelpTopicOf(control));
}

void TMainForm::SetImportCommand(std::function<void()> command) {
  Import_ = std::move(command);
  // Whether the command is there decides the menu item's enabled state, so it is worked out again.
  UpdateActions();
}

void TMainForm::SetExportCommand(std::function<void(QWidget*)> command) {
  Export_ = std::move(command);
  UpdateActions();
}

void TMainForm::SetAboutCommand(std::function<void()> command) { About_ = std::move(command); }
void TMainForm::SetDesktopFactory(std::function<QWidget*()> factory) { DesktopFactory_ = std::move(factory); }
void TMainForm::SetCloseQuery(std::function<void()> query) { CloseQuery_ = std::move(query); }
void TMainForm::SetMessagePump(std::function<void()> pump) { Pump_ = std::move(pump); }

QMdiSubWindow* TMainForm::AddChild(QWidget* window) {
  QMdiSubWindow* child = MdiArea->addSubWindow(window);
  // A closed child is deleted and so leaves the area's list, which the searches and the window
  // menu go by.
  child->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  MdiArea->setActiveSubWindow(child);
  UpdateActions();
  return child;
}

void TMainForm::UpdateActions() {
  QMdiSubWindow* active = MdiArea->activeSubWindow();
  // No child may be active while the main window itself is not; the current child then stands in,
  // so the commands are not disabled just because the focus is elsewhere.
  if (!active && !MdiArea->subWindowList().isEmpty()) active = MdiArea->currentSubWindow();
  QWidget* child = active ? active->widget() : nullptr;
  // The cast of a null child gives null, so without children both commands are disabled.
  actImport->setEnabled(Import_ && dynamic_cast<IDesktopWindow*>(child) != nullptr);
  actExport->setEnabled(Export_ && dynamic_cast<IProjectWindow*>(child) != nullptr);
}

void TMainForm::FillWindowMenu() {
  // The fixed commands, then one entry per open child.
  const QList<QAction*> actions = WindowMenu->actions();
  // Entries 0 to 4 are the fixed commands made in CreateMenus; a sixth would have to raise this
  // number. With three children, a separator and three entries follow, and 5 to 8 are deleted
  // here.
  for (qsizetype i = 5; i < actions.size(); ++i) WindowMenu->removeAction(actions[i]), delete actions[i];
  const QList<QMdiSubWindow*> children = MdiArea->subWindowList();
  if (children.isEmpty()) return;
  WindowMenu->addSeparator();
  // A title is a project's name as the planner wrote it: an ampersand in it is no shortcut's
  // mark, and a name of thousands of characters must not make the menu as wide as the screen.
  constexpr int WidestTitle = 320;
  const QFontMetrics metrics = WindowMenu->fontMetrics();
  int number = 1;
  for (QMdiSubWindow* child : children) {
    // Shortened before the ampersands are doubled: the other way round the cut could split a pair
    // and leave a single mark. "R&D" as the first child becomes "&1 R&&D".
    QString title = metrics.elidedText(child->windowTitle(), Qt::ElideRight, WidestTitle);
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The title is filled in last, so a "%1" within it stays as written.
    QAction* entry = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(title));
    entry->setCheckable(true);
    entry->setChecked(child == MdiArea->activeSubWindow());
    connect(entry, &QAction::triggered, this, [this, child] { MdiArea->setActiveSubWindow(child); });
  }
}

void TMainForm::Tile(Qt::Orientation direction) {
  // Qt's own tiling is a grid: rows (one above the other) or columns are laid out here.
  QList<QMdiSubWindow*> children;
  for (QMdiSubWindow* child : MdiArea->subWindowList())
    if (!child->isMinimized()) children.push_back(child);
  if (children.isEmpty()) return;
  const QSize area = MdiArea->viewport()->size();
  const int n = static_cast<int>(children.size());
  for (int i = 0; i < n; ++i) {
    // Leaves the maximized state first, so that the geometry set below is the one shown.
    children[i]->showNormal();
    if (direction == Qt::Vertical) {
      // Both edges come from the same formula, so rounding leaves neither gap nor overlap: 500
      // pixels for three windows give edges 0, 166, 333, 500 and heights 166, 167, 167.
      const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
      children[i]->setGeometry(0, top, area.width(), bottom - top);
    } else {
      const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
      children[i]->setGeometry(left, 0, right - left, area.height());
    }
  }
}

void TMainForm::ArrangeIcons() {
  // The minimized children in a row along the bottom edge, in list order.
  int x = 0;
  const int bottom = MdiArea->viewport()->height();
  for (QMdiSubWindow* child : MdiArea->subWindowList()) {
    if (!child->isMinimized()) continue;
    child->move(x, bottom - child->height());
    x += child->width();
  }
}

void TMainForm::FirstActivation() {
  // Set before the desktop is made, since showing it can bring further events here. It also means
  // the factory is tried only once.
  if (std::exchange(Activated_, true)) return;
  if (!Desktop_ && DesktopFactory_)
    if ((Desktop_ = DesktopFactory_())) AddChild(Desktop_)->showMaximized();
}

bool TMainForm::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::StatusTip:
      // Handled here and not passed on: QMainWindow would show the tip as a temporary message over
      // the panels. An empty tip clears the panel.
      StatusPanels[0]->setText(static_cast<QStatusTipEvent*>(e)->tip());
      return true;
    case QEvent::WindowActivate:
    case QEvent::Show:
      FirstActivation();
      break;
    default:
      break;
  }
  return QMainWindow::event(e);
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // Freeing the children would skip their own question and lose what was typed.
  if (!CloseChangedProjectWindows()) {
    e->ignore();
    return;
  }
  // Changes of master data the service has not stored would go with the program.
  if (Ref<TdmMaster> master = dmMaster(); master && !master->MasterDataCloseQuery()) {
    e->ignore();
    return;
  }
  if (CloseQuery_) CloseQuery_();
  // Comes after the last question that can refuse, because freed children cannot be brought back.
  CloseAllMDIChilds();
  // Written in the "left,top" form that StoredPosition reads at the next start; a refused close
  // stores nothing.
  Settings_.SetString(SettingIndex::WindowPosition, FromQString(QStringLiteral("%1,%2").arg(pos().x()).arg(pos().y())));
  e->accept();
}

}  // namespace zelqo
