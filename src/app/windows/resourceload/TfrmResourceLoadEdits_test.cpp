// The resource-load window's background runs beside the GUI thread's changes of the loaded
// projects: a task edit made through a project's data model (the task grid, the property
// window and the Gantt bars all write through it), a merge of pushed updates and the task
// editors' and project properties dialog's changes wait for the run's read lock, and the run
// makes way for them at once. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/modules/TdmMaster.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/resourceload/testing/ResourceLoadFixture.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "app/windows/task/testing/TaskWindows.h"
#include "data/IDataModel.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "framework/system/CTimeSpan.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/ValueStructs.h"

namespace zelqo::testing {
namespace {

constexpr int64_t CutSteel = 101, WeldFrame = 102, PaintFrame = 103;

CTimeSpan Hours(int32_t hours) { return CTimeSpan(int64_t{hours} * CTimeSpan::TicksPerHour); }

class ResourceLoadEdits : public ResourceLoadFixture {
 protected:
  void TearDown() override {
    Requirements_.reset();
    Predecessors_.reset();
    ResourceLoadFixture::TearDown();
  }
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

  // The requirement and predecessor editors over P1's module, never shown: Qt paints large
  // areas on pooled threads of its own whose synchronisation ThreadSanitizer cannot see.
  void OpenEditors() {
    Requirements_ = std::make_unique<TfrmTaskResourceRequirementEditor>();
    Requirements_->set_DataModule(Master->DataModuleOf(CObject(modes::P1)));
    Predecessors_ = std::make_unique<TfrmTaskPredecessorEditor>();
    Predecessors_->set_DataModule(Master->DataModuleOf(CObject(modes::P1)));
  }
  TGanttDataModule& P1Module() { return *Predecessors_->get_DataModule(); }
  // The project properties dialog's OK with the description.
  void RenameP1(const QString& description) {
    const ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
      static_cast<TfrmProjectProps&>(dialog).edProjectDescription->setText(description);
      dialog.done(QDialog::Accepted);
      return dialog.result();
    });
    RunProjectPropertiesDialog(P1Module(), nullptr);
    SetModalRunner(previous);
  }

  int32_t PushedVersion_ = 1;
  std::unique_ptr<TfrmTaskResourceRequirementEditor> Requirements_;
  std::unique_ptr<TfrmTaskPredecessorEditor> Predecessors_;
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
  ASSERT_TRUE(ServeUntilRunEnds());  // stopped for the edit, without an error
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
  ASSERT_TRUE(ServeUntilRunEnds());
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

// A run that fails ends with one synchronised call, its error, in place of two: the wait for
// its end still ends, and fails with the run's message.
TEST_F(ResourceLoadEdits, AFailedRunEndsTheWaitWithItsMessage) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  std::atomic<bool> started{false};
  Window->set_RunFault([&](const std::atomic<bool>& cancelled) {
    while (!started && !cancelled) std::this_thread::yield();
    throw std::runtime_error("profiler failed");
  });
  ASSERT_TRUE(StartRun());
  started = true;
  const ::testing::AssertionResult ended = ServeUntilRunEnds();
  EXPECT_FALSE(ended);
  EXPECT_STREQ(ended.message(), "the run failed: profiler failed");
  EXPECT_FALSE(Window->RunActive());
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
    ASSERT_TRUE(StartRun());
    EditDuration(CutSteel, 1 + round % 8);
    PushDuration(WeldFrame, 2, 2 + round % 8);
    ASSERT_TRUE(ServeUntilRunEnds());  // whole or stopped for the changes
  }
  EXPECT_EQ(TaskOfP1(CutSteel)->get_Duration(), Hours(1 + (Rounds - 1) % 8));
  EXPECT_EQ(TaskOfP1(WeldFrame)->get_Duration(), Hours(2 + (Rounds - 1) % 8));
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
}

// The same with the task editors' and the properties dialog's changes: a requirement edited
// in the grid and committed, a relation deleted and added again, the project renamed.
TEST_F(ResourceLoadEdits, TaskEditorChangesBesideRepeatedRunsKeepEveryChange) {
  Make(0);
  Window->RunThread();
  RunInBackground();
  OpenEditors();
  constexpr int Rounds = 10;
  for (int round = 0; round < Rounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(StartRun());
    ASSERT_TRUE(ChooseTask(P1Module(), WeldFrame));
    // The row edit's copy takes the duration; the commit puts it in the original's place.
    TTreeControl* requirements = Requirements_->ResourceRequirementGrid;
    requirements->set_Current(0);
    ASSERT_TRUE(requirements->BeginEdit());
    Query<IS95ResourceRequirement>(requirements->get_DataItem().ToInterface())->set_Duration(Hours(1 + round % 8));
    requirements->EndEdit();
    ASSERT_TRUE(ChooseTask(P1Module(), PaintFrame));
    Predecessors_->TaskPredecessors->set_Current(0);
    Predecessors_->acDeletePredecessorExecute();
    Predecessors_->PredecessorSelectionList->grab();
    Predecessors_->PredecessorSelectionList->set_Current(0);
    Predecessors_->acAddPredecessorExecute();
    RenameP1(QStringLiteral("P1, round %1").arg(round));
    ASSERT_TRUE(ServeUntilRunEnds());  // whole or stopped for the changes
  }
  const Ref<IS95ResourceRequirementByClass> requirement = Query<IS95ResourceRequirementByClass>(
      TaskOfP1(WeldFrame)->get_ResourceRequirements()->get_Item_requirement(0));
  EXPECT_EQ(requirement->get_Duration(), Hours(1 + (Rounds - 1) % 8));
  // The committed copies kept the welder's certificate condition.
  ASSERT_EQ(requirement->get_RequirementProperties()->Count(), 1);
  EXPECT_EQ(requirement->get_RequirementProperties()->get_Item_property(0)->get_Value().ToString().ToUtf8(), "EN 287");
  EXPECT_EQ(TaskOfP1(PaintFrame)->get_Predecessors()->Count(), 1);
  EXPECT_EQ(P1()->get_Description().ToUtf8(), "P1, round 9");
  RunInBackground();
  EXPECT_TRUE(Window->ProfileDataValid());
  EXPECT_TRUE(Window->pnlInformation->isHidden());
}

}  // namespace
}  // namespace zelqo::testing
