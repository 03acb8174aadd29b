/*
 * Builds the desktop form and runs the switch from one space to another. The constructor makes the
 * controls, then the menu, then reads the spaces, shows the page of the active one and docks the
 * resource-load window. A tab click enters SpaceTabsChange, which asks its questions first and
 * then unloads, switches the service and loads again. ShownTab_, ActiveSpace_, ActivePage_ and the
 * global master data module describe the space on show and have to change together. Selections
 * made by code go through SelectTab, which mutes the tab bar so that they start no switch.
 */
#include "app/windows/desktop/TfrmDesktop.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <chrono>
#include <thread>
#include <vector>

#include "app/modules/TdmMaster.h"
#include "app/startup/StartupSequence.h"
#include "app/windows/AppResources.h"
#include "app/windows/ApplicationLook.h"
#include "app/windows/desktop/DesktopOpeners.h"
#include "app/windows/desktop/TCategoryButtons.h"
#include "app/windows/desktop/TfrmProductionDesktop.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/desktop/TfrmShare.h"
#include "app/windows/desktop/WebAddress.h"
#include "app/windows/main/TImageList.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "drawing/HBitmap.h"
#include "drawing/internal/QtText.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "framework/resources/CBitmap.h"
#include "framework/resources/ResourceManager.h"
#include "remote/RemoteData.h"
#include "remote/SplashLog.h"

namespace zelqo {

namespace {

using internal::ToQString;

// Both values are greys with three equal bytes: 15724527 is 0xEFEFEF and 14342874 is 0xDADADA.
constexpr uint32_t CategoryColor = 15724527;
constexpr uint32_t CategoryGradientColor = 14342874;
constexpr int DockedWidth = 300;

// Grey, with a hand cursor; a click opens the maker's web site.
class TWebSiteLabel : public QLabel {
 public:
  TWebSiteLabel(QWidget* parent, TfrmDesktop* desktop) : QLabel(parent), Desktop_(desktop) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    Desktop_->Label2Click();
  }

 private:
  TfrmDesktop* Desktop_;
};

// The left panel: the menu over the pictures and the web-site link. Lower than the whole menu
// and the pictures (a tiled desktop), the pictures give way; lower than the menu alone, the
// menu scrolls. Squeezed below their heights they were drawn over one another.
class TLeftPanel : public QWidget {
 public:
  explicit TLeftPanel(QWidget* parent) : QWidget(parent) {}

  // Call this once the panel has its layout, or the first fit does nothing. The filter sits on the
  // menu's inner widget because its layout holds the headers and buttons that folding shows or
  // hides.
  void SetContents(TCategoryButtons* menu, std::vector<QWidget*> pictures) {
    Menu_ = menu;
    Pictures_ = std::move(pictures);
    Menu_->widget()->installEventFilter(this);
    FitPictures();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    FitPictures();
  }
  // A category folded or unfolded changes the menu's height.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The event is only observed. The base call returns false, so the inner widget still handles
    // its own layout request.
    if (e->type() == QEvent::LayoutRequest) FitPictures();
    return QWidget::eventFilter(watched, e);
  }

 private:
  // Shows all the pictures or none. Each one costs its size hint plus one spacing: with spacing 4,
  // a bottom margin of 4, a menu of 330 and pictures of 60, 60 and 16, the need is 4 + 330 + 64 +
  // 64 + 20 = 482, so a panel 481 high hides all three. Hidden pictures are counted too; otherwise
  // hiding them would lower the need and bring them straight back.
  void FitPictures() {
    // A resize can arrive before SetContents has supplied the menu.
    if (!Menu_ || !layout()) return;
    const QMargins margins = layout()->contentsMargins();
    int needed = margins.top() + margins.bottom() + Menu_->ItemsHeight();
    for (QWidget* picture : Pictures_) needed += layout()->spacing() + picture->sizeHint().height();
    const bool room = height() >= needed;
    // isHidden is the picture's own flag, while isVisible would also be false as long as the
    // desktop itself is not shown. Changing only what differs avoids needless layout passes.
    for (QWidget* picture : Pictures_)
      if (picture->isHidden() == room) picture->setVisible(room);
  }

  TCategoryButtons* Menu_ = nullptr;
  std::vector<QWidget*> Pictures_;
};

// A child widget does not paint its palette's window colour unless its background is filled
// automatically, so both are set.
void SetBackground(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

// Without a style or an image the label stays empty; that is no error.
void ShowStyleImage(QLabel& label, const Ref<IStyle>& style) {
  if (!style) return;
  if (Ref<CBitmap> image = style->LoadImage()) label.setPixmap(QPixmap::fromImage(GetHBitmap(*image)));
}

// A widget that is a project window and sits in no other one.
bool IsOutermostProjectWindow(QWidget* widget) {
  // A project window inside another is left to the outer one, so that CloseProjectWindows closes
  // and asks once for the whole nest.
  if (!dynamic_cast<IProjectWindow*>(widget)) return false;
  for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
    if (dynamic_cast<IProjectWindow*>(p)) return false;
  return true;
}

}  // namespace

// The order of the three calls matters: CreateMenu fills MenuButtons, and FormCreate colours the
// panels, sets the pictures and fills SpaceTabs, all of which CreateControls makes.
TfrmDesktop::TfrmDesktop(QWidget* owner, DesktopOptions options) : TAppForm(owner), Options_(std::move(options)) {
  setWindowFlags(Qt::Widget);
  setObjectName(QStringLiteral("Desktop"));
  setWindowTitle(QStringLiteral("Desktop"));
  CreateControls();
  CreateMenu();
  FormCreate();
}

TfrmDesktop::~TfrmDesktop() {
  // The slot is global and may by now hold another desktop's window, so it is cleared only while
  // it still holds this one's.
  if (LoadWindow_ && ResourceLoadGraphs() == LoadWindow_) SetResourceLoadGraphs(nullptr);
  // The pages hold the master data module's lists; they go before the rest.
  delete ActivePage_.data();
  delete StartPage_.data();
}

// The start page is a child of the desktop itself, not of ContentPanel, and is kept apart from
// ActivePage_, so a space switch does not free it. Application type 0 gives kind 0; other values
// are mapped to kind 1.
TfrmDesktop* TfrmDesktop::CreateStartPage(QWidget* owner, DesktopOptions options) {
  auto* desktop = new TfrmDesktop(owner, std::move(options));
  QWidget* page = desktop->NewPage(desktop->Options_.ApplicationType != 0 ? 1 : 0, desktop);
  desktop->StartPage_ = page;
  page->setGeometry(desktop->rect());
  page->show();
  return desktop;
}

void TfrmDesktop::CreateControls() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* leftPanel = new TLeftPanel(this);
  pnlLeft = leftPanel;
  pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
  pnlLeft->setFixedWidth(199);
  auto* left = new QVBoxLayout(pnlLeft);
  left->setContentsMargins(0, 0, 0, 4);
  left->setSpacing(4);
  MenuButtons = new TCategoryButtons(pnlLeft);
  // Only the menu has a stretch factor, so spare height goes to it and the pictures keep their
  // own.
  left->addWidget(MenuButtons, 1);
  ApplicationImage = new QLabel(pnlLeft);
  ApplicationImage->setObjectName(QStringLiteral("ApplicationImage"));
  ApplicationImage->setAlignment(Qt::AlignCenter);
  left->addWidget(ApplicationImage);
  CompanyImage = new QLabel(pnlLeft);
  CompanyImage->setObjectName(QStringLiteral("CompanyImage"));
  CompanyImage->setAlignment(Qt::AlignCenter);
  left->addWidget(CompanyImage);
  Label2 = new TWebSiteLabel(pnlLeft, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setText(QStringLiteral("Visit our web site"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setCursor(Qt::PointingHandCursor);
  QPalette grey = Label2->palette();
  grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
  Label2->setPalette(grey);
  left->addWidget(Label2);
  // Comes after the layout and all three labels exist, since SetContents measures them at once.
  leftPanel->SetContents(MenuButtons, {ApplicationImage, CompanyImage, Label2});
  layout->addWidget(pnlLeft);

  // The centre and the right dock area: a main window of its own, whose right dock area
  // holds the docked windows beside the centre, with its separator between them.
  pnlDockRight = new QMainWindow(this);
  pnlDockRight->setObjectName(QStringLiteral("pnlDockRight"));
  // A QMainWindow is a top-level window by default, even with a parent. The plain widget flag lets
  // it sit in the desktop's layout.
  pnlDockRight->setWindowFlags(Qt::Widget);
  pnlDockRight->setDockOptions(QMainWindow::AnimatedDocks);
  CenterPanel = new QWidget(pnlDockRight);
  CenterPanel->setObjectName(QStringLiteral("CenterPanel"));
  auto* center = new QVBoxLayout(CenterPanel);
  center->setContentsMargins(0, 0, 0, 0);
  center->setSpacing(0);
  ContentPanel = new QWidget(CenterPanel);
  ContentPanel->setObjectName(QStringLiteral("ContentPanel"));
  auto* content = new QVBoxLayout(ContentPanel);
  content->setContentsMargins(0, 0, 0, 0);
  center->addWidget(ContentPanel, 1);
  TabsPanel = new QWidget(CenterPanel);
  TabsPanel->setObjectName(QStringLiteral("TabsPanel"));
  auto* tabs = new QHBoxLayout(TabsPanel);
  tabs->setContentsMargins(0, 0, 0, 0);
  tabs->setSpacing(0);
  SpaceTabs = new QTabBar(TabsPanel);
  SpaceTabs->setObjectName(QStringLiteral("SpaceTabs"));
  SpaceTabs->setShape(QTabBar::RoundedSouth);
  SpaceTabs->setDrawBase(false);
  SpaceTabs->setExpanding(false);
  // Soft tabs on white, low enough for the panel's 17 pixels.
  SpaceTabs->setFont(NamedFont(QStringLiteral("Tahoma"), 8));
  SpaceTabs->setStyleSheet(QStringLiteral(
      "QTabBar { background: white; }"
      "QTabBar::tab { height: 16px; padding: 0px 10px; margin-right: 2px; border: 1px solid #a0a0a0;"
      " border-top: none; background: #ececec; color: black; }"
      "QTabBar::tab:selected { background: white; }"));
  tabs->addWidget(SpaceTabs);
  tabs->addStretch(1);
  Panel3 = new QWidget(TabsPanel);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFixedWidth(65);
  tabs->addWidget(Panel3);
  TabsPanel->setFixedHeight(TabsPanelHeight);
  center->addWidget(TabsPanel);
  pnlDockRight->setCentralWidget(CenterPanel);
  layout->addWidget(pnlDockRight, 1);

  connect(SpaceTabs, &QTabBar::currentChanged, this, [this](int index) { SpaceTabsChange(index); });
}

// Menu order is the order of the AddCategory and AddButton calls at the end. The local helper
// makes each action, stores it in its member and connects it to its method.
void TfrmDesktop::CreateMenu() {
  const TImageList images(u"Images_24x24", QSize(24, 24));
  const auto action = [this, &images](QAction*& field, const char* name, const char* caption, const char* hint,
                                      int image, void (TfrmDesktop::*execute)()) {
    field = new QAction(images.Icon(image), QString::fromUtf8(caption), this);
    field->setObjectName(QString::fromUtf8(name));
    // Without a hint the action keeps Qt's default tool tip, which is its own caption.
    if (hint) {
      field->setToolTip(QString::fromUtf8(hint));
      field->setStatusTip(QString::fromUtf8(hint));
    }
    // This lambda outlives CreateMenu, so it copies the method pointer. The outer one may hold
    // images by reference because it is used only inside this function.
    connect(field, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
  };
  action(acCalendars, "acCalendars", "Calendars", "Opens calendar editor", 5, &TfrmDesktop::acCalendarsExecute);
  acCalendars->setWhatsThis(QStringLiteral("Dialog-Calendars"));
  action(acClasses, "acClasses", "Classes", "Opens resource class editor", 1, &TfrmDesktop::acClassesExecute);
  action(acResources, "acResources", "Resources", nullptr, 4, &TfrmDesktop::acResourcesExecute);
  action(acSharing, "acSharing", "Share", "Share your objects with others", 9, &TfrmDesktop::acSharingExecute);
  action(acResourceLoad, "acResourceLoad", "Resource load", nullptr, 10, &TfrmDesktop::acResourceLoadExecute);
  action(acUnitOfMeasure, "acUnitOfMeasure", "Unit of measure", nullptr, 8, &TfrmDesktop::acUnitOfMeasureExecute);
  action(acFeedback, "acFeedback", "Give feedback ...", "Please tell us what you think about Zarn!", 9,
         &TfrmDesktop::acFeedbackExecute);

  MenuButtons->AddCategory(QStringLiteral("Objects"), CategoryColor, CategoryGradientColor);
  for (QAction* a : {acCalendars, acClasses, acResources, acSharing, acResourceLoad}) MenuButtons->AddButton(a);
  MenuButtons->AddCategory(QStringLiteral("Configuration"), CategoryColor, CategoryGradientColor);
  for (QAction* a : {acUnitOfMeasure, acFeedback}) MenuButtons->AddButton(a);
}

// Runs LoadSpaces before LoadResourceLoadGraphs, so the first page is built before this desktop's
// load window is put in the global slot.
void TfrmDesktop::FormCreate() {
  ApplicationLook& look = ApplicationLook::Instance();
  ShowStyleImage(*ApplicationImage, look.ApplicationStyle());
  ShowStyleImage(*CompanyImage, look.CompanyStyle());
  const QColor background = BackgroundColorOf(look.ApplicationStyle());
  SetBackground(*this, background);
  SetBackground(*pnlDockRight, background);
  const QColor menu = BackgroundColorOf(StartPageMenuStyle());
  SetBackground(*pnlLeft, menu);
  SetBackground(*MenuButtons, menu);
  LoadSpaces();
  LoadResourceLoadGraphs();
}

// The state is refreshed only here: an editor plugged in while the desktop is showing enables the
// action at the next show.
void TfrmDesktop::showEvent(QShowEvent* e) {
  // The editor may have been plugged in since.
  acUnitOfMeasure->setEnabled(static_cast<bool>(UnitOfMeasureEditorOpenerOf()));
  TAppForm::showEvent(e);
}

Ref<IStyle> TfrmDesktop::StartPageMenuStyle() {
  if (!StartPageMenuStyle_) StartPageMenuStyle_ = ApplicationLook::Instance().ElementStyle(u"startpage_menu");
  return StartPageMenuStyle_;
}

// The loop does not stop at the first hit, so the last active space wins: active, inactive, active
// gives 2. A null or empty list also gives 0, so callers check the count before using the index.
int32_t TfrmDesktop::ActiveSpaceIndex(const Ref<IList>& spaces) {
  int32_t index = 0;
  for (int32_t i = 0; spaces && i < spaces->Count(); ++i)
    if (Ref<ISpace> space = Query<ISpace>(spaces->get_Item(i).ToInterface()); space && space->get_IsActive())
      index = i;
  return index;
}

// With the signal blocked, moving the tab does not start a space switch. SpaceTabsChange relies on
// this to put the old tab back after a refusal.
void TfrmDesktop::SelectTab(int index) {
  const QSignalBlocker quiet(SpaceTabs);
  SpaceTabs->setCurrentIndex(index);
}

void TfrmDesktop::LoadSpaces() {
  Spaces_ = RemoteData()->GetSpaces();
  {
    // The first tab added becomes current and would emit currentChanged, starting a switch before
    // any space is shown.
    const QSignalBlocker quiet(SpaceTabs);
    while (SpaceTabs->count() > 0) SpaceTabs->removeTab(0);
    for (int32_t i = 0; i < Spaces_->Count(); ++i) SpaceTabs->addTab(ToQString(Spaces_->get_Item(i).ToString()));
  }
  // A user without spaces gets no tabs, and no page is made.
  if (Spaces_->Count() == 0) return;
  const int32_t index = ActiveSpaceIndex(Spaces_);
  SelectTab(index);
  // Set by hand because SelectTab keeps the signal from SpaceTabsChange.
  ShownTab_ = index;
  ActiveSpace_ = Query<ISpace>(Spaces_->get_Item(index).ToInterface());
  LoadActiveSpace();
}

QWidget* TfrmDesktop::NewPage(int32_t kind, QWidget* parent) {
  QWidget* page = nullptr;
  if (kind == 0)
    page = new TfrmProjectDesktop(parent);
  else
    page = new TfrmProductionDesktop(parent);
  page->setWindowFlags(Qt::Widget);
  return page;
}

// Does not free an earlier page; in a switch FreeActivePage has done that before. Without an
// active space no page is made.
void TfrmDesktop::LoadActiveSpace() {
  if (!ActiveSpace_) return;
  QWidget* page = NewPage(ActiveSpace_->get_Kind().Value, ContentPanel);
  ActivePage_ = page;
  ContentPanel->layout()->addWidget(page);
  page->show();
}

// The window goes into the global slot before it is docked and shown, and its thread starts last.
// With no factory LoadWindow_ stays null, and acResourceLoadExecute then does nothing.
void TfrmDesktop::LoadResourceLoadGraphs() {
  const ResourceLoadWindowFactory& factory = ResourceLoadWindowFactoryOf();
  if (!factory) return;
  LoadWindow_ = factory(this);
  SetResourceLoadGraphs(LoadWindow_);
  DockRight(LoadWindow_->Widget());
  LoadWindow_->Widget()->show();
  LoadWindow_->RunThread();
}

bool TfrmDesktop::CloseProjectWindows() {
  // The windows are gathered before the first one closes, since closing can change the list of
  // forms. A guarded pointer turns null when its window is deleted along with an earlier one.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* form : TAppForm::Forms())
    if (IsOutermostProjectWindow(form) && form->isVisible()) windows.emplace_back(form);
  for (const QPointer<QWidget>& window : windows) {
    if (!window) continue;
    // Inside the MDI area the form sits in a subwindow. Closing that frame passes the close
    // question on to the form and takes the frame away with it.
    auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // The first refusal ends the loop; windows closed before it stay closed.
    if (!(child ? child->close() : window->close())) return false;
  }
  return true;
}

// Gives null for a production page and when there is no page at all.
QWidget* TfrmDesktop::FirstControl() {
  auto* projects = dynamic_cast<TfrmProjectDesktop*>(ActivePage_.data());
  return projects ? projects->ProjectTreeControl : nullptr;
}

void TfrmDesktop::FreeActivePage() {
  // The references are cleared whatever freeing raises.
  QPointer<QWidget> page = ActivePage_;
  // This local reference keeps the module alive after the global one is cleared, so the page can
  // be deleted first and the module torn down after it.
  Ref<TdmMaster> master = dmMaster();
  ActivePage_ = nullptr;
  ActiveSpace_ = nullptr;
  SetDmMaster(nullptr);
  delete page.data();
  if (master) master->DataModuleDestroy();
}

// Runs from the tab bar's signal, when the bar already shows the new tab. Everything that can be
// refused comes first, while the old space is still whole; after that the old page and module go
// before the service is told, and the new module loads before the new page is made.
void TfrmDesktop::SpaceTabsChange(int newTab) {
  // The tab bar reports -1 when it has no current tab. The tab already shown needs no switch.
  if (newTab < 0 || newTab == ShownTab_ || !Spaces_ || newTab >= Spaces_->Count()) return;
  if (!CloseProjectWindows()) {
    // ShownTab_ still holds the old index, so the bar goes back to it.
    SelectTab(ShownTab_);
    return;
  }
  // Changes of master data the service has not stored belong to the space being left.
  if (Ref<TdmMaster> master = dmMaster(); master && !master->MasterDataCloseQuery()) {
    // The project windows closed above stay closed, but the space, its page and its module remain.
    SelectTab(ShownTab_);
    return;
  }
  // Read from the global slot and kept, so the window unloaded here is also the one reloaded at
  // the end.
  IResourceLoadWindow* load = ResourceLoadGraphs();
  if (load) {
    load->Unload();
    // The desktop's own mode, the space's released projects, until the new page says otherwise.
    load->SetOperationMode(OperationMode(0));
  }
  if (ActivePage_) {
    if (Options_.Splash) Options_.Splash->ShowSplash();
    AddSplashMessage(CString(u"Unloading current space"));
    FreeActivePage();
  }
  // The new module is made only once the global slot is empty, which FreeActivePage sees to.
  if (dmMaster()) return;

  // Moves on only after the last question, since the refusals above need the old index.
  ShownTab_ = newTab;
  ActiveSpace_ = Query<ISpace>(Spaces_->get_Item(newTab).ToInterface());
  // The service has to be on the new space before LoadData, or the module would read the old
  // space's data.
  RemoteData()->SwitchSpace(ActiveSpace_->get_ID());
  Ref<TdmMaster> master = MakeRef<TdmMaster>();
  SetDmMaster(master);
  master->LoadData();
  if (Options_.Sleep)
    Options_.Sleep(200);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (Options_.Splash) Options_.Splash->HideSplash();
  LoadActiveSpace();
  if (load) {
    // Comes after the new page, which may have pointed the load window at a mode and a project of
    // its own.
    load->Reload();
    load->RunThread();
  }
}

// --- the right dock area ---

void TfrmDesktop::DockRight(QWidget* window) {
  auto* dock = new QDockWidget(window->windowTitle(), pnlDockRight);
  dock->setObjectName(window->objectName() + QStringLiteral("Dock"));
  dock->setAllowedAreas(Qt::RightDockWidgetArea);
  window->setWindowFlags(Qt::Widget);
  dock->setWidget(window);
  // Measured before the new dock is added, which would otherwise count itself.
  const bool empty = DockRightWidth() == 0;
  pnlDockRight->addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->show();
  // Only the first window sets the width. Later ones join the area at its present width, which the
  // user may have dragged.
  if (empty) pnlDockRight->resizeDocks({dock}, {DockedWidth}, Qt::Horizontal);
  // The signal comes both on floating and on docking back; only docking back may have to reopen
  // the area.
  connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) {
    if (!floating) DockLeft(dock);
  });
}

void TfrmDesktop::DockLeft(QDockWidget* dock) {
  // Docked back into an area that had closed meanwhile: the area opens at its width again.
  bool others = false;
  // Another dock counts only while it is visible and not floating. If there is one, the area is
  // open and keeps its width.
  for (QDockWidget* d : pnlDockRight->findChildren<QDockWidget*>())
    others = others || (d != dock && d->isVisible() && !d->isFloating());
  if (!others) pnlDockRight->resizeDocks({dock}, {DockedWidth}, Qt::Horizontal);
}

// Docks stacked in one area share its width, so the largest is taken rather than the sum: two
// docked at 300 and one floating at 450 give 300. isHidden lets docks count before the desktop
// itself is shown.
int TfrmDesktop::DockRightWidth() const {
  int width = 0;
  for (QDockWidget* dock : pnlDockRight->findChildren<QDockWidget*>())
    if (!dock->isHidden() && !dock->isFloating() && pnlDockRight->dockWidgetArea(dock) == Qt::RightDockWidgetArea)
      width = std::max(width, dock->width());
  return width;
}

// --- menu actions ---

void TfrmDesktop::acCalendarsExecute() { dmMaster()->EditCalendars(nullptr); }
void TfrmDesktop::acClassesExecute() { dmMaster()->EditResourceClasses(nullptr); }
void TfrmDesktop::acResourcesExecute() { dmMaster()->EditResources(nullptr); }

void TfrmDesktop::acSharingExecute() {
  TfrmShare share(this);
  RunModal(share);
}

void TfrmDesktop::acResourceLoadExecute() {
  if (!LoadWindow_) return;
  QWidget* window = LoadWindow_->Widget();
  // DockRight made the dock the window's parent. Closing a dock only hides it, so it has to be
  // shown again before the window inside can be seen.
  QWidget* dock = window->parentWidget();
  if (dock) dock->show();
  if (window->isVisible()) {
    window->raise();
    window->activateWindow();
  } else {
    window->show();
  }
}

// The opener is checked again because the action's enabled state dates from the last show.
void TfrmDesktop::acUnitOfMeasureExecute() {
  const UnitOfMeasureEditorOpener& opener = UnitOfMeasureEditorOpenerOf();
  if (opener) opener(this, dmMaster()->Application()->get_UnitOfMeasures());
}

void TfrmDesktop::acFeedbackExecute() {
  // The address comes from the resources; an empty one opens nothing.
  const CString address = get_CustomResources()->GetString(CString(u"FeedbackUrl"));
  if (!CString::IsNullOrEmpty(address)) OpenWebAddress(ToQString(address));
}

void TfrmDesktop::Label2Click() {
  const CString address = get_CustomResources()->GetString(CString(u"WebsiteUrl"));
  if (!CString::IsNullOrEmpty(address)) OpenWebAddress(ToQString(address));
}

}  // namespace zelqo
