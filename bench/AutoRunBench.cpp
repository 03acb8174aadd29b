// The unattended reschedule run against the local service started in-process, seeded with a
// generated space of 5 and of 50 released projects of 200 tasks each: ten finish-to-start
// chains of 20 tasks of 4 hours per project, every task needing one of the ten resources of
// the class "Welder", all on the demo calendar (Monday to Friday 08:00-12:00 and 13:00-17:00).
//
// The run's own log lines split its time: load (start to "Rescheduling": login, master data,
// the projects), reschedule (to the first "Saving project: '") and save (to "Done: ").
// Goal: from 5 to 50 projects within 15 times the time of each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Smoke.h"
#include "StartOnce.h"
#include "app/startup/AutoRun.h"
#include "service/core/LocalService.h"

namespace zelqo {
namespace {

constexpr int TasksPerProject = 200, ChainLength = 20, Welders = 10;
// Not a password: the seed and the settings only need to agree.
constexpr const char* Digest = "0123456789abcdef0123456789abcdef";

// The demo calendar: working hours 08:00-12:00 and 13:00-17:00, Sunday and Saturday off.
std::string WeekdayRules() {
  return "<CalendarRule ID=\"3001\" Start=\"1902-01-01T08:00\" Stop=\"1902-01-01T12:00\" IsWorking=\"True\"/>"
         "<CalendarRule ID=\"3002\" Start=\"1902-01-01T13:00\" Stop=\"1902-01-01T17:00\" IsWorking=\"True\"/>"
         "<CalendarRule ID=\"3003\" Start=\"1903-01-01T00:00\" Stop=\"1903-01-01T00:00\" IsWorking=\"False\" Count=\"1\"/>"
         "<CalendarRule ID=\"3004\" Start=\"1903-01-07T00:00\" Stop=\"1903-01-07T00:00\" IsWorking=\"False\" Count=\"1\"/>";
}

std::string GeneratedSeed(int projects) {
  std::ostringstream seed;
  seed << "<Seed><Account ID=\"1\" Email=\"bench@zelqo.example\" PasswordDigest=\"" << Digest << "\"/>"
       << "<Space ID=\"10\" Name=\"Bench\" Kind=\"0\" Owner=\"bench@zelqo.example\">"
       << "<Member Email=\"bench@zelqo.example\" ReadWrite=\"True\"/>"
       << "<Calendar ID=\"30\" Version=\"1\" Description=\"Standard\"><Rules>" << WeekdayRules() << "</Rules></Calendar>"
       << "<ResourceClass ID=\"40\" Version=\"1\" Description=\"Welder\" ScheduleAcrossShifts=\"0\"/>";
  for (int r = 0; r < Welders; ++r)
    seed << "<Resource ID=\"" << 50 + r << "\" Version=\"1\" Description=\"Welder " << r + 1
         << "\" CalendarID=\"30\"><ClassIDs><Int64>40</Int64></ClassIDs></Resource>";
  int64_t id = 1000;
  for (int p = 0; p < projects; ++p) {
    const int64_t project = id++;
    seed << "<Project ID=\"" << project << "\" Version=\"1\" Description=\"Project " << p + 1
         << "\" Status=\"2\" ScheduleEngine=\"2\" CalendarID=\"30\" Start=\"2039-12-01T08:00:00\""
         << " ReleaseDate=\"2040-01-02T08:00:00\" HoursPerDay=\"08:00:00\"><Tasks>";
    const int64_t firstTask = id;
    for (int t = 0; t < TasksPerProject; ++t)
      seed << "<Task ID=\"" << id++ << "\" Description=\"Task " << t + 1 << "\" SortOrder=\"" << t + 1
           << "\" Constraint=\"7\" Status=\"2\" Duration=\"04:00:00\"/>";
    seed << "</Tasks><Dependencies>";
    for (int t = 0; t < TasksPerProject; ++t)
      if (t % ChainLength != 0)
        seed << "<Dependency ID=\"" << id++ << "\" PredecessorID=\"" << firstTask + t - 1 << "\" TaskID=\""
             << firstTask + t << "\" Relation=\"0\" Lag=\"00:00:00\"/>";
    seed << "</Dependencies><ResourceRequirements>";
    for (int t = 0; t < TasksPerProject; ++t)
      seed << "<ResourceRequirement ID=\"" << id++ << "\" TaskID=\"" << firstTask + t
           << "\" ResourceClassID=\"40\" Units=\"1\" Duration=\"04:00:00\"/>";
    seed << "</ResourceRequirements></Project>";
  }
  seed << "</Space></Seed>";
  return seed.str();
}

void BM_UnattendedRun(benchmark::State& state) {
  bench::StartAppOnce();
  const int projects = static_cast<int>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelqo-bench-autorun-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "seed.xml") << GeneratedSeed(projects);
  std::ofstream(folder / "Zarn.xml") << "<Settings><Username>bench@zelqo.example</Username><Password>" << Digest
                                     << "</Password></Settings>";
  using Clock = std::chrono::steady_clock;
  double load = 0, reschedule = 0, save = 0;
  for (auto _ : state) {
    state.PauseTiming();
    service::ServiceOptions options;
    options.DbPath = ":memory:";
    options.SeedPath = (folder / "seed.xml").string();
    service::TLocalService service(options);
    service.Start();
    AutoRunSettings settings;
    settings.Arguments = {"zelqo", "/reschedule", "/service-url", service.Url()};
    settings.LogFile = folder / "zelqo.txt";
    settings.Settings = SettingsLocation{folder, folder / "config"};
    Clock::time_point started, rescheduling, saving, done;
    settings.Lines->OnChanged = [&] {
      const std::string line = settings.Lines->Lines().back().ToUtf8();
      if (line == "Rescheduling") rescheduling = Clock::now();
      else if (saving == Clock::time_point() && line.rfind("Saving project: '", 0) == 0) saving = Clock::now();
      else if (line.rfind("Done: ", 0) == 0) done = Clock::now();
    };
    state.ResumeTiming();
    started = Clock::now();
    const AutoRunResult result = AutoRun::Reschedule(settings);
    state.PauseTiming();
    service.Stop();
    if (result != AutoRunResult::Done) {
      state.SkipWithError("the run did not end with Done");
      break;
    }
    load += std::chrono::duration<double>(rescheduling - started).count();
    reschedule += std::chrono::duration<double>(saving - rescheduling).count();
    save += std::chrono::duration<double>(done - saving).count();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["load_s"] = benchmark::Counter(load, benchmark::Counter::kAvgIterations);
  state.counters["reschedule_s"] = benchmark::Counter(reschedule, benchmark::Counter::kAvgIterations);
  state.counters["save_s"] = benchmark::Counter(save, benchmark::Counter::kAvgIterations);
  state.counters["tasks"] = projects * TasksPerProject;
}
BENCHMARK(BM_UnattendedRun)->Arg(bench::SmokeOr(5, 1))->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelqo
