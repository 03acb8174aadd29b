// The task properties window used as the user uses it: typing into the grids' in-place
// editors, choosing from the drop-down lists' popups, typing a constraint and the comments.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/testing/SentUpdates.h"
#include "app/widgets/TDBMemo.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "data/dataset/TField.h"
#include "forms/UnhandledException.h"
#include "framework/system/Exception.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/TaskInterfaces.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

namespace demo = testing::demo;
using testing::OpenCellEditor;
using testing::TypeIntoCell;

CTimeSpan Hours(int64_t h) { return CTimeSpan(h * CTimeSpan::TicksPerHour); }

class TaskTypingTest : public testing::TaskWindowFixture {
 protected:
  void SetUp() override {
    TaskWindowFixture::SetUp();
    PreviousHandler = SetUnhandledExceptionHandler([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const Exception& e) {
        Errors.push_back(e.GetMessage().ToUtf8());
      } catch (const std::exception& e) {
        Errors.push_back(e.what());
      }
    });
  }
  void TearDown() override {
    SetUnhandledExceptionHandler(PreviousHandler);
    TaskWindowFixture::TearDown();
  }
  // Opens the window on the task with the page shown.
  void OpenOn(int64_t task, QWidget* TfrmTaskProperties::*page) {
    Open();
    Choose(task);
    Window->pcTaskDetail->setCurrentWidget(Window->*page);
    Window->grab();
  }
  // Types the word over the constraint box's text and leaves the box.
  void TypeConstraint(const char* word) {
    Window->cbTaskConstraint->setFocus();
    Window->cbTaskConstraint->lineEdit()->selectAll();
    QTest::keyClicks(Window->cbTaskConstraint->lineEdit(), word);
    Leave();
  }
  // Moves the focus out of the control into the name edit, as a click there does.
  void Leave() {
    Window->DBEdit2->setFocus();
    QApplication::processEvents();
  }
  // Opens the box's popup and picks the item with that text by the keyboard.
  static void Choose(QComboBox* box, const QString& text) {
    box->setFocus();
    box->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = box->view();
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
  }
  using TaskWindowFixture::Choose;
  Ref<IS95ResourceRequirement> Requirement(int64_t task, int32_t index = 0) {
    return Query<IS95ResourceRequirement>(TaskOf(task)->get_ResourceRequirements()->get_Item_requirement(index));
  }

  UnhandledExceptionHandler PreviousHandler;
  std::vector<std::string> Errors;
};

// --- the requirement grid ---

TEST_F(TaskTypingTest, ADurationTypedIntoTheRequirementGridIsStoredInWorkingDays) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  Module->CancelUpdates();
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 2, QStringLiteral("2.00:00:00")));
  Leave();
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Duration(), Hours(16));
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_ResourceRequirements()->Count(), 1);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TaskTypingTest, AnUnparsableDurationKeepsTheCellInEdit) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  const CTimeSpan before = Requirement(demo::WeldFrame)->get_Duration();
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 2, QStringLiteral("abc")));
  EXPECT_TRUE(Window->ResourceRequirements->IsEditing());
  Window->ResourceRequirements->CancelEdit();
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Duration(), before);
}

TEST_F(TaskTypingTest, WorkRemainingOpensNoEditorUntilTheTaskIsStarted) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  TaskOf(demo::WeldFrame)->set_Status(StatusCode(StatusCode::Paused));
  EXPECT_EQ(OpenCellEditor(Window->ResourceRequirements, 0, 4), nullptr);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "Work remaining can only be updated when a task is actually started");
  TaskOf(demo::WeldFrame)->set_Status(StatusCode(StatusCode::Started));
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 4, QStringLiteral("1.00:00:00")));
  Leave();
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_WorkRemaining(), Hours(8));
}

TEST_F(TaskTypingTest, UnitsTypedIntoTheRequirementGridAreStored) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 3, QStringLiteral("2")));
  Leave();
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Units(), 2);
  EXPECT_TRUE(Errors.empty());
}

// --- the predecessor grid ---

TEST_F(TaskTypingTest, ARelationTypedIntoThePredecessorGridIsStoredAndOtherTextKeepsTheCellInEdit) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskPredecessors);
  Ref<ITaskDependency> relation = TaskOf(demo::WeldFrame)->get_Predecessors()->get_Item_dependency(0);
  ASSERT_TRUE(TypeIntoCell(Window->TaskPredecessors, 0, 2, QStringLiteral("Finish -> Finish")));
  EXPECT_FALSE(Window->TaskPredecessors->IsEditing());
  Leave();
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(3));
  ASSERT_TRUE(TypeIntoCell(Window->TaskPredecessors, 0, 2, QStringLiteral("abc")));
  EXPECT_TRUE(Window->TaskPredecessors->IsEditing());
  Window->TaskPredecessors->CancelEdit();
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(3));
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TaskTypingTest, DeleteOnAGridCellEmptiesNothing) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskPredecessors);
  Ref<ITaskDependency> relation = TaskOf(demo::WeldFrame)->get_Predecessors()->get_Item_dependency(0);
  const struct {
    TTreeControl* Grid;
    QWidget* Page;
    int32_t Column;
  } cases[] = {{Window->TaskPredecessors, Window->tsTaskPredecessors, 2},
               {Window->TaskPredecessors, Window->tsTaskPredecessors, 3},
               {Window->ResourceRequirements, Window->tsResourceRequirements, 2},
               {Window->ResourceRequirements, Window->tsResourceRequirements, 3}};
  const CTimeSpan duration = Requirement(demo::WeldFrame)->get_Duration();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Grid->objectName().toStdString() + " column " + std::to_string(c.Column));
    Window->pcTaskDetail->setCurrentWidget(c.Page);
    c.Grid->QWidget::window()->activateWindow();
    c.Grid->setFocus();
    c.Grid->set_Current(0);
    c.Grid->set_Column(c.Column);
    QTest::keyClick(c.Grid, Qt::Key_Delete);
    Leave();
    EXPECT_TRUE(Errors.empty());
  }
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(0));
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Predecessors()->Count(), 1);
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Duration(), duration);
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Units(), 1);
}

// --- the drop-down lists and the constraint ---

TEST_F(TaskTypingTest, AStatusChosenFromTheListIsStored) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskDates);
  Window->UpdateActions();
  ASSERT_TRUE(Window->cbTaskStatus->isEnabled());
  Choose(Window->cbTaskStatus, QStringLiteral("Started"));
  Window->ApplyChanges();
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Status(), StatusCode(StatusCode::Started));
  EXPECT_EQ(Window->cbTaskStatus->currentText().toStdString(), "Started");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TaskTypingTest, AnOwnerChosenFromTheListIsStored) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskGeneral);
  Choose(Window->cbOwner, QStringLiteral("Bob"));
  Window->ApplyChanges();
  Ref<IResource> owner = Query<IExtendedTask>(TaskOf(demo::WeldFrame))->get_Owner();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->get_Description().ToUtf8(), "Bob");
  EXPECT_EQ(Window->cbOwner->currentText().toStdString(), "Bob");
}

TEST_F(TaskTypingTest, ATypedConstraintWordIsStored) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskConstraint);
  TypeConstraint("Must start on");
  Window->ApplyChanges();
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Constraint().ToInteger(), Constraint_MSO);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(TaskTypingTest, ARefusedConstraintWordStaysAndIsReported) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskConstraint);
  TypeConstraint("Someday");
  EXPECT_EQ(Window->cbTaskConstraint->currentText().toStdString(), "Someday");
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "'Someday' is not a valid Constraint");
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Constraint().ToInteger(), Constraint_ASAP);
  // Mended, the word is taken.
  TypeConstraint("Must start on");
  Window->ApplyChanges();
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Constraint().ToInteger(), Constraint_MSO);
  EXPECT_EQ(Errors.size(), 1u);
}

// --- the comments ---

TEST_F(TaskTypingTest, TypedCommentsAreStoredWhenTheMemoIsLeftOrTheWindowApplies) {
  const struct {
    const char* Name;
    TDBMemo* TfrmTaskProperties::*Memo;
    QWidget* TfrmTaskProperties::*Page;
    CString (IExtendedTask::*Stored)();
    bool ByLeaving;
  } cases[] = {
      {"Description memo, left", &TfrmTaskProperties::DBMemo2, &TfrmTaskProperties::tsTaskGeneral,
       &IExtendedTask::get_Comments, true},
      {"Comments page, left", &TfrmTaskProperties::DBMemo1, &TfrmTaskProperties::tsTaskMemo,
       &IExtendedTask::get_Comments2, true},
      {"Comments page, applied", &TfrmTaskProperties::DBMemo1, &TfrmTaskProperties::tsTaskMemo,
       &IExtendedTask::get_Comments2, false},
  };
  Open();
  Choose(demo::WeldFrame);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Module->CancelUpdates();
    Window->pcTaskDetail->setCurrentWidget(Window->*c.Page);
    TDBMemo* memo = Window->*c.Memo;
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, c.Name);
    EXPECT_EQ(Tasks()->State(), dsEdit);
    if (c.ByLeaving) Leave();
    Window->ApplyChanges();
    EXPECT_EQ(Tasks()->State(), dsBrowse);
    EXPECT_EQ((Query<IExtendedTask>(TaskOf(demo::WeldFrame)).get()->*c.Stored)().ToUtf8(), c.Name);
    EXPECT_EQ(Records(), 1u);
  }
  // Saved, the task goes to the service with its comments.
  Module->SaveData();
  EXPECT_EQ(testing::SentTaskComments(*Service), std::vector<std::string>{"Description memo, left"});
}

}  // namespace
}  // namespace zelqo
