/*
 * Checks the task properties window in two groups. The first builds a bare window without data and
 * compares its captions, pages, labels and actions. The second opens a project through the
 * fixture, chooses a task, drives the window by clicks, keys or direct handler calls, and reads
 * the outcome back from the Tasks dataset, the task object and the window's own controls. Open
 * comes before everything else there, because it supplies the window and module. Tests that expect
 * exactly one record call CancelUpdates after their setup, so that the count covers the tested
 * action alone.
 */
#include "app/windows/task/TfrmTaskProperties.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <set>

#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/windows/project/TfrmTaskPredecessorEditor.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "data/dataset/TField.h"
#include "drawing/internal/QtText.h"
#include "grid/TTreeControl.h"
#include "projectmodel/Factory.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/TaskInterfaces.h"

namespace zelqo {
namespace {

using testing::TaskWindowFixture;
namespace demo = testing::demo;

// Keeps the list order, so a comparison checks the sequence as well as the texts; an empty box
// gives an empty vector.
std::vector<std::string> Items(QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// --- the window's make-up, without data ---

TEST(TaskPropertiesLook, CaptionSizeFontAndFirstPage) {
  TfrmTaskProperties window;
  EXPECT_EQ(window.windowTitle().toStdString(), "Task properties");
  EXPECT_EQ(window.size(), QSize(805, 222));
  EXPECT_EQ(window.font().pointSize(), 8);
  EXPECT_EQ(window.pcTaskDetail->currentWidget(), window.tsTaskGeneral);
  std::vector<std::string> tabs;
  // tabText returns the mnemonic marker as well, which is why "&General" is expected with its
  // ampersand.
  for (int i = 0; i < window.pcTaskDetail->count(); ++i) tabs.push_back(window.pcTaskDetail->tabText(i).toStdString());
  EXPECT_EQ(tabs, (std::vector<std::string>{"&General", "&Constraint", "Progress", "Resource requirements",
                                            "&Predecessors", "Comments", "Scheduled intervals"}));
}

TEST(TaskPropertiesLook, EveryLabelOfThePages) {
  TfrmTaskProperties window;
  // A multiset makes the comparison independent of the order in which the labels were created, yet
  // a caption that appears twice or is missing still fails.
  std::multiset<std::string> labels;
  // findChildren searches recursively, so labels on pages that are not current are found too.
  // Labels with an object name or without text are passed over.
  for (QLabel* label : window.findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->objectName().isEmpty()) labels.insert(label->text().toStdString());
  EXPECT_EQ(labels, (std::multiset<std::string>{"Name", "Description", "Duration", "Work", "Priority", "Tasktype",
                                                "Owner", "&Constraint", "C&onstraint date", "Scheduled start",
                                                "Scheduled stop", "&Status", "Delay", "Assigned resource(s)",
                                                "Predecessor relations"}));
  EXPECT_EQ(window.btnClearConstraint->text().toStdString(), "clear");
  EXPECT_EQ(window.Button1->text().toStdString(), "Edit ...");
  EXPECT_EQ(window.Button2->text().toStdString(), "Edit ...");
}

TEST(TaskPropertiesLook, ActionCaptionsAndHints) {
  TfrmTaskProperties window;
  const struct {
    QAction* Action;
    const char* Caption;
    const char* Hint;
  } cases[] = {
      {window.acEditResources, "Edit ...", ""},
      {window.acEditPredecessors, "Edit ...", "Add relation"},
      {window.acEditStartDate, "", "Edit start date"},
      {window.acEditStopDate, "", "Edit stop date"},
      {window.acEditActualStart, "", ""},
      {window.acEditActualStop, "", ""},
      {window.acEditConstraintDate, "", "Constraint date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Action->objectName().toStdString());
    EXPECT_EQ(c.Action->text().toStdString(), c.Caption);
    // An empty Hint means the tool tip is not compared. QAction makes a tool tip from its text
    // when none was set, so an action captioned "Edit ..." would not return an empty one.
    if (*c.Hint) {
      EXPECT_EQ(c.Action->toolTip().toStdString(), c.Hint);
    }
  }
  // The date buttons show a picture, also when disabled.
  EXPECT_FALSE(window.acEditStartDate->icon().isNull());
  EXPECT_FALSE(window.acEditStartDate->icon().pixmap(16, 16, QIcon::Disabled).isNull());
}

// --- bound to a project ---

class TaskPropertiesTest : public TaskWindowFixture {};

TEST_F(TaskPropertiesTest, TheGanttWindowOpensItOnceBoundToItsModuleAndDockedAtTheBottom) {
  Open();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->get_DataModule(), Module);
  EXPECT_EQ(Hosts[0]->SiteClients(DockSite::Bottom).size(), 1u);
  // Asking a second time must lead to the window that is already open, not to another one.
  Gantt->OpenTaskPropertyWindow();
  EXPECT_EQ(dynamic_cast<TfrmTaskProperties*>(Gantt->PropertyWindow()->Widget()), Window);
  Choose(demo::WeldFrame);
  // Choosing the task is enough: the window's current task, its bound edit and the constraint box
  // have followed without a further call.
  EXPECT_EQ(Window->get_Task()->get_ID().ToInt64(), demo::WeldFrame);
  EXPECT_EQ(Window->DBEdit2->text().toStdString(), "Weld frame");
  EXPECT_EQ(Window->cbTaskConstraint->currentText().toStdString(), "As soon as possible");
}

// The expected order is not alphabetical, since "Normal" stands before "Critical path", so sorting
// the list by caption would fail here.
TEST_F(TaskPropertiesTest, TaskTypesInKeyOrder) {
  Open();
  EXPECT_EQ(Items(Window->cbTaskTypes), (std::vector<std::string>{"Normal", "Critical path", "Resource buffer",
                                                                   "Feeding buffer", "Critical chain",
                                                                   "Project buffer"}));
}

TEST_F(TaskPropertiesTest, PrioritySpinnerStepsByTenWithinZeroToThousandWithoutClamping) {
  Open();
  // Stored is the priority after the attempt. 990 up gives 1000, so the limit itself is allowed.
  // 995 up would give 1005 and 5 down would give -5: both are refused and the old value stays,
  // instead of being cut to 1000 or 0.
  const struct {
    int32_t Value;
    bool Up;
    bool Allowed;
    int32_t Stored;
  } cases[] = {
      {990, true, true, 1000}, {1000, true, false, 1000}, {995, true, false, 995},
      {0, false, false, 0},    {5, false, false, 5},      {500, false, true, 490},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Value) + (c.Up ? " up" : " down"));
    Choose(demo::WeldFrame);
    TField* priority = Tasks()->FieldByName(u"Priority");
    Tasks()->Edit();
    priority->SetAsInteger(c.Value);
    Tasks()->Post();
    // The handler does more than answer yes or no: an allowed step has already written the new
    // priority when it returns, as the next check shows.
    EXPECT_EQ(Window->UpDown1Changing(c.Up), c.Allowed);
    EXPECT_EQ(priority->AsInteger(), c.Stored);
    // An allowed step leaves the dataset in edit; applying it here lets the next round begin from
    // browsing.
    Window->ApplyChanges();
  }
}

TEST_F(TaskPropertiesTest, AnAllowedStepWhileBrowsingPutsTheDatasetIntoEdit) {
  Open();
  Choose(demo::WeldFrame);
  ASSERT_EQ(Tasks()->State(), dsBrowse);
  // Clicks the real button instead of calling the handler, so the connection between the two is
  // covered as well.
  QTest::mouseClick(Window->UpDown1Up, Qt::LeftButton);
  // The step itself does not post. The record stays open until ApplyChanges, so several steps can
  // go into one edit.
  EXPECT_EQ(Tasks()->State(), dsEdit);
  Window->ApplyChanges();
  EXPECT_EQ(Tasks()->State(), dsBrowse);
}

TEST_F(TaskPropertiesTest, PrioritySpinnerIsRefusedAtTheDatasetsEnd) {
  Open();
  // Last followed by Next makes sure that Eof is set. The priority can still be read there, so the
  // value taken before the attempt shows whether the refused step wrote anything.
  Tasks()->Last();
  Tasks()->Next();
  ASSERT_TRUE(Tasks()->Eof());
  const int32_t before = Tasks()->FieldByName(u"Priority")->AsInteger();
  EXPECT_FALSE(Window->UpDown1Changing(true));
  EXPECT_EQ(Tasks()->FieldByName(u"Priority")->AsInteger(), before);
}

TEST_F(TaskPropertiesTest, ClearWhileBrowsingSetsAsapAndPostsAtOnce) {
  Open();
  Choose(demo::WeldFrame);
  // Gives the task a constraint with a date first; otherwise the click would have nothing to clear
  // and the checks on both fields would prove little.
  Tasks()->Edit();
  Tasks()->FieldByName(u"Constraint")->SetAsInteger(Constraint_MSO);
  Tasks()->FieldByName(u"ConstraintDate")->SetAsDateTime(CDateTime::Create(2040, 1, 3, 8, 0, 0, 0));
  Tasks()->Post();
  // Leaves the setup's own change out of the count, so that the one record expected at the end
  // comes from the click.
  Module->CancelUpdates();
  QTest::mouseClick(Window->btnClearConstraint, Qt::LeftButton);
  EXPECT_EQ(Tasks()->State(), dsBrowse);
  Ref<ITask> task = TaskOf(demo::WeldFrame);
  EXPECT_EQ(task->get_Constraint().ToInteger(), Constraint_ASAP);
  // The date has to go together with the constraint, and an empty field must also display as empty
  // text.
  EXPECT_EQ(Tasks()->FieldByName(u"ConstraintDate")->DisplayText().ToUtf8(), "");
  EXPECT_EQ(Records(), 1u);
}

TEST_F(TaskPropertiesTest, ClearWhileEditingSetsWithoutPosting) {
  Open();
  Choose(demo::WeldFrame);
  Tasks()->Edit();
  Tasks()->FieldByName(u"Constraint")->SetAsInteger(Constraint_MSO);
  // The edit was begun before the clear, so the handler changes both fields but leaves posting or
  // cancelling to whoever began it. Compare the test above, where clearing from browse ends in
  // browse.
  Window->btnClearConstraintClick();
  EXPECT_EQ(Tasks()->State(), dsEdit);
  EXPECT_EQ(Tasks()->FieldByName(u"Constraint")->AsInteger(), Constraint_ASAP);
  EXPECT_TRUE(Tasks()->FieldByName(u"ConstraintDate")->IsNull());
  Tasks()->Cancel();
}

TEST_F(TaskPropertiesTest, StatusListOfASchedulingProjectHoldsOnlySchedulingAndStaysDisabled) {
  Open(demo::NewLineDesign);
  Choose(demo::LineDesign);
  Window->UpdateActions();
  // The choices depend on the project: this one offers its single status and cannot be changed,
  // while the released project in the next test offers five, without "Scheduling" among them.
  EXPECT_EQ(Items(Window->cbTaskStatus), std::vector<std::string>{"Scheduling"});
  EXPECT_FALSE(Window->cbTaskStatus->isEnabled());
}

TEST_F(TaskPropertiesTest, StatusListOfAReleasedProjectIsEnabledWhileATaskIsCurrent) {
  Open();
  Choose(demo::WeldFrame);
  Window->UpdateActions();
  EXPECT_EQ(Items(Window->cbTaskStatus),
            (std::vector<std::string>{"Released", "Started", "Completed", "Paused", "Aborted"}));
  EXPECT_TRUE(Window->cbTaskStatus->isEnabled());
}

TEST_F(TaskPropertiesTest, ProgressLabelsFollowTheScheduleStatus) {
  Open();
  Choose(demo::WeldFrame);
  // The start counts as actual once the task has started. Stop and duration become actual only at
  // Completed or Aborted, so a paused task still shows both as estimated.
  const struct {
    int32_t Status;
    const char* Start;
    const char* Stop;
    const char* Duration;
  } cases[] = {
      {StatusCode::Released, "Estimated start", "Estimated stop", "Estimated duration"},
      {StatusCode::Started, "Actual start", "Estimated stop", "Estimated duration"},
      {StatusCode::Paused, "Actual start", "Estimated stop", "Estimated duration"},
      {StatusCode::Completed, "Actual start", "Actual stop", "Actual duration"},
      {StatusCode::Aborted, "Actual start", "Actual stop", "Actual duration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Status);
    // Disabled by hand in each round, so that finding the panel enabled afterwards proves this
    // round's handler call did it, not an earlier one.
    Window->pnlActualDates->setEnabled(false);
    // The status is set on the task object, not through the dataset, and the handler is then
    // called directly to bring the labels up to date.
    TaskOf(demo::WeldFrame)->set_Status(StatusCode(c.Status));
    Window->dsTasksDataChange();
    EXPECT_TRUE(Window->pnlActualDates->isEnabled());
    EXPECT_EQ(Window->lblActualStart->text().toStdString(), c.Start);
    EXPECT_EQ(Window->lblActualStop->text().toStdString(), c.Stop);
    EXPECT_EQ(Window->lblActualDuration->text().toStdString(), c.Duration);
  }
}

TEST_F(TaskPropertiesTest, ASchedulingTaskDisablesThePanelAndKeepsTheLabels) {
  Open(demo::NewLineDesign);
  // A text that no status produces: if it is still there at the end, the handler has left the
  // label alone.
  Window->lblActualStart->setText(QStringLiteral("before"));
  Choose(demo::LineDesign);
  Window->dsTasksDataChange();
  EXPECT_FALSE(Window->pnlActualDates->isEnabled());
  EXPECT_EQ(Window->lblActualStart->text().toStdString(), "before");
}

// A task that has not started has no actual dates: the Progress page shows them empty, not
// as the first day of the year 1.
TEST_F(TaskPropertiesTest, UnsetActualDatesShowEmpty) {
  Open(demo::NewLineDesign);
  Choose(demo::LineDesign);
  // MinValue marks a date that is not set. The assertion makes sure the task really is in that
  // state before the empty texts are judged.
  ASSERT_EQ(TaskOf(demo::LineDesign)->get_ActualStart(), CDateTime::MinValue());
  EXPECT_EQ(Window->edActualStart->text().toStdString(), "");
  EXPECT_EQ(Window->edActualStop->text().toStdString(), "");
}

TEST_F(TaskPropertiesTest, AnEmptyProjectHasNoTaskADisabledStatusListAndKeepsTheLabels) {
  Open();
  // A second module on the same application takes the place of the fixture's, so the already open
  // window has to cope with losing its current task.
  Ref<TGanttDataModule> empty = MakeRef<TGanttDataModule>(Master->Application());
  empty->Open();
  Window->lblActualStart->setText(QStringLiteral("before"));
  Window->set_DataModule(empty);
  Window->UpdateActions();
  Window->dsTasksDataChange();
  EXPECT_EQ(Window->get_Task(), nullptr);
  EXPECT_FALSE(Window->cbTaskStatus->isEnabled());
  EXPECT_EQ(Window->lblActualStart->text().toStdString(), "before");
  // Unbinding comes before Close, so the window is no longer attached to the module when that
  // closes.
  Window->set_DataModule(nullptr);
  empty->Close();
}

TEST_F(TaskPropertiesTest, ATypedNameIsPostedWhenTheWindowIsDeactivated) {
  Open();
  Choose(demo::WeldFrame);
  Module->CancelUpdates();
  Window->DBEdit2->setFocus();
  Window->DBEdit2->selectAll();
  QTest::keyClicks(Window->DBEdit2, "Weld the frame");
  // The key strokes alone have opened the edit; nothing has been posted yet, so the post seen
  // below must come from the deactivation.
  EXPECT_EQ(Tasks()->State(), dsEdit);
  // sendEvent delivers the event before it returns, so the result can be checked at once and no
  // other window has to take the activation.
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(Window, &deactivate);
  EXPECT_EQ(Tasks()->State(), dsBrowse);
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Description().ToUtf8(), "Weld the frame");
  EXPECT_EQ(Records(), 1u);
}

TEST_F(TaskPropertiesTest, OwnerDropDownListsTheResourcesInTheirOrderEachTime) {
  Open();
  Choose(demo::WeldFrame);
  Window->cbOwnerDropDown();
  EXPECT_EQ(Items(Window->cbOwner), (std::vector<std::string>{"Ann", "Bob", "Saw 1"}));
  Ref<IResource> added = Factory::Instance()->CreateResource(CObject(int64_t{-100}));
  added->set_Description(CString(u"Crane"));
  Master->Application()->get_Resources()->Add(CObject(added));
  // The list is built anew, not extended: the first three names appear once each. "Crane" comes
  // last although it would sort before "Saw 1", so the order is that of the resources and not of
  // their names.
  Window->cbOwnerDropDown();
  EXPECT_EQ(Items(Window->cbOwner), (std::vector<std::string>{"Ann", "Bob", "Saw 1", "Crane"}));
}

TEST_F(TaskPropertiesTest, ConstraintListFilledOnceSorted) {
  Open();
  Choose(demo::WeldFrame);
  Window->cbTaskConstraintDropDown();
  std::vector<std::string> items = Items(Window->cbTaskConstraint);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
  // A second drop-down must not fill the list again; appending the same entries would give 20
  // instead of 10.
  Window->cbTaskConstraintDropDown();
  EXPECT_EQ(Items(Window->cbTaskConstraint).size(), 10u);
}

TEST_F(TaskPropertiesTest, DateButtonsOfferTheFieldAndPostTheChosenDate) {
  Open();
  Choose(demo::WeldFrame);
  Module->CancelUpdates();
  // Selector takes the place of the user's choice of a date: Answer is the date it gives back, and
  // Offered collects the dates it was handed.
  Selector.Answer = CDateTime::Create(2040, 1, 10, 8, 0, 0, 0);
  Window->acEditConstraintDate->trigger();
  ASSERT_EQ(Selector.Offered.size(), 1u);
  EXPECT_EQ(Tasks()->State(), dsBrowse);
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_ConstraintDate(), Selector.Answer);
  EXPECT_EQ(Records(), 1u);
  // Each stop before its start: a start is not taken after its stop.
  const struct {
    QAction* Action;
    const char16_t* Field;
    CDateTime Answer;
  } cases[] = {{Window->acEditStopDate, u"Stop", CDateTime::Create(2040, 2, 2, 17, 0, 0, 0)},
               {Window->acEditStartDate, u"Start", CDateTime::Create(2040, 2, 1, 9, 0, 0, 0)},
               {Window->acEditActualStart, u"ActualStart", CDateTime::Create(2040, 2, 1, 9, 0, 0, 0)},
               {Window->acEditActualStop, u"ActualStop", CDateTime::Create(2040, 2, 2, 17, 0, 0, 0)}};
  for (const auto& c : cases) {
    Selector.Answer = c.Answer;
    c.Action->trigger();
    EXPECT_EQ(Tasks()->FieldByName(CString(c.Field))->AsDateTime(), Selector.Answer) << c.Action->objectName().toStdString();
  }
  EXPECT_TRUE(Boxes.empty());
  // A stop picked before its start is refused with its message; the field keeps its date and
  // the dataset browses again.
  Selector.Answer = CDateTime::Create(2040, 1, 31, 17, 0, 0, 0);
  // The loop above left the actual start at 2/1/2040 9:00, so this stop on 1/31/2040 17:00 lies
  // sixteen hours too early.
  Window->acEditActualStop->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  // The message may arrive in either part of the box; the caption is compared when there is no
  // text.
  EXPECT_EQ((Boxes[0].Text.IsNull() ? Boxes[0].Caption : Boxes[0].Text).ToUtf8(),
            "Cannot convert string '1/31/2040 5:00:00 PM' to a date not before the actual start 2/1/2040 9:00:00 AM");
  EXPECT_EQ(Tasks()->FieldByName(u"ActualStop")->AsDateTime(), CDateTime::Create(2040, 2, 2, 17, 0, 0, 0));
  EXPECT_EQ(Tasks()->State(), dsBrowse);
}

// A date typed into a date field and not yet written is what its button offers; the chosen
// date then replaces it. The button took the field's old date, and its OK wrote that over the
// date typed.
TEST_F(TaskPropertiesTest, ADateButtonOffersTheDateTypedIntoItsField) {
  Open();
  Choose(demo::WeldFrame);
  // A widget on a page that is not current is hidden and cannot take the focus, so the page is
  // switched first. Activating the window and processing events then let the edit receive it.
  Window->pcTaskDetail->setCurrentWidget(Window->tsTaskDates);
  Window->activateWindow();
  QApplication::processEvents();
  Window->edStart->setFocus();
  Window->edStart->selectAll();
  QTest::keyClicks(Window->edStart, "12/13/2039 1:00 PM");
  // One hour later than the typed 1:00 PM, so the checks can tell the date offered to the selector
  // from the date stored afterwards.
  Selector.Answer = CDateTime::Create(2039, 12, 13, 14, 0, 0, 0);
  QTest::mouseClick(Window->Button5, Qt::LeftButton);
  ASSERT_EQ(Selector.Offered.size(), 1u);
  EXPECT_EQ(Selector.Offered[0], CDateTime::Create(2039, 12, 13, 13, 0, 0, 0));
  EXPECT_EQ(Tasks()->FieldByName(u"Start")->AsDateTime(), Selector.Answer);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(TaskPropertiesTest, EngineDependentColumnsShowForEnginesTwoToSix) {
  Open();
  Choose(demo::WeldFrame);
  ITreeColumn* duration = Window->ResourceRequirements->get_Columns()->get_Item_column(2).get();
  ITreeColumn* resource = Window->ScheduledIntervals->get_Columns()->get_Item_column(2).get();
  // Covers both edges of the range: 2 and 6 must show the columns, while 1 and 7 beside them, and
  // 0, must hide them.
  for (int32_t engine : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(engine);
    Module->Project()->set_ScheduleEngine(ScheduleEngine(engine));
    // The columns are checked after this explicit call; setting the engine on the project is not
    // taken as enough.
    Window->UpdateUserInterface();
    const bool shown = engine >= 2 && engine <= 6;
    EXPECT_EQ(duration->get_Visible(), shown);
    EXPECT_EQ(resource->get_Visible(), shown);
  }
}

TEST_F(TaskPropertiesTest, EditPredecessorsOpensTheProcesssEditorOnTheCurrentTask) {
  Open();
  Choose(demo::WeldFrame);
  // The window is shown with the predecessors page in front, so the click goes to a button that is
  // really visible.
  Window->show();
  Window->pcTaskDetail->setCurrentWidget(Window->tsTaskPredecessors);
  ASSERT_TRUE(Window->acEditPredecessors->isEnabled());
  QTest::mouseClick(Window->Button2, Qt::LeftButton);
  TfrmTaskPredecessorEditor* editor = TaskPredecessorEditor();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->get_DataModule(), Module);
  ASSERT_TRUE(editor->get_Task());
  EXPECT_EQ(editor->get_Task()->get_ID().ToInt64(), demo::WeldFrame);
  // Its relation grid shows "Weld frame"'s one predecessor, "Cut steel".
  editor->TaskPredecessors->Initialize();
  EXPECT_EQ(editor->TaskPredecessors->get_View()->Count(), 1);
  // A second "Edit ..." shows the same editor again.
  editor->hide();
  Window->acEditPredecessors->trigger();
  // Comparing the pointers shows that hiding kept the editor and that the second call did not
  // build another.
  EXPECT_EQ(TaskPredecessorEditor(), editor);
  EXPECT_TRUE(editor->isVisible());
  // The editor is still alive after being hidden and shown again, so the test deletes it itself
  // and later tests do not find it open.
  delete editor;
}

}  // namespace
}  // namespace zelqo
