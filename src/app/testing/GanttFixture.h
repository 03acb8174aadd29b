// The project data module's tests: the space of src/app/testing/gantt-seed.xml loaded into a
// master data module, pushes off, and the modules of its projects at hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modules/TGanttDataModule.h"
#include "app/modules/UpdateRecords.h"
#include "app/testing/SpaceFixture.h"
#include "framework/testing/BuildPaths.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo::testing {

namespace gantt {
inline constexpr int64_t FrameProject = 100, CutTask = 111, WeldTask = 112, SummaryTask = 110, PaintTask = 113, CutToWeld = 120;
inline constexpr int64_t OrdersProject = 200, BrokenProject = 300, DirectionProject = 400, DirectionByResource = 500;
}  // namespace gantt

class GanttFixture : public SpaceFixture {
 protected:
  GanttFixture() { SeedFile = build_paths::GanttSeed; }
  void SetUp() override {
    SpaceFixture::SetUp();
    StopEventPolls();
    Master->LoadData();
  }

  Ref<TGanttDataModule> ModuleOf(int64_t projectID) { return Master->DataModuleOf(CObject(projectID)); }
  // The module of the project, loaded.
  Ref<TGanttDataModule> Loaded(int64_t projectID) {
    Ref<TGanttDataModule> module = ModuleOf(projectID);
    module->Load();
    return module;
  }
  static Ref<ITask> TaskOf(TGanttDataModule& module, int64_t id) { return module.Project()->Lookup(CObject(id)); }

 public:
  // The project's requirement of that ID; null when it holds none.
  static Ref<IResourceRequirement> RequirementOf(TGanttDataModule& module, int64_t id) {
    Ref<IResourceRequirementList> requirements = module.Project()->get_ResourceRequirements();
    for (int32_t i = 0; i < requirements->Count(); ++i)
      if (requirements->get_Item_requirement(i)->get_ID() == CObject(id)) return requirements->get_Item_requirement(i);
    return nullptr;
  }
  // An edit of one task property through the task table, as a window makes it.
  static void Edit(TGanttDataModule& module, const Ref<ITask>& task, const char16_t* property, const CObject& value) {
    Ref<IDataModel> table = module.ProjectDataModel->DataModel();
    Ref<IDataRow> row = task->get_Row();
    table->BeginEdit(row.get());
    table->SetPropertyValue(property, row.get(), value);
    table->EndEdit(row.get());
  }

 protected:

  // The structs of every "ApplyUpdates" the service received, in order.
  std::vector<Ref<contract::UpdateableObjectArray>> SentBatches() const {
    std::vector<Ref<contract::UpdateableObjectArray>> batches;
    for (const auto& call : Service->ReceivedCalls())
      if (call.Operation == "ApplyUpdates")
        batches.push_back(Query<contract::UpdateableObjectArray>(std::get<Ref<TROComplexType>>(call.Ins.at(0))));
    return batches;
  }
  // "Class:ID:state" (state 1 modified, 2 inserted, 3 deleted) of each struct of the last batch; empty without one.
  std::vector<std::string> LastBatch() const {
    std::vector<std::string> out;
    auto batches = SentBatches();
    if (batches.empty()) return out;
    const auto& sent = batches.back();
    for (int32_t i = 0; i < sent->get_Count(); ++i) {
      Ref<contract::UpdateableObject> item = sent->get_Items(i);
      out.push_back(std::string(item->GetClass().Name()) + ":" + std::to_string(item->get_ID()) + ":" +
                    std::to_string(static_cast<int>(item->get_State())));
    }
    return out;
  }
};

}  // namespace zelqo::testing
