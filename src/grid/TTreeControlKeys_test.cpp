#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "grid/testing/ShownGridTest.h"

namespace zelqo {
namespace {

using Calls = std::vector<std::string>;

// Keys that edit reach the editing operations, which the recording control records.
class TreeKeysTest : public testing::ShownGridTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Show(300, 200));
    AddColumns(3);
  }
  // Opens a row edit of the current row's item.
  void EditCurrentRow() {
    Ref<ITreeRowList> rows = Tree_->get_View();
    rows->BeginRowEdit(rows->get_Row(rows->get_Current())->get_DataItem());
  }

 public:
  void CancelDeleting(ITreeControl*, RowCancelEventArgs* e) { e->SetCancel(true); }
};

TEST_F(TreeKeysTest, KeysThatEditCallTheEditingOperations) {
  const struct {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    Calls Expected;
    bool Handled;
  } cases[] = {
      {"Insert", Qt::Key_Insert, Qt::NoModifier, {"InsertRow 1"}, true},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, {"ClearActiveCell"}, true},
      {"a letter", Qt::Key_X, Qt::NoModifier, {"EditActiveCell"}, true},
      {"F2", Qt::Key_F2, Qt::NoModifier, {"EditActiveCell"}, true},
      {"Enter", Qt::Key_Return, Qt::NoModifier, {}, false},
      {"Shift", Qt::Key_Shift, Qt::NoModifier, {}, false},
      {"Escape without a row edit", Qt::Key_Escape, Qt::NoModifier, {}, false},
      {"Alt with a letter", Qt::Key_X, Qt::AltModifier, {}, false},
      {"Alt with Down", Qt::Key_Down, Qt::AltModifier, {}, false},
      {"Control with a letter", Qt::Key_X, Qt::ControlModifier, {}, false},
  };
  Bind(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Tree_->Calls.clear();
    Tree_->KeyHandled = !c.Handled;
    Key(c.Key, c.Modifiers);
    EXPECT_EQ(Tree_->Calls, c.Expected);
    EXPECT_EQ(Tree_->KeyHandled, c.Handled);
    EXPECT_EQ(Tree_->get_Current(), 0);
  }
}

TEST_F(TreeKeysTest, InsertWithoutAddingRowsDoesNothing) {
  Bind(4);
  Tree_->set_AllowUserToAddRows(false);
  Key(Qt::Key_Insert);
  EXPECT_TRUE(Tree_->Calls.empty());
  EXPECT_FALSE(Tree_->KeyHandled);
}

TEST_F(TreeKeysTest, DownOnTheLastRowEndsItsEditAndInsertsARowAfterIt) {
  const struct {
    const char* Name;
    int Rows;
    bool InEdit;
    bool AllowAdding;
    Calls Expected;
    bool Handled;
  } cases[] = {
      {"last row", 3, false, true, {"InsertRow 2"}, true},
      {"last row in edit", 3, true, true, {"EndEdit", "InsertRow 2"}, true},
      {"last row in edit, adding refused", 3, true, false, {"EndEdit"}, false},
      {"last row, adding refused", 3, false, false, {}, false},
      {"empty grid", 0, false, true, {"InsertRow 2"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bind(c.Rows);
    Tree_->set_AllowUserToAddRows(c.AllowAdding);
    if (c.Rows > 0) Tree_->SelectCell(c.Rows - 1, 0, false);
    if (c.InEdit) EditCurrentRow();
    Tree_->Calls.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(Tree_->Calls, c.Expected);
    EXPECT_EQ(Tree_->KeyHandled, c.Handled);
    EXPECT_EQ(Tree_->get_Current(), c.Rows - 1);
  }
}

TEST_F(TreeKeysTest, UpOnTheFirstRowInEditEndsTheEditOnly) {
  Bind(3);
  EditCurrentRow();
  Key(Qt::Key_Up);
  EXPECT_EQ(Tree_->Calls, Calls{"EndEdit"});
  EXPECT_TRUE(Tree_->KeyHandled);
  EXPECT_EQ(Tree_->get_Current(), 0);
}

TEST_F(TreeKeysTest, EscapeCancelsAnOpenRowEdit) {
  Bind(3);
  EditCurrentRow();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
  EXPECT_TRUE(Tree_->KeyHandled);
}

TEST_F(TreeKeysTest, ControlDeleteDeletesTheCurrentRowUnlessUserDeletingRowCancels) {
  Bind(3);
  Tree_->set_UserDeletingRow(RowCancelEvent::Of<&TreeKeysTest::CancelDeleting>(this));
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Tree_->get_View()->Count(), 3);
  EXPECT_FALSE(Tree_->KeyHandled);

  Tree_->set_UserDeletingRow(RowCancelEvent());
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Tree_->get_View()->Count(), 2);
  EXPECT_TRUE(Tree_->KeyHandled);
  EXPECT_TRUE(Tree_->Calls.empty());

  Tree_->set_AllowUserToDeleteRows(false);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Tree_->get_View()->Count(), 2);
  EXPECT_FALSE(Tree_->KeyHandled);
}

TEST_F(TreeKeysTest, AKeyDownHandlerThatHandlesTheKeyStopsTheGrid) {
  struct Handler {
    void OnKeyDown(TObject*, KeyEventArgs* e) { e->SetHandled(true); }
  } handler;
  Bind(3);
  Tree_->set_KeyDown(KeyEventHandler::Of<&Handler::OnKeyDown>(&handler));
  Key(Qt::Key_Down);
  Key(Qt::Key_X);
  EXPECT_EQ(Tree_->get_Current(), 0);
  EXPECT_TRUE(Tree_->Calls.empty());
}

TEST_F(TreeKeysTest, ATypedKeyGoesOnToTheEditorItOpenedButF2DoesNot) {
  Bind(3);
  Ref<testing::FakeCellEditor> editor = MakeRef<testing::FakeCellEditor>();
  Tree_->OpenedEditor = editor;
  Key(Qt::Key_F2);
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->Edit.text().toStdString(), "");
  Tree_->set_Editor(nullptr);
  Key(Qt::Key_X);
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->Edit.text().toStdString(), "x");
  EXPECT_EQ(Tree_->Calls, (Calls{"EditActiveCell", "EditActiveCell"}));
  Tree_->set_Editor(nullptr);
}

TEST_F(TreeKeysTest, LosingTheFocusEndsANewCurrentRowWhenNoEditorIsOpen) {
  Bind(3);
  ASSERT_TRUE(Tree_->get_View()->InsertRow(InsertPosition(2)));
  ASSERT_TRUE(Tree_->IsNew());
  Tree_->clearFocus();
  EXPECT_EQ(Tree_->Calls, Calls{"EndEdit"});

  Tree_->Calls.clear();
  Tree_->setFocus();
  Tree_->set_Editor(MakeRef<testing::FakeCellEditor>());
  Tree_->clearFocus();
  EXPECT_TRUE(Tree_->Calls.empty());
  Tree_->set_Editor(nullptr);
}

TEST_F(TreeKeysTest, LosingTheFocusOnAnUneditedRowEndsNothing) {
  Bind(3);
  Tree_->clearFocus();
  EXPECT_TRUE(Tree_->Calls.empty());
}

}  // namespace
}  // namespace zelqo
