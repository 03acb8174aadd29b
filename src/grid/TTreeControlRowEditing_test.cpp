// Row edits end to end, through the keys and clicks a user gives: an editor opened by typing,
// F2 or a click, its value stored in the row's copy of the item and committed into the list
// when the current row moves (or refused by the editing events), inserting rows, clearing
// cells and deleting rows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>

#include "grid/testing/EditingGridTest.h"

namespace zelqo {
namespace {

using testing::EditItemOf;
using testing::EditingGridTest;
using testing::TEditItem;

constexpr InsertPosition InsertBefore{1};

class RowEditingTest : public EditingGridTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Show(400, 200)); }

  // Three items "abc", "def", "ghi" under an EditRowStart that hands back copies.
  void BindThree() {
    Items_ = BindItems({u"abc", u"def", u"ghi"});
    for (int32_t i = 0; i < Items_->Count(); ++i) Originals_.push_back(EditItemOf(Items_->get_Item(i)));
    Tree_->CopyOnRowStart = true;
  }
  void Click(const Ref<ITreeCell>& cell) {
    QTest::mouseClick(Tree_->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(cell));
    Settle();
  }
  // Types "x" into a new editor on the current cell and ends it with Enter.
  void TypeXAndEnter() {
    Key(Qt::Key_X);
    Settle();
    ASSERT_EQ(Tree_->EditorText(), u"x");
    Type(Qt::Key_Return);
  }
  std::u16string Text(int32_t index) { return TextOf(Items_, index); }
  bool IsOriginal(int32_t index) {
    return EditItemOf(Items_->get_Item(index)) == Originals_[static_cast<size_t>(index)];
  }
  std::u16string Shown(int32_t row) {
    Ref<ICellData> part = Query<ICellData>(CellAt(row, 0)->get_Content()->get_Item_content(0));
    return Native(part->get_DisplayText());
  }
  // EditEnd: keeps Accept as it comes, or clears it.
  void HandleEditEnd(bool refuse) {
    RefuseEditEnd_ = refuse;
    Tree_->set_EditEnd(EndEditEvent::Of<&RowEditingTest::OnEditEnd>(this));
  }
  void RefuseParsing() { Tree_->set_CellParsing(CellParsingEvent::Of<&RowEditingTest::OnCellParsing>(this)); }

  Ref<ObservableCollection> Items_;
  std::vector<TEditItem*> Originals_;

 private:
  void OnEditEnd(ITreeControl*, EndEditEventArgs* e) {
    if (RefuseEditEnd_) e->Accept = false;
  }
  void OnCellParsing(ITreeControl*, CellParsingEventArgs* e) { e->set_DataIsValid(false); }
  bool RefuseEditEnd_ = false;
};

// Opening ---------------------------------------------------------------------------------

TEST_F(RowEditingTest, TypingOpensTheEditorWithTheKeyTyped) {
  BindThree();
  Key(Qt::Key_X);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  EXPECT_EQ(Tree_->EditorText(), u"x");
  ASSERT_EQ(Tree_->RowStarts.size(), 1u);
  EXPECT_TRUE(Tree_->RowStarts[0].IsEdit);
}

TEST_F(RowEditingTest, F2OpensTheEditorWithTheCellsText) {
  BindThree();
  Key(Qt::Key_F2);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  EXPECT_EQ(Tree_->EditorText(), u"abc");
}

TEST_F(RowEditingTest, AClickOnTheCurrentCellOfAFocusedGridOpensTheEditorWithoutMouseDown) {
  BindThree();
  Tree_->Focus();
  Settle();
  ASSERT_TRUE(Tree_->hasFocus());
  Click(CellAt(0, 0));
  ASSERT_TRUE(Tree_->IsEditing());
  EXPECT_EQ(Tree_->EditorText(), u"abc");
  EXPECT_EQ(Tree_->MouseDowns, 0);
}

// Ending ----------------------------------------------------------------------------------

TEST_F(RowEditingTest, EnterThenAnotherRowCommitsTheCopyIntoTheList) {
  BindThree();
  ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
  EXPECT_FALSE(Tree_->IsEditing());
  EXPECT_TRUE(Tree_->RowEnds.empty());
  // The typed value is in the copy; the list still holds the untouched original.
  EXPECT_EQ(EditItemOf(Tree_->get_View()->get_EditItem())->Text.ToNativeString(), u"x");
  EXPECT_EQ(Text(0), u"abc");
  Key(Qt::Key_Down);
  EXPECT_EQ(Tree_->get_Current(), 1);
  ASSERT_EQ(Tree_->RowEnds.size(), 1u);
  EXPECT_TRUE(Tree_->RowEnds[0].IsEdit);  // IsNew False
  EXPECT_FALSE(IsOriginal(0));
  EXPECT_EQ(Text(0), u"x");
  EXPECT_EQ(Originals_[0]->Text.ToNativeString(), u"abc");
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
}

// The click that commits the row edit chose the cell: the layout built again for the committed
// row keeps it, and the next keys go into it.
TEST_F(RowEditingTest, KeysAfterAClickIntoAnotherRowsCellGoIntoThatCell) {
  BindThree();
  Key(Qt::Key_X);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  Click(CellAt(1, 1));
  EXPECT_EQ(Text(0), u"x");
  EXPECT_EQ(Tree_->get_Current(), 1);
  EXPECT_EQ(Tree_->get_Column(), 1);
  Key(Qt::Key_5);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  Type(Qt::Key_Return);
  Tree_->EndEdit();
  EXPECT_EQ(Text(1), u"def");
  EXPECT_EQ(EditItemOf(Items_->get_Item(1))->Number, 5);
}

TEST_F(RowEditingTest, ARefusedRowEndCancelsTheEditAndTheListKeepsItsItem) {
  BindThree();
  Tree_->RefuseRowEnd = true;
  ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
  Key(Qt::Key_Down);
  EXPECT_EQ(Tree_->RowEnds.size(), 1u);
  EXPECT_TRUE(IsOriginal(0));
  EXPECT_EQ(Text(0), u"abc");
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
  EXPECT_EQ(Shown(0), u"abc");
}

TEST_F(RowEditingTest, EditEndKeepsTheValueUnlessItClearsAccept) {
  const struct {
    const char* Name;
    bool Handler;
    bool Refuse;
    const char16_t* Expected;
  } cases[] = {
      {"no handler", false, false, u"x"},
      {"a handler that leaves Accept", true, false, u"x"},
      {"a handler that clears Accept", true, true, u"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Originals_.clear();
    BindThree();
    if (c.Handler) HandleEditEnd(c.Refuse);
    ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
    Key(Qt::Key_Down);
    EXPECT_EQ(Text(0), c.Expected);
    EXPECT_EQ(Shown(0), c.Expected);
  }
}

// The mend: a value that CellParsing refused is never stored, however the edit ends; an
// accepted one is stored by the same moves.
TEST_F(RowEditingTest, AMoveWithTheEditorOpenStoresItsValueUnlessCellParsingRefusedIt) {
  const struct {
    const char* Name;
    bool ByClick;
    bool Refuse;
    const char16_t* Expected;
  } cases[] = {
      {"Down typed into the editor", false, false, u"x"},
      {"a click on another row", true, false, u"x"},
      {"Down typed into the editor, parsing refused", false, true, u"abc"},
      {"a click on another row, parsing refused", true, true, u"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Originals_.clear();
    BindThree();
    if (c.Refuse) RefuseParsing();
    Key(Qt::Key_X);
    Settle();
    ASSERT_TRUE(Tree_->IsEditing());
    if (c.Refuse) {
      // Enter is refused: the editor stays open with the refused text.
      Type(Qt::Key_Return);
      ASSERT_TRUE(Tree_->IsEditing());
      EXPECT_EQ(Tree_->EditorText(), u"x");
    }
    if (c.ByClick)
      Click(CellAt(2, 0));
    else
      Type(Qt::Key_Down);
    EXPECT_FALSE(Tree_->IsEditing());
    EXPECT_NE(Tree_->get_Current(), 0);
    EXPECT_EQ(Text(0), c.Expected);
    EXPECT_EQ(Shown(0), c.Expected);
    // A refused value stored nothing: the row's edit that its editor began goes with it.
    EXPECT_EQ(Tree_->RowEnds.size(), c.Refuse ? 0u : 1u);
    EXPECT_EQ(Originals_[0]->Text.ToNativeString(), u"abc");
  }
}

TEST_F(RowEditingTest, LosingTheFocusWithoutAnEditorCommitsTheRowEdit) {
  BindThree();
  // The editor's own focus took nothing: the row edit stays open while it is open.
  ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
  ASSERT_TRUE(Tree_->RowEnds.empty());
  QLineEdit elsewhere(Tree_.get());
  elsewhere.show();
  elsewhere.setFocus(Qt::OtherFocusReason);
  Settle();
  EXPECT_EQ(Tree_->RowEnds.size(), 1u);
  EXPECT_EQ(Text(0), u"x");
}

TEST_F(RowEditingTest, CancelEditClosesAnOpenEditorWithoutStoringItsValue) {
  BindThree();
  Key(Qt::Key_X);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  Tree_->CancelEdit();
  EXPECT_FALSE(Tree_->IsEditing());
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
  Key(Qt::Key_Down);
  EXPECT_EQ(Text(0), u"abc");
  EXPECT_EQ(Shown(0), u"abc");
}

TEST_F(RowEditingTest, AChangeOfTheDataCancelsAnOpenEditor) {
  BindThree();
  Key(Qt::Key_X);
  Settle();
  ASSERT_TRUE(Tree_->IsEditing());
  Items_->Add(CObject(Ref<IBaseInterface>(MakeRef<TEditItem>())));
  EXPECT_FALSE(Tree_->IsEditing());
  EXPECT_EQ(Text(0), u"abc");
}

TEST_F(RowEditingTest, EscapeCancelsAnOpenRowEdit) {
  BindThree();
  ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
  ASSERT_FALSE(Tree_->get_View()->get_EditItem().IsNull());
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
  EXPECT_TRUE(IsOriginal(0));
  EXPECT_EQ(Text(0), u"abc");
  EXPECT_EQ(Shown(0), u"abc");
  // Moving away afterwards ends nothing.
  Key(Qt::Key_Down);
  EXPECT_TRUE(Tree_->RowEnds.empty());
}

// F2 and then Return or Escape with nothing typed changes nothing: the row's edit that the
// editor began goes with it, and the list keeps its item. The edit stayed open, a change
// waiting to be saved that was none; F2 on a cell of a row already in edit keeps that edit.
TEST_F(RowEditingTest, AnEditorLeftWithNothingTypedEndsTheRowEditItBegan) {
  for (Qt::Key end : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(end == Qt::Key_Return ? "Return" : "Escape");
    Originals_.clear();
    BindThree();
    Key(Qt::Key_F2);
    Settle();
    ASSERT_TRUE(Tree_->IsEditing());
    Type(end);
    EXPECT_FALSE(Tree_->IsEditing());
    EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
    EXPECT_TRUE(IsOriginal(0));
    Key(Qt::Key_Down);
    EXPECT_TRUE(Tree_->RowEnds.empty());

    // A row whose edit holds a value typed before keeps it.
    Key(Qt::Key_Up);
    ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
    Key(Qt::Key_F2);
    Settle();
    Type(end);
    EXPECT_EQ(EditItemOf(Tree_->get_View()->get_EditItem())->Text.ToNativeString(), u"x");
    Tree_->RowEnds.clear();
  }
}

TEST_F(RowEditingTest, BeginEditOpensARowEditOnlyWhenNoneIsOpenAndEditRowStartAccepts) {
  BindThree();
  Tree_->RefuseRowStart = true;
  EXPECT_FALSE(Tree_->BeginEdit());
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
  Tree_->RefuseRowStart = false;
  EXPECT_TRUE(Tree_->BeginEdit());
  EXPECT_TRUE(Tree_->IsEdit());
  EXPECT_FALSE(Tree_->BeginEdit());  // already open
  EXPECT_EQ(Tree_->RowStarts.size(), 2u);
}

// Inserting, clearing, deleting ----------------------------------------------------------------

TEST_F(RowEditingTest, InsertedRowsAreCommittedByEditRowEndOrRemovedByEscape) {
  const struct {
    const char* Name;
    Qt::Key Key;
    int32_t From;
    int32_t NewIndex;
    bool Escape;
  } cases[] = {
      {"Insert, then Up", Qt::Key_Insert, 1, 1, false},
      {"Insert, then Escape", Qt::Key_Insert, 1, 1, true},
      {"Down on the last row, then Up", Qt::Key_Down, 2, 3, false},
      {"Down on the last row, then Escape", Qt::Key_Down, 2, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Originals_.clear();
    BindThree();
    Tree_->set_Current(c.From);
    Key(c.Key);
    ASSERT_EQ(Items_->Count(), 4);
    EXPECT_EQ(Tree_->get_Current(), c.NewIndex);
    EXPECT_TRUE(Tree_->IsNew());
    ASSERT_EQ(Tree_->RowStarts.size(), 1u);
    EXPECT_FALSE(Tree_->RowStarts[0].IsEdit);
    Key(c.Escape ? Qt::Key_Escape : Qt::Key_Up);
    EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
    if (c.Escape) {
      EXPECT_EQ(Items_->Count(), 3);
      EXPECT_TRUE(Tree_->RowEnds.empty());
      for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(IsOriginal(i));
    } else {
      EXPECT_EQ(Items_->Count(), 4);
      ASSERT_EQ(Tree_->RowEnds.size(), 1u);
      EXPECT_FALSE(Tree_->RowEnds[0].IsEdit);  // IsNew True
      EXPECT_EQ(EditItemOf(Items_->get_Item(c.NewIndex)), EditItemOf(Tree_->RowEnds[0].DataItem));
    }
  }
}

TEST_F(RowEditingTest, ARefusedRowStartMakesInsertRowAddNothing) {
  BindThree();
  Tree_->RefuseRowStart = true;
  EXPECT_FALSE(Tree_->InsertRow(InsertBefore));
  EXPECT_EQ(Items_->Count(), 3);
  EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
}

TEST_F(RowEditingTest, DeleteClearsACommittedRowsCellInsideItsOwnRowEdit) {
  const struct {
    const char* Name;
    bool RefuseRowEnd;
    bool Cleared;
  } cases[] = {
      {"EditRowEnd accepts", false, true},
      {"EditRowEnd refuses: the copy is dropped", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Originals_.clear();
    BindThree();
    Tree_->RefuseRowEnd = c.RefuseRowEnd;
    Key(Qt::Key_Delete);
    ASSERT_EQ(Tree_->RowStarts.size(), 1u);
    EXPECT_EQ(Tree_->RowEnds.size(), 1u);
    EXPECT_TRUE(Tree_->get_View()->get_EditItem().IsNull());
    EXPECT_EQ(IsOriginal(0), !c.Cleared);
    EXPECT_EQ(Text(0), c.Cleared ? u"" : u"abc");
    EXPECT_EQ(Originals_[0]->Text.ToNativeString(), u"abc");
    EXPECT_EQ(Shown(0), c.Cleared ? u"" : u"abc");
  }
}

TEST_F(RowEditingTest, DeleteInAnOpenRowEditClearsTheCopyAndKeepsTheEditOpen) {
  BindThree();
  ASSERT_NO_FATAL_FAILURE(TypeXAndEnter());
  Key(Qt::Key_Delete);
  EXPECT_EQ(Tree_->RowStarts.size(), 1u);
  EXPECT_TRUE(Tree_->RowEnds.empty());
  ASSERT_FALSE(Tree_->get_View()->get_EditItem().IsNull());
  EXPECT_TRUE(CString::IsNullOrEmpty(EditItemOf(Tree_->get_View()->get_EditItem())->Text));
  EXPECT_EQ(Shown(0), u"");
  Key(Qt::Key_Down);
  EXPECT_EQ(Text(0), u"");
}

TEST_F(RowEditingTest, AReadOnlyGridIgnoresDeleteButInsertsAndDeletesRows) {
  BindThree();
  TreeOptions options = Tree_->get_Options();
  Tree_->set_Options(options.Include(TreeOption_ReadOnly));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Text(0), u"abc");
  EXPECT_TRUE(Tree_->RowStarts.empty());
  Key(Qt::Key_Insert);
  EXPECT_EQ(Items_->Count(), 4);
  Key(Qt::Key_Escape);
  ASSERT_EQ(Items_->Count(), 3);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Items_->Count(), 2);
}

TEST_F(RowEditingTest, ControlDeleteRemovesTheRowUnlessUserDeletingRowCancels) {
  struct Refuser {
    void OnDeleting(ITreeControl*, RowCancelEventArgs* e) { e->SetCancel(Cancel); }
    bool Cancel = false;
  } refuser;
  const struct {
    const char* Name;
    bool Cancel;
    int32_t Count;
  } cases[] = {
      {"no refusal", false, 2},
      {"UserDeletingRow cancels", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(400, 200);
    Originals_.clear();
    BindThree();
    refuser.Cancel = c.Cancel;
    Tree_->set_UserDeletingRow(RowCancelEvent::Of<&Refuser::OnDeleting>(&refuser));
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Items_->Count(), c.Count);
    EXPECT_EQ(IsOriginal(0), c.Cancel);
  }
}

}  // namespace
}  // namespace zelqo
