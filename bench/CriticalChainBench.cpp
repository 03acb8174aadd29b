// Critical chain on generated projects with feeding paths, every phase of a run timed on its
// own, and the removal of the buffers afterwards. Tasks come in groups of five: a path of four
// feeding tasks (1-3 h, on eight resources in turn) ends in a chain task (2 h, all on one
// resource) that also follows the chain task of the group before; so the chain runs through
// the whole project and nearly every feeding path gets a buffer. The counters give
// milliseconds per run: fase0 (load, sort, backward placement), fase1 (forward pass that finds
// the chain), buffers (feeding and project buffers written and loaded), fase3 (placement with
// the buffers), clear (ClearBuffers of all kinds); buffers counts the buffer tasks made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TProjectDataModel.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/criticalchain/BufferRemoval.h"
#include "scheduler/criticalchain/TCCBufferManager.h"
#include "scheduler/criticalchain/TCCScheduler.h"
#include "scheduler/criticalchain/TCCTaskLoader.h"
#include "scheduler/criticalchain/TCCTaskSorter.h"

namespace zelqo {
namespace {

struct Model {
  Ref<IS95Application> Application;
  Ref<TProjectDataModel> Project;
};

void Build(Model& m, int64_t n) {
  m.Application = Factory::Instance()->CreateS95Application();
  m.Project = MakeRef<TProjectDataModel>();
  m.Project->set_ID(CObject(int64_t{1}));
  m.Project->set_Status(StatusCode(StatusCode::Scheduling));
  const CDateTime start = CDateTime::Create(2026, 3, 2);
  // The chain of 10^4 tasks takes about 4000 hours: three years leave room at both ends.
  m.Project->set_Window(TimeInterval::Create(start, start.AddYears(3)));
  m.Project->set_Application(m.Application);
  // Resource 0 for the chain, 1-8 for the feeding paths.
  std::vector<Ref<IResource>> resources;
  for (int64_t r = 0; r < 9; ++r) {
    Ref<IResource> resource = Factory::Instance()->CreateResource(CObject(100 + r));
    m.Application->get_Resources()->Add(CObject(resource));
    resources.push_back(resource);
  }
  int64_t linkID = -1, reqID = 1;
  auto add = [&](int64_t hours, const Ref<IResource>& resource) {
    Ref<IProject> project = m.Project;
    Ref<ITask> t = project->AddNew(Ref<ITask>(), InsertPosition(2));
    project->EndEditTask(t);
    t->set_Duration(CTimeSpan::Create(hours, 0, 0));
    t->set_Constraint(Constraint_ASAP);
    Ref<IS95ResourceRequirementByClass> r = Query<IS95ResourceRequirementByClass>(
        Factory::Instance()->CreateS95ResourceRequirement(CObject(reqID++), CObject(t), nullptr, Query<IS95Resource>(resource)));
    r->set_Units(1.0);
    r->set_Duration(CTimeSpan::Create(hours, 0, 0));
    Query<ISortedResourceRequirementList>(m.Project->get_ResourceRequirements())->Add(Ref<IResourceRequirement>(r));
    return t;
  };
  auto link = [&](const Ref<ITask>& a, const Ref<ITask>& b) {
    m.Project->get_DependencyManager()->Add(Factory::Instance()->CreateTaskDependency(
        CObject(linkID--), CObject(a), CObject(b), DependencyType(), CTimeSpan()));
  };
  Ref<ITask> previous;
  for (int64_t g = 0; g * 5 < n; ++g) {
    Ref<ITask> f = add(1 + g % 3, resources[1 + g % 8]);
    for (int k = 1; k < 4; ++k) {
      Ref<ITask> next = add(1 + (g + k) % 3, resources[1 + (g + k) % 8]);
      link(f, next);
      f = next;
    }
    Ref<ITask> c = add(2, resources[0]);
    link(f, c);
    if (previous) link(previous, c);
    previous = c;
  }
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_CriticalChain(benchmark::State& state) {
  ProjectModelScope scope;
  double t0 = 0, t1 = 0, t2 = 0, t3 = 0, t4 = 0;
  int32_t created = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Model m;
    Build(m, state.range(0));
    state.ResumeTiming();
    auto engine = MakeRef<TScheduler>();
    engine->set_Application(m.Application);
    auto loader = MakeRef<TCCTaskLoader>();
    auto sorter = MakeRef<TCCTaskSorter>(loader);
    auto placement = MakeRef<TCCScheduler>();
    auto a = std::chrono::steady_clock::now();
    engine->Load(loader, Ref<IProjectList>());
    engine->Sort(sorter, SortDirection(0));
    engine->Schedule(placement);
    auto b = std::chrono::steady_clock::now();
    loader->SetFase(engine, 1);
    sorter->SetFase(engine, 1);
    engine->Sort(sorter, SortDirection(0));
    placement->SetFase(engine, 1);
    engine->Schedule(placement);
    auto c = std::chrono::steady_clock::now();
    loader->SetFase(engine, 2);
    auto buffers = MakeRef<TCCBufferManager>(loader, sorter);
    buffers->CreateBuffers(engine, BufferType(BufferType::AllBuffers));
    created = buffers->get_BuffersCreated()->Count();
    auto d = std::chrono::steady_clock::now();
    loader->SetFase(engine, 3);
    sorter->SetFase(engine, 3);
    engine->Sort(sorter, SortDirection(0));
    placement->SetFase(engine, 3);
    engine->Schedule(placement);
    auto e = std::chrono::steady_clock::now();
    ClearBuffers(m.Application, BufferType(BufferType::AllBuffers));
    auto f = std::chrono::steady_clock::now();
    t0 += Ms(a, b);
    t1 += Ms(b, c);
    t2 += Ms(c, d);
    t3 += Ms(d, e);
    t4 += Ms(e, f);
    state.PauseTiming();
    engine = nullptr;
    m.Project->set_Application(nullptr);
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fase0_ms"] = t0 / runs;
  state.counters["fase1_ms"] = t1 / runs;
  state.counters["buffers_ms"] = t2 / runs;
  state.counters["fase3_ms"] = t3 / runs;
  state.counters["clear_ms"] = t4 / runs;
  state.counters["buffers"] = created;
}
BENCHMARK(BM_CriticalChain)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
