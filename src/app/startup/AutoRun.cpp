#include "app/startup/AutoRun.h"

#include <memory>
#include <ostream>

#include "app/modules/TSplashLines.h"
#include "app/modules/TdmMaster.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "remote/settings/TSettings.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"

namespace zelqo {

namespace {

// What the run creates, freed in the run's order: profiler, master data module, settings,
// splash list; the service client last, as the process's end would.
class RunObjects {
 public:
  explicit RunObjects(Ref<TSplashLines> lines) : Lines(std::move(lines)) {}
  ~RunObjects() {
    Profiler.reset();
    if (Master) {
      Master->DataModuleDestroy();
      SetDmMaster(nullptr);
      Master = nullptr;
    }
    Settings.reset();
    SetSplashLog(nullptr);
    Lines = nullptr;
    if (Remote) {
      Remote->DataModuleDestroy();
      SetRemoteData(nullptr);
    }
  }

  Ref<TSplashLines> Lines;
  std::unique_ptr<TSettings> Settings;
  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
  std::unique_ptr<TLoadFactorProfiler> Profiler;
};

CString Quoted(const CString& head, const CString& name) { return head + name + CString(u"'"); }

// Steps 6 to 11 of the run, after a successful login.
void RescheduleReleasedProjects(RunObjects& run) {
  TSplashLines& log = *run.Lines;
  run.Master = MakeRef<TdmMaster>();
  SetDmMaster(run.Master);
  run.Master->LoadData();
  run.Master->LoadProjectSummaryList();

  run.Profiler = std::make_unique<TLoadFactorProfiler>(nullptr);
  run.Profiler->set_Application(run.Master->S95Application->Application());
  run.Profiler->set_StatusCodeFilter(StatusCode(StatusCode::Released | StatusCode::Started));

  const Ref<ObservableCollection>& projects = run.Master->Projects();
  for (int32_t i = 0; i < projects->Count(); ++i) {
    Ref<IProject> project = Query<IProject>(projects->get_Item(i).ToInterface());
    // A whole-value comparison: Released together with another bit does not count.
    if (project->get_Status().ToInteger() != StatusCode::Released) continue;
    log.AddMessage(Quoted(CString(u"Loading project: '"), project->get_Description()));
    Ref<TGanttDataModule> module = run.Master->DataModuleOf(project->get_ID());
    module->Load();
    run.Profiler->get_Projects()->Add(CObject(module->Project()));
    log.AddMessage(CString(u"Loaded"));
  }

  log.AddMessage(CString(u"Rescheduling"));
  run.Profiler->Initialize();

  Ref<ITaskScheduleInformationDictionary> schedule = run.Profiler->Scheduler()->get_ScheduleData();
  const Ref<CArrayList>& modules = run.Master->DataModules();
  for (int32_t i = 0; i < modules->Count(); ++i) {
    Ref<IProjectDataModule> element = Query<IProjectDataModule>(modules->get_Item(i).ToInterface());
    auto* module = dynamic_cast<TGanttDataModule*>(element.get());
    log.AddMessage(Quoted(CString(u"Saving project: '"), module->Project()->get_Description()));
    module->SaveScheduleData(schedule, true, false);
    if (module->DataChanged()) {
      module->SaveData();
      log.AddMessage(CString(u"Data saved"));
    } else {
      log.AddMessage(CString(u"Nothing changed, nothing saved"));
    }
  }
  log.AddMessage(CString(u"Done: ") + CDateTime::Now().ToString());
}

}  // namespace

AutoRunResult AutoRun::Reschedule(const AutoRunSettings& settings) {
  RunObjects run(settings.Lines);
  SetSplashLog(run.Lines);
  TSplashLines& log = *run.Lines;
  AutoRunResult result = AutoRunResult::Done;
  try {
    log.AddMessage(CString(u"Auto reschedule started: ") + CDateTime::Now().ToString());
    run.Settings = std::make_unique<TSettings>(nullptr, settings.Settings);
    run.Remote = MakeRef<TRemoteData>(settings.Arguments, settings.Dispatcher);
    SetRemoteData(run.Remote);
    // The stored digest goes out as it is, never hashed again.
    const CString username = run.Settings->Username();
    if (!run.Remote->Login(username, run.Settings->Password(), false)) {
      log.AddMessage(Quoted(CString(u"Login failed for user '"), username));
      result = AutoRunResult::LoginFailed;
    } else {
      RescheduleReleasedProjects(run);
    }
  } catch (const std::exception& error) {
    log.AddMessage(CString(u"Exception: ") + CString(error.what()));
    result = AutoRunResult::Failed;
  }

  try {
    log.SaveToFile(settings.LogFile);
  } catch (const std::exception& error) {
    // A scheduled run must not fail without a trace.
    if (settings.Errors) *settings.Errors << "zelqo: the log was not written: " << error.what() << std::endl;
    result = AutoRunResult::LogNotWritten;
  }
  if (result != AutoRunResult::LoginFailed && settings.Sleep) settings.Sleep(1000);
  return result;
}

std::filesystem::path LogFileBesideExecutable() {
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  return executable.replace_extension(".txt");
}

}  // namespace zelqo
