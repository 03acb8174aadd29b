// Critical chain on generated projects with feeding paths, through the scheduling driver:
// the project is built with its ProjectBuilder and run through the engine's component with
// the driver's invariant checks; each phase of the run is timed on its own, and so is the
// removal of the buffers afterwards.
//
// Tasks come in groups of five: a path of four feeding tasks (1-3 h, on eight resources in
// turn) ends in a chain task (2 h, all on one resource) that also follows the chain task of
// the group before; so the chain runs through the whole project and nearly every feeding
// path gets a buffer. Printed per run and as counters, in milliseconds: fase0 (load, sort,
// backward placement), fase1 (forward pass that finds the chain), buffers (feeding and
// project buffers written and loaded), fase3 (placement with the buffers), clear
// (ClearBuffers of all kinds); buffers counts the buffer tasks made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Smoke.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/RequirementInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "scheduler/criticalchain/BufferRemoval.h"
#include "scheduler/criticalchain/TCriticalChainScheduler.h"
#include "scheduling/EngineRun.h"

namespace zelqo::bench {
namespace {

const CDateTime Start = CDateTime::Create(2026, 1, 5);  // a Monday
constexpr int32_t GroupSize = 5;
// Resource 0 for the chain, 1-8 for the feeding paths.
constexpr int32_t FeedingResources = 8;

// A task of the builder whose work is an ISA-95 requirement of one unit of resource.
Ref<ITask> AddTask(ProjectBuilder& b, int64_t hours, const Ref<IResource>& resource, int64_t& requirementID) {
  const CTimeSpan work = CTimeSpan::Create(hours, 0, 0);
  Ref<ITask> task = b.AddTask(work);
  Ref<IS95ResourceRequirement> requirement = Factory::Instance()->CreateS95ResourceRequirement(
      CObject(++requirementID), CObject(task), nullptr, Query<IS95Resource>(resource));
  requirement->set_Units(1.0);
  requirement->set_Duration(work);
  b.Project()->get_ResourceRequirements()->Add(CObject(requirement));
  return task;
}

void FeedingPaths(ProjectBuilder& b, int64_t n) {
  std::vector<Ref<IResource>> resources;
  for (int32_t r = 0; r <= FeedingResources; ++r) resources.push_back(b.AddResource(1.0, nullptr));
  int64_t requirementID = 0;
  Ref<ITask> previousChain;
  for (int64_t g = 0; g * GroupSize < n; ++g) {
    Ref<ITask> feeding;
    for (int64_t k = 0; k < GroupSize - 1; ++k) {
      Ref<ITask> next = AddTask(b, 1 + (g + k) % 3, resources[1 + (g + k) % FeedingResources], requirementID);
      if (feeding) b.Link(feeding, next);
      feeding = next;
    }
    Ref<ITask> chain = AddTask(b, 2, resources[0], requirementID);
    b.Link(feeding, chain);
    if (previousChain) b.Link(previousChain, chain);
    previousChain = chain;
  }
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The component's run with a time taken after each phase.
class TimedCriticalChainScheduler : public TCriticalChainScheduler {
 public:
  TimedCriticalChainScheduler() : TCriticalChainScheduler(nullptr) {}

  void Reschedule(const Ref<IProject>&) override {
    const Clock::time_point start = Clock::now();
    CreateTaskStrategies();
    ScheduleFase0();
    const Clock::time_point fase0 = Clock::now();
    ScheduleFase1();
    const Clock::time_point fase1 = Clock::now();
    InsertBuffers(BufferType(BufferType::AllBuffers));
    const Clock::time_point buffers = Clock::now();
    ScheduleFase3();
    const Clock::time_point fase3 = Clock::now();
    Fase0 = Ms(start, fase0);
    Fase1 = Ms(fase0, fase1);
    Buffers = Ms(fase1, buffers);
    Fase3 = Ms(buffers, fase3);
  }

  double Fase0 = 0, Fase1 = 0, Buffers = 0, Fase3 = 0;
};

int64_t BufferTasks(const Ref<IProject>& project) {
  int64_t count = 0;
  Ref<ITaskList> tasks = project->get_Tasks();
  for (int32_t i = 0; i < tasks->Count(); ++i) {
    const int32_t type = tasks->get_Item_task(i)->get_TaskType().ToInteger();
    if (type == TaskType::FeedingBuffer || type == TaskType::ProjectBuffer) ++count;
  }
  return count;
}

void BM_CriticalChain(benchmark::State& state) {
  ProjectModelScope model;
  const int64_t n = state.range(0);
  double fase0 = 0, fase1 = 0, buffers = 0, fase3 = 0, clear = 0;
  int64_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<ProjectBuilder>(Start);
    FeedingPaths(*b, n);
    state.ResumeTiming();
    TimedCriticalChainScheduler engine;
    const RunResult result = RunEngine(engine, *b, Direction_Backwards);
    made = BufferTasks(b->Project());
    const Clock::time_point before = Clock::now();
    ClearBuffers(b->Application(), BufferType(BufferType::AllBuffers));
    const double cleared = Ms(before, Clock::now());
    state.PauseTiming();
    std::printf("CriticalChain/%lld: tasks %lld, buffers %lld, wall %.3f s, fase0 %.1f ms, fase1 %.1f ms, "
                "buffers %.1f ms, fase3 %.1f ms, clear %.1f ms, messages %lld; %s\n",
                static_cast<long long>(n), static_cast<long long>(b->Tasks()), static_cast<long long>(made),
                result.Seconds, engine.Fase0, engine.Fase1, engine.Buffers, engine.Fase3, cleared,
                static_cast<long long>(result.Messages), result.Invariants.Describe().c_str());
    if (!result.Invariants.Holds()) state.SkipWithError(("invariants broken: " + result.Invariants.Describe()).c_str());
    fase0 = engine.Fase0;
    fase1 = engine.Fase1;
    buffers = engine.Buffers;
    fase3 = engine.Fase3;
    clear = cleared;
    b.reset();  // the project goes outside the timed part
    state.ResumeTiming();
  }
  state.counters["fase0_ms"] = fase0;
  state.counters["fase1_ms"] = fase1;
  state.counters["buffers_ms"] = buffers;
  state.counters["fase3_ms"] = fase3;
  state.counters["clear_ms"] = clear;
  state.counters["buffers"] = static_cast<double>(made);
}
BENCHMARK(BM_CriticalChain)->Arg(bench::SmokeOr(1'000, 100))->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zelqo::bench
