// The desktop's resource-load window (mode 0, its background thread) over the portfolio of
// bench_profiler (10 or 50 released projects of 200 tasks: 20 chains of 10 tasks, each 2-8
// hours of one of 5 machine classes, every fourth also an hour of one of the 30 named
// machines) served by the local service started in-process, offscreen.
//
// While a background run goes on, the GUI thread repaints the window and the project
// desktop's list every 16 ms: longest_repaint_ms is the longest of those repaints (goal: at
// most 16 ms). run_s is the run's wall time from the request to the results shown (goal:
// from 10 to 50 projects within 7 times). After the run, the display refresh that builds the
// cells in each view, per class and per resource (display_<view>_<class|resource>_ms, goal:
// within 150 ms), and one full repaint of the cell area (cells_repaint_ms, goal: within 16 ms).
// Last, edit_wait_ms: how long a task edit on the GUI thread waits while a run reads the
// projects (the run makes way for it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Smoke.h"
#include "OffscreenApp.h"
#include "app/modules/TdmMaster.h"
#include "app/startup/QtMainThreadDispatcher.h"
#include "app/windows/desktop/TfrmProjectDesktop.h"
#include "app/windows/resourceload/TfrmResourceLoadGraphs.h"
#include "data/IDataModel.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/DataAccess.h"
#include "remote/client/TRemoteData.h"
#include "scheduler/profiler/TLoadFactorProfiler.h"
#include "service/core/LocalService.h"

namespace zelqo {
namespace {

constexpr int Chains = 20, ChainLength = 10, Classes = 5, MachinesPerClass = 6;
// Not a password: the seed and the login only need to agree.
constexpr const char* Digest = "0123456789abcdef0123456789abcdef";

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point began) {
  return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

std::string GeneratedSeed(int projects, const std::string& digest) {
  std::ostringstream seed;
  seed << "<Seed><Account ID=\"1\" Email=\"bench@zelqo.example\" PasswordDigest=\"" << digest << "\"/>"
       << "<Space ID=\"10\" Name=\"Bench\" Kind=\"0\" Owner=\"bench@zelqo.example\">"
       << "<Member Email=\"bench@zelqo.example\" ReadWrite=\"True\"/>"
       << "<Calendar ID=\"30\" Version=\"1\" Description=\"Day shift\"><Rules>"
       << "<CalendarRule ID=\"3001\" Start=\"1902-01-01T08:00\" Stop=\"1902-01-01T16:00\" IsWorking=\"True\"/>"
       << "<CalendarRule ID=\"3003\" Start=\"1903-01-01T00:00\" Stop=\"1903-01-01T00:00\" IsWorking=\"False\" Count=\"1\"/>"
       << "<CalendarRule ID=\"3004\" Start=\"1903-01-07T00:00\" Stop=\"1903-01-07T00:00\" IsWorking=\"False\" Count=\"1\"/>"
       << "</Rules></Calendar>";
  for (int c = 0; c < Classes; ++c)
    seed << "<ResourceClass ID=\"" << 40 + c << "\" Version=\"1\" Description=\"Class " << c + 1
         << "\" ScheduleAcrossShifts=\"0\"/>";
  for (int m = 0; m < Classes * MachinesPerClass; ++m)
    seed << "<Resource ID=\"" << 50 + m << "\" Version=\"1\" Description=\"Machine " << m + 1
         << "\" CalendarID=\"30\"><ClassIDs><Int64>" << 40 + m / MachinesPerClass << "</Int64></ClassIDs></Resource>";
  int64_t id = 1000;
  for (int p = 0; p < projects; ++p) {
    const int64_t project = id++;
    // A week apart from 2 January 2040 (a Monday): the run gives the same load on any day before.
    char release[32];
    std::snprintf(release, sizeof release, "2040-%02d-%02dT08:00:00", 1 + (1 + 7 * p) / 31 % 12, 1 + (1 + 7 * p) % 31);
    seed << "<Project ID=\"" << project << "\" Version=\"1\" Description=\"Project " << p + 1
         << "\" Status=\"2\" ScheduleEngine=\"2\" CalendarID=\"30\" Start=\"2039-12-01T08:00:00\" ReleaseDate=\""
         << release << "\" HoursPerDay=\"08:00:00\"><Tasks>";
    const int64_t firstTask = id;
    const int tasks = Chains * ChainLength;
    auto hours = [p](int t) { return 2 + (t * 7 + p) % 7; };
    for (int t = 0; t < tasks; ++t)
      seed << "<Task ID=\"" << id++ << "\" Description=\"Task " << t + 1 << "\" SortOrder=\"" << t + 1
           << "\" Constraint=\"7\" Status=\"2\" Duration=\"0" << hours(t) << ":00:00\"/>";
    seed << "</Tasks><Dependencies>";
    for (int t = 0; t < tasks; ++t)
      if (t % ChainLength != 0)
        seed << "<Dependency ID=\"" << id++ << "\" PredecessorID=\"" << firstTask + t - 1 << "\" TaskID=\""
             << firstTask + t << "\" Relation=\"0\" Lag=\"00:00:00\"/>";
    seed << "</Dependencies><ResourceRequirements>";
    for (int t = 0; t < tasks; ++t) {
      seed << "<ResourceRequirement ID=\"" << id++ << "\" TaskID=\"" << firstTask + t << "\" ResourceClassID=\""
           << 40 + (t + p) % Classes << "\" Units=\"1\" Duration=\"0" << hours(t) << ":00:00\"/>";
      if (t % 4 == 0)
        seed << "<ResourceRequirement ID=\"" << id++ << "\" TaskID=\"" << firstTask + t << "\" ResourceID=\""
             << 50 + (t * 3 + p) % (Classes * MachinesPerClass) << "\" Units=\"1\" Duration=\"01:00:00\"/>";
    }
    seed << "</ResourceRequirements></Project>";
  }
  seed << "</Space></Seed>";
  return seed.str();
}

struct Repaints {
  double Longest = 0;
  int Count = 0;
};

// Runs the window's background profiler once and waits for its results, repainting the
// window and the desktop every 16 ms meanwhile.
double RunInBackground(TfrmResourceLoadGraphs& window, QWidget& desktop, Repaints& repaints) {
  const Clock::time_point began = Clock::now();
  window.Refresh(true);
  Clock::time_point next = Clock::now();
  while (!window.ProfileDataValid()) {
    QApplication::processEvents();
    if (Clock::now() >= next) {
      const Clock::time_point paint = Clock::now();
      window.repaint();
      desktop.repaint();
      repaints.Longest = std::max(repaints.Longest, MillisecondsSince(paint));
      ++repaints.Count;
      next += std::chrono::milliseconds(16);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return MillisecondsSince(began) / 1000.0;
}

void DisplayRefreshes(TfrmResourceLoadGraphs& window, benchmark::State& state, const char* kind) {
  const char* views[] = {"graph", "gantt", "text"};
  for (int view : {1, 2, 0}) {
    const Clock::time_point began = Clock::now();
    window.tabView->setCurrentIndex(view);  // the display refresh without reschedule
    QApplication::processEvents();
    state.counters[std::string("display_") + views[view] + "_" + kind + "_ms"] = MillisecondsSince(began);
  }
}

// Times one task edit made on the GUI thread while a background run holds its lock, then
// waits for the run that follows the edit.
double EditDuringARun(TfrmResourceLoadGraphs& window, TdmMaster& master) {
  window.Refresh(true);
  // Until the run holds its lock (or, were it quicker than the loop, has ended).
  while (window.ResultsReadable() && !window.ProfileDataValid()) QApplication::processEvents();
  Ref<IProject> project = master.DataModuleOf(CObject(int64_t{1000}))->Project();
  Ref<ITask> task = project->get_Tasks()->get_Item_task(0);
  Ref<IDataModel> model = Query<IDataModel>(project);
  Ref<IDataRow> row = task->get_Row();
  const Clock::time_point began = Clock::now();
  model->BeginEdit(row.get());
  model->SetPropertyValue(CString(u"Duration"), row.get(), CTimeSpan(int64_t{3} * CTimeSpan::TicksPerHour).ToCObject());
  model->EndEdit(row.get());
  const double waited = MillisecondsSince(began);
  while (!window.ProfileDataValid()) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return waited;
}

void BM_ResourceLoadWindow(benchmark::State& state) {
  StartOffscreenApp("bench_resource_load");
  const int projects = static_cast<int>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelqo-bench-resourceload-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "seed.xml") << GeneratedSeed(projects, Digest);
  service::ServiceOptions options;
  options.DbPath = ":memory:";
  options.SeedPath = (folder / "seed.xml").string();
  service::TLocalService service(options);
  service.Start();
  Ref<TRemoteData> remote = MakeRef<TRemoteData>(std::vector<std::string>{"zelqo", "/service-url", service.Url()},
                                                 MakeRef<QtMainThreadDispatcher>());
  SetRemoteData(remote);
  if (!remote->Login(CString(u"bench@zelqo.example"), CString(std::string_view(Digest)), false)) {
    state.SkipWithError("login refused");
    return;
  }
  remote->ServerUpdates.set_Active(false);
  Ref<TdmMaster> master = MakeRef<TdmMaster>();
  SetDmMaster(master);
  master->LoadData();
  auto* desktop = new TfrmProjectDesktop(nullptr);
  desktop->resize(900, 600);
  desktop->show();
  auto* window = new TfrmResourceLoadGraphs(nullptr);
  window->resize(520, 900);
  window->show();
  window->SetHorizon(
      TimeInterval::Create(CDateTime::Create(2040, 1, 2, 0, 0, 0, 0), CDateTime::Create(2040, 1, 30, 0, 0, 0, 0)));
  window->RunThread();
  Repaints repaints;
  double run = 0;
  for (auto _ : state) run = RunInBackground(*window, *desktop, repaints);
  state.counters["run_s"] = run;
  state.counters["longest_repaint_ms"] = repaints.Longest;
  state.counters["repaints"] = repaints.Count;
  state.counters["cells_per_class"] = window->Statistics() ? window->Statistics()->Count() : 0;
  DisplayRefreshes(*window, state, "class");
  {
    // Rendered into a picture: every visible cell paints, exposed on screen or not.
    const Clock::time_point began = Clock::now();
    const QPixmap cells = window->sbResources->viewport()->grab();
    state.counters["cells_repaint_ms"] = MillisecondsSince(began);
    state.counters["cells_area_px"] = cells.width() * cells.height();
  }
  window->Profiler()->set_BuildProfilePerResource(true);
  RunInBackground(*window, *desktop, repaints);
  state.counters["cells_per_resource"] = window->Statistics() ? window->Statistics()->Count() : 0;
  DisplayRefreshes(*window, state, "resource");
  state.counters["edit_wait_ms"] = EditDuringARun(*window, *master);
  delete window;
  delete desktop;
  master->DataModuleDestroy();
  SetDmMaster(nullptr);
  remote->DataModuleDestroy();
  SetRemoteData(nullptr);
  service.Stop();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ResourceLoadWindow)->Arg(bench::SmokeOr(10, 2))->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelqo
