// A scheduler run up to the placement on a big project: every task is loaded, the links
// are resolved through the summaries, critical-path lengths are computed and the tasks
// sorted critical path first, and the longest chains are marked. The project has summaries
// of ten leaves each; the leaves form one chain through the whole project (so the walks go
// as deep as there are tasks) and every tenth summary is linked to the next summary, which
// expands to a hundred leaf links. The sort makes it n log n: the time for 5*10^4 tasks
// should stay within about 15 times the time for 5*10^3.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/TDataRow.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/TProjectDataModel.h"
#include "scheduler/core/TScheduler.h"
#include "scheduler/core/TTaskLoader.h"
#include "scheduler/core/TTaskSorter.h"

namespace zelqo {
namespace {

constexpr int32_t Group = 10;

Ref<ITask> AddTask(TProjectDataModel* project, int64_t& nextID, int32_t level) {
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(nextID--), Ref<IProject>::Retain(project));
  Ref<IDataRow> row = MakeRef<TDataRow>(CObject(task), level, false);
  task->set_Row(row);
  project->Add(row);
  task->set_Duration(CTimeSpan::Create(1, 0, 0));
  return task;
}

void Link(TProjectDataModel* project, const Ref<ITask>& predecessor, const Ref<ITask>& successor, int64_t& nextID) {
  project->get_DependencyManager()->Add(Factory::Instance()->CreateTaskDependency(
      CObject(nextID--), CObject(predecessor), CObject(successor), DependencyType(), CTimeSpan()));
}

Ref<TProjectDataModel> BuildProject(int64_t leaves) {
  Ref<TProjectDataModel> project = MakeRef<TProjectDataModel>();
  project->set_ID(CObject(int64_t{1}));
  project->set_Status(StatusCode(StatusCode::Scheduling));
  int64_t taskID = -1, linkID = -1;
  Ref<ITask> previousLeaf, previousSummary;
  for (int64_t g = 0; g * Group < leaves; ++g) {
    Ref<ITask> summary = AddTask(project.get(), taskID, 0);
    for (int32_t i = 0; i < Group; ++i) {
      Ref<ITask> leaf = AddTask(project.get(), taskID, 1);
      if (previousLeaf) Link(project.get(), previousLeaf, leaf, linkID);
      previousLeaf = leaf;
    }
    if (previousSummary && g % 10 == 0) Link(project.get(), previousSummary, summary, linkID);
    previousSummary = summary;
  }
  return project;
}

void BM_LoadSortAndMark(benchmark::State& state) {
  ProjectModelScope model;
  Ref<TProjectDataModel> project = BuildProject(state.range(0));
  for (auto _ : state) {
    auto engine = MakeRef<TScheduler>();
    auto loader = MakeRef<TTaskLoader>();
    auto sorter = MakeRef<TTaskSorter>(loader, Direction_Forwards);
    engine->Load(loader, Ref<IProject>(project));
    engine->Sort(sorter, SortDirection(1));
    sorter->MarkCriticalPath(engine);
    benchmark::DoNotOptimize(engine->ScheduleOrder()->Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSortAndMark)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
