// A planner's path at scale, in the program's own windows (offscreen, in this process) against
// zelqo-service as its own process on a temporary database seeded with the test seed: a
// generated Microsoft Project XML file of 5,000 or 50,000 tasks (summaries of ten, a link
// from each child to the one before, the four link types with lags; one requirement of one of
// 20 resources on each child: about 0.8 links and 0.9 requirements per task) imported through
// the import dialog into the service, and the dialog closed; then, logged in afresh, its
// project window opened from the service up to the end of its first paint, scrolled to its
// last rows, rescheduled and saved; then, logged in afresh again, opened once more.
//
// Counters, seconds per step: import_s, import_close_s (the dialog with its progress line per
// task freed, as when the planner closes it after "Import completed"), open_s, scroll_s,
// reschedule_s, save_s, reopen_s.
// gap_<step>_ms: the longest time the GUI thread handled no event during the step (a window
// repaints only when it does; goal at most 100 ms). program_MB: this process's resident size
// with the project open after the save; service_MB: the service's at the same moment.
// Goals at 50,000 tasks: import 15 s, open 3 s, reschedule 2 s, save 10 s; at 5,000 tasks an
// eighth of each; program_MB at most 1,500, service_MB at most 500. Each repetition is one
// whole path on a new database: run with --benchmark_repetitions=10 for min/median/max.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OffscreenApp.h"
#include "app/modules/TdmMaster.h"
#include "app/startup/QtMainThreadDispatcher.h"
#include "app/testing/FakeShell.h"
#include "app/testing/GeneratedMspdiFile.h"
#include "app/windows/TfrmImport.h"
#include "app/windows/project/OpenProjectWindow.h"
#include "app/windows/project/TfrmDockHost.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "forms/services/MessageBox.h"
#include "grid/TTreeControl.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "service/testing/SeedAccounts.h"
#include "service/testing/ServiceProcess.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point began) {
  return std::chrono::duration<double>(Clock::now() - began).count();
}

// Resident memory of a process in MB (VmRSS of /proc/<pid>/status).
double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// The longest stretch in which the GUI thread handled no event, while it runs: a timer asks
// every 10 ms; each tick that comes late shows how long the thread was busy.
class EventGaps {
 public:
  EventGaps() {
    QObject::connect(&Timer_, &QTimer::timeout, [this] { Tick(); });
    Timer_.start(10);
    Last_ = Clock::now();
  }
  double LongestMs() {
    Tick();
    return Longest_;
  }

 private:
  void Tick() {
    const Clock::time_point now = Clock::now();
    Longest_ = std::max(Longest_, std::chrono::duration<double, std::milli>(now - Last_).count());
    Last_ = now;
  }
  QTimer Timer_;
  Clock::time_point Last_;
  double Longest_ = 0;
};

// One session of the program: the service client logged in as the seed's owner and the
// master data module loaded; gone with the object.
class ProgramSession {
 public:
  explicit ProgramSession(const std::string& url) {
    Remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", url},
                                  MakeRef<QtMainThreadDispatcher>());
    SetRemoteData(Remote);
    LoggedIn = Remote->Login(CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest), false);
    if (!LoggedIn) return;
    Remote->ServerUpdates.set_Active(false);
    Master = MakeRef<TdmMaster>();
    SetDmMaster(Master);
    Master->LoadData();
  }
  ~ProgramSession() {
    delete Host;
    if (Master) {
      Master->DataModuleDestroy();
      SetDmMaster(nullptr);
    }
    Remote->DataModuleDestroy();
    SetRemoteData(nullptr);
  }
  // Opens the project's window and paints it once.
  TfrmDockableGantt* Open(int64_t projectId) {
    Host = OpenProjectWindow(CObject(projectId));
    Host->resize(1280, 800);
    Host->show();
    Host->grab();
    return static_cast<TfrmDockableGantt*>(Host->DockedForm());
  }

  Ref<TRemoteData> Remote;
  Ref<TdmMaster> Master;
  TfrmDockHost* Host = nullptr;
  bool LoggedIn = false;
};

void BM_ScalePath(benchmark::State& state) {
  StartOffscreenApp("bench_scale_path");
  const int tasks = static_cast<int>(state.range(0));
  testing::TestFolder folder("zelqo-bench-scale");
  const std::filesystem::path file = folder.Path() / "generated.xml";
  std::ofstream(file) << testing::GeneratedMspdiFile(tasks);
  testing::FakeShellScope shell;
  // "Import completed" and any other box: OK.
  const MessageBoxPresenter previous = MessageBox::SetPresenter([](const MessageBoxRequest&) { return DialogResult::OK; });
  int importLines = 0;
  std::map<std::string, double> seconds, gaps;
  double programMb = 0, serviceMb = 0;
  int run = 0;
  for (auto _ : state) {
    testing::ListeningService service((folder.Path() / ("scale-" + std::to_string(run++) + ".db")).string());
    int64_t projectId = 0;
    auto step = [&](const char* name, const std::function<void()>& work) {
      EventGaps watch;
      const Clock::time_point began = Clock::now();
      work();
      seconds[name] = SecondsSince(began);
      gaps[name] = watch.LongestMs();
    };
    {
      ProgramSession session(service.Url());
      if (!session.LoggedIn) {
        MessageBox::SetPresenter(previous);
        state.SkipWithError("login refused");
        return;
      }
      // As File > Import does it: the file named in the dialog (which loads it), Import pressed.
      std::optional<TfrmImport> dialog;
      step("import", [&] {
        dialog.emplace();
        dialog->show();
        dialog->edImportFrom->setText(QString::fromStdString(file.string()));
        dialog->edProjectname->setText(QStringLiteral("Scale"));
        dialog->btnImportClick();
        importLines = dialog->lvProgress->topLevelItemCount();
      });
      step("import_close", [&] { dialog.reset(); });
      Ref<ObservableCollection> projects = session.Master->Projects();
      projectId = Query<IProject>(projects->get_Item(projects->Count() - 1).ToInterface())->get_ID().ToInt64();
    }
    if (!shell.Shell->UpdateErrors.empty() || projectId <= 0) {
      MessageBox::SetPresenter(previous);
      state.SkipWithError("the service refused the import");
      return;
    }
    {
      ProgramSession session(service.Url());
      TfrmDockableGantt* window = nullptr;
      step("open", [&] { window = session.Open(projectId); });
      step("scroll", [&] {
        TTreeControl* tree = window->TreeControl;
        tree->set_TopRow(std::max(0, tree->get_View()->Count() - 10));
        session.Host->grab();
      });
      step("reschedule", [&] {
        window->acRescheduleExecute();
        session.Host->grab();
      });
      step("save", [&] { window->acSaveChangesExecute(); });
      programMb = ResidentMb(getpid());
      serviceMb = ResidentMb(service.Pid());
    }
    {
      ProgramSession session(service.Url());
      step("reopen", [&] { session.Open(projectId); });
    }
  }
  MessageBox::SetPresenter(previous);
  for (const auto& [name, value] : seconds) state.counters[name + "_s"] = value;
  for (const auto& [name, value] : gaps) state.counters["gap_" + name + "_ms"] = value;
  state.counters["import_progress_lines"] = importLines;
  state.counters["program_MB"] = programMb;
  state.counters["service_MB"] = serviceMb;
}
BENCHMARK(BM_ScalePath)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
}  // namespace zelqo
