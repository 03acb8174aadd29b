/*
 * Builds the controls of the resource-load window and turns its buttons, tabs and scroll bar into
 * display refreshes or moves of the time scale. A horizon button or a tab change redraws from the
 * results at hand, while the Refresh action asks for a new profiler run. The horizon is the
 * checked action of an exclusive group together with OtherRange_; GetHorizon reads that state and
 * SetHorizon writes it. Scrolling goes past Refresh and changes the date of Timebar2 directly. The
 * short getters near the end hand the window's state to the cells.
 */
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/modules/TdmMaster.h"
#include "app/windows/ApplicationLook.h"
#include "app/startup/QtMainThreadDispatcher.h"
#include "app/windows/main/MainWindowTimebar.h"
#include "app/windows/main/TMainForm.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "drawing/internal/QtText.h"
#include "forms/UnhandledException.h"
#include "framework/system/DateExtensions.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"
#include "timebar/TTimebar.h"
#include "timebar/TTimebarConfiguration.h"

namespace zelqo {

using internal::ToQString;

namespace {

// The scroll bar rests in its middle; each scroll moves the time scale and puts it back.
constexpr int ScrollRest = 50;

}  // namespace

// The order of the body matters: CreateControls passes the scales to Timebar2, and ConnectDialogs
// needs the actions, the statistics bar and Cells_. Reload comes last, when everything it may
// touch exists.
TfrmResourceLoadGraphs::TfrmResourceLoadGraphs(QWidget* owner, Ref<IMainThreadDispatcher> dispatcher)
    : TAppForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      Dispatcher_(dispatcher ? std::move(dispatcher) : Ref<IMainThreadDispatcher>(MakeRef<QtMainThreadDispatcher>())),
      Synchronizer_(MakeRef<TMultiReadExclusiveWriteSynchronizer>()) {
  setObjectName(QStringLiteral("frmResourceLoadGraphs"));
  setWindowTitle(QStringLiteral("Resource load"));
  QFont font = NamedFont(QStringLiteral("Tahoma"), 8);
  // Setting a pixel size replaces the point size of 8, so the text height does not depend on the
  // screen's resolution setting.
  font.setPixelSize(11);
  setFont(font);
  UseApplicationBackground();

  // The window's own copy of the main window's scales.
  TimebarConfiguration_ = CopyOfMainWindowScales();
  CreateControls();
  Cells_ = std::make_unique<TResourceLoadCells>(static_cast<IResourceLoadCellHost&>(*this), this);
  ConnectDialogs();
  Reload();
}

TfrmResourceLoadGraphs::~TfrmResourceLoadGraphs() {
  GuardQtEntry([this] { Unload(); });
  // Timebar2 is a child widget, deleted by the QWidget base after this class's members are gone.
  // It has to let go of the raw pointer here, before TimebarConfiguration_ frees the scales.
  Timebar2->set_Configuration(nullptr);
  // Clears the global slot only if it still holds this window, so that another window registered
  // there stays registered.
  if (ResourceLoadGraphs() == this) SetResourceLoadGraphs(nullptr);
}

void TfrmResourceLoadGraphs::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  acOptions = new QAction(QStringLiteral("Options"), this);
  acOptions->setObjectName(QStringLiteral("acOptions"));
  acRefresh = new QAction(QStringLiteral("Refresh"), this);
  acRefresh->setObjectName(QStringLiteral("acRefresh"));
  acGoToDate = new QAction(QStringLiteral("Go to date"), this);
  acGoToDate->setObjectName(QStringLiteral("acGoToDate"));
  acGoToDate->setToolTip(QStringLiteral("Scroll to date/time"));
  // Reschedules but keeps the time scale's date, so the user stays at the place being looked at.
  connect(acRefresh, &QAction::triggered, this, [this] { GuardQtEntry([this] { Refresh(true, false); }); });

  HorizonGroup_ = new QActionGroup(this);
  HorizonGroup_->setExclusive(true);
  // Each row holds a reference to a member pointer, so the loop below fills acProject to acOther
  // themselves. The row order is also the button order on tbHorizon.
  const struct {
    QAction*& Action;
    const char* Name;
    const char* Text;
  } horizons[] = {{acProject, "acProject", "Project"}, {acWeek, "acWeek", "Week"},
                  {acMonth, "acMonth", "4 weeks"},     {acQuarter, "acQuarter", "Quarter"},
                  {acYear, "acYear", "Year"},          {acOther, "acOther", "Other"}};
  for (const auto& h : horizons) {
    // An action created with a QActionGroup as its parent joins that group by itself;
    // HorizonGroup_->actions() relies on this when the tool bar is filled.
    h.Action = new QAction(QString::fromUtf8(h.Text), HorizonGroup_);
    h.Action->setObjectName(QString::fromUtf8(h.Name));
    h.Action->setCheckable(true);
    // acOther needs a range from the user first, so ConnectDialogs links it to the setup panel
    // instead.
    if (h.Action != acOther)
      connect(h.Action, &QAction::triggered, this, [this] { GuardQtEntry([this] { HorizonExecute(); }); });
  }
  // setChecked does not emit triggered, so this choice starts no refresh while the window is still
  // half built.
  acWeek->setChecked(true);
  acProject->setVisible(false);

  auto* coolBar = new QWidget(this);
  coolBar->setObjectName(QStringLiteral("CoolBar1"));
  auto* coolLayout = new QHBoxLayout(coolBar);
  coolLayout->setContentsMargins(2, 2, 2, 2);
  coolLayout->setSpacing(4);
  tbOptions = new QToolBar(coolBar);
  tbOptions->setObjectName(QStringLiteral("tbOptions"));
  tbOptions->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (QAction* a : {acOptions, acRefresh, acGoToDate}) tbOptions->addAction(a);
  coolLayout->addWidget(tbOptions);
  tbHorizon = new QToolBar(coolBar);
  tbHorizon->setObjectName(QStringLiteral("tbHorizon"));
  tbHorizon->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tbHorizon->addActions(HorizonGroup_->actions());
  coolLayout->addWidget(tbHorizon);
  coolLayout->addStretch(1);
  layout->addWidget(coolBar);

  pnlStatistics = new TStatisticsBar(this);
  layout->addWidget(pnlStatistics);

  pnlTimebar = new QWidget(this);
  pnlTimebar->setObjectName(QStringLiteral("pnlTimebar"));
  auto* timebarLayout = new QVBoxLayout(pnlTimebar);
  timebarLayout->setContentsMargins(0, 0, 0, 0);
  Timebar2 = new TTimebar(pnlTimebar);
  Timebar2->setObjectName(QStringLiteral("Timebar2"));
  Timebar2->setFixedHeight(40);
  Timebar2->set_Configuration(TimebarConfiguration_.get());
  Timebar2->set_ScaleIndex(1);
  Timebar2->set_Date(CDateTime::Now());
  timebarLayout->addWidget(Timebar2);
  layout->addWidget(pnlTimebar);

  pnlInformation = new QWidget(this);
  pnlInformation->setObjectName(QStringLiteral("pnlInformation"));
  auto* informationLayout = new QVBoxLayout(pnlInformation);
  lblInformation = new QLabel(QStringLiteral("No data loaded"), pnlInformation);
  lblInformation->setObjectName(QStringLiteral("lblInformation"));
  lblInformation->setWordWrap(true);
  lblInformation->setAlignment(Qt::AlignCenter);
  QFont informationFont = NamedFont(QStringLiteral("Tahoma"), 10);
  informationFont.setPixelSize(13);
  informationFont.setBold(true);
  lblInformation->setFont(informationFont);
  QPalette navy = lblInformation->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  lblInformation->setPalette(navy);
  informationLayout->addWidget(lblInformation);
  ProgressBar1 = new QProgressBar(pnlInformation);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->hide();
  informationLayout->addWidget(ProgressBar1);
  layout->addWidget(pnlInformation);

  sbResources = new QScrollArea(this);
  sbResources->setObjectName(QStringLiteral("sbResources"));
  sbResources->setWidgetResizable(true);
  sbResources->setFrameShape(QFrame::NoFrame);
  sbResources->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnlCells = new QWidget(sbResources);
  pnlCells->setObjectName(QStringLiteral("pnlCells"));
  auto* cellLayout = new QVBoxLayout(pnlCells);
  cellLayout->setContentsMargins(0, 0, 0, 0);
  cellLayout->setSpacing(0);
  // The stretch must stay the last item: it pushes the cells to the top, and Clear removes items
  // until exactly one is left. Without it one cell would survive each Clear.
  cellLayout->addStretch(1);
  sbResources->setWidget(pnlCells);
  layout->addWidget(sbResources, 1);

  ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  ScrollBar1->setRange(0, 2 * ScrollRest);
  ScrollBar1->setValue(ScrollRest);
  // Listens to actionTriggered, not valueChanged, because the handler needs to know which kind of
  // step was made; the value itself carries no meaning.
  connect(ScrollBar1, &QScrollBar::actionTriggered, this,
          [this](int action) { GuardQtEntry([this, action] { ScrollBar1Scroll(action); }); });
  layout->addWidget(ScrollBar1);

  tabView = new QTabBar(this);
  tabView->setObjectName(QStringLiteral("tabView"));
  tabView->setShape(QTabBar::RoundedSouth);
  // The tab order is a contract: CellView casts the index to ResourceLoadView, and ShowResults
  // hides the time scale for index 2, "Text". The tabs are added before the connect below because
  // the first one added emits currentChanged, which would call Refresh before Cells_ exists.
  for (const char* tab : {"Resource load", "Gantt chart", "Text"}) tabView->addTab(QString::fromUtf8(tab));
  connect(tabView, &QTabBar::currentChanged, this, [this](int) { GuardQtEntry([this] { Refresh(false, false); }); });
  layout->addWidget(tabView);
  ActionList1Update();
}

// --- horizon ---

QAction* TfrmResourceLoadGraphs::HorizonAction(HorizonChoice choice) const {
  switch (choice) {
    case HorizonChoice::Project: return acProject;
    case HorizonChoice::Week: return acWeek;
    case HorizonChoice::FourWeeks: return acMonth;
    case HorizonChoice::Quarter: return acQuarter;
    case HorizonChoice::Year: return acYear;
    // Other shares the final return with values outside the enumeration, so callers get an action
    // in either case.
    case HorizonChoice::Other: break;
  }
  return acOther;
}

// The group is exclusive, so at most one action matches. Other is the answer both when acOther is
// checked and when nothing is.
HorizonChoice TfrmResourceLoadGraphs::CheckedHorizon() const {
  for (HorizonChoice choice : {HorizonChoice::Project, HorizonChoice::Week, HorizonChoice::FourWeeks,
                               HorizonChoice::Quarter, HorizonChoice::Year})
    if (HorizonAction(choice)->isChecked()) return choice;
  return HorizonChoice::Other;
}

TimeInterval TfrmResourceLoadGraphs::GetHorizon() {
  const HorizonChoice choice = CheckedHorizon();
  TimeInterval projectSpan;
  // Only the project horizon reads profiler results, so only it takes the read lock. ShowResults
  // calls this method with that lock already held, so the read here nests and needs its own
  // EndRead on both the normal and the exception path.
  if (choice == HorizonChoice::Project) {
    // The make span is a result of the profiler: while a run holds it, the horizon last shown.
    if (!Profiler_ || !Project_ || !Synchronizer_->TryBeginRead()) return OtherRange_;
    try {
      projectSpan = Profiler_->ProjectMakeSpan(Project_);
    } catch (...) {
      Synchronizer_->EndRead();
      throw;
    }
    Synchronizer_->EndRead();
  }
  // OtherRange_ has two roles: the range set for Other and, after ShowResults, the horizon last
  // shown. That is why it also serves as the fallback above.
  return HorizonRange(choice, CDateTime::Now().Date(), projectSpan, OtherRange_);
}

// Checking the action emits no triggered signal, so the display does not change until the caller
// refreshes, as SetupCloseQuery does. Without a project an empty interval is passed along with the
// false flag.
void TfrmResourceLoadGraphs::SetHorizon(const TimeInterval& value) {
  const HorizonChoice choice = HorizonChoiceFor(value, CDateTime::Now().Date(), static_cast<bool>(Project_),
                                                Project_ ? Project_->get_Window() : TimeInterval());
  HorizonAction(choice)->setChecked(true);
  if (choice == HorizonChoice::Other) OtherRange_ = value;
}

// A new horizon needs no new run, since BuildGraphs asks the profiler for the list over any
// horizon. The date is reset so that the start of the new range comes into view.
void TfrmResourceLoadGraphs::HorizonExecute() { Refresh(false, true); }

void TfrmResourceLoadGraphs::ActionList1Update() {
  // The horizon buttons appear once BuildGraphs has stored a profile list; ShowResults therefore
  // calls this after building the graphs.
  tbHorizon->setVisible(static_cast<bool>(Profiles_));
  acProject->setVisible(OperationMode_.Value == 1 || OperationMode_.Value == 2);
}

// --- scrolling ---

void TfrmResourceLoadGraphs::ScrollBar1Scroll(int action) {
  const Ref<ITimescaleBand>& band = Timebar2->get_ControllingBand();
  int steps = 0;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: steps = -1; break;
    case QAbstractSlider::SliderSingleStepAdd: steps = 1; break;
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderPageStepAdd: {
      const int cell = band ? band->get_CellWidth() : 0;
      // A page is the number of whole cells that fit: a bar 810 wide with cells of 25 gives 32
      // steps. A missing band, a zero cell width or a cell wider than the bar gives 0, and the
      // date stays.
      const int page = cell > 0 ? Timebar2->width() / cell : 0;
      steps = action == QAbstractSlider::SliderPageStepSub ? -page : page;
      break;
    }
    // Dragging the handle and jumps to either end leave steps at 0, so they do not move the time
    // scale.
    default: break;
  }
  if (band && steps != 0) Timebar2->set_Date(DateAdd(Timebar2->get_Date(), band->get_Scale(), band->get_Count(), steps));
  // Runs while actionTriggered is being handled, before the slider turns its position into its
  // value, so the handle returns to 50 after every action, even one that moved nothing.
  ScrollBar1->setSliderPosition(ScrollRest);
}

void TfrmResourceLoadGraphs::ShowInformation(const CString& text) {
  lblInformation->setText(ToQString(text));
  pnlInformation->show();
}

void TfrmResourceLoadGraphs::ShowNoStatistics() {
  ErrorsShown_ = 0;
  pnlStatistics->Show({});
}

// --- the cells' host ---

Ref<IList> TfrmResourceLoadGraphs::CachedStatistics() { return Query<IList>(CachedStatistics_); }

Ref<IScheduler> TfrmResourceLoadGraphs::ProfilerScheduler() {
  return Profiler_ ? Profiler_->Scheduler() : Ref<IScheduler>();
}

ResourceLoadView TfrmResourceLoadGraphs::CellView() {
  // QTabBar reports -1 when no tab is current; max turns that into 0, the first view.
  return static_cast<ResourceLoadView>(std::max(0, tabView->currentIndex()));
}

Ref<ICSSStyleParser> TfrmResourceLoadGraphs::MainStyleSheet() {
  return ApplicationLook::Instance().Stylesheet()->get_CssParser();
}

// The factory passes no dispatcher, so windows made through it use QtMainThreadDispatcher.
void InstallResourceLoadWindow() {
  SetResourceLoadWindowFactory(
      [](QWidget* owner) -> IResourceLoadWindow* { return new TfrmResourceLoadGraphs(owner); });
}

}  // namespace zelqo
