// The load count of a project data module against the local service: one load per first
// Load, one unload per last Unload, the corrupted-project message, a failing load, a reload.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/testing/GanttFixture.h"

namespace zelqo {
namespace {

using testing::GanttFixture;
namespace gantt = testing::gantt;

using GanttLoad = GanttFixture;

TEST_F(GanttLoad, TwoLoadsReadTheProjectOnceAndTheSecondUnloadTellsTheService) {
  Ref<TGanttDataModule> module = ModuleOf(gantt::FrameProject);
  module->Load();
  module->Load();
  EXPECT_EQ(Requests("Project"), 1u);
  EXPECT_EQ(module->LoadCount(), 2);
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 4);
  EXPECT_TRUE(module->DataModelViewDataset->Active());

  module->Unload();
  EXPECT_EQ(Requests("UnloadProject"), 0u);
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 4);  // the other window still shows it
  module->Unload();
  EXPECT_EQ(Requests("UnloadProject"), 1u);
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 0);
  EXPECT_FALSE(module->DataModelViewDataset->Active());
  EXPECT_FALSE(module->DataChanged());  // loading and clearing record nothing
}

TEST_F(GanttLoad, AProjectWithAnOrphanTaskIsReportedAsCorruptedAndStillLoads) {
  Ref<TGanttDataModule> module = Loaded(gantt::BrokenProject);
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), 1u);
  EXPECT_EQ(Prompt.Prompt->Boxes[0].Text, "Project data is corrupted, this project cannot be used.");
  EXPECT_EQ(module->LoadCount(), 1);
  EXPECT_FALSE(module->DataChanged());
}

TEST_F(GanttLoad, AFailingLoadLeavesTheCountAtZeroAndTheLockFree) {
  Ref<TGanttDataModule> module = ModuleOf(gantt::FrameProject);
  Service->FailNext(1, service::FailMode::Garbage);
  EXPECT_ANY_THROW(module->Load());
  EXPECT_EQ(module->LoadCount(), 0);
  EXPECT_EQ(module->UpdateCount(), 0);
  std::atomic<bool> written{false};
  std::thread other([&] {
    module->BeginWrite();
    written = true;
    module->EndWrite();
  });
  other.join();
  EXPECT_TRUE(written);
}

TEST_F(GanttLoad, ReloadWithoutSavingKeepsTheCountAndSendsNoUnload) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  module->Load();
  module->Project()->get_Tasks()->get_Item_task(0)->set_Description(u"changed locally");
  module->ReloadWithoutSaving();
  EXPECT_EQ(module->LoadCount(), 2);
  EXPECT_EQ(Requests("Project"), 2u);
  EXPECT_EQ(Requests("UnloadProject"), 0u);
  EXPECT_EQ(module->Project()->get_Tasks()->Count(), 4);
}

}  // namespace
}  // namespace zelqo
