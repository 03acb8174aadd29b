// The scheduling driver: builds projects of several shapes and sizes through the Factory,
// runs the base engine on each, prints per run the tasks, links, resources, wall time, time
// per task and the make span, and checks after every run that each finish-start link holds,
// each task lies in its window or has a message, and no resource is booked beyond its
// availability (a broken invariant fails the benchmark). The shapes' time is the engine's
// run alone (manual time): building the project and checking the schedule are not timed; its
// processor time is the counter cpu_ms. The heap is on huge pages, as in the client that runs
// the engines (HugePageHeap.h).
//
// Shapes: a serial chain (10^3, 10^4, 10^5 tasks), a layered random network (5x10^3,
// 5x10^4) and a four-level outline (5x10^3, 5x10^4); the time for 5x10^4 should stay within
// 15 times the time for 5x10^3. One task of 1, 10 and 100 years of working time on a weekday
// calendar of two shifts, and of 10 and 100 years on a calendar with Sundays off. PSPLIB j30
// and j120 report the share of feasible schedules and the mean deviation of the make span
// from the best-known values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Smoke.h"
#include "EngineRun.h"
#include "Isa95Run.h"
#include "ProjectShapes.h"
#include "Psplib.h"
#include "framework/system/HugePageHeap.h"
#include "framework/testing/BuildPaths.h"
#include "projectmodel/ProjectModelInit.h"

namespace zelqo::bench {
namespace {

[[maybe_unused]] const bool HugePageHeap = (UseHugePageHeap(), true);

const CDateTime Start = CDateTime::Create(2026, 1, 5);  // a Monday
constexpr double HourTicks = static_cast<double>(CTimeSpan::TicksPerHour);

double Hours(const TimeInterval& span) { return static_cast<double>((span.Stop() - Start).Ticks()) / HourTicks; }

void RunShape(benchmark::State& state, const char* name, const std::function<void(ProjectBuilder&, int64_t)>& shape) {
  ProjectModelScope model;
  const int64_t n = state.range(0);
  RunResult last;
  int64_t tasks = 0, links = 0, resources = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<ProjectBuilder>(Start);
    shape(*b, n);
    tasks = b->Tasks();
    links = b->Links();
    resources = b->Resources();
    state.ResumeTiming();
    last = RunBaseEngine(*b);
    state.PauseTiming();
    // The time is the engine's run alone, not the schedule check after it.
    state.SetIterationTime(last.Seconds);
    std::printf("%s/%lld: tasks %lld, links %lld, resources %lld, wall %.3f s (processor %.3f s), per task %.2f us, "
                "makespan %.1f h, messages %lld; %s\n",
                name, static_cast<long long>(n), static_cast<long long>(tasks), static_cast<long long>(links),
                static_cast<long long>(resources), last.Seconds, last.CpuSeconds,
                last.Seconds * 1e6 / static_cast<double>(tasks),
                Hours(last.MakeSpan), static_cast<long long>(last.Messages), last.Invariants.Describe().c_str());
    if (!last.Invariants.Holds()) state.SkipWithError(("invariants broken: " + last.Invariants.Describe()).c_str());
    b.reset();  // the project goes outside the timed part
    state.ResumeTiming();
  }
  state.counters["tasks"] = static_cast<double>(tasks);
  state.counters["links"] = static_cast<double>(links);
  state.counters["resources"] = static_cast<double>(resources);
  state.counters["us/task"] = last.Seconds * 1e6 / static_cast<double>(tasks);
  state.counters["cpu_ms"] = last.CpuSeconds * 1e3;
  state.counters["makespan_h"] = Hours(last.MakeSpan);
}

void BM_SerialChain(benchmark::State& state) { RunShape(state, "SerialChain", SerialChain); }
void BM_LayeredDag(benchmark::State& state) { RunShape(state, "LayeredDag", LayeredDag); }
void BM_Outline(benchmark::State& state) { RunShape(state, "Outline", Outline); }
void BM_LongTask(benchmark::State& state) { RunShape(state, "LongTask", LongTask); }
void BM_LongTaskSundaysOff(benchmark::State& state) { RunShape(state, "LongTaskSundaysOff", LongTaskSundaysOff); }

BENCHMARK(BM_SerialChain)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LayeredDag)->Arg(bench::SmokeOr(5'000, 500))->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_Outline)->Arg(bench::SmokeOr(5'000, 500))->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
// Years of working time in one task: the cost grows with the rule periods the task crosses.
BENCHMARK(BM_LongTask)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LongTaskSundaysOff)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// Every instance of a PSPLIB set: share of feasible schedules (every job placed, invariants
// hold) and mean relative deviation of the make span from the best-known one.
// engine names the engine in the printed line; run places one instance.
void RunPsplib(benchmark::State& state, const std::string& set, const std::string& table,
               const char* engine = "base engine",
               const std::function<RunResult(const ProjectBuilder&)>& run = [](const ProjectBuilder& b) {
                 return RunBaseEngine(b);
               }) {
  ProjectModelScope model;
  const std::filesystem::path root = std::filesystem::path(build_paths::TestDataDir) / "psplib";
  const auto best = LoadBestKnown((root / "solutions_psplib_hrs" / table).string());
  for (auto _ : state) {
    int64_t instances = 0, feasible = 0, compared = 0;
    double deviation = 0, seconds = 0;
    for (int parameter = 1; parameter <= bench::SmokeOr(60, 1); ++parameter) {
      for (int instance = 1; instance <= 10; ++instance) {
        const std::string prefix = set.substr(0, set.find('.'));
        const auto file = root / set / (prefix + std::to_string(parameter) + "_" + std::to_string(instance) + ".sm");
        if (!std::filesystem::exists(file)) continue;
        state.PauseTiming();
        ProjectBuilder b(Start);
        const bool loaded = LoadPsplibInstance(file.string(), b);
        state.ResumeTiming();
        if (!loaded) continue;
        ++instances;
        const RunResult r = run(b);
        seconds += r.Seconds;
        if (!r.Invariants.Holds()) {
          state.SkipWithError(("invariants broken in " + file.filename().string() + ": " + r.Invariants.Describe()).c_str());
          return;
        }
        if (r.Invariants.Failed > 0) continue;
        ++feasible;
        auto known = best.find({parameter, instance});
        if (known != best.end() && known->second > 0) {
          ++compared;
          deviation += (Hours(r.MakeSpan) - known->second) / known->second;
        }
      }
    }
    std::printf("PSPLIB %s, %s: %lld instances, feasible %.1f %%, mean makespan deviation from best known %.1f %% "
                "(%lld compared), engine time %.3f s\n",
                set.c_str(), engine, static_cast<long long>(instances),
                instances ? 100.0 * static_cast<double>(feasible) / static_cast<double>(instances) : 0.0,
                compared ? 100.0 * deviation / static_cast<double>(compared) : 0.0, static_cast<long long>(compared),
                seconds);
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["feasible_%"] = instances ? 100.0 * static_cast<double>(feasible) / static_cast<double>(instances) : 0;
    state.counters["deviation_%"] = compared ? 100.0 * deviation / static_cast<double>(compared) : 0;
  }
}

void BM_PsplibJ30(benchmark::State& state) { RunPsplib(state, "j30.sm", "j30hrs.sm"); }
void BM_PsplibJ120(benchmark::State& state) { RunPsplib(state, "j120.sm", "j120hrs.sm"); }
// The same sets through the ISA-95 engine (every requirement names its resource).
void BM_Isa95PsplibJ30(benchmark::State& state) {
  RunPsplib(state, "j30.sm", "j30hrs.sm", "ISA-95 engine", [](const ProjectBuilder& b) { return RunIsa95Engine(b); });
}
void BM_Isa95PsplibJ120(benchmark::State& state) {
  RunPsplib(state, "j120.sm", "j120hrs.sm", "ISA-95 engine",
            [](const ProjectBuilder& b) { return RunIsa95Engine(b); });
}

BENCHMARK(BM_PsplibJ30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PsplibJ120)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Isa95PsplibJ30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Isa95PsplibJ120)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelqo::bench
