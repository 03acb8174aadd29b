// The task properties window used as the user uses it: typing into the grids' in-place
// editors, choosing from the drop-down lists' popups, typing a constraint and the comments.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTabWidget>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/testing/TreeCellText.h"
#include "app/widgets/TDBComboBox.h"
#include "app/widgets/TDBEdit.h"
#include "app/testing/SentUpdates.h"
#include "app/widgets/TDBMemo.h"
#include "app/widgets/TDBText.h"
#include "app/windows/project/TfrmDockableGantt.h"
#include "app/windows/project/testing/BarsAtGridDates.h"
#include "app/windows/task/TfrmTaskProperties.h"
#include "app/windows/task/testing/GridTyping.h"
#include "app/windows/task/testing/TaskWindowFixture.h"
#include "app/windows/testing/MessageBoxPrompt.h"
#include "app/windows/testing/PlannerKeys.h"
#include "data/TDataModelView.h"
#include "data/dataset/TField.h"
#include "forms/testing/ReportedErrors.h"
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
    Reported.emplace();
  }
  void TearDown() override {
    Reported.reset();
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
  void Leave() { LeaveTo(Window->DBEdit2); }
  static void LeaveTo(QWidget* other) {
    other->setFocus();
    QApplication::processEvents();
  }
  // Every row of the project's outline shown.
  void ExpandAll() {
    Ref<IDataModelView> view = Module->ProjectDataModel->DataModelView();
    IDataModel* table = view->get_DataModel();
    Ref<IRowList> rows = table->get_Rows();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (table->HasChildren(rows->get_Row(i).get()))
        view->SetRowProperties(rows->get_Row(i).get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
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
  // The project window's grid row that shows the task; -1 when none does.
  int32_t GridRowOf(int64_t task) {
    Ref<ITreeRowList> rows = Gantt->TreeControl->get_View();
    for (int32_t i = 0; i < rows->Count(); ++i)
      if (Query<ITask>(Query<IDataRowView>(rows->get_Row(i)->get_DataItem().ToInterface())->get_Row()->get_Data().ToInterface())
              ->get_ID()
              .ToInt64() == task)
        return i;
    return -1;
  }
  Ref<IS95ResourceRequirement> Requirement(int64_t task, int32_t index = 0) {
    return Query<IS95ResourceRequirement>(TaskOf(task)->get_ResourceRequirements()->get_Item_requirement(index));
  }

  std::optional<testing::ReportedErrors> Reported;
};

// --- the requirement grid ---

TEST_F(TaskTypingTest, ADurationTypedIntoTheRequirementGridIsStoredInWorkingDays) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  Module->CancelUpdates();
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 2, QStringLiteral("2.00:00:00")));
  Leave();
  EXPECT_EQ(Requirement(demo::WeldFrame)->get_Duration(), Hours(16));
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_ResourceRequirements()->Count(), 1);
  EXPECT_TRUE(Reported->Messages.empty());
}

// The General page's Work follows the task's requirements: a requirement's duration typed into
// the grid shows there at once (the longest requirement's work, as the engines plan the task).
TEST_F(TaskTypingTest, WorkFollowsARequirementsDurationTypedIntoTheGrid) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  Window->pcTaskDetail->setCurrentWidget(Window->tsTaskGeneral);
  QApplication::processEvents();
  ASSERT_EQ(Window->DBText1->text().toStdString(), "12H");
  Window->pcTaskDetail->setCurrentWidget(Window->tsResourceRequirements);
  ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, 2, QStringLiteral("2.12:00:00")));
  Leave();
  ASSERT_EQ(Requirement(demo::WeldFrame)->get_Duration(), Hours(20));
  Window->pcTaskDetail->setCurrentWidget(Window->tsTaskGeneral);
  QApplication::processEvents();
  EXPECT_EQ(Window->DBText1->text().toStdString(), "20H");
  EXPECT_TRUE(Reported->Messages.empty());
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
  EXPECT_TRUE(Reported->Messages.empty());
}

// What the engines cannot place is refused with a message and the requirement keeps its value.
TEST_F(TaskTypingTest, UnitsAndDurationsTheEnginesCannotPlaceAreRefused) {
  SetUserPrompt(MakeRef<testing::MessageBoxPrompt>());
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsResourceRequirements);
  const int32_t units = Requirement(demo::WeldFrame)->get_Units();
  const CTimeSpan duration = Requirement(demo::WeldFrame)->get_Duration();
  const struct {
    int32_t Column;
    const char* Text;
    const char* Refusal;
  } cases[] = {
      {3, "0", "Units must be more than zero, not '0'"},
      {3, "-1", "Units must be more than zero, not '-1'"},
      {3, "abc", "Cannot convert string 'abc' to a whole number"},
      {3, "99999999999999", "Cannot convert string '99999999999999' to a whole number"},
      {2, "-2", "A duration cannot be negative, not '-2'"},
      {2, "abc", "Cannot convert string 'abc' to a duration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const size_t boxes = Boxes.size();
    ASSERT_TRUE(TypeIntoCell(Window->ResourceRequirements, 0, c.Column, QString::fromUtf8(c.Text)));
    ASSERT_EQ(Boxes.size(), boxes + 1);
    EXPECT_EQ(Boxes.back().Caption.ToUtf8(), c.Refusal);
    EXPECT_TRUE(Window->ResourceRequirements->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Leave();
    EXPECT_EQ(Requirement(demo::WeldFrame)->get_Units(), units);
    EXPECT_EQ(Requirement(demo::WeldFrame)->get_Duration(), duration);
  }
  EXPECT_TRUE(Reported->Messages.empty());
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
  EXPECT_TRUE(Reported->Messages.empty());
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
    EXPECT_TRUE(Reported->Messages.empty());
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
  EXPECT_TRUE(Reported->Messages.empty());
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
  EXPECT_TRUE(Reported->Messages.empty());
}

TEST_F(TaskTypingTest, ARefusedConstraintWordIsToldOnceAndTheStoredOneShowsAgain) {
  OpenOn(demo::WeldFrame, &TfrmTaskProperties::tsTaskConstraint);
  const std::string stored = Window->cbTaskConstraint->currentText().toStdString();
  TypeConstraint("Someday");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption.ToUtf8(), "'Someday' is not a valid Constraint");
  EXPECT_EQ(Window->cbTaskConstraint->currentText().toStdString(), stored);
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Constraint().ToInteger(), Constraint_ASAP);
  // Later focus changes tell nothing again, and a list item is taken.
  Window->cbTaskConstraint->setFocus();
  Leave();
  Choose(Window->cbTaskConstraint, QStringLiteral("Must start on"));
  Leave();
  Window->ApplyChanges();
  EXPECT_EQ(TaskOf(demo::WeldFrame)->get_Constraint().ToInteger(), Constraint_MSO);
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Reported->Messages.empty());
}

// A name typed into the project window's grid shows in the task properties at once, while
// the row is still in edit, not only after another row is chosen.
TEST_F(TaskTypingTest, AGridEditShowsInTheTaskPropertiesAtOnce) {
  Open(demo::NewLineDesign);
  ExpandAll();
  Choose(demo::LayoutDrawings);
  const int32_t row = GridRowOf(demo::LayoutDrawings);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(TypeIntoCell(Gantt->TreeControl, row, 2, QStringLiteral("Layout v3")));
  EXPECT_TRUE(Gantt->TreeControl->IsEdit()) << "the row is still in edit";
  QApplication::processEvents();
  EXPECT_EQ(Window->DBEdit2->text().toStdString(), "Layout v3");
  EXPECT_TRUE(Reported->Messages.empty());
}

// A value typed into the task properties and left with Tab shows in the project window's grid
// row at once, and the chart draws the task's bar at the grid's dates, while the row is still
// in edit (it ends when another task is chosen): the grid and the bar kept the old value.
TEST_F(TaskTypingTest, AValueLeftWithTabShowsInTheGridRowAndTheBarAtOnce) {
  Open(demo::NewLineDesign);
  ExpandAll();
  Choose(demo::LayoutDrawings);
  const int32_t row = GridRowOf(demo::LayoutDrawings);
  ASSERT_GE(row, 0);
  const struct {
    TDBEdit* TfrmTaskProperties::*Field;
    QString Typed;
    const char16_t* Column;
    const char* Shown;
  } cases[] = {
      {&TfrmTaskProperties::edStart, QStringLiteral("2/7/2040 8:00 AM"), u"Start", "2/7/2040 8:00:00 AM"},
      {&TfrmTaskProperties::edStop, QStringLiteral("2/8/2040 5:00 PM"), u"Stop", "2/8/2040 5:00:00 PM"},
      {&TfrmTaskProperties::edStop, QStringLiteral("2/9/2040 12:00 PM"), u"Stop", "2/9/2040 12:00:00 PM"},
      {&TfrmTaskProperties::edConstraintDate, QStringLiteral("2/10/2040 8:00 AM"), u"ConstraintDate",
       "2/10/2040 8:00:00 AM"},
      {&TfrmTaskProperties::DBEdit2, QStringLiteral("Layout v2"), u"Description", "Layout v2"},
      {&TfrmTaskProperties::DBEdit1, QStringLiteral("3"), u"Duration", "3.00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    TDBEdit* edit = Window->*c.Field;
    for (QWidget* page = edit; page; page = page->parentWidget())
      if (Window->pcTaskDetail->indexOf(page) >= 0) Window->pcTaskDetail->setCurrentWidget(page);
    edit->setFocus();
    edit->selectAll();
    testing::TypeText(c.Typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    Gantt->grab();
    QApplication::processEvents();
    EXPECT_NE(Tasks()->State(), dsBrowse) << "the row's edit went on";
    EXPECT_EQ(testing::CellText(Gantt->TreeControl, row, c.Column), c.Shown);
    EXPECT_EQ(testing::BarsOffTheirGridDates(Gantt), std::vector<std::string>{});
  }
  // The one pick list the grid shows beside them: a constraint chosen from its popup.
  Window->pcTaskDetail->setCurrentWidget(Window->tsTaskConstraint);
  Choose(Window->cbTaskConstraint, QStringLiteral("Must start on"));
  Leave();
  Gantt->grab();
  QApplication::processEvents();
  EXPECT_NE(Tasks()->State(), dsBrowse) << "the row's edit went on";
  EXPECT_EQ(testing::CellText(Gantt->TreeControl, row, u"Constraint"), "Must start on");
  EXPECT_TRUE(Reported->Messages.empty());
}

// --- every field typed into ---

// What typing one text into a field gives: the field shows Shown afterwards, or (Shown null)
// the message Refusal was shown once and the field kept what it showed before.
struct TypedIntoField {
  QString Text;
  const char* Shown;
  const char* Refusal;
};

// The rows of a date field: what it takes (the last one taken stays for the rows after it),
// what it refuses besides text that is no date and the calendar's first day, the empty date.
std::vector<TypedIntoField> DateFieldCases(std::vector<TypedIntoField> taken, std::vector<TypedIntoField> refused = {}) {
  const QString longText(5000, QLatin1Char('x'));
  // The message names the first 60 characters.
  static const std::string longRefusal = "Cannot convert string '" + std::string(60, 'x') + "…' to a date";
  for (const TypedIntoField& c : std::vector<TypedIntoField>{
           {QStringLiteral("hello"), nullptr, "Cannot convert string 'hello' to a date"},
           {QStringLiteral("-2"), nullptr, "Cannot convert string '-2' to a date"},
           {QStringLiteral("1/1/0001"), nullptr, "Cannot convert string '1/1/0001' to a date after 1/1/0001"},
           {longText, nullptr, longRefusal.c_str()},
           {QStringLiteral("計画"), nullptr, "Cannot convert string '計画' to a date"},
       })
    refused.push_back(c);
  taken.insert(taken.end(), refused.begin(), refused.end());
  return taken;
}

// A date field's own rows: the culture's form, the sortable form, and empty clearing it; then
// the date that stays for the rows after it.
using DateRows = std::vector<TypedIntoField>;
const DateRows JanuaryDates = {{QStringLiteral("1/11/2027 8:00 AM"), "1/11/2027 8:00:00 AM", nullptr},
                               {QStringLiteral("2027-01-22 14:30"), "1/22/2027 2:30:00 PM", nullptr},
                               {QString(), "", nullptr},
                               {QStringLiteral("2027-03-01"), "3/1/2027 12:00:00 AM", nullptr}};
const DateRows StartDates = {{QStringLiteral("2/11/2027 8:00 AM"), "2/11/2027 8:00:00 AM", nullptr},
                             {QStringLiteral("2027-02-22 14:30"), "2/22/2027 2:30:00 PM", nullptr},
                             {QString(), "", nullptr},
                             {QStringLiteral("2027-03-01 08:00"), "3/1/2027 8:00:00 AM", nullptr}};
const DateRows StopDates = {{QStringLiteral("4/11/2027 8:00 AM"), "4/11/2027 8:00:00 AM", nullptr},
                            {QStringLiteral("2027-04-22 14:30"), "4/22/2027 2:30:00 PM", nullptr},
                            {QString(), "", nullptr},
                            {QStringLiteral("2027-03-05 17:00"), "3/5/2027 5:00:00 PM", nullptr}};

// The rows of each field, by the field it is bound to; a field the window adds needs its own.
std::map<std::string, std::vector<TypedIntoField>> FieldCases() {
  const QString longText(5000, QLatin1Char('x'));
  return {
      {"Description",
       {{QStringLiteral("Layout v2"), "Layout v2", nullptr},
        {QString(), "", nullptr},
        {longText, "", nullptr},
        {QStringLiteral("Grüße 計画 שלום 😀"), "Grüße 計画 שלום 😀", nullptr}}},
      {"Duration",
       {{QStringLiteral("3"), "3.00:00:00", nullptr},
        {QString(), nullptr, "Cannot convert string '' to a duration"},
        {QStringLiteral("hello"), nullptr, "Cannot convert string 'hello' to a duration"},
        {QStringLiteral("-2"), nullptr, "A task's duration cannot be negative (-16:00:00)."},
        {QStringLiteral("99999999999999"), nullptr, "Cannot convert string '99999999999999' to a duration"}}},
      {"Priority",
       {{QStringLiteral("700"), "700", nullptr},
        {QString(), nullptr, "Cannot convert string '' to a whole number"},
        {QStringLiteral("hello"), nullptr, "Cannot convert string 'hello' to a whole number"},
        {QStringLiteral("99999999999999"), nullptr, "Cannot convert string '99999999999999' to a whole number"},
        {QStringLiteral("😀"), nullptr, "Cannot convert string '😀' to a whole number"}}},
      {"ConstraintDate", DateFieldCases(JanuaryDates)},
      // A stop before its start is refused: the start's rows run first and leave 1 March.
      {"Start", DateFieldCases(StartDates)},
      {"Stop", DateFieldCases(StopDates,
                              {{QStringLiteral("2/28/2027"), nullptr,
                                "Cannot convert string '2/28/2027 12:00:00 AM' to a date not before the start "
                                "3/1/2027 8:00:00 AM"}})},
      {"ActualStart", DateFieldCases(StartDates)},
      {"ActualStop", DateFieldCases(StopDates,
                                    {{QStringLiteral("2027-02-28 17:00"), nullptr,
                                      "Cannot convert string '2/28/2027 5:00:00 PM' to a date not before the actual "
                                      "start 3/1/2027 8:00:00 AM"}})},
  };
}

TEST_F(TaskTypingTest, EveryValueTypedIntoAFieldIsTakenOrRefusedWithAMessage) {
  SetUserPrompt(MakeRef<testing::MessageBoxPrompt>());
  const std::map<std::string, std::vector<TypedIntoField>> cases = FieldCases();
  // Layout drawings of a project being scheduled, and Weld frame of a released one, whose
  // actual dates can be typed.
  const struct {
    int64_t Project;
    int64_t Task;
  } tasks[] = {{demo::NewLineDesign, demo::LayoutDrawings}, {demo::WorkshopExtension, demo::WeldFrame}};
  std::set<std::string> tried;
  for (const auto& on : tasks) {
    Open(on.Project);
    ExpandAll();
    Choose(on.Task);
    // The class has no meta-object of its own: Qt would take any line edit for it.
    for (QLineEdit* line : Window->findChildren<QLineEdit*>()) {
      auto* edit = dynamic_cast<TDBEdit*>(line);
      if (edit == nullptr) continue;
      const std::string field = edit->DataField().ToUtf8();
      if (tried.count(field) || edit->isReadOnly() || !edit->isEnabledTo(Window)) continue;
      const auto rows = cases.find(field);
      ASSERT_NE(rows, cases.end()) << "the field " << field << " has no row of inputs";
      tried.insert(field);
      for (QWidget* page = edit; page; page = page->parentWidget())
        if (Window->pcTaskDetail->indexOf(page) >= 0) Window->pcTaskDetail->setCurrentWidget(page);
      for (const TypedIntoField& c : rows->second) {
        SCOPED_TRACE(field + " <- '" + c.Text.left(20).toStdString() + "'");
        const QString before = edit->text();
        const size_t messages = Boxes.size();
        edit->setFocus();
        edit->selectAll();
        if (c.Text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
        testing::TypeText(c.Text);
        LeaveTo(edit == Window->DBEdit1 ? static_cast<QWidget*>(Window->DBEdit2) : Window->DBEdit1);
        Window->ApplyChanges();
        EXPECT_EQ(Tasks()->State(), dsBrowse);
        std::vector<std::string> shown;
        for (size_t i = messages; i < Boxes.size(); ++i) shown.push_back(Boxes[i].Caption.ToUtf8());
        if (c.Shown) {
          EXPECT_EQ(shown, std::vector<std::string>{});
          EXPECT_EQ(edit->text(), *c.Shown || c.Text.isEmpty() ? QString::fromUtf8(c.Shown) : c.Text);
        } else {
          EXPECT_EQ(shown, std::vector<std::string>{c.Refusal});
          EXPECT_EQ(edit->text(), before);
        }
      }
    }
  }
  EXPECT_EQ(tried.size(), cases.size());
  EXPECT_TRUE(Reported->Messages.empty()) << Reported->Messages.front();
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

// The duration of a task with resource requirements follows them, the same in the project
// window's grid and in the task properties: what is typed for it is refused with a message that
// says so, and the duration shown stays, also for a task not scheduled yet, whose duration is
// the work its requirements plan. Typed into the grid it went nowhere without a word; typed
// into the task properties it was taken where no one saw it, and the cell stayed empty.
TEST_F(TaskTypingTest, ADurationTypedForATaskWithRequirementsIsRefusedInTheGridAndInThePane) {
  // The modules' messages show as boxes too.
  SetUserPrompt(MakeRef<testing::MessageBoxPrompt>());
  Open();
  const std::string followed =
      "duration of task 102 'Weld frame' follows its resource requirements: change the duration of a requirement instead.";
  const struct {
    int64_t Task;
    const char* Shown;
  } tasks[] = {{demo::WeldFrame, "[1.12:00:00]"}, {demo::PaintFrame, "[12:00:00]"}};
  for (const auto& t : tasks) {
    SCOPED_TRACE(t.Task);
    Choose(t.Task);
    Window->pcTaskDetail->setCurrentWidget(Window->tsTaskGeneral);
    EXPECT_EQ(Window->DBEdit1->text().toStdString(), t.Shown) << "never an empty duration";
    const CTimeSpan stored = TaskOf(t.Task)->get_Duration();

    // The pane: typed and left with Tab.
    Boxes.clear();
    Window->activateWindow();
    Window->DBEdit1->setFocus();
    Window->DBEdit1->selectAll();
    testing::TypeText(QStringLiteral("5"));
    QTest::keyClick(Window->DBEdit1, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(Boxes.size(), 1u);
    std::string expected = "'5' is not taken: the " + followed;
    if (t.Task != demo::WeldFrame) expected.replace(expected.find("102 'Weld frame'"), 16, "103 'Paint frame'");
    EXPECT_EQ((Boxes[0].Text.IsNull() ? Boxes[0].Caption : Boxes[0].Text).ToUtf8(), expected);
    EXPECT_EQ(Window->DBEdit1->text().toStdString(), t.Shown);
    EXPECT_EQ(TaskOf(t.Task)->get_Duration(), stored);

    // The grid: F2, or a key typed, on the task's duration cell.
    TTreeControl* grid = Gantt->TreeControl;
    // The chosen task's row.
    const int32_t row = grid->get_Current();
    int32_t column = -1;
    for (int32_t i = 0; i < grid->get_Columns()->Count(); ++i)
      if (grid->get_Columns()->get_Item_column(i)->get_PropertyName() == CString(u"Duration")) column = i;
    ASSERT_GE(column, 0);
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_4}) {
      Boxes.clear();
      Gantt->window()->activateWindow();
      grid->setFocus();
      grid->set_Current(row);
      grid->set_Column(column);
      QTest::keyClick(grid, key);
      QApplication::processEvents();
      EXPECT_FALSE(grid->IsEditing());
      ASSERT_EQ(Boxes.size(), 1u);
      std::string told = "The " + followed;
      if (t.Task != demo::WeldFrame) told.replace(told.find("102 'Weld frame'"), 16, "103 'Paint frame'");
      EXPECT_EQ((Boxes[0].Text.IsNull() ? Boxes[0].Caption : Boxes[0].Text).ToUtf8(), told);
      EXPECT_EQ(testing::ShownText(grid, row, column), t.Shown);
      EXPECT_EQ(TaskOf(t.Task)->get_Duration(), stored);
    }
  }
}

// A value refused in a field of the task properties, or typed and dropped with Escape, leaves
// nothing to save, whichever way the field is left: the record the first key put into edit
// goes out of edit with nothing changed, Save stays grey and nothing is sent. The record
// stayed in edit after a refusal, posted later and lit Save up with nothing to save.
TEST_F(TaskTypingTest, ARefusedOrDroppedValueLeavesNothingToSave) {
  SetUserPrompt(MakeRef<testing::MessageBoxPrompt>());
  Open();
  enum class Way { Tab, ClickAnotherField, Escape };
  const struct {
    const char* Name;
    int64_t Task;
    QWidget* TfrmTaskProperties::*Page;
    TDBEdit* TfrmTaskProperties::*Field;
    const char* Typed;
    Way Left;
  } cases[] = {
      {"a requirement task's duration", demo::WeldFrame, &TfrmTaskProperties::tsTaskGeneral, &TfrmTaskProperties::DBEdit1, "5",
       Way::Tab},
      {"a requirement task's duration", demo::WeldFrame, &TfrmTaskProperties::tsTaskGeneral, &TfrmTaskProperties::DBEdit1, "4",
       Way::ClickAnotherField},
      {"a duration of text", demo::CutSteel, &TfrmTaskProperties::tsTaskGeneral, &TfrmTaskProperties::DBEdit1, "abc", Way::Tab},
      {"a duration dropped", demo::CutSteel, &TfrmTaskProperties::tsTaskGeneral, &TfrmTaskProperties::DBEdit1, "3",
       Way::Escape},
      {"a priority of text", demo::CutSteel, &TfrmTaskProperties::tsTaskGeneral, &TfrmTaskProperties::edPriority, "high",
       Way::ClickAnotherField},
      {"a constraint date on 30 February", demo::CutSteel, &TfrmTaskProperties::tsTaskConstraint,
       &TfrmTaskProperties::edConstraintDate, "2/30/2027", Way::Tab},
      {"a start on 1/1/0001", demo::CutSteel, &TfrmTaskProperties::tsTaskDates, &TfrmTaskProperties::edStart, "1/1/0001",
       Way::ClickAnotherField},
      {"a stop before the start", demo::CutSteel, &TfrmTaskProperties::tsTaskDates, &TfrmTaskProperties::edStop,
       "1/1/2000", Way::Tab},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + ", '" + c.Typed + "'");
    Choose(c.Task);
    Window->pcTaskDetail->setCurrentWidget(Window->*(c.Page));
    TDBEdit* field = Window->*(c.Field);
    const std::string shown = field->text().toStdString();
    const size_t sent = testing::SentUpdates(*Service).size();
    Boxes.clear();
    Window->activateWindow();
    field->setFocus();
    field->selectAll();
    testing::TypeText(QString::fromUtf8(c.Typed));
    ASSERT_EQ(Tasks()->State(), dsEdit) << "the first key puts the record into edit";
    switch (c.Left) {
      case Way::Tab: QTest::keyClick(field, Qt::Key_Tab); break;
      case Way::ClickAnotherField: QTest::mouseClick(Window->DBEdit2, Qt::LeftButton); break;
      case Way::Escape: QTest::keyClick(field, Qt::Key_Escape); break;
    }
    QApplication::processEvents();
    EXPECT_EQ(Boxes.size(), c.Left == Way::Escape ? 0u : 1u);
    EXPECT_EQ(field->text().toStdString(), shown);
    EXPECT_EQ(Tasks()->State(), dsBrowse);
    Window->ApplyChanges();
    QApplication::processEvents();
    Gantt->UpdateActions();
    EXPECT_FALSE(Module->DataChanged());
    EXPECT_FALSE(Gantt->acSaveChanges->isEnabled()) << "nothing to save";
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(testing::SentUpdates(*Service).size(), sent);
  }
}

// F2 in the project window's grid with nothing typed, left with Return or Escape, changes
// nothing and leaves nothing to save, in every editable column, with the task properties open
// on the task: the row's edit ended as a change, and Save lit up with nothing to save.
TEST_F(TaskTypingTest, F2WithNothingTypedChangesNothingAndLeavesNothingToSave) {
  Open(demo::OfficeMove);
  TTreeControl* grid = Gantt->TreeControl;
  Ref<ITreeColumnList> columns = grid->get_Columns();
  for (Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
    for (int32_t column = 0; column < columns->Count(); ++column) {
      Ref<ITreeColumn> treeColumn = columns->get_Item_column(column);
      if (treeColumn->get_PropertyName().IsNull() || treeColumn->get_ReadOnly()) continue;
      SCOPED_TRACE(treeColumn->get_PropertyName().ToUtf8() + (end == Qt::Key_Return ? ", Return" : ", Escape"));
      Choose(demo::PackOffices);
      const int32_t row = grid->get_Current();
      const std::string before = testing::ShownText(grid, row, column);
      ASSERT_TRUE(testing::OpenCellEditor(grid, row, column));
      QTest::keyClick(QApplication::focusWidget(), end);
      QApplication::processEvents();
      Gantt->UpdateActions();
      EXPECT_FALSE(Gantt->acSaveChanges->isEnabled()) << "the row still current";
      // Another row, and the task properties applying what they hold, as they do when left.
      QTest::keyClick(grid, Qt::Key_Down);
      Window->ApplyChanges();
      QApplication::processEvents();
      Gantt->UpdateActions();
      EXPECT_FALSE(Module->DataChanged());
      EXPECT_FALSE(Gantt->acSaveChanges->isEnabled());
      EXPECT_EQ(testing::ShownText(grid, row, column), before);
    }
  }
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
}  // namespace zelqo
