// The merge of one answer that creates many new tasks in one project, through
// MergeServerUpdates with the master data module as handler: 1,000 and 10,000 new tasks under
// 100 top-level parents, with random SortOrders (so many tie).
// Goal: growth from 1,000 to 10,000 tasks within 15 times the time (each placement looks at
// its parent's children, not at the task list from the top).
#include <benchmark/benchmark.h>

#include <random>

#include "StartOnce.h"
#include "app/modules/TdmMaster.h"
#include "data/IDataModel.h"
#include "framework/collections/CArrayList.h"
#include "projectmodel/Factory.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/extenders/ExtenderInterfaces.h"
#include "remote/updates/ServerUpdateMerge.h"

namespace zelqo {
namespace {

constexpr int64_t ProjectId = 100;
constexpr int Parents = 100;
constexpr int64_t FirstNewId = 1000;

// A module with one project whose top level holds the parents 1 to 100.
Ref<TdmMaster> SpaceWithParents() {
  Ref<TdmMaster> master = MakeRef<TdmMaster>();
  Ref<TGanttDataModule> module = MakeRef<TGanttDataModule>(Ref<IScheduleApplication>(master->Application()));
  module->Project()->set_ID(CObject(ProjectId));
  master->AddNewDatamodule(module);
  Ref<IDataModel> table = Query<IDataModel>(module->Project());
  for (int64_t id = 1; id <= Parents; ++id) {
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(id), module->Project());
    Query<IExtendedTask>(task)->set_SortOrder(static_cast<int32_t>(id));
    table->Add(CObject(task), CObject(), InsertPosition(2));
  }
  return master;
}

Ref<IList> NewTaskRecords(int count) {
  std::mt19937 random(42);
  Ref<CArrayList> records = MakeRef<CArrayList>();
  for (int i = 0; i < count; ++i) {
    Ref<contract::Task> wire = MakeRef<contract::Task>();
    wire->set_ID(FirstNewId + i);
    wire->set_State(contract::UpdateState_Modified);
    wire->set_ContainsData(true);
    wire->set_Version(1);
    wire->set_ProjectID(ProjectId);
    wire->set_ParentID(1 + static_cast<int64_t>(random() % Parents));
    wire->set_SortOrder(static_cast<int32_t>(random() % 1000));
    wire->set_Description(CString(u"pushed"));
    records->Add(CObject(wire));
  }
  return records;
}

void BM_MergeNewTasks(benchmark::State& state) {
  bench::StartAppOnce();
  const int count = static_cast<int>(state.range(0));
  Ref<IList> records = NewTaskRecords(count);
  for (auto _ : state) {
    state.PauseTiming();
    Ref<TdmMaster> master = SpaceWithParents();
    state.ResumeTiming();
    MergeServerUpdates(*master, records);
    state.PauseTiming();
    if (master->DataModuleOf(CObject(ProjectId))->Project()->get_Tasks()->Count() != Parents + count)
      state.SkipWithError("not every task was placed");
    master->DataModuleDestroy();
    master = nullptr;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergeNewTasks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelqo
