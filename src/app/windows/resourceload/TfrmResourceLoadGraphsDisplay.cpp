// The resource-load window's display refresh: the statistics bar, the time scale and the
// cells, read from the profiler's results under the read lock.
#include <QLayout>
#include <QTabBar>

#include "app/windows/project/TfrmScheduleMessages.h"
#include "app/windows/resourceload/PeakLoadAverageLoadComparer.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "app/windows/resourceload/TStatisticsBar.h"
#include "framework/system/DateExtensions.h"
#include "projectmodel/SchedulerInterfaces.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"
#include "timebar/TTimebar.h"

namespace zelqo {

void TfrmResourceLoadGraphs::Clear() {
  QLayout* layout = pnlCells->layout();
  // Every item but the closing stretch is a cell.
  while (layout->count() > 1) {
    QLayoutItem* item = layout->takeAt(0);
    delete item->widget();
    delete item;
  }
}

void TfrmResourceLoadGraphs::Refresh(bool reschedule, bool resetDate) {
  if (reschedule) {
    if (Thread_) {
      // The run goes on the thread; its end shows the results.
      DisplayDeferred_ = true;
      DateResetDeferred_ = DateResetDeferred_ || resetDate;
      Thread_->Refresh(true);
      return;
    }
    Reschedule();
  }
  // From PrepareRun on, the run's results are not yet there: shown when it ends.
  if (RunActive_ || !Synchronizer_->TryBeginRead()) {
    // A run holds the results: shown when it ends.
    DisplayDeferred_ = true;
    DateResetDeferred_ = DateResetDeferred_ || resetDate;
    return;
  }
  const bool dateReset = resetDate || DateResetDeferred_;
  DisplayDeferred_ = DateResetDeferred_ = false;
  try {
    ShowResults(dateReset);
  } catch (...) {
    Synchronizer_->EndRead();
    throw;
  }
  Synchronizer_->EndRead();
}

void TfrmResourceLoadGraphs::ShowResults(bool resetDate) {
  if (!Profiler_) return;
  const int32_t messages = ScheduleMessages_ ? ScheduleMessages_->Count() : 0;
  if (messages > 0) {
    if (!MessageWindow_) MessageWindow_ = new TfrmScheduleMessages(this);
    MessageWindow_->set_Messages(ScheduleMessages_);
  }
  ErrorsShown_ = messages;
  int32_t warnings = 0;
  for (int32_t i = 0; i < messages; ++i) {
    Ref<IScheduleMessage> message = Query<IScheduleMessage>(ScheduleMessages_->get_Item(i).ToInterface());
    if (message && message->get_Severity() == Severity_Warning) ++warnings;
  }
  pnlStatistics->Show({Profiler_->get_TotalTasks(), Profiler_->get_IgnoredTasks(), Profiler_->get_ResourceAssignments(),
                       Profiler_->get_TotalWork(), messages - warnings, warnings});

  const TimeInterval horizon = GetHorizon();
  if (resetDate) {
    const Ref<ITimescaleBand>& band = Timebar2->get_ControllingBand();
    Timebar2->set_Date(band ? DateAdd(horizon.Start(), band->get_Scale(), band->get_Count(), -1) : horizon.Start());
  }
  pnlTimebar->setVisible(tabView->currentIndex() != 2);
  OtherRange_ = horizon;
  if (OperationMode_.Value == 1 || HasReleasedProjects_) {
    pnlInformation->hide();
    BuildGraphs();
  }
  ActionList1Update();
}

void TfrmResourceLoadGraphs::BuildGraphs() {
  Clear();
  if (Profiler_->get_Projects()->Count() == 0) return;
  const TimeInterval horizon = OtherRange_;
  Profiles_ = Profiler_->ProfileList(horizon);
  CachedStatistics_ = MakeRef<CList<Ref<IProfileStatistics>>>();
  for (int32_t i = 0; i < Profiles_->Count(); ++i)
    CachedStatistics_->Add(Profiles_->get_Item_profile(i)->Statistics(horizon));
  CachedStatistics_->Sort(MakeRef<PeakLoadAverageLoadComparer>());
  // Each cell goes on top of the ones before it: the highest peak stands first.
  for (int32_t i = 0; i < CachedStatistics_->Count(); ++i) Cells_->AddProfileCell(CachedStatistics_->get_Item(i), i);
}

void TfrmResourceLoadGraphs::SetProject(const Ref<IProject>& project) {
  if (!Project_ && !project) return;
  if (Project_ && Project_->Equals(CObject(project))) return;
  Project_ = project;
  Cells_->ProjectChanged();
}

}  // namespace zelqo
