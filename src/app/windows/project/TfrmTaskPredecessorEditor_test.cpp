// The predecessor editor over the real local service: where it opens, the tasks it offers,
// adding and removing a relation, the relation's text, and following the active window.
#include "app/windows/project/TfrmTaskPredecessorEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/windows/main/PanelAnimation.h"
#include "app/windows/main/WindowEvents.h"
#include "app/windows/project/testing/ProjectWindowFixture.h"
#include "projectmodel/DependencyInterfaces.h"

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
  void TypeRelation(const QString& text) {
    Editor->show();
    Editor->activateWindow();
    Editor->TaskPredecessors->setFocus();
    QApplication::processEvents();
    Editor->TaskPredecessors->set_Current(0);
    Editor->TaskPredecessors->set_Column(RelationColumn);
    Editor->TaskPredecessors->EditActiveCell();
    ASSERT_TRUE(Editor->TaskPredecessors->IsEditing());
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }
  void Broadcast(QWidget* window) {
    ActiveWindowChangedEvent e(window);
    QCoreApplication::sendEvent(Editor.get(), &e);
  }

  static constexpr int32_t RelationColumn = 2;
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

// The editor left for the project window (another task made current) hides its task list;
// the buttons stay, so a relation can still be removed, also when no other task is left to
// add; pointing at the relations brings the list back.
TEST_F(PredecessorEditorTest, TheButtonsStayWhenTheTaskListHidesAndTheListComesBack) {
  SetPanelAnimationHooks({.DrawFrame = [](const CRectangle&) {}, .Sleep = [](int32_t) {}});
  TfrmDockableGantt* gantt = Gantt(Open());
  Ref<TGanttDataModule> module = gantt->get_GanttData();
  MakeCurrent(module, workbench::A);
  Editor->set_DataModule(module);
  Editor->show();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(Editor.get(), &activate);
  ASSERT_TRUE(Editor->pnlAvailableTasks->isVisible());
  // Every other task becomes a predecessor: none is left to offer.
  Editor->PredecessorSelectionList->Initialize();
  for (int i = 0; i < 4 && !Offered().empty(); ++i) {
    Editor->PredecessorSelectionList->set_Current(0);
    Editor->UpdateActions();
    Editor->acAddPredecessor->trigger();
  }
  EXPECT_TRUE(Offered().empty());
  EXPECT_TRUE(Editor->btnAdd->isVisible());
  EXPECT_TRUE(Editor->btnDelete->isVisible());

  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(Editor.get(), &deactivate);
  MakeCurrent(module, workbench::A1);
  MakeCurrent(module, workbench::A);
  EXPECT_FALSE(Editor->pnlAvailableTasks->isVisible());
  EXPECT_TRUE(Editor->btnDelete->isVisible());
  Editor->TaskPredecessors->grab();
  Editor->TaskPredecessors->set_Current(0);
  Editor->UpdateActions();
  ASSERT_TRUE(Editor->acDeletePredecessor->isEnabled());
  Editor->btnDelete->click();
  EXPECT_EQ(TaskOf(gantt, workbench::A)->get_Predecessors()->Count(), 3);

  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(Editor->TaskPredecessors, &enter);
  EXPECT_TRUE(Editor->pnlAvailableTasks->isVisible());
  EXPECT_EQ(Offered().size(), 1u);
  SetPanelAnimationHooks({});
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
