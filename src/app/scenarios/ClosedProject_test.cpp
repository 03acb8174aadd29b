// What a closed project leaves behind. The project's objects go with its window (its tasks, the
// room its module's tables and change records grew to for its rows, the service client's copy
// of the save's answer); and File > Import keeps none of that for the project it made once its
// dialog has closed.
#include <gtest/gtest.h>

#include <QToolButton>

#include <filesystem>
#include <fstream>

#include "app/modules/TGanttDataModule.h"
#include "app/modules/TdmMaster.h"
#include "app/scenarios/testing/DemoDesktop.h"
#include "app/scenarios/testing/PlannerHands.h"
#include "app/testing/GeneratedMspdiFile.h"
#include "app/windows/TfrmImport.h"
#include "framework/collections/CHashtable.h"
#include "remote/client/TRemoteData.h"
#include "service/testing/TestFolder.h"

namespace zelqo {
namespace {

using namespace testing;

// What the project's module and the service client hold for a project whose window is closed.
struct Held {
  int32_t ChangeRecordRoom = 0;  // places for change records in the module's cache
  int32_t KeyBuckets = 0;        // buckets of the project table's key table
  bool SaveAnswer = false;       // the service client keeps the answer of the last save
};

Held HeldFor(int64_t project) {
  Held held;
  Ref<TGanttDataModule> module = dmMaster()->DataModuleOf(CObject(project));
  if (!module) return held;
  held.ChangeRecordRoom = module->ChangeCache()->Capacity();
  Ref<IDictionary> keys = module->ProjectDataModel->DataModel()->get_Keys();
  if (auto* table = dynamic_cast<CHashtable*>(keys.get())) held.KeyBuckets = table->BucketCount();
  held.SaveAnswer = static_cast<bool>(dynamic_cast<TRemoteData&>(*RemoteData()).Updates().Answer());
  return held;
}

// A table as the module makes it for a project not loaded: no bucket for any row.
int32_t NewKeyBuckets() { return MakeRef<CHashtable>()->BucketCount(); }

// Enough tasks that every table grows well past its first size; in groups of ten, a summary
// over nine.
constexpr int Tasks = 300;

class ClosedProject : public ::testing::Test, protected DemoDesktop {
 protected:
  void SetUp() override {
    std::ofstream(File) << GeneratedMspdiFile(Tasks, GeneratedOutline::Summaries);
    Program.Dialogs = [this](QDialog& dialog) {
      auto* import = dynamic_cast<TfrmImport*>(&dialog);
      if (import == nullptr) return int{QDialog::Rejected};
      planner::Import(import, File.string(), QStringLiteral("Generated"));
      return int{QDialog::Accepted};
    };
  }
  TestFolder Folder{"zelqo-scenario-closed-project"};
  std::filesystem::path File = Folder.Path() / "generated.xml";
};

TEST_F(ClosedProject, TheImportKeepsNothingOfTheProjectOnceItsDialogHasClosed) {
  int64_t project = 0;
  Held held;
  const int code = Program.Run(Service->Url(), [&] {
    MainForm()->actImport->trigger();
    planner::Settle();
    project = planner::ListedProject(u"Generated");
    held = HeldFor(project);
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_GT(project, 0) << "the import made no project";
  EXPECT_LE(held.ChangeRecordRoom, 4) << "the sent change records' room stays";
  EXPECT_EQ(held.KeyBuckets, NewKeyBuckets()) << "the key table keeps a bucket per imported task";
  EXPECT_FALSE(held.SaveAnswer) << "the service client keeps the save's answer";
}

TEST_F(ClosedProject, ItsTasksAndTheirRoomGoWithItsWindow) {
  Held held;
  Ref<ITask> task;
  int64_t project = 0;
  const int code = Program.Run(Service->Url(), [&] {
    [&] {
      MainForm()->actImport->trigger();
      planner::Settle();
      project = planner::ListedProject(u"Generated");
      ASSERT_GT(project, 0);
      TfrmDockableGantt* window = planner::OpenFromList(project);
      ASSERT_TRUE(window);
      Ref<ITaskList> tasks = window->get_GanttData()->Project()->get_Tasks();
      ASSERT_EQ(tasks->Count(), Tasks);
      // The first task is a summary over the next nine: the planner expands it.
      const int64_t first = tasks->get_Item_task(0)->get_ID().ToInt64();
      const int64_t second = tasks->get_Item_task(1)->get_ID().ToInt64();
      ASSERT_TRUE(planner::Choose(window, first));
      window->UpdateActions();
      ASSERT_TRUE(planner::Press(window->ToolBar2, window->acExpandTask));
      ASSERT_GE(planner::RowOfTask(window->TreeControl, second), 0);
      // Every task changed and saved: the reschedule writes each one.
      QToolButton* reschedule = window->btnReschedule;
      ASSERT_TRUE(planner::WaitUntil([reschedule] { return reschedule->isVisible() && reschedule->isEnabled(); }));
      QTest::mouseClick(reschedule, Qt::LeftButton, Qt::NoModifier, QPoint(8, reschedule->height() / 2));
      planner::Settle();
      ASSERT_TRUE(planner::Type(window, first, u"Description", QStringLiteral(" typed"), second));
      window->UpdateActions();
      ASSERT_TRUE(planner::Press(window->ToolBar1, window->acSaveChanges));
      ASSERT_FALSE(window->get_GanttData()->DataChanged());
      task = planner::TaskOf(window, first);
      planner::CloseProjectWindow(project);
      ASSERT_FALSE(planner::ProjectWindow(project)) << "the project window stayed open";
      held = HeldFor(project);
    }();
    MainForm()->close();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->GetRefCount(), 1) << "something still holds a task of the closed project";
  EXPECT_LE(held.ChangeRecordRoom, 4) << "the sent change records' room stays";
  EXPECT_EQ(held.KeyBuckets, NewKeyBuckets()) << "the key table keeps a bucket per task";
  EXPECT_FALSE(held.SaveAnswer) << "the service client keeps the save's answer";
}

}  // namespace
}  // namespace zelqo
