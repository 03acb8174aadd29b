// A project's dependencies and requirements at scale. Tasks get local IDs counting down
// from -1, as locally created objects do, so every new task sorts to the front of the
// project's sorted lists: an array-backed list would move every element on each add. Each
// task gets one to three dependencies on earlier tasks and one to three requirements; then
// every task's predecessors and successors are looked up. Reported per task (items/s and
// time per iteration for 10^4 and 10^5 tasks): the time for 10^5 should stay within about
// 15 times the time for 10^4 (log-linear growth, not quadratic).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Smoke.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/TDependenciesManager.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/TSortedResourceRequirementList.h"
#include "projectmodel/TTask.h"
#include "projectmodel/TTaskDependency.h"

namespace zelqo {
namespace {

void BM_ProjectDependencies(benchmark::State& state) {
  ProjectModelScope model;
  const int64_t n = state.range(0);
  int64_t sink = 0;
  for (auto _ : state) {
    Ref<TDependenciesManager> dependencies = MakeRef<TDependenciesManager>();
    Ref<TSortedResourceRequirementList> requirements = MakeRef<TSortedResourceRequirementList>();
    std::vector<Ref<ITask>> tasks;
    tasks.reserve(static_cast<size_t>(n));
    int64_t nextID = -1;  // one counter for every local object, as the master data module's
    uint32_t random = 12345;  // fixed xorshift seed: repeatable shapes
    auto next = [&random] {
      random ^= random << 13;
      random ^= random >> 17;
      random ^= random << 5;
      return random;
    };
    for (int64_t i = 0; i < n; ++i) {
      Ref<ITask> task = MakeRef<TTask>(CObject(nextID--), static_cast<IProject*>(nullptr));
      const CObject taskID = task->get_ID();
      const int32_t links = 1 + static_cast<int32_t>(next() % 3);
      for (int32_t k = 0; k < links && !tasks.empty(); ++k) {
        const CObject predecessor = tasks[next() % tasks.size()]->get_ID();
        Ref<ITaskDependency> d = MakeRef<TTaskDependency>(CObject(nextID--), predecessor, taskID,
                                                          DependencyType(Relation_FinishStart), CTimeSpan());
        if (!dependencies->Contains(CObject(d))) dependencies->Add(d);
      }
      for (int32_t k = 0; k < links; ++k)
        requirements->Add(Ref<IResourceRequirement>(MakeRef<TResourceRequirement>(CObject(nextID--), taskID, nullptr)));
      tasks.push_back(task);
    }
    for (const Ref<ITask>& task : tasks) {
      const CObject taskID = task->get_ID();
      sink += dependencies->GetPredecessors(taskID)->Count();
      if (Ref<IList> successors = dependencies->GetSuccessors(taskID)) sink += successors->Count();
      sink += requirements->TaskResourceRequirements(taskID, true)->Count();
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ProjectDependencies)->Arg(bench::SmokeOr(10'000, 1'000))->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
