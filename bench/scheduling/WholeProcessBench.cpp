// The whole process against TaskJuggler 3: one generated project of N tasks (a layered
// random network on 20 single-unit resources, time around the clock) as a Microsoft Project
// XML file and as a TaskJuggler file with the same tasks, efforts, links with lags and
// resources. Timed as whole processes: zelqo_schedule_mspdi (import through TXmlImport, the
// base engine forward through the scheduler component, "id;start;end" rows written) and
// tj3 on its file. Both schedules are checked (lengths, links with lags, no resource
// overbooked; TaskJuggler may split a task) and each makespan is printed beside the lower
// bound (the longest path or the busiest resource). Sizes 500, 2,000 and 10,000 for both,
// 100,000 for ours alone. The comparison is left out, with a notice, when tj3 is not
// installed (Debian package tj3); this program never installs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Smoke.h"
#include "ProgramOnPath.h"
#include "WholeProcessProject.h"

#include "framework/testing/BuildPaths.h"

extern char** environ;

namespace zelqo::bench {
namespace {

namespace fs = std::filesystem;

// Wall and processor seconds of one process.
struct ProcessTime {
  double Wall = -1;
  double Cpu = -1;
  bool Ok() const { return Wall >= 0; }
};

// Runs the program with its arguments (no shell), its output to outputFile; the wall seconds it
// took and the processor seconds it used (user and system), or Wall -1 when it failed. The
// processor time shows how far the machine's other load stretched the wall time.
ProcessTime TimeProcess(const std::vector<std::string>& args, const std::string& outputFile) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  auto time = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {seconds, time(usage.ru_utime) + time(usage.ru_stime)};
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WorkDir {
 public:
  WorkDir() : Dir_(fs::temp_directory_path() / ("zelqo-whole-process-" + std::to_string(::getpid()))) {
    fs::create_directories(Dir_);
  }
  ~WorkDir() {
    std::error_code ignored;
    fs::remove_all(Dir_, ignored);
  }
  std::string operator()(const std::string& name) const { return (Dir_ / name).string(); }

 private:
  fs::path Dir_;
};

// Our whole-process seconds by size, for the growth per ten times the tasks.
std::map<int64_t, double>& OursBySize() {
  static std::map<int64_t, double> seconds;
  return seconds;
}

// The same process with a project window of one day, which nearly every task overruns:
// moved out to hold them (state.range(1) 1) or every one of them reported (0; tasks more
// than a year after the window stay unplaced).
void BM_WholeProcessShortWindow(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const char* mode = state.range(1) ? "push-out" : "report-outside";
  const WorkDir dir;
  const WholeProcessProject project = WholeProcessProject::Generate(n);
  std::ofstream(dir("project.xml"), std::ios::binary) << project.MspdiXml();
  for (auto _ : state) {
    const double ours =
        TimeProcess({build_paths::ScheduleMspdiProgram, dir("project.xml"), dir("ours.csv"), mode}, dir("ours.txt")).Wall;
    if (ours < 0) {
      state.SkipWithError("zelqo_schedule_mspdi failed");
      return;
    }
    double import = 0, schedule = 0, write = 0;
    std::sscanf(ReadAll(dir("ours.txt")).c_str(), "import %lf schedule %lf write %lf", &import, &schedule, &write);
    const ScheduleCheck check = project.Check(ReadScheduleRows(dir("ours.csv")), false);
    state.SetIterationTime(ours);
    std::printf("WholeProcessShortWindow/%d/%s: ours %.3f s (import %.3f, schedule %.3f, write %.3f); %s\n", n, mode,
                ours, import, schedule, write, check.Describe().c_str());
    state.counters["ours_s"] = ours;
    state.counters["schedule_s"] = schedule;
    // Without push-out the search stops a year after the window's end, so a project that runs
    // longer leaves its later tasks unplaced (reported): only a moved window must hold them all.
    if (state.range(1) && !check.Holds()) state.SkipWithError(("our schedule is wrong: " + check.Describe()).c_str());
  }
}

void BM_WholeProcess(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const bool withTaskJuggler = n <= 10'000 && ProgramOnPath("tj3");
  const WorkDir dir;
  const WholeProcessProject project = WholeProcessProject::Generate(n);
  std::ofstream(dir("project.xml"), std::ios::binary) << project.MspdiXml();
  std::ofstream(dir("project.tjp"), std::ios::binary) << project.TaskJugglerProject("schedule");
  const int64_t bound = project.LowerBoundHours();
  for (auto _ : state) {
    const ProcessTime oursTime =
        TimeProcess({build_paths::ScheduleMspdiProgram, dir("project.xml"), dir("ours.csv")}, dir("ours.txt"));
    const double ours = oursTime.Wall;
    if (ours < 0) {
      state.SkipWithError("zelqo_schedule_mspdi failed");
      return;
    }
    double import = 0, schedule = 0, write = 0;
    std::sscanf(ReadAll(dir("ours.txt")).c_str(), "import %lf schedule %lf write %lf", &import, &schedule, &write);
    const ScheduleCheck ourCheck = project.Check(ReadScheduleRows(dir("ours.csv")), false);
    state.SetIterationTime(ours);
    OursBySize()[n] = ours;
    std::printf("WholeProcess/%d: ours %.3f s (import %.3f, schedule %.3f, write %.3f); %s; lower bound %lld h\n", n,
                ours, import, schedule, write, ourCheck.Describe().c_str(), static_cast<long long>(bound));
    state.counters["ours_s"] = ours;
    state.counters["ours_cpu_s"] = oursTime.Cpu;
    state.counters["import_s"] = import;
    state.counters["schedule_s"] = schedule;
    state.counters["write_s"] = write;
    state.counters["makespan_h"] = static_cast<double>(ourCheck.MakespanHours);
    state.counters["bound_h"] = static_cast<double>(bound);
    if (const auto tenth = OursBySize().find(n / 10); tenth != OursBySize().end())
      std::printf("WholeProcess/%d: %.1f times the time of %d tasks\n", n, ours / tenth->second, n / 10);
    if (!ourCheck.Holds()) state.SkipWithError(("our schedule is wrong: " + ourCheck.Describe()).c_str());
    if (!withTaskJuggler) continue;

    const ProcessTime theirTime =
        TimeProcess({"tj3", "--silent", "--no-color", "-o", dir(""), dir("project.tjp")}, dir("tj3.txt"));
    const double theirs = theirTime.Wall;
    if (theirs < 0) {
      std::printf("WholeProcess/%d: tj3 failed\n", n);
      continue;
    }
    const ScheduleCheck theirCheck = project.Check(ReadScheduleRows(dir("schedule.csv")), true);
    std::printf("WholeProcess/%d: tj3 %.3f s; %s; ours takes 1/%.0f of its time (processor time: ours %.3f s, "
                "tj3 %.3f s, 1/%.0f)\n",
                n, theirs, theirCheck.Describe().c_str(), theirs / ours, oursTime.Cpu, theirTime.Cpu,
                theirTime.Cpu / oursTime.Cpu);
    state.counters["tj3_s"] = theirs;
    state.counters["tj3_cpu_s"] = theirTime.Cpu;
    state.counters["tj3_makespan_h"] = static_cast<double>(theirCheck.MakespanHours);
    state.counters["tj3_over_ours"] = theirs / ours;
    state.counters["tj3_over_ours_cpu"] = theirTime.Cpu / oursTime.Cpu;
  }
}

const bool Registered = [] {
  if (!ProgramOnPath("tj3"))
    std::fprintf(stderr, "bench_whole_process: tj3 is not installed (Debian package tj3); only our process is timed\n");
  benchmark::RegisterBenchmark("BM_WholeProcess", BM_WholeProcess)
      ->Arg(500)
      ->Arg(2'000)
      ->Arg(10'000)
      ->Arg(100'000)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WholeProcessShortWindow", BM_WholeProcessShortWindow)
      ->Args({bench::SmokeOr(10'000, 500), 0})
      ->Args({10'000, 1})
      ->Args({100'000, 0})
      ->Args({100'000, 1})
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace zelqo::bench
