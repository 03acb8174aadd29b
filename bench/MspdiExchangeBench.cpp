// Import and export of Microsoft Project XML files of 10^3, 10^4 and 5x10^4 tasks, each task
// with one predecessor link and one assignment, in summaries of ten as Microsoft Project
// writes them (a summary of UID 0 above all). Reported per size: time per run, and
// heap_MB, the heap a run adds: for the import the document and the new project, both alive
// at its end; for the export the document it builds (saving streams it to the file). Nothing
// of that size is freed earlier, so it is the run's peak up to small temporaries. Growth per
// decade should stay within 15x in time and memory.
//
// The same files also go through xsltproc with GNOME Planner's msp2planner.xsl, as a yardstick
// for the import: one run per size, stopped after 30 s (then the time reads as 30 s, a lower
// bound). That comparison is left out, with a note, when xsltproc or the style sheet is not
// installed (Debian packages xsltproc and planner; ZELQO_MSP2PLANNER_XSL names another
// style sheet).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "projectmodel/mspdi/TXmlExport.h"
#include "projectmodel/mspdi/TXmlImport.h"
#include "scheduling/ProgramOnPath.h"

extern char** environ;

namespace zelqo {
namespace {

constexpr int Resources = 10;
constexpr auto XsltLimit = std::chrono::seconds(30);

std::string GenerateFile(int tasks) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
      "<Name>Generated</Name><StartDate>2026-03-02T08:00:00</StartDate><FinishDate>2027-03-02T17:00:00</FinishDate>"
      "<CalendarUID>1</CalendarUID><Calendars><Calendar><UID>1</UID><Name>Standard</Name>"
      "<BaseCalendarUID>-1</BaseCalendarUID></Calendar></Calendars><Resources>";
  for (int r = 1; r <= Resources; ++r)
    xml += "<Resource><UID>" + std::to_string(r) + "</UID><Name>Resource " + std::to_string(r) +
           "</Name><CalendarUID>1</CalendarUID></Resource>";
  xml += "</Resources><Tasks><Task><UID>0</UID><Name>Generated</Name><OutlineLevel>0</OutlineLevel>"
         "<Start>2026-03-02T08:00:00</Start><Finish>2027-03-02T17:00:00</Finish><PercentComplete>0</PercentComplete>"
         "<Priority>500</Priority></Task>";
  for (int i = 1; i <= tasks; ++i) {
    const std::string uid = std::to_string(i);
    // Every tenth task is a summary at level 1 over the nine after it.
    xml += "<Task><UID>" + uid + "</UID><Name>Task " + uid + "</Name><OutlineLevel>" + (i % 10 == 1 ? "1" : "2") +
           "</OutlineLevel><Start>2026-03-02T08:00:00</Start><Finish>2026-03-03T17:00:00</Finish>"
           "<PercentComplete>0</PercentComplete><Duration>PT16H0M0S</Duration><DurationFormat>7</DurationFormat>"
           "<Priority>500</Priority>";
    // Each task follows the one before it, finish to start with a lag of an hour (600).
    const std::string predecessor = std::to_string(i == 1 ? tasks : i - 1);
    xml += "<PredecessorLink><PredecessorUID>" + predecessor +
           "</PredecessorUID><Type>1</Type><CrossProject>0</CrossProject><LinkLag>600</LinkLag>"
           "<LagFormat>7</LagFormat></PredecessorLink></Task>";
  }
  xml += "</Tasks><Assignments>";
  for (int i = 1; i <= tasks; ++i)
    xml += "<Assignment><UID>" + std::to_string(i) + "</UID><TaskUID>" + std::to_string(i) + "</TaskUID><ResourceUID>" +
           std::to_string(1 + i % Resources) + "</ResourceUID><Units>1</Units></Assignment>";
  return xml + "</Assignments></Project>\n";
}

// The generated files, written once per size and removed when the program ends.
class GeneratedFiles {
 public:
  ~GeneratedFiles() {
    std::error_code ignored;
    if (!Dir_.empty()) std::filesystem::remove_all(Dir_, ignored);
  }
  const std::string& For(int tasks) {
    auto found = Paths_.find(tasks);
    if (found != Paths_.end()) return found->second;
    if (Dir_.empty()) {
      Dir_ = std::filesystem::temp_directory_path() / ("zelqo-mspdi-bench-" + std::to_string(::getpid()));
      std::filesystem::create_directories(Dir_);
    }
    const std::string path = (Dir_ / (std::to_string(tasks) + ".xml")).string();
    std::ofstream(path, std::ios::binary) << GenerateFile(tasks);
    return Paths_[tasks] = path;
  }
  std::string Scratch(const char* name) {
    For(0);
    return (Dir_ / name).string();
  }

 private:
  std::filesystem::path Dir_;
  std::map<int, std::string> Paths_;
};

GeneratedFiles& Files() {
  static GeneratedFiles files;
  return files;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

double MB(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// An application with one empty project; the destructor breaks their reference cycle.
struct Target {
  Target()
      : App(Factory::Instance()->CreateS95Application()),
        Project(Factory::Instance()->CreateProject(CObject(int64_t{-1}))) {
    Project->set_Application(App);
  }
  ~Target() { Project->set_Application(nullptr); }
  Ref<IS95Application> App;
  Ref<IProject> Project;
};

void BM_MspdiImport(benchmark::State& state) {
  ProjectModelScope model;
  const std::string& path = Files().For(static_cast<int>(state.range(0)));
  size_t heap = 0;
  int64_t tasks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto target = std::make_unique<Target>();
      const size_t before = HeapInUse();
      TXmlImport importer;
      state.ResumeTiming();
      importer.LoadFrom(CString(path.c_str()));
      importer.SaveTo(Query<IProjectDataModel>(target->Project));
      state.PauseTiming();
      heap = std::max(heap, HeapInUse() - before);
      tasks = target->Project->get_Tasks()->Count();
    }
    state.ResumeTiming();
  }
  if (tasks != state.range(0)) state.SkipWithError("the import lost tasks");
  state.counters["heap_MB"] = MB(heap);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MspdiImport)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MspdiExport(benchmark::State& state) {
  ProjectModelScope model;
  Target source;
  {
    TXmlImport importer;
    importer.LoadFrom(CString(Files().For(static_cast<int>(state.range(0))).c_str()));
    importer.SaveTo(Query<IProjectDataModel>(source.Project));
  }
  const std::string out = Files().Scratch("export.xml");
  size_t heap = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    TXmlExport exporter;
    exporter.LoadFrom(Query<IProjectDataModel>(source.Project));
    state.PauseTiming();
    heap = std::max(heap, HeapInUse() - before);
    state.ResumeTiming();
    exporter.SaveTo(CString(out.c_str()));
  }
  state.counters["heap_MB"] = MB(heap);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MspdiExport)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string PlannerStyleSheet() {
  if (const char* chosen = std::getenv("ZELQO_MSP2PLANNER_XSL")) return chosen;
  return "/usr/share/planner/stylesheets/msp2planner.xsl";
}

// Seconds xsltproc takes to turn the file into a Planner file, at most XsltLimit: the run is
// stopped there. The arguments go to the program as they are, through no shell.
double TimeXsltproc(const std::string& styleSheet, const std::string& input, const std::string& output) {
  const char* argv[] = {"xsltproc", "-o", output.c_str(), styleSheet.c_str(), input.c_str(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (::posix_spawnp(&child, "xsltproc", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() - start > XsltLimit) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::chrono::duration<double>(XsltLimit).count();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_XsltprocMsp2Planner(benchmark::State& state) {
  const std::string& input = Files().For(static_cast<int>(state.range(0)));
  const std::string output = Files().Scratch("planner.xml");
  bool stopped = false;
  for (auto _ : state) {
    const double seconds = TimeXsltproc(PlannerStyleSheet(), input, output);
    if (seconds < 0) {
      state.SkipWithError("xsltproc failed");
      break;
    }
    stopped = stopped || seconds >= std::chrono::duration<double>(XsltLimit).count();
    state.SetIterationTime(seconds);
  }
  state.counters["stopped_at_limit"] = stopped ? 1 : 0;
}

// Registered only where the yardstick is installed, so a machine without it runs the rest.
const bool XsltRegistered = [] {
  if (!bench::ProgramOnPath("xsltproc") || !std::filesystem::exists(PlannerStyleSheet())) {
    std::fprintf(stderr, "bench_mspdi: xsltproc or %s not installed; the comparison with it is left out\n",
                 PlannerStyleSheet().c_str());
    return false;
  }
  benchmark::RegisterBenchmark("BM_XsltprocMsp2Planner", BM_XsltprocMsp2Planner)
      ->Arg(1'000)
      ->Arg(10'000)
      ->Arg(50'000)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zelqo
