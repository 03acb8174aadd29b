// Every change the task editors and the project properties dialog make to a loaded project
// holds the master data module's write lock, so the resource-load window's background run
// (which reads under the read lock) never sees a change half made; the dialogs' own loops
// and message boxes run outside the lock, where the run may go on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <functional>

#include "app/testing/WriteLockProbe.h"
#include "app/windows/project/TfrmProjectProps.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/TfrmTaskResourceRequirementEditor.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "forms/services/ModalRunner.h"
#include "grid/TTreeControl.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;
using testing::ProjectChangeProbe;
using testing::ReaderWouldWait;
using testing::TypeAndCommit;

class TaskEditsWriteLock : public testing::TaskWindowFixture {
 protected:
  void TearDown() override {
    SetModalRunner(PreviousRunner);
    // The process's predecessor editor would keep the module past the space.
    delete Predecessors_.data();
    TaskWindowFixture::TearDown();
  }
  TfrmTaskResourceRequirementEditor* RequirementEditor() {
    Window->acEditResources->trigger();
    TfrmTaskResourceRequirementEditor* editor = Window->ResourceRequirementsEditor();
    editor->ResourceRequirementGrid->grab();
    return editor;
  }
  TfrmTaskPredecessorEditor* PredecessorEditor() {
    Window->acEditPredecessorsExecute();
    Predecessors_ = TaskPredecessorEditor();
    Predecessors_->TaskPredecessors->grab();
    return Predecessors_.data();
  }
  // The properties dialog over the module's project, answered by the runner.
  void RunProjectProperties(const std::function<void(TfrmProjectProps&)>& answer) {
    ModalRunner previous = SetModalRunner([&](QDialog& dialog) {
      answer(static_cast<TfrmProjectProps&>(dialog));
      return dialog.result();
    });
    RunProjectPropertiesDialog(*Module, nullptr);
    SetModalRunner(previous);
  }

  ModalRunner PreviousRunner = SetModalRunner({});
  QPointer<TfrmTaskPredecessorEditor> Predecessors_;
};

TEST_F(TaskEditsWriteLock, EveryChangeOfTheLoadedProjectHoldsTheMasterDataWriteLock) {
  Open();
  const struct {
    const char* Name;
    int64_t Task;
    std::function<void()> Change;
  } cases[] = {
      {"properties window: a requirement's duration typed", demo::WeldFrame,
       [this] {
         ASSERT_TRUE(TypeAndCommit(Window->ResourceRequirements, 0, 2, QStringLiteral("2.00:00:00")));
       }},
      {"properties window: a requirement's units typed", demo::WeldFrame,
       [this] {
         ASSERT_TRUE(TypeAndCommit(Window->ResourceRequirements, 0, 3, QStringLiteral("2")));
       }},
      {"properties window: a relation typed", demo::WeldFrame,
       [this] {
         ASSERT_TRUE(TypeAndCommit(Window->TaskPredecessors, 0, 2, QStringLiteral("Finish -> Finish")));
       }},
      {"requirement editor: a duration typed", demo::CutSteel,
       [this] {
         ASSERT_TRUE(TypeAndCommit(RequirementEditor()->ResourceRequirementGrid, 0, 2, QStringLiteral("2.00:00:00")));
       }},
      {"requirement editor: an implementing resource chosen", demo::WeldFrame,
       [this] {
         TfrmTaskResourceRequirementEditor* editor = RequirementEditor();
         TTreeControl* requirements = editor->ResourceRequirementGrid;
         requirements->set_Cell(requirements->get_View()->get_Row(0)->get_Cells()->get_Item_cell(1));
         QApplication::processEvents();
         editor->cbImplementingResourceDropDown();
         editor->cbImplementingResourceChange(1);
       }},
      {"requirement editor: a condition's value typed", demo::WeldFrame,
       [this] {
         TfrmTaskResourceRequirementEditor* editor = RequirementEditor();
         // A click on the requirement's "Resource" cell shows its conditions.
         TTreeControl* requirements = editor->ResourceRequirementGrid;
         requirements->set_Cell(requirements->get_View()->get_Row(0)->get_Cells()->get_Item_cell(1));
         QApplication::processEvents();
         ASSERT_TRUE(TypeAndCommit(editor->RequirementProperties, 0, 2, QStringLiteral("EN 9606")));
       }},
      {"requirement editor: a requirement added", demo::PaintFrame,
       [this] {
         TfrmTaskResourceRequirementEditor* editor = RequirementEditor();
         editor->ResourceSelectionTree->grab();
         editor->ResourceSelectionTree->set_Current(0);
         editor->acAddExecute();
       }},
      {"requirement editor: a requirement deleted", demo::PaintFrame,
       [this] {
         TfrmTaskResourceRequirementEditor* editor = RequirementEditor();
         editor->ResourceRequirementGrid->set_Current(0);
         editor->acDeleteExecute();
       }},
      {"predecessor editor: a relation typed", demo::PaintFrame,
       [this] {
         ASSERT_TRUE(TypeAndCommit(PredecessorEditor()->TaskPredecessors, 0, 2, QStringLiteral("Start -> Start")));
       }},
      {"predecessor editor: a relation added", demo::PaintFrame,
       [this] {
         TfrmTaskPredecessorEditor* editor = PredecessorEditor();
         editor->PredecessorSelectionList->grab();
         editor->PredecessorSelectionList->set_Current(0);
         editor->acAddPredecessorExecute();
       }},
      {"predecessor editor: a relation deleted", demo::PaintFrame,
       [this] {
         TfrmTaskPredecessorEditor* editor = PredecessorEditor();
         editor->TaskPredecessors->set_Current(0);
         editor->acDeletePredecessorExecute();
       }},
      {"project properties: OK", demo::WeldFrame,
       [this] {
         RunProjectProperties([](TfrmProjectProps& dialog) {
           dialog.edProjectDescription->setText(QStringLiteral("Workshop extension, phase 2"));
           dialog.done(QDialog::Accepted);
         });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Choose(c.Task);
    ProjectChangeProbe probe(*Module, *Master);
    c.Change();
    EXPECT_GT(probe.Changes, 0) << "the change reached the project";
    EXPECT_EQ(probe.Unlocked, 0);
    EXPECT_FALSE(ReaderWouldWait(*Master)) << "the lock is left";
  }
}

TEST_F(TaskEditsWriteLock, TheProjectPropertiesDialogAndItsMessageBoxWaitForTheUserOutsideTheLock) {
  Open();
  bool lockedInTheLoop = true;
  std::vector<bool> lockedInABox;
  const MessageBoxPresenter fixtures = MessageBox::SetPresenter([&](const MessageBoxRequest&) {
    lockedInABox.push_back(ReaderWouldWait(*Master));
    return DialogResult::OK;
  });
  RunProjectProperties([&](TfrmProjectProps& dialog) {
    lockedInTheLoop = ReaderWouldWait(*Master);
    // Refused: the message box comes, nothing is written, the dialog stays open.
    dialog.edProjectDescription->clear();
    dialog.done(QDialog::Accepted);
    dialog.edProjectDescription->setText(QStringLiteral("Workshop extension, phase 2"));
    dialog.done(QDialog::Accepted);
  });
  MessageBox::SetPresenter(fixtures);
  EXPECT_FALSE(lockedInTheLoop);
  EXPECT_EQ(lockedInABox, std::vector<bool>{false});
  EXPECT_EQ(Module->Project()->get_Description().ToUtf8(), "Workshop extension, phase 2");
}

}  // namespace
}  // namespace zelqo
