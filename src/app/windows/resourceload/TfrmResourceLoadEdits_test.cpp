// The resource-load window's background runs beside the GUI thread's changes of the loaded
// projects: a task edit made through a project's data model (the task grid, the property
// window and the Gantt bars all write through it) and a merge of pushed updates wait for the
// run's read lock, and the run makes way for them at once. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <QLabel>

#include <atomic>
#include <thread>

#include "app/modules/TdmMaster.h"
#include "app/windows/resourceload/testing/ResourceLoadFixture.h"
#include "data/IDataModel.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo::testing {
namespace {

constexpr int64_t CutSteel = 101, WeldFrame = 102;

CTimeSpan Hours(int32_t hours) { return CTimeSpan(int64_t{hours} * CTimeSpan::TicksPerHour); }

class ResourceLoadEdits : public ResourceLoadFixture {
 protected:
  Ref<IProject> P1() { return Master->DataModuleOf(CObject(modes::P1))->Project(); }
  Ref<ITask> TaskOfP1(int64_t id) { return P1()->Lookup(CObject(id)); }

  // As the task grid writes a cell: edit mode, the value, the end of the edit.
  void EditDuration(int64_t taskID, int32_t hours) {
    Ref<IDataModel> model = Query<IDataModel>(P1());
    Ref<IDataRow> row = TaskOfP1(taskID)->get_Row();
    model->BeginEdit(row.get());
    model->SetPropertyValue(CString(u"Duration"), row.get(), Hours(hours).ToCObject());
    model->EndEdit(row.get());
  }

  // A newer version of a task of P1, pushed by the service.
  void PushDuration(int64_t taskID, int32_t sortOrder, int32_t hours) {
    Ref<contract::Task> wire = MakeRef<contract::Task>();
    wire->set_ID(taskID);
    wire->set_State(contract::UpdateState_Modified);
    wire->set_ProjectID(modes::P1);
    wire->set_SortOrder(sortOrder);
    wire->set_ContainsData(true);
    wire->set_Version(++PushedVersion_);
    wire->set_Description(CString(u"Weld frame"));
    wire->set_Constraint(7);
    wire->set_Status(2);
    Ref<contract::Timespan> duration = MakeRef<contract::Timespan>();
    duration->set_Ticks(Hours(hours).Ticks());
    wire->set_Duration(duration);
    Ref<contract::UpdateableObjectArray> batch = MakeRef<contract::UpdateableObjectArray>();
    batch->Add(wire);
    Master->ServerUpdates(batch);
  }

  int32_t PushedVersion_ = 1;
};

TEST_F(ResourceLoadEdits, AnEditDuringARunWaitsForItsReadLockAndTheRunMakesWayWithoutAnError) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  std::atomic<bool> inside{false};
  std::atomic<bool> writerSeen{false};
  // Holds the master data module's read lock until the GUI thread asks for the write lock.
  Window->set_RunFault([&](const std::atomic<bool>& cancelled) {
    inside = true;
    inside.notify_all();
    while (!Master->WriterWaiting() && !cancelled) std::this_thread::yield();
    writerSeen = Master->WriterWaiting();
  });
  Window->Refresh(true);
  Serve(1);  // PrepareRun
  inside.wait(false);
  EditDuration(CutSteel, 5);
  EXPECT_TRUE(writerSeen);
  EXPECT_EQ(TaskOfP1(CutSteel)->get_Duration(), Hours(5));
  Serve(2);  // NotifyProjectList, RefreshInterfaceFromThread
  EXPECT_NE(Window->lblInformation->text(), QStringLiteral("Scheduler aborted"));
  // The stopped run shows nothing, and the changed data asks for a new one.
  EXPECT_FALSE(Window->ProfileDataValid());
  EXPECT_EQ(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);

  Window->set_RunFault({});
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
  EXPECT_NE(Window->ProjectStatistics(ProjectOf(modes::P1)), nullptr);
}

TEST_F(ResourceLoadEdits, APushedUpdateDuringARunWaitsForItsReadLockAndTheRunMakesWay) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  std::atomic<bool> inside{false};
  Window->set_RunFault([&](const std::atomic<bool>& cancelled) {
    inside = true;
    inside.notify_all();
    while (!Master->WriterWaiting() && !cancelled) std::this_thread::yield();
  });
  Window->Refresh(true);
  Serve(1);
  inside.wait(false);
  PushDuration(WeldFrame, 2, 6);
  EXPECT_EQ(TaskOfP1(WeldFrame)->get_Duration(), Hours(6));
  Serve(2);
  EXPECT_NE(Window->lblInformation->text(), QStringLiteral("Scheduler aborted"));
  Window->set_RunFault({});
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
}

TEST_F(ResourceLoadEdits, UnloadWhileTheGuiThreadWritesAndARunWaitsForTheLockReturns) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  MasterDataWriteScope writing;  // a change in progress on the GUI thread
  Window->Refresh(true);
  Serve(1);  // PrepareRun; the run then waits for the read lock
  Window->Unload();
  EXPECT_EQ(Window->Thread(), nullptr);
}

// The GUI loop of a user at work: each round a background run starts, and while it goes the
// GUI thread edits a duration and merges a pushed one. ThreadSanitizer watches the reads.
TEST_F(ResourceLoadEdits, EditsAndPushedUpdatesBesideRepeatedRunsKeepEveryChange) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  constexpr int Rounds = 25;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    Window->Refresh(true);
    Serve(1);  // PrepareRun: the run goes on on the thread
    EditDuration(CutSteel, 1 + round % 8);
    PushDuration(WeldFrame, 2, 2 + round % 8);
    Serve(2);  // its end, whole or stopped for the changes
    ASSERT_NE(Window->lblInformation->text(), QStringLiteral("Scheduler aborted"));
  }
  EXPECT_EQ(TaskOfP1(CutSteel)->get_Duration(), Hours(1 + (Rounds - 1) % 8));
  EXPECT_EQ(TaskOfP1(WeldFrame)->get_Duration(), Hours(2 + (Rounds - 1) % 8));
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
}

}  // namespace
}  // namespace zelqo::testing
