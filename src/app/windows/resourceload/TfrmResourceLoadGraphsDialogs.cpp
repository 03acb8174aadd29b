// The resource-load window's dialogs: the setup panel (Options, Other), the date-time
// selector (go to date), the schedule messages (the error count) and the graph-detail dialog
// (the cells' count figures and graph double clicks).
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include <memory>

#include "app/modules/DateTimeSelector.h"
#include "app/widgets/TDateEdit.h"
#include "app/windows/WindowPlacement.h"
#include "app/windows/internal/QtDates.h"
#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "app/windows/resourceload/dialogs/TfrmResourceGraphDetail.h"
#include "app/windows/resourceload/dialogs/TfrmResourceLoadGraphsSetup.h"
#include "forms/UnhandledException.h"
#include "forms/services/ModalRunner.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"
#include "timebar/TTimebar.h"

namespace zelqo {

namespace {

// Calls pressed when the watched label is pressed with the left button.
class TLabelPress : public QObject {
 public:
  TLabelPress(QLabel* label, std::function<void()> pressed) : QObject(label), Pressed_(std::move(pressed)) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      Pressed_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> Pressed_;
};

}  // namespace

void TfrmResourceLoadGraphs::ConnectDialogs() {
  const auto showSetup = [this] { GuardQtEntry([this] { ShowSetup(mapToGlobal(QPoint(0, 0))); }); };
  connect(acOptions, &QAction::triggered, this, showSetup);
  connect(acOther, &QAction::triggered, this, showSetup);
  connect(acGoToDate, &QAction::triggered, this, [this] { GuardQtEntry([this] { GoToDateClick(); }); });
  new TLabelPress(pnlStatistics->lblErrors, [this] { GuardQtEntry([this] { lblErrorsClick(); }); });
  Cells_->set_ShowTasks([this](const Ref<IScheduler>& scheduler, const Ref<IList>& tasks) {
    TfrmResourceGraphDetail detail(this);
    detail.Execute(scheduler, tasks);
  });
}

TfrmResourceLoadGraphsSetup* TfrmResourceLoadGraphs::ShowSetup(const QPoint& at) {
  auto* setup = new TfrmResourceLoadGraphsSetup(this);
  const TimeInterval horizon = GetHorizon();
  setup->dtpRangeStart->setDate(internal::ToQDate(horizon.Start()));
  setup->dtpRangeStop->setDate(internal::ToQDate(horizon.Stop()));
  ProfileChoice shown{ProfileType(), false};
  if (ProfileChoice_)
    shown = *ProfileChoice_;
  else if (Profiler_)
    shown = {Profiler_->get_ProfileType(), Profiler_->get_BuildProfilePerResource()};
  (shown.Type == ProfileType(ProfileType::ScheduledIntervals) ? setup->rbScheduled : setup->rbAverage)->setChecked(true);
  (shown.PerResource ? setup->rbPerResource : setup->rbPerClass)->setChecked(true);
  setup->set_CloseQuery([this](TfrmResourceLoadGraphsSetup& closing) { SetupCloseQuery(closing); });
  setup->Popup(at);
  return setup;
}

void TfrmResourceLoadGraphs::SetupCloseQuery(TfrmResourceLoadGraphsSetup& setup) {
  if (!setup.ShowButtonPressed) {
    // "Other" checks itself when clicked: without OK the check goes back to the horizon shown.
    if (CheckedHorizon() == HorizonChoice::Other && OtherRange_.Start() != CDateTime::MinValue())
      SetHorizon(OtherRange_);
    return;
  }
  // OK took only a range whose stop lies after its start.
  const CDateTime start = internal::FromQDate(setup.dtpRangeStart->date());
  const CDateTime stop = internal::FromQDate(setup.dtpRangeStop->date());
  SetHorizon(TimeInterval::Create(start, stop));
  ProfileChoice_ = ProfileChoice{setup.rbScheduled->isChecked() ? ProfileType(ProfileType::ScheduledIntervals)
                                                                : ProfileType(ProfileType::TaskWindow),
                                 setup.rbPerResource->isChecked()};
  // A run in progress reads the profiler's settings: the choice waits for the next run.
  if (!RunActive_) ApplyProfileChoice();
  Refresh(true, true);
}

void TfrmResourceLoadGraphs::ApplyProfileChoice() {
  if (!ProfileChoice_ || !Profiler_) return;
  Profiler_->set_ProfileType(ProfileChoice_->Type);
  Profiler_->set_BuildProfilePerResource(ProfileChoice_->PerResource);
  ProfileChoice_.reset();
}

void TfrmResourceLoadGraphs::GoToDateClick() {
  IDateTimeSelector* selector = DateTimeSelector();
  if (!selector) return;
  CDateTime date = Timebar2->get_Date();
  if (selector->Editdate(date)) Timebar2->set_Date(date);
}

void TfrmResourceLoadGraphs::lblErrorsClick() {
  if (!MessageWindow_ || ErrorsShown_ == 0) return;
  // Beside this window, wide enough to read: centred on the main window it opened under
  // this window, its messages cut.
  MessageWindow_->FitToMessages();
  MoveBeside(*MessageWindow_, *this);
  RunModal(*MessageWindow_);
}

}  // namespace zelqo
