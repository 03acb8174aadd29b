// A project's task table at scale: a four-level outline (each summary has ten children, so
// 1,111 rows under each top-level summary) of 5*10^3 and 5*10^4 tasks is loaded, every
// leaf's Start is moved once and the top-level summaries' Start and Stop are read (they
// follow their children through their summary expressions), then one top-level summary is
// deleted with its subtree. The time for 5*10^4 should stay within about 15 times the time
// for 5*10^3.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "data/TDataRow.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectModelInit.h"
#include "projectmodel/TProjectDataModel.h"

namespace zelqo {
namespace {

constexpr int32_t Fanout = 10;
constexpr int32_t Depth = 4;
constexpr int64_t HourTicks = 36'000'000'000;
const int64_t Base = CDateTime::DateToTicks(2026, 1, 5);

// Appends a subtree in pre-order; leaves get an hour-long slot each.
void Load(TProjectDataModel* project, int32_t level, int64_t& nextID, int64_t& remaining,
          std::vector<Ref<ITask>>& leaves) {
  Ref<ITask> task = Factory::Instance()->CreateTask(CObject(nextID--), Ref<IProject>::Retain(project));
  Ref<IDataRow> row = MakeRef<TDataRow>(CObject(task), level, false);
  task->set_Row(row);
  project->Add(row);
  --remaining;
  if (level + 1 == Depth) {
    task->set_Start(CDateTime::Create(Base + static_cast<int64_t>(leaves.size()) * HourTicks));
    task->set_Stop(CDateTime::Create(Base + static_cast<int64_t>(leaves.size() + 1) * HourTicks));
    leaves.push_back(task);
    return;
  }
  for (int32_t i = 0; i < Fanout && remaining > 0; ++i) Load(project, level + 1, nextID, remaining, leaves);
}

void BM_ProjectTaskTable(benchmark::State& state) {
  ProjectModelScope model;
  const int64_t n = state.range(0);
  int64_t sink = 0;
  for (auto _ : state) {
    Ref<TProjectDataModel> project = MakeRef<TProjectDataModel>();
    std::vector<Ref<ITask>> leaves;
    int64_t nextID = -1;
    int64_t remaining = n;
    while (remaining > 0) Load(project.get(), 0, nextID, remaining, leaves);

    Ref<IDataModelColumn> start = project->get_Columns()->FindColumn(u"Start");
    for (const Ref<ITask>& leaf : leaves) {
      IDataRow* row = leaf->get_Row().get();
      project->BeginEdit(row);
      const int64_t moved = leaf->get_Start().Ticks() + HourTicks / 2;
      project->SetFieldValue(start.get(), row, CObject::FromTicks(System_DateTime, moved));
      project->EndEdit(row);
    }
    Ref<IRowList> rows = project->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i) {
      IDataRow* row = rows->get_Row(i).get();
      if (row->get_Level() == 0) {
        sink += project->GetPropertyValue(u"Start", row).ToTicks(System_DateTime);
        sink += project->GetPropertyValue(u"Stop", row).ToTicks(System_DateTime);
      }
    }
    project->Remove(rows->get_Row(0).get());
    sink += rows->Count();
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ProjectTaskTable)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
