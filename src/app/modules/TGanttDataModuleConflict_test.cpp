// Two clients changing one task: the planner's module holds an unsaved change of a task while
// another client saves the same task at the wire. Whether the other's version reaches the
// module through the service's push before the planner saves, or the planner's save comes
// first and is refused, neither change is lost: the planner's changed fields stay on top of
// the newer version, a refused change stays pending and the next save stores it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/testing/FakeShell.h"
#include "app/testing/GanttFixture.h"
#include "app/testing/OtherClient.h"
#include "service/testing/SeedAccounts.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

namespace gantt = testing::gantt;
using Lines = std::vector<std::string>;

constexpr int64_t Hour = CTimeSpan::TicksPerHour;

void SetDuration(contract::Task& task, int64_t ticks) {
  auto span = MakeRef<contract::Timespan>();
  span->set_Ticks(ticks);
  task.set_Duration(span);
}

class TwoClientsOnOneTask : public testing::GanttFixture {
 protected:
  // Pushes on: the other's saves reach the module.
  void SetUp() override {
    SpaceFixture::SetUp();
    Master->LoadData();
    Other = std::make_unique<testing::OtherClient>(
        Service->Url(), testing::StoredLogin{CString(service::testing::OwnerEmail), CString(service::testing::OwnerDigest)},
        testing::appseed::WorksSpaceId);
    ASSERT_TRUE(Other->LoggedIn);
  }
  void TearDown() override {
    Other.reset();
    GanttFixture::TearDown();
  }
  // Handles pushed events until done() holds.
  void ProcessPushesUntil(const std::function<bool()>& done) {
    while (!done()) Dispatcher->WaitAndProcess();
  }
  static int64_t VersionOf(const Ref<ITask>& task) { return Query<IVersionedObject>(task)->GetVersion(); }

  testing::FakeShellScope Shell;
  std::unique_ptr<testing::OtherClient> Other;
};

struct PushCase {
  const char* name;
  bool plannerEdits;                                  // the planner sets Cut's duration to 3 days
  contract::UpdateState otherState;                   // Modified, or Deleted
  std::function<void(contract::Task&)> otherChange;   // what the other client changes
  // Cut in the planner's window after the push (empty description: the task is gone).
  std::string description;
  int64_t durationTicks;
  bool pendingAfterPush;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class OtherSavesFirst : public TwoClientsOnOneTask, public ::testing::WithParamInterface<PushCase> {};

TEST_P(OtherSavesFirst, ThePushKeepsThePlannersChangeAndTheNextSaveStoresBoth) {
  const PushCase& c = GetParam();
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<ITask> cut = TaskOf(*module, gantt::CutTask);
  const int64_t loaded = VersionOf(cut);
  if (c.plannerEdits) Edit(*module, cut, u"Duration", CTimeSpan(72 * Hour).ToCObject());
  Service->WaitForHeldPoll();
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::CutTask, c.otherState, c.otherChange));

  if (c.otherState == contract::UpdateState_Deleted) {
    ProcessPushesUntil([&] { return !TaskOf(*module, gantt::CutTask); });
  } else {
    ProcessPushesUntil([&] { return VersionOf(cut) > loaded; });
    EXPECT_EQ(cut->get_Description().ToUtf8(), c.description);
    EXPECT_EQ(cut->get_Duration().Ticks(), c.durationTicks);
  }
  EXPECT_EQ(module->DataChanged(), c.pendingAfterPush);

  module->SaveData();
  EXPECT_TRUE(Shell.Shell->UpdateErrors.empty()) << Shell.Shell->UpdateErrors.front().front();
  EXPECT_FALSE(module->DataChanged());
  Ref<contract::Task> stored = Other->Task(gantt::FrameProject, gantt::CutTask);
  if (c.otherState == contract::UpdateState_Deleted) {
    EXPECT_FALSE(stored);
  } else {
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get_Description().ToUtf8(), c.description);
    EXPECT_EQ(stored->get_Duration()->get_Ticks(), c.durationTicks);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherSavesFirst,
    ::testing::Values(
        PushCase{"the other changed another field", true, contract::UpdateState_Modified,
                 [](contract::Task& t) { t.set_Description(CString(u"Cut and deburr")); }, "Cut and deburr", 72 * Hour,
                 true},
        PushCase{"the other changed the same field", true, contract::UpdateState_Modified,
                 [](contract::Task& t) { SetDuration(t, 2 * Hour); }, "Cut", 72 * Hour, true},
        PushCase{"the other deleted the task", true, contract::UpdateState_Deleted, [](contract::Task&) {}, "", 0,
                 true},
        PushCase{"nothing pending here", false, contract::UpdateState_Modified,
                 [](contract::Task& t) {
                   t.set_Description(CString(u"Cut and deburr"));
                   SetDuration(t, 2 * Hour);
                 },
                 "Cut and deburr", 2 * Hour, false}),
    [](const ::testing::TestParamInfo<PushCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(TwoClientsOnOneTask, ARefusedSaveKeepsTheChangePendingAndTheSaveAfterThePushStoresIt) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  Ref<ITask> cut = TaskOf(*module, gantt::CutTask);
  const int64_t loaded = VersionOf(cut);
  Edit(*module, cut, u"Duration", CTimeSpan(72 * Hour).ToCObject());
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::CutTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { t.set_Description(CString(u"Cut and deburr")); }));

  // The planner saves before the push came in: the service refuses the older version.
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors, (std::vector<Lines>{{"Task|Failed to update task 'Cut'"}}));
  EXPECT_TRUE(module->DataChanged());
  EXPECT_EQ(cut->get_Duration().Ticks(), 72 * Hour);
  EXPECT_EQ(Other->Task(gantt::FrameProject, gantt::CutTask)->get_Duration()->get_Ticks(), 8 * Hour);

  ProcessPushesUntil([&] { return VersionOf(cut) > loaded; });
  EXPECT_EQ(cut->get_Description().ToUtf8(), "Cut and deburr");
  EXPECT_EQ(cut->get_Duration().Ticks(), 72 * Hour);
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  Ref<contract::Task> stored = Other->Task(gantt::FrameProject, gantt::CutTask);
  EXPECT_EQ(stored->get_Description().ToUtf8(), "Cut and deburr");
  EXPECT_EQ(stored->get_Duration()->get_Ticks(), 72 * Hour);

  // What the planner saved is now the service's state of the task: the other's next change
  // of the duration is taken whole, beside the planner's next unsaved rename.
  Edit(*module, cut, u"Description", CObject(CString(u"Cut twice")));
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::CutTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { SetDuration(t, 4 * Hour); }));
  const int64_t saved = VersionOf(cut);
  ProcessPushesUntil([&] { return VersionOf(cut) > saved; });
  EXPECT_EQ(cut->get_Description().ToUtf8(), "Cut twice");
  EXPECT_EQ(cut->get_Duration().Ticks(), 4 * Hour);
}

TEST_F(TwoClientsOnOneTask, ARefusedDeletionIsNotKeptAndTheOthersVersionComesBack) {
  Ref<TGanttDataModule> module = Loaded(gantt::FrameProject);
  module->DeleteTask(TaskOf(*module, gantt::PaintTask));
  ASSERT_TRUE(Other->Save(gantt::FrameProject, gantt::PaintTask, contract::UpdateState_Modified,
                          [](contract::Task& t) { t.set_Description(CString(u"Paint red")); }));
  module->SaveData();
  EXPECT_EQ(Shell.Shell->UpdateErrors.size(), 1u);
  EXPECT_FALSE(module->DataChanged());
  ProcessPushesUntil([&] { return TaskOf(*module, gantt::PaintTask) != nullptr; });
  EXPECT_EQ(TaskOf(*module, gantt::PaintTask)->get_Description().ToUtf8(), "Paint red");
}

}  // namespace
}  // namespace zelqo
