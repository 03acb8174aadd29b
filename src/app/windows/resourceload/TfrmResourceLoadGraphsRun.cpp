// The resource-load window's profiler runs: the projects of the mode, the run under the
// locks, the background thread's steps and the write-back of a run's dates.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

#include "app/modules/TdmMaster.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "data/IDataModel.h"
#include "framework/system/CException.h"
#include "scheduler/core/ScheduleExceptions.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo {

namespace {

StatusCode FilterOf(OperationMode mode) {
  switch (mode.Value) {
    case 1: return StatusCode(63);
    case 2: return StatusCode(StatusCode::Scheduling | StatusCode::Released | StatusCode::Started);
    default: return StatusCode(StatusCode::Released | StatusCode::Started);
  }
}

// Raises the count for one scope, lowered also on an exception.
class CountScope {
 public:
  explicit CountScope(int32_t& count) : Count_(count) { ++Count_; }
  ~CountScope() { --Count_; }
  CountScope(const CountScope&) = delete;
  CountScope& operator=(const CountScope&) = delete;

 private:
  int32_t& Count_;
};

// The master data module's lock for one scope, released also on an exception.
class MasterReadLock {
 public:
  explicit MasterReadLock(TdmMaster& master) : Master_(master) { Master_.BeginRead(); }
  ~MasterReadLock() { Master_.EndRead(); }
  MasterReadLock(const MasterReadLock&) = delete;
  MasterReadLock& operator=(const MasterReadLock&) = delete;

 private:
  TdmMaster& Master_;
};

// The run's hold of the master data module's read lock. While the GUI thread writes, it waits
// by polling, so a cancel (Unload, which waits for the thread) ends the wait: a GUI thread that
// holds the write lock and waits for the thread never waits forever.
class RunReadLock {
 public:
  RunReadLock(TdmMaster& master, const std::atomic<bool>& cancel) : Master_(master) {
    while (!Master_.TryBeginRead()) {
      if (cancel) throw AbortException();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~RunReadLock() { Master_.EndRead(); }
  RunReadLock(const RunReadLock&) = delete;
  RunReadLock& operator=(const RunReadLock&) = delete;

 private:
  TdmMaster& Master_;
};

}  // namespace

// --- life cycle ---

void TfrmResourceLoadGraphs::Reload() {
  Profiler_ = std::make_unique<TLoadFactorProfiler>(nullptr);
  Master_ = dmMaster();
  if (Master_) Profiler_->set_Application(Master_->S95Application->Application());
  Profiler_->set_OnScheduleMessage(
      ScheduleMessageEventHandler::Of<&TfrmResourceLoadGraphs::ScheduleMessageReceived>(this));
  Profiler_->set_OnProgress(ScheduleProgressEventHandler::Of<&TfrmResourceLoadGraphs::ProfilerProgress>(this));
  if (Master_)
    Master_->Projects()->get_CollectionChanged()->Add(
        NotifyCollectionChangedEventHandlerProc::Of<&TfrmResourceLoadGraphs::ProjectListChanged>(this));
}

void TfrmResourceLoadGraphs::Unload() {
  if (Thread_) {
    Thread_->Terminate();
    Thread_.reset();
  }
  if (Master_)
    Master_->Projects()->get_CollectionChanged()->Remove(
        NotifyCollectionChangedEventHandlerProc::Of<&TfrmResourceLoadGraphs::ProjectListChanged>(this));
  Clear();
  if (Profiler_) UnloadProjects();
  ShowNoStatistics();
  CachedStatistics_ = nullptr;
  Project_ = nullptr;
  Profiler_.reset();
  Master_ = nullptr;
  Profiles_ = nullptr;
  ScheduleMessages_ = nullptr;
  RunActive_ = false;
  RunFailed_ = false;
  DisplayDeferred_ = DateResetDeferred_ = false;
  ActionList1Update();
}

void TfrmResourceLoadGraphs::RunThread() {
  if (!Thread_) Thread_ = std::make_unique<TProfilerThread>(static_cast<IProfilerThreadOwner&>(*this), Dispatcher_);
}

void TfrmResourceLoadGraphs::SetOperationMode(OperationMode mode) {
  OperationMode_ = mode;
  ActionList1Update();
}

// --- projects to profile ---

namespace {

// Loads a project to profile; one that cannot be read is named in the error the window shows.
void LoadNamed(const Ref<TGanttDataModule>& module) {
  try {
    module->Load();
  } catch (const std::exception& e) {
    throw Exception(CString::Format(CString(u"Project '{0}' could not be read: {1}"),
                                    CObject(module->Project()->get_Description()),
                                    CObject(CString(std::string_view(e.what())))));
  }
}

}  // namespace

// LoadProjects and UnloadProjects run on the GUI thread while no run can go (before a run,
// in its PrepareRun, or after the thread ended), so they take no lock of the window's own:
// the GUI thread may hold the master data module's write lock here, and the run takes the
// window's lock before the master's.
void TfrmResourceLoadGraphs::LoadProjects() {
  CountScope loading(UpdateCount_);
  // The window's own loads raise project events: no request of the thread's either.
  std::unique_ptr<ProfilerRequestsIgnored> ignored;
  if (Thread_) ignored = std::make_unique<ProfilerRequestsIgnored>(Thread_->DueTimes());
  RunProfiles_ = false;
  // Set here, where no run reads it.
  Profiler_->set_StatusCodeFilter(FilterOf(OperationMode_));
  if (OperationMode_.Value == 1) {
    if (!Project_) throw ArgumentOutOfRangeException(CString(u"Project not set"));
    Profiler_->get_Projects()->Clear();
    Profiler_->get_Projects()->Add(CObject(Project_));
    RunProfiles_ = true;
    return;
  }
  std::vector<Ref<TGanttDataModule>> collected;
  if (Master_) {
    MasterReadLock master(*Master_);
    const Ref<ObservableCollection>& projects = Master_->Projects();
    for (int32_t i = 0; i < projects->Count(); ++i) {
      Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
      // A whole-value comparison: Released together with another bit does not count.
      const bool released = project->get_Status().ToInteger() == StatusCode::Released;
      const bool own = OperationMode_.Value == 2 && Project_ && Project_->Equals(CObject(project));
      if (!released && !own) continue;
      if (Ref<TGanttDataModule> module = Master_->DataModuleOf(project->get_ID())) collected.push_back(module);
    }
  }
  auto held = [](const std::vector<Ref<TGanttDataModule>>& list, const Ref<TGanttDataModule>& module) {
    return std::find(list.begin(), list.end(), module) != list.end();
  };
  for (auto it = ReleasedProjects_.begin(); it != ReleasedProjects_.end();) {
    if (held(collected, *it)) {
      ++it;
      continue;
    }
    Ref<TGanttDataModule> module = *it;
    it = ReleasedProjects_.erase(it);
    Profiler_->get_Projects()->Remove(CObject(module->Project()));
    HookModule(module, false);
    module->Unload();
  }
  HasReleasedProjects_ = RunProfiles_ = !collected.empty();
  if (!HasReleasedProjects_) return;
  for (const Ref<TGanttDataModule>& module : collected) {
    if (held(ReleasedProjects_, module)) continue;
    LoadNamed(module);
    ReleasedProjects_.push_back(module);
    Profiler_->get_Projects()->Add(CObject(module->Project()));
    HookModule(module, true);
  }
}

void TfrmResourceLoadGraphs::UnloadProjects() {
  Profiler_->get_Projects()->Clear();
  std::vector<Ref<TGanttDataModule>> modules = std::move(ReleasedProjects_);
  ReleasedProjects_.clear();
  HasReleasedProjects_ = false;
  for (const Ref<TGanttDataModule>& module : modules) {
    HookModule(module, false);
    module->Unload();
  }
}

void TfrmResourceLoadGraphs::HookModule(const Ref<TGanttDataModule>& module, bool hook) {
  const EventHandlerProc handler = EventHandlerProc::Of<&TfrmResourceLoadGraphs::ProjectDataChanged>(this);
  if (hook)
    module->ProjectChanged()->Add(handler);
  else
    module->ProjectChanged()->Remove(handler);
}

// --- runs ---

void TfrmResourceLoadGraphs::Reschedule() {
  // Unloaded (a space switch in progress): the reload's run shows the new space.
  if (!Profiler_) return;
  Cancel_ = false;
  LoadProjects();
  RunProfiler();
}

void TfrmResourceLoadGraphs::PrepareRun() {
  RunActive_ = true;
  ApplyProfileChoice();
  Cancel_ = false;
  YieldedToWriter_ = false;
  Clear();
  LoadProjects();
}

void TfrmResourceLoadGraphs::RunProfiler() {
  WriteLock lock(*Synchronizer_);
  // The run reads the projects and the master data: the GUI thread changes them only under
  // the master data module's write lock.
  std::optional<RunReadLock> master;
  if (Master_) master.emplace(*Master_, Cancel_);
  try {
    if (RunFault_) RunFault_(Cancel_);
    if (!RunProfiles_) return;
    ScheduleMessages_ = MakeRef<CArrayList>();
    Profiler_->Initialize();
  } catch (const AbortException&) {
    // Stopped for a change on the GUI thread: no error; a fresh run follows.
    if (!YieldedToWriter_) throw;
  }
}

void TfrmResourceLoadGraphs::CancelRun() { Cancel_ = true; }

void TfrmResourceLoadGraphs::ProfilerProgress(TObject*, ScheduleProgressEventArgs* e) {
  if (Cancel_) {
    e->SetContinue(false);
    return;
  }
  // The GUI thread waits to change a project or the master data: the run, which reads them,
  // stops rather than keep the window frozen until its end.
  if (Master_ && Master_->WriterWaiting()) {
    YieldedToWriter_ = true;
    e->SetContinue(false);
  }
}

void TfrmResourceLoadGraphs::ScheduleMessageReceived(TObject*, ScheduleMessageEventArgs* e) {
  if (ScheduleMessages_) ScheduleMessages_->Add(CObject(e->Message()));
}

void TfrmResourceLoadGraphs::NotifyProjectList() {
  Ref<TdmMaster> master = dmMaster();
  if (!master) return;
  const Ref<ObservableCollection>& projects = master->Projects();
  if (projects->Count() > 0) projects->set_Item(0, projects->get_Item(0));
}

void TfrmResourceLoadGraphs::RefreshInterfaceFromThread() {
  RunActive_ = false;
  RunFailed_ = false;
  if (YieldedToWriter_.exchange(false)) {
    // Half a run: nothing to show or write back; the data changed, so run again.
    RequestDeferredRun();
    return;
  }
  // The run is over: its results may be shown.
  if (!IsProjectInEditMode()) RefreshInterface();
}

void TfrmResourceLoadGraphs::ShowRunError(const CString& message) {
  RunActive_ = false;
  RunFailed_ = true;
  ShowInformation(message);
}

bool TfrmResourceLoadGraphs::IsProjectInEditMode() {
  for (const Ref<TGanttDataModule>& module : ReleasedProjects_) {
    Ref<IDataModelView> view = module->ProjectDataModel->DataModelView();
    if (!view) continue;
    const int32_t current = view->get_CurrencyManager()->get_Current();
    if (current < 0 || current >= view->get_Rows()->Count()) continue;
    Ref<IDataRow> row = view->get_Rows()->get_RowView(current)->get_Row();
    if (!view->get_DataModel()->EditFlags(row.get()).IsEmpty()) return true;
  }
  return false;
}

void TfrmResourceLoadGraphs::RefreshInterface() {
  if (OperationMode_.Value != 1 && !HasReleasedProjects_) {
    ShowNoStatistics();
    ShowInformation(CString(u"No projects have been released"));
    DisplayDeferred_ = DateResetDeferred_ = false;
    return;
  }
  {
    ReadLock results(*Synchronizer_);
    Ref<ITaskScheduleInformationDictionary> schedule = Profiler_->Scheduler()->get_ScheduleData();
    for (const Ref<TGanttDataModule>& module : ReleasedProjects_) {
      module->BeginUpdate();
      try {
        module->SaveScheduleData(schedule, false, false);
      } catch (...) {
        module->EndUpdate(false);
        throw;
      }
      module->EndUpdate(false);
    }
  }
  Refresh(false, false);
}

// --- requests ---

void TfrmResourceLoadGraphs::Refresh(bool immediate) {
  if (immediate || !Thread_) {
    Refresh(true, false);
    return;
  }
  RequestDeferredRun();
}

void TfrmResourceLoadGraphs::RequestDeferredRun() {
  if (UpdateCount_ > 0 || !Thread_) return;
  Thread_->Refresh(false);
}

void TfrmResourceLoadGraphs::ProjectDataChanged(TObject*, EventArgs*) { RequestDeferredRun(); }

void TfrmResourceLoadGraphs::ProjectListChanged(TObject*, NotifyCollectionChangedEventArgs*) {
  RequestDeferredRun();
}

bool TfrmResourceLoadGraphs::ProfileDataValid() {
  if (!Thread_) return true;
  return !Thread_->RefreshNeeded() && !RunActive_ && !RunFailed_;
}

bool TfrmResourceLoadGraphs::ResultsReadable() {
  if (!Synchronizer_->TryBeginRead()) return false;
  Synchronizer_->EndRead();
  return true;
}

Ref<IProjectStatistics> TfrmResourceLoadGraphs::ProjectStatistics(const Ref<IProject>& project) {
  if (!ProfileDataValid() || !Profiler_) return nullptr;
  if (!Synchronizer_->TryBeginRead()) return nullptr;
  Ref<IProjectStatistics> statistics;
  try {
    if (ProfileDataValid()) statistics = Profiler_->ProjectStatistics(project);
  } catch (...) {
    Synchronizer_->EndRead();
    throw;
  }
  Synchronizer_->EndRead();
  return statistics;
}

}  // namespace zelqo
