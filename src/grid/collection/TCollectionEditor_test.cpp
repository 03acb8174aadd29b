/*
 * Exercises the collection editor through its actions, as a user would, and reads the results back
 * from the list, the grid and the property editor. The main group runs twice, over a list that
 * announces its changes and over one that does not, and expects the same outcome from both.
 * Separate tests cover an empty list, no list, the layout and the dialog. The last group sends the
 * grid the message that opens the dialog, with the modal loop replaced by a function that records
 * what was opened.
 */
#include "grid/collection/TCollectionEditor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolBar>
#include <QtTest/QTest>
#include <string>

#include "forms/AtomTable.h"
#include "forms/services/ModalRunner.h"
#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "grid/TTreeControl.h"
#include "grid/collection/TCollectionEditorDialog.h"
#include "grid/column/TTreeColumn.h"
#include "grid/properties/TPropertyEditor.h"
#include "grid/testing/InspectedObjects.h"

namespace zelqo {
namespace {

using testing::TInspected;

// The caption is also the item's text, which is how Captions and Shown recognize items through
// ToString.
Ref<TInspected> Named(const char16_t* caption) {
  Ref<TInspected> item = MakeRef<TInspected>();
  item->set_Caption(CString(caption));
  return item;
}

// The captions of a list's items: "A B C".
std::string Captions(const Ref<IList>& list) {
  std::string out;
  for (int32_t i = 0; i < list->Count(); ++i) out += (i ? " " : "") + list->get_Item(i).ToString().ToUtf8();
  return out;
}

// The caption of the item the property editor shows; "-" for none.
std::string Shown(TCollectionEditor& editor) {
  const CObject item = editor.get_ColumnPropertyEditor()->get_Item();
  return item.IsNull() ? "-" : item.ToString().ToUtf8();
}

// A collection editor over [A, B, C], in a list that announces its changes (parameter true)
// or in one that does not.
class CollectionEditorTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // CArrayList takes the path through ListChangedUnannounced, ObservableCollection the one
    // through the change event.
    List = GetParam() ? Ref<IList>(MakeRef<ObservableCollection>()) : Ref<IList>(MakeRef<CArrayList>());
    for (const char16_t* caption : {u"A", u"B", u"C"}) List->Add(CObject(Ref<IBaseInterface>(Named(caption))));
    Editor.resize(604, 401);
    // The list is filled first, and setting it makes row 0 current; tests that do not call Select
    // rely on that.
    Editor.set_List(List);
  }

  TTreeControl& Items() { return *Editor.get_ListItemsControl(); }
  void Select(int32_t row) {
    Items().set_Current(row);
    // Stops only this helper on failure; the calling test goes on.
    ASSERT_EQ(Items().get_Current(), row);
  }
  // Enabled states of Delete, MoveUp and MoveDown as "ddd" with 1 for enabled.
  std::string Enabled() {
    std::string out;
    for (QAction* action : {Editor.get_acDelete(), Editor.get_acMoveUp(), Editor.get_acMoveDown()})
      out += action->isEnabled() ? '1' : '0';
    return out;
  }

  // Declared before the editor, so the registration is in place before the editor is built and
  // lasts until after it is destroyed.
  testing::InspectedRegistration Registration;
  Ref<IList> List;
  TCollectionEditor Editor;
};

// Bool() supplies false and true, which appear in the test names as Silent and Announcing.
INSTANTIATE_TEST_SUITE_P(Lists, CollectionEditorTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Announcing" : "Silent");
                         });

TEST_P(CollectionEditorTest, MovingUpTheLastItemKeepsItCurrent) {
  Select(2);
  // C goes from row 2 to row 1. The selection must follow it, since row 2 now holds B.
  Editor.get_acMoveUp()->trigger();
  EXPECT_EQ(Captions(List), "A C B");
  EXPECT_EQ(Items().get_Current(), 1);
  EXPECT_EQ(Shown(Editor), "C");
  EXPECT_TRUE(Editor.get_Modified());
}

TEST_P(CollectionEditorTest, MovingDownTheFirstItem) {
  // Row 0 is current from set_List, so A moves to row 1 and takes the selection along.
  Editor.get_acMoveDown()->trigger();
  EXPECT_EQ(Captions(List), "B A C");
  EXPECT_EQ(Items().get_Current(), 1);
  EXPECT_EQ(Shown(Editor), "A");
  EXPECT_TRUE(Editor.get_Modified());
  // The rows show the new order.
  Items().Initialize();
  EXPECT_EQ(Items().get_View()->get_Row(0)->get_DataItem().ToString(), CString(u"B"));
}

TEST_P(CollectionEditorTest, EnablingFollowsTheCurrentRow) {
  // The final return to row 0 checks that moving up is switched off again after it was on.
  const struct {
    int32_t row;
    const char* enabled;  // Delete, MoveUp, MoveDown
  } cases[] = {{0, "101"}, {1, "111"}, {2, "110"}, {0, "101"}};
  for (const auto& c : cases) {
    Select(c.row);
    EXPECT_EQ(Enabled(), c.enabled) << c.row;
    EXPECT_TRUE(Editor.get_acAddNew()->isEnabled());
  }
  // A disabled move does nothing.
  Editor.get_acMoveUp()->trigger();
  // Row 0 is current, so the action is disabled and trigger() does not reach Move.
  EXPECT_EQ(Captions(List), "A B C");
  EXPECT_FALSE(Editor.get_Modified());
}

TEST_P(CollectionEditorTest, DeletingRemovesTheCurrentItemUnlessTheHandlerRefuses) {
  Select(1);
  std::vector<std::string> asked;
  // Captured by reference, so the same handler refuses the first deletion and permits the later
  // ones.
  bool allow = false;
  Editor.set_BeforeDeleteColumn([&](TCollectionEditor* sender, const CObject& item, bool& allowDelete) {
    EXPECT_EQ(sender, &Editor);
    asked.push_back(item.ToString().ToUtf8());
    allowDelete = allow;
  });
  Editor.get_acDelete()->trigger();
  EXPECT_EQ(Captions(List), "A B C");
  EXPECT_FALSE(Editor.get_Modified());
  allow = true;
  Editor.get_acDelete()->trigger();
  EXPECT_EQ(Captions(List), "A C");
  EXPECT_TRUE(Editor.get_Modified());
  // The handler is asked on each attempt, also the refused one. Checked here, before further
  // deletions add more entries.
  EXPECT_EQ(asked, (std::vector<std::string>{"B", "B"}));
  // The index stays at 1, and C has moved up into it.
  EXPECT_EQ(Items().get_Current(), 1);
  EXPECT_EQ(Shown(Editor), "C");
  // The last item: the row above becomes current.
  Editor.get_acDelete()->trigger();
  EXPECT_EQ(Captions(List), "A");
  EXPECT_EQ(Items().get_Current(), 0);
  EXPECT_EQ(Shown(Editor), "A");
  // A single item can be deleted but has no neighbour to change places with.
  EXPECT_EQ(Enabled(), "100");
  // Removes the last item, after which the property editor must be cleared and the three actions
  // disabled.
  Editor.get_acDelete()->trigger();
  EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(Shown(Editor), "-");
  EXPECT_EQ(Enabled(), "000");
}

TEST_P(CollectionEditorTest, AddingNewPutsANewItemUnderEditAfterTheCurrentRow) {
  Editor.get_acAddNew()->trigger();
  // ASSERT, because item 1 is read below.
  ASSERT_EQ(List->Count(), 4);
  EXPECT_EQ(Captions(List), "A abc B C");  // a new item shows the class's default caption
  Ref<ITreeRowList> rows = Items().get_View();
  // Row 0 was current, so the new item goes to row 1 and becomes the current one.
  EXPECT_EQ(rows->get_Current(), 1);
  // The row under edit must be the very object now in the list, not a copy.
  EXPECT_TRUE(CObject::ReferenceEquals(rows->get_EditItem(), List->get_Item(1)));
  EXPECT_TRUE(Editor.get_Modified());
}

TEST_P(CollectionEditorTest, SelectingAnItemShowsItOnce) {
  EXPECT_EQ(Shown(Editor), "A");
  Select(2);
  EXPECT_EQ(Shown(Editor), "C");
  // The same item again (the grid raises CellChanged after a refresh): the rows stay.
  Ref<IDataRow> first = Editor.get_ColumnPropertyEditor()->get_DataModel()->get_Rows()->get_Row(0);
  // Refreshes the grid without changing the selection.
  Items().RefreshControl(TreeStates{TreeState_DataChanged});
  Items().Initialize();
  // The same row object means the property rows were not rebuilt. first keeps the old row alive,
  // so a new row cannot turn up at the same address.
  EXPECT_EQ(Editor.get_ColumnPropertyEditor()->get_DataModel()->get_Rows()->get_Row(0).get(), first.get());
}

TEST_P(CollectionEditorTest, EditingAValueInThePropertyEditorSetsModified) {
  Select(1);
  TPropertyEditor* properties = Editor.get_ColumnPropertyEditor();
  properties->set_Key(CString(u"Caption"));
  properties->set_Value(CString(u"Z"));
  // Captions reads the list's own items, so this shows that the edit reached the object itself.
  EXPECT_EQ(Captions(List), "A Z C");
  EXPECT_TRUE(Editor.get_Modified());
}

TEST_P(CollectionEditorTest, CtrlDeleteInTheItemGridDeletesThroughTheAction) {
  Editor.show();
  // Shortcuts need an active window with the focus inside it, hence the show, the activation and
  // the focus on the grid.
  QApplication::setActiveWindow(&Editor);
  Items().setFocus();
  Select(0);
  // Sent to the grid and not to the editor, to show that the editor's shortcut takes the key
  // although a child has the focus.
  QTest::keyClick(&Items(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Captions(List), "B C");
  EXPECT_TRUE(Editor.get_Modified());
}

TEST(CollectionEditorEmpty, AnEmptyListDisablesDeleteAndMovesAndShowsNothing) {
  testing::InspectedRegistration registration;
  // Both kinds of list are tried, with a new editor for each.
  for (Ref<IList> list : {Ref<IList>(MakeRef<ObservableCollection>()), Ref<IList>(MakeRef<CArrayList>())}) {
    TCollectionEditor editor;
    editor.set_List(list);
    EXPECT_FALSE(editor.get_acDelete()->isEnabled());
    EXPECT_FALSE(editor.get_acMoveUp()->isEnabled());
    EXPECT_FALSE(editor.get_acMoveDown()->isEnabled());
    EXPECT_EQ(Shown(editor), "-");
    EXPECT_EQ(editor.get_ColumnPropertyEditor()->get_DataModel()->get_Rows()->Count(), 0);
    // Nothing to copy a new item from: the insert answers false.
    editor.get_acAddNew()->trigger();
    EXPECT_EQ(list->Count(), 0);
    // The refused insert must not mark the editor as modified.
    EXPECT_FALSE(editor.get_Modified());
  }
}

TEST(CollectionEditorEmpty, WithoutDataNothingIsEnabledAndAddNewDoesNothing) {
  TCollectionEditor editor;
  // With no list set even Add new is disabled, unlike with an empty list.
  for (QAction* action : {editor.get_acAddNew(), editor.get_acDelete(), editor.get_acMoveUp(), editor.get_acMoveDown()})
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  // A disabled action ignores trigger(), so AddNew is not run.
  editor.get_acAddNew()->trigger();
  EXPECT_FALSE(editor.get_Modified());
}

TEST(CollectionEditorLayout, ToolBarActionsAndPanels) {
  TCollectionEditor editor;
  const struct {
    QAction* action;
    const char* caption;
  } cases[] = {{editor.get_acAddNew(), "Add new"},
               {editor.get_acDelete(), "Delete"},
               {editor.get_acMoveUp(), "acMoveUp"},
               {editor.get_acMoveDown(), "acMoveDown"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.action->text().toStdString(), c.caption);
    // A null icon would mean that the picture was not found in the resources.
    EXPECT_FALSE(c.action->icon().isNull()) << c.caption;
  }
  EXPECT_EQ(editor.get_acDelete()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  // Add new, Delete, a separator, the two moves.
  const QList<QAction*> bar = editor.get_ToolBar()->actions();
  // ASSERT, since the entries are read by index below.
  ASSERT_EQ(bar.size(), 5);
  EXPECT_EQ(bar[0], editor.get_acAddNew());
  EXPECT_EQ(bar[1], editor.get_acDelete());
  EXPECT_TRUE(bar[2]->isSeparator());
  EXPECT_EQ(bar[3], editor.get_acMoveUp());
  EXPECT_EQ(bar[4], editor.get_acMoveDown());
  Ref<ITreeColumnList> columns = editor.get_ListItemsControl()->get_Columns();
  ASSERT_EQ(columns->Count(), 1);
  EXPECT_EQ(columns->get_Item_column(0)->get_Caption(), CString(u"Collection items"));
  // The column is bound to this special name and not to a property of the items.
  EXPECT_EQ(columns->get_Item_column(0)->get_PropertyName(), CString(u"[object]"));
  EXPECT_EQ(editor.get_ColumnPropertyEditor()->objectName(), QString("__ColumnPropertyEditor__"));
}

TEST(CollectionEditorDialog, HoldsAnEditorOverItsDataList) {
  testing::InspectedRegistration registration;
  Ref<IList> list = MakeRef<CArrayList>();
  list->Add(CObject(Ref<IBaseInterface>(Named(u"A"))));
  TCollectionEditorDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QString("Collection editor"));
  EXPECT_EQ(dialog.size(), QSize(480, 247));
  dialog.set_DataList(list);
  EXPECT_EQ(dialog.get_DataList().get(), list.get());
  // The cast yields the base pointer that get_Data hands out, so both sides name the same object.
  EXPECT_EQ(dialog.get_Editor()->get_ListItemsControl()->get_Data().get(), static_cast<IBaseInterface*>(list.get()));
  EXPECT_FALSE(dialog.get_Modified());
  // Works without a selection step because setting the list made row 0 current. The dialog must
  // then report the editor's flag as its own.
  dialog.get_Editor()->get_acDelete()->trigger();
  EXPECT_TRUE(dialog.get_Modified());
}

// The grid's answer to "QX_OPEN_COLLECTIONEDITOR": a grid over items with their Items list
// in a column, the current cell on that list.
class OpenCollectionEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Items->Add(CObject(Ref<IBaseInterface>(Named(u"A"))));
    Items->Add(CObject(Ref<IBaseInterface>(Named(u"B"))));
    // Column 0 shows the caption and column 1 the item's own list.
    for (const char16_t* property : {u"Caption", u"Items"}) {
      Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
      column->set_PropertyName(CString(property));
      Grid.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    }
    Grid.resize(300, 200);
    Grid.set_DataList(Items);
    Grid.Initialize();
    // Row 1 and column 1 together put the current cell on the Items list of B.
    Grid.set_Current(1);
    Grid.set_Column(1);
    // The replacement records the dialog and returns at once, so the test does not wait for a
    // user. The earlier runner is kept for TearDown.
    Previous = SetModalRunner([this](QDialog& dialog) {
      // A QPointer turns null when the dialog is destroyed, which lets a test see that it was
      // freed.
      Seen = &dialog;
      // Title is filled only for a collection editor, so an empty Title means none was opened.
      if (auto* editor = dynamic_cast<TCollectionEditorDialog*>(&dialog)) {
        Title = dialog.windowTitle().toStdString();
        Shown = editor->get_DataList();
      }
      return int(QDialog::Accepted);
    });
  }
  // The runner captures this fixture and must not remain set once the fixture is gone.
  void TearDown() override { SetModalRunner(Previous); }

  testing::InspectedRegistration Registration;
  Ref<IList> Items = MakeRef<CArrayList>();
  TTreeControl Grid;
  ModalRunner Previous;
  QPointer<QDialog> Seen;
  std::string Title;
  // Holds the list by reference, so it can be compared after the dialog has been destroyed.
  Ref<IList> Shown;
};

TEST_F(OpenCollectionEditorTest, TheMessageOpensTheDialogOverTheCellsListAndFreesIt) {
  // The recorded values are read right after this call, so the dialog must have opened and closed
  // before it returns.
  Grid.SendMessage(RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR"), 0, 0);
  ASSERT_FALSE(Title.empty());
  EXPECT_EQ(Title, "Collection editor");
  // Row 1 was current, so the list expected is the one held by the second item, B.
  auto* current = dynamic_cast<TInspected*>(Items->get_Item(1).ToInterface()->GetObject());
  ASSERT_TRUE(current);
  EXPECT_EQ(Shown.get(), static_cast<IList*>(current->Items.get()));
  EXPECT_TRUE(Seen.isNull());  // freed when it closed
}

TEST_F(OpenCollectionEditorTest, ACellWithoutAListOpensNothing) {
  // Moves the current cell to the caption, a text and not a list, so the message finds nothing to
  // edit.
  Grid.set_Column(0);
  Grid.SendMessage(RegisterWindowMessage(u"QX_OPEN_COLLECTIONEDITOR"), 0, 0);
  EXPECT_TRUE(Title.empty());
}

}  // namespace
}  // namespace zelqo
