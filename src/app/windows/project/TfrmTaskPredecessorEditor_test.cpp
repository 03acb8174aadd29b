// The predecessor editor over the real local service: where it opens, the tasks it offers,
// adding and removing a relation, the relation's text, and following the active window.
#include "app/windows/project/TfrmTaskPredecessorEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "app/windows/testing/MessageBoxPrompt.h"
#include "app/windows/testing/PlannerKeys.h"
#include "forms/testing/ReportedErrors.h"
#include "projectmodel/DependencyInterfaces.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

using namespace testing;

class PredecessorEditorTest : public ProjectWindowFixture {
 protected:
  void TearDown() override {
    Editor.reset();
    ProjectWindowFixture::TearDown();
  }
  // Makes the task the current one of its project's view.
  static void MakeCurrent(const Ref<TGanttDataModule>& module, int64_t id) {
    Ref<IDataModelView> view = module->ProjectDataModel->DataModelView();
    Ref<IDataRowView> row;
    ASSERT_TRUE(view->FindRow(module->Project()->Lookup(CObject(id))->get_Row().get(), row));
    view->get_CurrencyManager()->set_Current(row->get_ViewIndex());
  }
  // The descriptions of the offered tasks.
  std::vector<std::string> Offered() {
    std::vector<std::string> names;
    Ref<IList> tasks = Editor->PredecessorSelectionList->get_DataList();
    for (int32_t i = 0; tasks && i < tasks->Count(); ++i)
      names.push_back(Query<ITask>(tasks->get_Item(i).ToInterface())->get_Description().ToUtf8());
    return names;
  }
  std::string Shown(int32_t row, int32_t column) {
    Editor->TaskPredecessors->Initialize();
    Ref<ITreeCell> cell = Editor->TaskPredecessors->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column);
    CObject result;
    bool applied = false;
    cell->GetFormattedData(cell->get_Content()->get_Item_content(0), cell->get_Data(), result, applied);
    return result.ToString().ToUtf8();
  }
  // A relation from B to A, the editor on A, shown and active.
  Ref<ITaskDependency> RelationFromBToA(TfrmDockableGantt* gantt) {
    Ref<TGanttDataModule> module = gantt->get_GanttData();
    MakeCurrent(module, workbench::A);
    Editor->set_DataModule(module);
    Editor->PredecessorSelectionList->Initialize();
    Editor->PredecessorSelectionList->set_Current(3);
    Editor->UpdateActions();
    Editor->acAddPredecessor->trigger();
    Editor->TaskPredecessors->Initialize();
    return TaskOf(gantt, workbench::A)->get_Predecessors()->get_Item_dependency(0);
  }
  // Types text into the relation cell of the first row and presses Return.
  void TypeRelation(const QString& text) { TypeInto(RelationColumn, text); }
  // Types text over the column's cell of the first row and presses Return.
  void TypeInto(int32_t column, const QString& text) {
    Editor->show();
    Editor->activateWindow();
    Editor->TaskPredecessors->setFocus();
    QApplication::processEvents();
    Editor->TaskPredecessors->set_Current(0);
    Editor->TaskPredecessors->set_Column(column);
    QTest::keyClick(Editor->TaskPredecessors, Qt::Key_F2);
    ASSERT_TRUE(Editor->TaskPredecessors->IsEditing());
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  // A left click in the middle of a cell of a shown grid.
  static void ClickRow(TTreeControl* grid, int32_t row, int32_t column) {
    grid->grab();
    const CRectangle cell =
        grid->GetCellRectangle(grid->get_View()->get_Row(row)->get_Cells()->get_Item_cell(column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.X() + cell.Width() / 2, cell.Y() + cell.Height() / 2));
    QApplication::processEvents();
  }
  // A finish-to-start link from one task to another, as the model takes it.
  static void Link(TfrmDockableGantt* gantt, int64_t predecessor, int64_t successor) {
    Ref<ITask> after = TaskOf(gantt, successor);
    after->get_Predecessors()->Add(Factory::Instance()->CreateTaskDependency(
        CObject(), CObject(TaskOf(gantt, predecessor)), CObject(after), DependencyType::FromInteger(0),
        CTimeSpan(int64_t{0})));
  }
  void Broadcast(QWidget* window) {
    ActiveWindowChangedEvent e(window);
    QCoreApplication::sendEvent(Editor.get(), &e);
  }

  static constexpr int32_t RelationColumn = 2;
  static constexpr int32_t LagColumn = 3;
  // The Gantt window's tree column of the task names.
  static constexpr int32_t NameColumn = 2;
  std::unique_ptr<TfrmTaskPredecessorEditor> Editor = std::make_unique<TfrmTaskPredecessorEditor>();
};

TEST_F(PredecessorEditorTest, OpensBesideTheMainWindowAndInsideTheScreen) {
  const QRect main(100, 50, 800, 600);
  EXPECT_EQ(TfrmTaskPredecessorEditor::PlaceBeside(main, 600, 1920), QPoint(900, 70));
  EXPECT_EQ(TfrmTaskPredecessorEditor::PlaceBeside(main, 600, 1280), QPoint(680, 70));
  EXPECT_EQ(Editor->windowTitle().toStdString(), "Predecessors");
  EXPECT_TRUE(Editor->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Editor->acAddPredecessor->text().toStdString(), ">>");
  EXPECT_EQ(Editor->acAddPredecessor->toolTip().toStdString(), "Add relation");
  EXPECT_EQ(Editor->acDeletePredecessor->text().toStdString(), "<<");
  EXPECT_EQ(Editor->acDeletePredecessor->toolTip().toStdString(), "Remove relation");
}

TEST_F(PredecessorEditorTest, AOneTaskProjectOffersNoTask) {
  TfrmDockableGantt* gantt = Gantt(Open(workbench::Released));
  MakeCurrent(gantt->get_GanttData(), 610);
  Editor->set_DataModule(gantt->get_GanttData());
  ASSERT_TRUE(Editor->get_Task());
  EXPECT_TRUE(Offered().empty());
  Editor->UpdateActions();
  EXPECT_FALSE(Editor->acAddPredecessor->isEnabled());
}

TEST_F(PredecessorEditorTest, AddingARelationTakesTheTaskOffTheListAndDeletingBringsItBack) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  MakeCurrent(module, workbench::A);
  Editor->set_DataModule(module);
  ASSERT_EQ(Offered(), (std::vector<std::string>{"A1", "A2", "A2a", "B"}));
  Editor->PredecessorSelectionList->Initialize();
  Editor->PredecessorSelectionList->set_Current(3);
  Editor->UpdateActions();
  ASSERT_TRUE(Editor->acAddPredecessor->isEnabled());
  Editor->acAddPredecessor->trigger();

  Ref<ITaskDependencyList> predecessors = TaskOf(gantt, workbench::A)->get_Predecessors();
  ASSERT_EQ(predecessors->Count(), 1);
  Ref<ITaskDependency> relation = predecessors->get_Item_dependency(0);
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(0));
  EXPECT_EQ(relation->get_Lag(), CTimeSpan(int64_t{0}));
  EXPECT_EQ(Query<ITask>(relation->get_PredecessorID().ToInterface())->get_ID(), CObject(workbench::B));
  // The module recorded it under a local ID of its own.
  EXPECT_FALSE(relation->get_ID().IsNull());
  EXPECT_TRUE(module->DataChanged());
  EXPECT_EQ(Offered(), (std::vector<std::string>{"A1", "A2", "A2a"}));
  EXPECT_EQ(Shown(0, 0), std::to_string(workbench::B));
  EXPECT_EQ(Shown(0, 2), "Finish -> Start");
  EXPECT_EQ(Shown(0, 3), "00:00:00");

  Editor->TaskPredecessors->set_Current(0);
  Editor->UpdateActions();
  ASSERT_TRUE(Editor->acDeletePredecessor->isEnabled());
  Editor->acDeletePredecessor->trigger();
  EXPECT_EQ(predecessors->Count(), 0);
  EXPECT_EQ(Offered(), (std::vector<std::string>{"A1", "A2", "A2a", "B"}));
}

TEST_F(PredecessorEditorTest, OnlyARelationsFullTextParses) {
  RelationFromBToA(Gantt(Open()));
  Ref<ITreeCell> cell = Editor->TaskPredecessors->get_View()->get_Row(0)->get_Cells()->get_Item_cell(RelationColumn);
  struct Case {
    const char16_t* text;
    bool valid;
    int32_t relation;
  };
  for (const Case& c : {Case{u"Start -> Start", true, 2}, Case{u"Start->Start", false, 0}, Case{u"start -> start", false, 0}}) {
    CellParsingEventArgs e(cell, cell->get_Content()->get_Item_content(0), CObject(CString(c.text)));
    Editor->TaskPredecessorsCellParsing(nullptr, &e);
    EXPECT_EQ(e.get_DataIsValid(), c.valid) << CString(c.text).ToUtf8();
    if (c.valid) {
      EXPECT_EQ(e.get_Value().ToInteger(), c.relation);
    }
  }
  // The relation's pick list, sorted; the predecessor columns are never edited.
  StartEditEventArgs relation(cell, cell->get_Row()->get_DataItem(), cell->get_Content()->get_Item_content(0));
  Editor->TaskPredecessorsEditStart(nullptr, &relation);
  ASSERT_TRUE(relation.PickList);
  EXPECT_EQ(relation.PickList->Count(), 4);
  EXPECT_EQ(relation.PickList->get_Item(0).ToString().ToUtf8(), "Finish -> Finish");
  Ref<ITreeCell> predecessor = Editor->TaskPredecessors->get_View()->get_Row(0)->get_Cells()->get_Item_cell(1);
  StartEditEventArgs fixed(predecessor, predecessor->get_Row()->get_DataItem(),
                           predecessor->get_Content()->get_Item_content(0));
  Editor->TaskPredecessorsEditStart(nullptr, &fixed);
  EXPECT_FALSE(fixed.AllowEditing);
}

TEST_F(PredecessorEditorTest, ATypedRelationIsStoredAndAnyOtherTextKeepsTheCellInEdit) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<ITaskDependency> relation = RelationFromBToA(gantt);
  ASSERT_NO_FATAL_FAILURE(TypeRelation(QStringLiteral("Start -> Start")));
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(2));
  EXPECT_FALSE(Editor->TaskPredecessors->IsEditing());
  EXPECT_EQ(Shown(0, RelationColumn), "Start -> Start");

  ASSERT_NO_FATAL_FAILURE(TypeRelation(QStringLiteral("Finish->Finish")));
  EXPECT_TRUE(Editor->TaskPredecessors->IsEditing());
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(2));
  Editor->TaskPredecessors->CancelEdit();
}

TEST_F(PredecessorEditorTest, EveryValueTypedIntoARelationOrItsLagIsTakenOrRefusedWithAMessage) {
  SetUserPrompt(MakeRef<MessageBoxPrompt>());
  const testing::ReportedErrors crashReports(testing::ReportedErrors::FailTheTest);
  RelationFromBToA(Gantt(Open()));
  const struct {
    int32_t Column;
    QString Text;
    const char* Shown;  // null: refused with Refusal, the cell keeps its text
    const char* Refusal;
  } cases[] = {
      {RelationColumn, QStringLiteral("Start -> Start"), "Start -> Start", nullptr},
      {RelationColumn, QStringLiteral("xyz"), nullptr, "Cannot convert string 'xyz' to a relation"},
      {RelationColumn, QString(), nullptr, "Cannot convert string '' to a relation"},
      {RelationColumn, QStringLiteral("שלום"), nullptr, "Cannot convert string 'שלום' to a relation"},
      {LagColumn, QStringLiteral("1.00:00:00"), "1.00:00:00", nullptr},
      {LagColumn, QStringLiteral("-04:00"), "-04:00:00", nullptr},
      {LagColumn, QStringLiteral("abc"), nullptr, "Cannot convert string 'abc' to a duration"},
      {LagColumn, QStringLiteral("99999999999999"), nullptr, "Cannot convert string '99999999999999' to a duration"},
      {LagColumn, QString(), nullptr, "Cannot convert string '' to a duration"},
      {LagColumn, QStringLiteral("😀"), nullptr, "Cannot convert string '😀' to a duration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Column) + " <- '" + c.Text.toStdString() + "'");
    const std::string before = Shown(0, c.Column);
    const size_t messages = Boxes.size();
    ASSERT_NO_FATAL_FAILURE(TypeInto(c.Column, c.Text));
    std::vector<std::string> shown;
    for (size_t i = messages; i < Boxes.size(); ++i) shown.push_back(Boxes[i].Caption.ToUtf8());
    if (c.Shown) {
      EXPECT_EQ(shown, std::vector<std::string>{});
      EXPECT_FALSE(Editor->TaskPredecessors->IsEditing());
      EXPECT_EQ(Shown(0, c.Column), c.Shown);
    } else {
      EXPECT_EQ(shown, std::vector<std::string>{c.Refusal});
      // The text stays in the open editor to be mended; Escape gives the stored value back.
      EXPECT_TRUE(Editor->TaskPredecessors->IsEditing());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(Editor->TaskPredecessors->IsEditing());
      EXPECT_EQ(Shown(0, c.Column), before);
    }
  }
}

// A refusal's box takes the focus, and closing it may leave the activation with another
// window: the refused text's editor takes the focus back, so that Escape or a mended text
// reach it.
TEST_F(PredecessorEditorTest, ARefusedRelationKeepsTheFocusInItsEditorAfterTheMessage) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<ITaskDependency> relation = RelationFromBToA(gantt);
  MessageBoxPresenter recording = MessageBox::SetPresenter([&](const MessageBoxRequest& request) {
    Boxes.push_back(request);
    gantt->window()->activateWindow();
    gantt->TreeControl->setFocus();
    QApplication::processEvents();
    return DialogResult::OK;
  });
  ASSERT_NO_FATAL_FAILURE(TypeRelation(QStringLiteral("xyz")));
  MessageBox::SetPresenter(recording);
  ASSERT_EQ(Boxes.size(), 1u);
  ASSERT_TRUE(Editor->TaskPredecessors->IsEditing());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && Editor->TaskPredecessors->isAncestorOf(focus));
  auto* edit = qobject_cast<QLineEdit*>(focus);
  ASSERT_TRUE(edit);
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("Start -> Start"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(Editor->TaskPredecessors->IsEditing());
  EXPECT_EQ(relation->get_Relation(), DependencyType::FromInteger(2));
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(PredecessorEditorTest, FollowsTheActiveWindowWhileShown) {
  TfrmDockHost* host = Open();
  Ref<TGanttDataModule> module = Gantt(host)->get_GanttData();
  MakeCurrent(module, workbench::A1);
  QWidget desktop;
  Broadcast(host);
  EXPECT_EQ(Editor->get_DataModule(), module);
  ASSERT_TRUE(Editor->get_Task());
  EXPECT_EQ(Editor->get_Task()->get_ID(), CObject(workbench::A1));
  Broadcast(&desktop);
  EXPECT_FALSE(Editor->get_DataModule());
  // The Gantt window itself, and then another editor, as the main window names them.
  Broadcast(Gantt(host));
  EXPECT_EQ(Editor->get_DataModule(), module);
  TfrmTaskPredecessorEditor other;
  Broadcast(&other);
  EXPECT_FALSE(Editor->get_DataModule());
  // Hidden, it keeps what it had.
  Editor->show();
  Editor->hide();
  Broadcast(host);
  EXPECT_FALSE(Editor->get_DataModule());
  Editor->set_DataModule(module);
  Broadcast(&desktop);
  EXPECT_EQ(Editor->get_DataModule(), module);
}

// The editor left for the project window, where the planner clicks another task in the tree:
// the task list stays where it was, beside the buttons, and offers the tasks the clicked task
// may follow.
TEST_F(PredecessorEditorTest, TheTaskListStaysInPlaceAndFollowsTheTaskClickedInTheProjectWindow) {
  TfrmDockHost* host = Open();
  TfrmDockableGantt* gantt = Gantt(host);
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  MakeCurrent(module, workbench::A);
  Editor->set_DataModule(module);
  Editor->show();
  Editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
  Editor->grab();
  ASSERT_TRUE(Editor->pnlAvailableTasks->isVisible());
  const QPoint list = Editor->PredecessorSelectionList->mapTo(Editor.get(), QPoint(0, 0));
  const QPoint add = Editor->btnAdd->mapTo(Editor.get(), QPoint(0, 0));

  host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host));
  ClickRow(gantt->TreeControl, TreeRowOf(gantt, workbench::A1), NameColumn);
  ASSERT_TRUE(Editor->get_Task());
  ASSERT_EQ(Editor->get_Task()->get_ID(), CObject(workbench::A1));
  Editor->grab();
  EXPECT_TRUE(Editor->pnlAvailableTasks->isVisible());
  EXPECT_EQ(Editor->PredecessorSelectionList->mapTo(Editor.get(), QPoint(0, 0)), list);
  EXPECT_EQ(Editor->btnAdd->mapTo(Editor.get(), QPoint(0, 0)), add);
  EXPECT_EQ(Offered(), (std::vector<std::string>{"A", "A2", "A2a", "B"}));
}

// A freshly opened editor: the planner's first click, which also brings the editor forward,
// picks B, and >> makes B the predecessor.
TEST_F(PredecessorEditorTest, TheFirstClickInAFreshEditorPicksTheTaskThatIsAdded) {
  TfrmDockableGantt* gantt = Gantt(Open());
  MakeCurrent(gantt->get_GanttData(), workbench::A);
  Editor->set_DataModule(gantt->get_GanttData());
  Editor->show();
  Editor->grab();
  ASSERT_EQ(Offered(), (std::vector<std::string>{"A1", "A2", "A2a", "B"}));
  ClickRow(Editor->PredecessorSelectionList, 3, 1);
  // The window system hands the editor the activation after the click.
  Editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
  Editor->grab();
  QTest::mouseClick(Editor->btnAdd, Qt::LeftButton);
  Ref<ITaskDependencyList> predecessors = TaskOf(gantt, workbench::A)->get_Predecessors();
  ASSERT_EQ(predecessors->Count(), 1);
  EXPECT_EQ(Query<ITask>(predecessors->get_Item_dependency(0)->get_PredecessorID().ToInterface())->get_ID(),
            CObject(workbench::B));
}

// With every other task a predecessor, nothing is left to offer; the buttons stay, and a
// relation picked in the grid is removed with <<, which offers its task again.
TEST_F(PredecessorEditorTest, WithNoTaskLeftToOfferARelationIsStillRemoved) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  MakeCurrent(module, workbench::A);
  Editor->set_DataModule(module);
  Editor->show();
  Editor->PredecessorSelectionList->Initialize();
  for (int i = 0; i < 4 && !Offered().empty(); ++i) {
    Editor->PredecessorSelectionList->set_Current(0);
    Editor->UpdateActions();
    Editor->acAddPredecessor->trigger();
  }
  EXPECT_TRUE(Offered().empty());
  Editor->grab();
  EXPECT_TRUE(Editor->btnAdd->isVisible());
  EXPECT_TRUE(Editor->btnDelete->isVisible());
  ClickRow(Editor->TaskPredecessors, 0, 1);
  ASSERT_TRUE(Editor->acDeletePredecessor->isEnabled());
  QTest::mouseClick(Editor->btnDelete, Qt::LeftButton);
  EXPECT_EQ(TaskOf(gantt, workbench::A)->get_Predecessors()->Count(), 3);
  EXPECT_EQ(Offered().size(), 1u);
}

// A1 leads to B through A2a: B picked and >> pressed on A1 would close the circle, so the
// editor refuses it with a message that names the cycle, and A1 keeps no predecessor.
TEST_F(PredecessorEditorTest, ALinkThatWouldCloseACycleIsRefusedWithAMessageNamingIt) {
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  Link(gantt, workbench::A1, workbench::A2a);
  Link(gantt, workbench::A2a, workbench::B);
  MakeCurrent(module, workbench::A1);
  Editor->set_DataModule(module);
  Editor->show();
  Editor->grab();
  ASSERT_EQ(Offered(), (std::vector<std::string>{"A", "A2", "A2a", "B"}));
  const size_t before = Prompt.Prompt->Boxes.size();
  ClickRow(Editor->PredecessorSelectionList, 3, 1);
  QTest::mouseClick(Editor->btnAdd, Qt::LeftButton);
  EXPECT_EQ(TaskOf(gantt, workbench::A1)->get_Predecessors()->Count(), 0);
  ASSERT_EQ(Prompt.Prompt->Boxes.size(), before + 1);
  EXPECT_EQ(Prompt.Prompt->Boxes.back().Text,
            "Cannot add 'B' (514) as a predecessor of 'A1' (511): the link would create a circular relation "
            "(511 -> 513 -> 514 -> 511).");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"A", "A2", "A2a", "B"}));
}

TEST_F(PredecessorEditorTest, TheListsCurrentRowsEnableTheirButtons) {
  TfrmDockableGantt* gantt = Gantt(Open());
  MakeCurrent(gantt->get_GanttData(), workbench::A);
  Editor->set_DataModule(gantt->get_GanttData());
  // Shown, each list makes its first row current, which enables its button.
  Editor->PredecessorSelectionList->grab();
  ASSERT_EQ(Editor->PredecessorSelectionList->get_Current(), 0);
  EXPECT_TRUE(Editor->acAddPredecessor->isEnabled());
  Editor->acAddPredecessor->trigger();
  Editor->TaskPredecessors->grab();
  ASSERT_EQ(Editor->TaskPredecessors->get_Current(), 0);
  EXPECT_TRUE(Editor->acDeletePredecessor->isEnabled());
}

}  // namespace
}  // namespace zelqo
