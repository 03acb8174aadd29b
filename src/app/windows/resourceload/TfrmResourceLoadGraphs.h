// TfrmResourceLoadGraphs: the resource-load window ("Resource load"). It asks the load-factor
// profiler to reschedule a set of projects and shows one cell per load profile of a resource
// class or resource over the horizon, with the run's totals in a statistics bar.
//
//   auto* window = new TfrmResourceLoadGraphs(owner);        // mode 0: the space's released projects
//   window->RunThread();                                     // background runs, debounced
//   ...
//   window->SetProject(project); window->SetOperationMode(1);
//   window->Refresh(true, true);                             // mode 1: profiles on the GUI thread
//
// Modes: 0 profiles every project of the space whose status is exactly Released (task filter
// 6), 1 the window's project alone (63), 2 the released ones and the window's project (7).
// With a thread (the desktop's window) a run goes: on the GUI thread Clear and LoadProjects
// (the project data modules load on the GUI thread), on the thread the profiler's
// Initialize under the write lock and the master data module's read lock, then on the GUI
// thread the project-list notification and the write-back of the dates with the display
// refresh. The GUI thread never waits for a run: while one is pending or running
// ProfileDataValid is false and ProjectStatistics answers null at once, and a display
// refresh that finds the lock taken is done when the run ends.
//
// Options and Other open the setup panel, go-to-date the date-time selector, the error count
// the schedule messages and the cells' figures and graph points the graph-detail dialog
// (TfrmResourceLoadGraphsDialogs.cpp). GUI thread only, but for the profiler run on the thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/modules/ReadWriteSync.h"
#include "app/modules/TGanttDataModule.h"
#include "app/windows/TAppForm.h"
#include "app/windows/project/ProjectToolWindows.h"
#include "app/windows/resourceload/ResourceLoadHorizon.h"
#include "app/windows/resourceload/TProfilerThread.h"
#include "app/windows/resourceload/cells/ResourceLoadCells.h"
#include "framework/collections/CArrayList.h"
#include "framework/collections/generic/CList.h"
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"
#include "projectmodel/CCRInterfaces.h"
#include "scheduler/profiler/ProfileType.h"
#include "scheduler/core/ScheduleEventArgs.h"

class QAction;
class QActionGroup;
class QLabel;
class QProgressBar;
class QScrollArea;
class QScrollBar;
class QTabBar;
class QToolBar;

namespace zelqo {

class TdmMaster;
class TfrmResourceLoadGraphsSetup;
class TfrmScheduleMessages;
class TLoadFactorProfiler;
class TStatisticsBar;
class TTimebar;
class TTimebarConfiguration;

class TfrmResourceLoadGraphs : public TAppForm,
                               public IResourceLoadWindow,
                               public IResourceLoadCellHost,
                               private IProfilerThreadOwner {
 public:
  // dispatcher: how the thread reaches the GUI thread (none: the Qt event loop's).
  explicit TfrmResourceLoadGraphs(QWidget* owner = nullptr, Ref<IMainThreadDispatcher> dispatcher = {});
  ~TfrmResourceLoadGraphs() override;

  // --- IResourceLoadWindow ---
  void SetProject(const Ref<IProject>& project) override;
  void SetOperationMode(OperationMode mode) override;
  void Refresh(bool reschedule, bool resetDate) override;
  void Refresh(bool immediate) override;
  void Unload() override;
  void Reload() override;
  void RunThread() override;
  bool ProfileDataValid() override;
  Ref<IProjectStatistics> ProjectStatistics(const Ref<IProject>& project) override;
  QWidget* Widget() override { return this; }

  // --- IResourceLoadCellHost ---
  TTimebar* CellTimebar() override { return Timebar2; }
  Ref<IList> CachedStatistics() override;
  Ref<IProject> CellProject() override { return Project_; }
  OperationMode CellOperationMode() override { return OperationMode_; }
  Ref<IScheduler> ProfilerScheduler() override;
  // The horizon of the cells shown.
  TimeInterval CellHorizon() override { return OtherRange_; }
  ResourceLoadView CellView() override;
  QWidget* CellBox() override { return pnlCells; }
  Ref<ICSSStyleParser> MainStyleSheet() override;

  // --- horizon ---
  TimeInterval GetHorizon();
  // Checks the action that reproduces value (Other keeps it as its range).
  void SetHorizon(const TimeInterval& value);
  HorizonChoice CheckedHorizon() const;

  OperationMode get_OperationMode() const noexcept { return OperationMode_; }
  const Ref<IProject>& get_Project() const noexcept { return Project_; }
  TLoadFactorProfiler* Profiler() const noexcept { return Profiler_.get(); }
  const Ref<ICCRProfileList>& Profiles() const noexcept { return Profiles_; }
  // The statistics of the cells shown, in sorted order (lowest peak first).
  const Ref<CList<Ref<IProfileStatistics>>>& Statistics() const noexcept { return CachedStatistics_; }
  TResourceLoadCells& Cells() noexcept { return *Cells_; }
  TProfilerThread* Thread() const noexcept { return Thread_.get(); }
  // From a run's PrepareRun until its end: its results shown, or its error (GUI thread).
  bool RunActive() const noexcept { return RunActive_; }
  // The last run that ended failed; its message is in the information panel (GUI thread).
  bool RunFailed() const noexcept { return RunFailed_; }

  // Profiles the projects of the mode on the calling thread, under the write lock.
  void Reschedule();
  // Frees every cell.
  void Clear();
  // The projects of the mode into the profiler (modes 0 and 2 load their data modules).
  void LoadProjects();
  void UnloadProjects();
  // True while a task of a profiled project is being edited.
  bool IsProjectInEditMode();
  // The run's dates into the profiled projects (recording nothing), then the display.
  void RefreshInterface();

  // True when no run holds the profiler's results: they can be read now.
  bool ResultsReadable();
  // The lock a run holds while it profiles: whoever changes what a run reads holds it too.
  IReadWriteSync& Synchronizer() const noexcept { return *Synchronizer_; }

  // --- dialogs ---
  // The setup panel at a screen point; returns it (it frees itself when it closes).
  TfrmResourceLoadGraphsSetup* ShowSetup(const QPoint& at);
  // The panel's choice, as it closes: after OK the horizon, the graph type and the profile per
  // class or resource, then a display refresh with reschedule and date reset.
  void SetupCloseQuery(TfrmResourceLoadGraphsSetup& setup);
  // The time scale's date in the date-time selector.
  void GoToDateClick();
  // The last run's messages, modally; nothing before a run raised any.
  void lblErrorsClick();
  TfrmScheduleMessages* MessageWindow() const noexcept { return MessageWindow_; }

  // Test seam: called in each profiler run under the write lock and the master data module's
  // read lock, before Initialize, with the flag that a cancel of the run sets.
  using RunFault = std::function<void(const std::atomic<bool>& cancelled)>;
  void set_RunFault(RunFault fault) { RunFault_ = std::move(fault); }

  QToolBar* tbOptions = nullptr;
  QToolBar* tbHorizon = nullptr;
  QAction* acOptions = nullptr;
  QAction* acRefresh = nullptr;
  QAction* acGoToDate = nullptr;
  QAction* acProject = nullptr;
  QAction* acWeek = nullptr;
  QAction* acMonth = nullptr;
  QAction* acQuarter = nullptr;
  QAction* acYear = nullptr;
  QAction* acOther = nullptr;
  TStatisticsBar* pnlStatistics = nullptr;
  QWidget* pnlTimebar = nullptr;
  TTimebar* Timebar2 = nullptr;
  QWidget* pnlInformation = nullptr;
  QLabel* lblInformation = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QScrollArea* sbResources = nullptr;
  // The widget inside sbResources that holds the cells, top to bottom.
  QWidget* pnlCells = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QTabBar* tabView = nullptr;

 private:
  void CreateControls();
  QAction* HorizonAction(HorizonChoice choice) const;
  void HorizonExecute();
  void ActionList1Update();
  void ScrollBar1Scroll(int action);
  void ShowInformation(const CString& text);
  // The statistics bar without a run: zeros, no messages.
  void ShowNoStatistics();
  void ConnectDialogs();
  // The setup's profile choice, given to the profiler while no run reads it.
  void ApplyProfileChoice();

  // IProfilerThreadOwner
  void PrepareRun() override;
  void RunProfiler() override;
  void CancelRun() override;
  void NotifyProjectList() override;
  void RefreshInterfaceFromThread() override;
  void ShowRunError(const CString& message) override;

  // The display refresh with the profiler's results readable (read lock held).
  void ShowResults(bool resetDate);
  void BuildGraphs();
  void RequestDeferredRun();
  void ProjectDataChanged(TObject* sender, EventArgs* e);
  void ProjectListChanged(TObject* sender, NotifyCollectionChangedEventArgs* e);
  void ScheduleMessageReceived(TObject* sender, ScheduleMessageEventArgs* e);
  void ProfilerProgress(TObject* sender, ScheduleProgressEventArgs* e);
  void HookModule(const Ref<TGanttDataModule>& module, bool hook);

  Ref<IMainThreadDispatcher> Dispatcher_;
  std::unique_ptr<TTimebarConfiguration> TimebarConfiguration_;
  QActionGroup* HorizonGroup_ = nullptr;
  Ref<CList<Ref<IProfileStatistics>>> CachedStatistics_;
  TfrmScheduleMessages* MessageWindow_ = nullptr;
  // The error count the statistics bar shows: a run without messages keeps the window of an
  // earlier one, which its "0" must not open.
  int32_t ErrorsShown_ = 0;
  TimeInterval OtherRange_;
  Ref<IProject> Project_;
  std::unique_ptr<TLoadFactorProfiler> Profiler_;
  Ref<ICCRProfileList> Profiles_;
  OperationMode OperationMode_;
  std::unique_ptr<TProfilerThread> Thread_;
  // The project data modules this window loaded for profiling; empty when there are none.
  std::vector<Ref<TGanttDataModule>> ReleasedProjects_;
  bool HasReleasedProjects_ = false;
  // Set by LoadProjects: the run that follows profiles (mode 1, or projects collected).
  bool RunProfiles_ = false;
  Ref<CArrayList> ScheduleMessages_;
  Ref<IReadWriteSync> Synchronizer_;
  // Above 0 while LoadProjects runs: the change events of loading are no requests.
  int32_t UpdateCount_ = 0;
  // The master data module whose project list the window listens to.
  Ref<TdmMaster> Master_;
  // From PrepareRun until the run's results are shown; after a failed run until the next.
  std::atomic<bool> RunActive_{false};
  bool RunFailed_ = false;
  // A display refresh that found a run holding the lock, done when the run ends.
  bool DisplayDeferred_ = false;
  bool DateResetDeferred_ = false;
  std::atomic<bool> Cancel_{false};
  // The run stopped for a writer waiting on the master data module's lock.
  std::atomic<bool> YieldedToWriter_{false};
  RunFault RunFault_;
  struct ProfileChoice {
    ProfileType Type;
    bool PerResource;
  };
  // Chosen in the setup while a run was active: given to the profiler as the next run starts.
  std::optional<ProfileChoice> ProfileChoice_;
  std::unique_ptr<TResourceLoadCells> Cells_;
};

// Puts the window into the slot through which the desktop and the project windows make it.
void InstallResourceLoadWindow();

}  // namespace zelqo
