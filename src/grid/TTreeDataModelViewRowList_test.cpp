/*
 * Exercises the row list against a real view over a small in-memory tree, with a fake control that
 * makes the rows and logs what the list asks of it. Each test starts with a new five-row tree (A
 * with A1 and A2, B with B1) and a list already attached to its view. Tests act on the list, the
 * view, the model or the currency manager, then read the control's logs: the refresh requests, the
 * indexes of rows made, and those made again in place. The logs add up until a test clears them,
 * so exact counts include whatever came before. Rows are made on demand, so a test that compares
 * rows before and after a change first asks for them.
 */
#include "grid/TTreeDataModelViewRowList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


#include "data/EDataModelException.h"
#include "data/testing/ErrorMessage.h"
#include "grid/cell/TCellData.h"
#include "grid/column/TTreeColumn.h"
#include "grid/column/TTreeColumnList.h"
#include "grid/row/TTreeCell.h"
#include "grid/testing/FakeRowListControl.h"
#include "grid/testing/FiveRowTree.h"

namespace zelqo {
namespace {

using testing::FakeRowListControl;
using testing::FiveRowTree;
using testing::MessageOf;

// The row list over the five-row tree, with a stand-in control that makes its rows.
class ViewRowListTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(Tree_.View); }

  void Make(const Ref<IDataModelView>& view) {
    // The old list goes before the new one is made. In a single assignment the new list would
    // attach its handlers while the old one still had its own, and both would send requests to the
    // same control.
    Rows_ = nullptr;
    Rows_ = MakeRef<TTreeDataModelViewRowList>(Control_, view, nullptr);
    // The control keeps a plain pointer, so it has to be set again whenever Rows_ is replaced.
    Control_.List = Rows_.get();
  }
  Ref<ITreeColumn> Column(const char16_t* propertyName) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    return column;
  }
  // A cell of row in column; the cell refers to both without counting.
  Ref<ITreeCell> Cell(const Ref<ITreeRow>& row, const Ref<ITreeColumn>& column) {
    return MakeRef<TTreeCell>(row.get(), column.get(), 0);
  }
  Ref<ITreeRow> Row(int32_t index) { return Rows_->get_Row(index); }
  // Goes from the tree row's data item to the view row, then to its data row, and takes the text
  // of the row's data. This is not the value of the Name column: a test that writes Name still
  // finds the old text here.
  std::u16string NameOf(int32_t index) {
    Ref<IDataRowView> view = Query<IDataRowView>(Row(index)->get_DataItem().ToInterface());
    return view->get_Row()->get_Data().ToString().ToNativeString();
  }
  // The data texts of every row the view shows, in order.
  std::u16string Names() {
    std::u16string names;
    // Asking for the rows also makes those not made yet, so this call adds to the control's
    // MadeRows.
    for (int32_t i = 0; i < Rows_->Count(); ++i) names += (i ? u" " : u"") + NameOf(i);
    return names;
  }
  Ref<IDataModelCurrencyManager> Currency() { return Tree_.View->get_CurrencyManager(); }

  // The order of these three matters. Members are destroyed last to first, so the list leaves its
  // events while the control it refers to without counting, and the tree, still exist.
  FiveRowTree Tree_;
  FakeRowListControl Control_;
  Ref<TTreeDataModelViewRowList> Rows_;
};

TEST_F(ViewRowListTest, RowsAreTheViewsRowsMadeInOrderOnFirstRead) {
  EXPECT_EQ(Rows_->Count(), 5);
  EXPECT_EQ(Names(), u"A A1 A2 B B1");
  Control_.MadeRows.clear();
  Rows_->Clear();
  Row(3);
  // Asking for row 3 alone also makes rows 0 to 2 first, since a row is placed under the ones
  // above it.
  EXPECT_EQ(Control_.MadeRows, (std::vector<int32_t>{0, 1, 2, 3}));
  // Compares addresses: the list hands out the view's own row collection, not a copy.
  EXPECT_EQ(Rows_->get_Data().get(), static_cast<IList*>(Tree_.View->get_Rows().get()));
}

TEST_F(ViewRowListTest, TheHierarchyComesFromTheModelAndTheView) {
  struct Case {
    int32_t Index;
    int32_t Level;
    bool HasChildren;
    int32_t ChildCount;
    int32_t ChildIndex;
  };
  // The child index counts among siblings, top-level rows included. B is at index 3 in the view
  // but is the second row at Level 0, so its child index is 1.
  for (const Case& c : {Case{0, 0, true, 2, 0}, Case{1, 1, false, 0, 0}, Case{2, 1, false, 0, 1},
                        Case{3, 0, true, 1, 1}, Case{4, 1, false, 0, 0}}) {
    SCOPED_TRACE(c.Index);
    Ref<ITreeRow> row = Row(c.Index);
    EXPECT_EQ(Rows_->Level(row.get()), c.Level);
    EXPECT_EQ(Rows_->HasChildren(row.get()), c.HasChildren);
    EXPECT_EQ(Rows_->ChildCount(row.get()), c.ChildCount);
    EXPECT_EQ(Rows_->ChildIndex(row.get()), c.ChildIndex);
    EXPECT_EQ(Rows_->IndexOf(row.get()), c.Index);
  }
}

TEST_F(ViewRowListTest, AbsParentIsTheNearestTopLevelRowAbove) {
  EXPECT_EQ(Rows_->AbsParent(Row(2).get()), Row(0));
  EXPECT_EQ(Rows_->AbsParent(Row(4).get()), Row(3));
  // The search starts above the given row, so a top-level row is not its own answer: B yields A,
  // and A, with nothing above it, yields null.
  EXPECT_EQ(Rows_->AbsParent(Row(3).get()), Row(0));
  EXPECT_EQ(Rows_->AbsParent(Row(0).get()), nullptr);
}

// Drops every top-level row, so that the view starts at Level 1.
struct DropTopLevel {
  void Filter(TObject*, FilterEventArgs* e) { e->set_Accepted(e->get_Item()->get_Level() > 0); }
};

TEST_F(ViewRowListTest, AViewWhoseFilterDropsTheTopLevelHasNoAbsParentAboveItsFirstRows) {
  DropTopLevel filter;
  Tree_.View->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&DropTopLevel::Filter>(&filter));
  Tree_.View->Fill();
  Make(Tree_.View);
  ASSERT_EQ(Names(), u"A1 A2 B1");
  EXPECT_EQ(Rows_->Level(Row(0).get()), 1);
  EXPECT_EQ(Rows_->AbsParent(Row(0).get()), nullptr);
  // B1's parent B exists in the model but is not shown. The rows above B1 are A1 and A2, both at
  // Level 1, so the search runs out.
  EXPECT_EQ(Rows_->AbsParent(Row(2).get()), nullptr);
  // The record refers to the local filter object, while the view belongs to the fixture and
  // outlives it. Without the removal the view would keep a handler to a destroyed object.
  Tree_.View->get_FilterRecord()->Remove(FilterEventHandlerProc::Of<&DropTopLevel::Filter>(&filter));
}

TEST_F(ViewRowListTest, TogglingExpansionReplacesTheRowPropertiesAndAsksForAViewRefresh) {
  Ref<ITreeRow> a = Row(0);
  // Holding the old properties keeps their address in use, so the comparison below cannot be
  // fooled by a new object created at the same place.
  Ref<IRowProperties> before = Tree_.View->GetRowProperties(Tree_.A.get());
  ASSERT_TRUE(Rows_->get_IsExpanded(a.get()));
  Rows_->set_IsExpanded(a.get(), false);
  EXPECT_NE(Tree_.View->GetRowProperties(Tree_.A.get()), before);
  EXPECT_FALSE(Rows_->get_IsExpanded(a.get()));
  EXPECT_GE(Control_.Count(TreeState_ViewChanged), 1);
  EXPECT_EQ(Names(), u"A B B1");

  Control_.Refreshes.clear();
  // This goes through the row itself, not the list. The row was made before the collapse, and the
  // local reference keeps it alive although the list has since dropped its rows.
  a->set_IsExpanded(true);
  EXPECT_TRUE(Rows_->get_IsExpanded(Row(0).get()));
  EXPECT_GE(Control_.Count(TreeState_ViewChanged), 1);
  EXPECT_EQ(Names(), u"A A1 A2 B B1");
}

TEST_F(ViewRowListTest, CurrentAndTopRowAreTheCurrencyManagers) {
  Rows_->set_Current(2);
  EXPECT_EQ(Currency()->get_Current(), 2);
  EXPECT_EQ(Control_.Count(TreeState_Refresh), 1);
  Currency()->set_TopRow(1);
  EXPECT_EQ(Rows_->get_TopRow(), 1);
  // The count includes the request from set_Current above: one for the current row, one for the
  // top row.
  EXPECT_EQ(Control_.Count(TreeState_Refresh), 2);
  Rows_->set_TopRow(3);
  // Scrolling leaves the current row where it is, out of view.
  EXPECT_EQ(Rows_->get_TopRow(), 3);
  EXPECT_EQ(Rows_->get_Current(), 2);
  // An index past the end is limited to the last row: 99 becomes 4 with five rows.
  Rows_->set_Current(99);
  EXPECT_EQ(Rows_->get_Current(), 4);
}

TEST_F(ViewRowListTest, AViewWithoutRowsHasNoCurrentRow) {
  Ref<testing::MapModel> empty = MakeRef<testing::MapModel>();
  Make(empty->get_DefaultView());
  EXPECT_EQ(Rows_->Count(), 0);
  EXPECT_EQ(Rows_->get_Current(), -1);
  Rows_->set_Current(3);
  EXPECT_EQ(Rows_->get_Current(), -1);
  EXPECT_FALSE(Rows_->DeleteRow());
}

TEST_F(ViewRowListTest, ChangesOfTheModelAndTheRowHeightsAskForRefreshes) {
  Tree_.Model->Add(testing::Text(u"C"), CObject(), 2);
  EXPECT_GE(Control_.Count(TreeState_ViewChanged), 1);
  EXPECT_EQ(Rows_->Count(), 6);
  Control_.Refreshes.clear();
  Row(1)->set_Height(30);
  // Exactly one request: a height set through a row of this list is announced once.
  EXPECT_EQ(Control_.Count(TreeState_Refresh), 1);
  EXPECT_EQ(Row(1)->get_Height(), 30);
}

TEST_F(ViewRowListTest, AHeightAnotherControlWritesMovesTheRowsBelowItsRow) {
  Ref<TRowHeightCollection> shared = MakeRef<TRowHeightCollection>();
  // Make passes no height collection, so the list is built here with one that the test can also
  // write to. The control's pointer must follow at once, because the assignment lets the previous
  // list go.
  Rows_ = MakeRef<TTreeDataModelViewRowList>(Control_, Tree_.View, shared);
  Control_.List = Rows_.get();
  // Placed as the control places them: 18 high, each under the one above. Its own writes
  // leave the rows where the control puts them.
  for (int32_t i = 0; i < 5; ++i) {
    Row(i)->set_Height(18);
    Row(i)->set_Top(18 * i);
  }
  // The chart beside the tree lays out A1 taller (its bars), keyed by the data row.
  const Ref<IDataRow> a1 = Query<IDataRowView>(Row(1)->get_DataItem().ToInterface())->get_Row();
  shared->set_RowHeight(CObject(a1), 22);
  std::vector<int32_t> tops;
  for (int32_t i = 0; i < 5; ++i) tops.push_back(Row(i)->get_Top());
  // A1 grew from 18 to 22, so the rows below it move by 4: 36 to 40, 54 to 58, 72 to 76. A1 keeps
  // its own top, since only its bottom moved.
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 18, 40, 58, 76}));
  EXPECT_GE(Control_.Count(TreeState_Refresh), 1);
}

TEST_F(ViewRowListTest, HeightsAnotherControlWritesInOneUpdateMoveTheRowsBelowTheTopmost) {
  Ref<TRowHeightCollection> shared = MakeRef<TRowHeightCollection>();
  Rows_ = MakeRef<TTreeDataModelViewRowList>(Control_, Tree_.View, shared);
  Control_.List = Rows_.get();
  for (int32_t i = 0; i < 5; ++i) {
    Row(i)->set_Height(18);
    Row(i)->set_Top(18 * i);
  }
  auto dataRow = [&](int32_t i) { return Query<IDataRowView>(Row(i)->get_DataItem().ToInterface())->get_Row(); };
  // A chart making its rows writes them all at once, the lower one first.
  shared->BeginUpdate();
  // Writing the lower row first checks that the list does not simply take the first or last height
  // written as the place to start moving from.
  shared->set_RowHeight(CObject(dataRow(3)), 30);
  shared->set_RowHeight(CObject(dataRow(1)), 22);
  shared->EndUpdate();
  std::vector<int32_t> tops;
  for (int32_t i = 0; i < 5; ++i) tops.push_back(Row(i)->get_Top());
  // The heights are now 18, 22, 18, 30 and 18, so the tops are 18 + 22 = 40, 40 + 18 = 58 and 58 +
  // 30 = 88. Had only the rows below row 3 moved, row 2 would still be at 36.
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 18, 40, 58, 88}));
}

// Rows made once, compared by object: a kept row is the same object, a remade one another.
std::vector<ITreeRow*> Objects(const std::vector<Ref<ITreeRow>>& rows) {
  // Plain pointers identify a row only while something still holds it, so callers keep their
  // vector of references alive during the comparison.
  std::vector<ITreeRow*> objects;
  for (const Ref<ITreeRow>& row : rows) objects.push_back(row.get());
  return objects;
}

TEST_F(ViewRowListTest, AnEndedRowEditMakesThatRowAndItsParentAgainWithTheNewValues) {
  // These references also stop a remade row from being given the address of the one it replaces,
  // which would make it look like a kept row.
  std::vector<Ref<ITreeRow>> before;
  for (int32_t i = 0; i < 5; ++i) before.push_back(Row(i));
  Control_.MadeRows.clear();
  Control_.Refreshes.clear();
  Rows_->BeginRowEdit(before[1]->get_DataItem());
  // Written straight to the model, not through SetCellData, so the list learns of the new value
  // only from the model's events.
  Tree_.Model->Set(u"A1", u"Name", testing::Text(u"renamed"));
  Rows_->EndRowEdit();
  // A1's parent A shows values made of its children's.
  EXPECT_EQ(Control_.MadeRows, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Control_.RemadeRows, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Control_.Count(TreeState_ViewChanged), 0);
  std::vector<Ref<ITreeRow>> after;
  for (int32_t i = 0; i < 5; ++i) after.push_back(Row(i));
  std::vector<ITreeRow*> expected = Objects(before);
  // Takes the two remade rows out of the comparison, which then covers rows 2 to 4. The checks
  // after it prove that these two really are new objects.
  expected[0] = after[0].get();
  expected[1] = after[1].get();
  EXPECT_EQ(Objects(after), expected);
  EXPECT_NE(after[1].get(), before[1].get());
  EXPECT_NE(after[0].get(), before[0].get());
  EXPECT_EQ(NameOf(1), u"A1");
}

TEST_F(ViewRowListTest, AViewFilledAgainInTheSameShapeKeepsTheRowsMadeWithItsNewViewRows) {
  std::vector<Ref<ITreeRow>> before;
  for (int32_t i = 0; i < 5; ++i) before.push_back(Row(i));
  Control_.MadeRows.clear();
  Control_.Refreshes.clear();
  // Setting the sort order, even to none, makes the view fill again. The order stays the same, so
  // the rows fit and one plain refresh is enough.
  Tree_.View->set_SortDescriptions(nullptr);
  EXPECT_EQ(Control_.Count(TreeState_ViewChanged), 0);
  EXPECT_EQ(Control_.Count(TreeState_Refresh), 1);
  std::vector<Ref<ITreeRow>> after;
  for (int32_t i = 0; i < 5; ++i) after.push_back(Row(i));
  EXPECT_TRUE(Control_.MadeRows.empty());
  EXPECT_EQ(Objects(after), Objects(before));
  // Being the same row object is not enough: each kept row must now carry the view row from the
  // new fill, not the one it was made with.
  for (int32_t i = 0; i < 5; ++i)
    EXPECT_EQ(Query<IDataRowView>(after[static_cast<size_t>(i)]->get_DataItem().ToInterface()).get(),
              Tree_.View->get_Rows()->get_RowView(i).get())
        << i;
}

// Each change may rename, move, add or hide rows anywhere: every row is made again.
TEST_F(ViewRowListTest, ChangesBeyondOneRowsValuesDropTheRowsMade) {
  // The cases run in order on one tree and build on each other. The view shows 5 rows after the
  // reload, 6 with C added, 5 once B hides B1, and 4 without A2.
  const struct {
    const char* Name;
    std::function<void(FiveRowTree&)> Change;
  } cases[] = {
      {"values reloaded (reset)",
       [](FiveRowTree& t) {
         t.Model->Set(u"B1", u"Name", testing::Text(u"renamed"));
         t.Model->Fill();
       }},
      {"a row added", [](FiveRowTree& t) { t.Model->Add(testing::Text(u"C"), CObject(), 2); }},
      {"a parent collapsed",
       [](FiveRowTree& t) { t.View->SetRowProperties(t.B.get(), MakeRef<TRowProperties>(RowFlags())); }},
      {"a row removed", [](FiveRowTree& t) { t.Model->Remove(t.A2.get()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Asking for the last row makes all of them, so that the change has made rows to drop. The
    // same request after the change shows how many had to be made again.
    Row(Rows_->Count() - 1);
    Control_.MadeRows.clear();
    Control_.Refreshes.clear();
    c.Change(Tree_);
    EXPECT_GE(Control_.Count(TreeState_ViewChanged), 1);
    Row(Rows_->Count() - 1);
    ASSERT_FALSE(Control_.MadeRows.empty());
    EXPECT_EQ(Control_.MadeRows.front(), 0);
    EXPECT_EQ(static_cast<int32_t>(Control_.MadeRows.size()), Rows_->Count());
    // This log is not cleared between the cases, so it covers every change made so far.
    EXPECT_TRUE(Control_.RemadeRows.empty());
  }
}

TEST_F(ViewRowListTest, AGoneListHearsNothingMore) {
  Rows_ = nullptr;
  Control_.List = nullptr;
  // One change from each source the list listens to here: the model, the currency manager and the
  // view's row properties. A handler left attached would call into a destroyed list.
  Tree_.Model->Add(testing::Text(u"C"), CObject(), 2);
  Currency()->set_Current(2);
  Tree_.View->SetRowProperties(Tree_.B.get(), MakeRef<TRowProperties>(RowFlags()));
  EXPECT_TRUE(Control_.Refreshes.empty());
}

TEST_F(ViewRowListTest, AListHoldingTheLastReferencesLetsTheViewGoBeforeItsModel) {
  {
    // The block ends the local references, leaving the list as the last holder of both the model
    // and the view.
    Ref<testing::MapModel> model = MakeRef<testing::MapModel>();
    model->Add(testing::Text(u"A"), CObject(), 2);
    // A view of its own: the model does not hold it.
    Ref<IDataModelView> view = MakeRef<TDataModelView>(model.get());
    Make(view);
    ASSERT_EQ(Rows_->Count(), 1);
  }
  Control_.List = nullptr;
  Rows_ = nullptr;  // AddressSanitizer catches a view that leaves a freed model
}

TEST_F(ViewRowListTest, InsertRowInTheMiddleAddsAfterTheCurrentDataRowAndMakesTheNewRowCurrent) {
  Rows_->set_Current(1);
  ASSERT_TRUE(Rows_->InsertRow(InsertPosition(2)));
  ASSERT_EQ(Tree_.Model->AddNewCalls.size(), 1u);
  EXPECT_EQ(Tree_.Model->AddNewCalls[0].Location, Tree_.A1);
  EXPECT_EQ(Tree_.Model->AddNewCalls[0].Position, InsertPosition(2));
  EXPECT_EQ(Rows_->Count(), 6);
  // The new row follows A1 (index 1), so it lands at index 2 and pushes A2, B and B1 down by one.
  EXPECT_EQ(Rows_->get_Current(), 2);
  EXPECT_EQ(Rows_->Level(Row(2).get()), 1);
  for (int32_t i = 0; i < Rows_->Count(); ++i) {
    EXPECT_EQ(Rows_->IsNew(Row(i).get()), i == 2) << i;
    EXPECT_FALSE(Rows_->IsEdit(Row(i).get())) << i;
  }
  EXPECT_EQ(Rows_->get_EditItem(), Row(2)->get_DataItem());

  Rows_->EndRowEdit();
  EXPECT_TRUE(Rows_->get_EditItem().IsNull());
  for (int32_t i = 0; i < Rows_->Count(); ++i) EXPECT_FALSE(Rows_->IsNew(Row(i).get())) << i;
  // A new row stays when its edit ends, even though no cell was written. Only an existing row's
  // edit is turned into a cancel in that case.
  EXPECT_EQ(Rows_->Count(), 6);
}

TEST_F(ViewRowListTest, AnEditOfAnExistingRowIntoWhichNothingWasWrittenEndsAsACancelledOne) {
  // Cancelled, not ended: the model hears no end of an edit.
  Rows_->BeginRowEdit(Row(3)->get_DataItem());
  EXPECT_FALSE(Rows_->EditWritten());
  // Beginning again on the row already in edit continues the same edit, as happens when the user
  // moves from one cell editor to the next.
  Rows_->BeginRowEdit(Row(3)->get_DataItem());
  Rows_->EndRowEdit();
  EXPECT_EQ(Tree_.Model->EndEditCalls, 0);
  // A value written between two editors of one row edit counts for the whole edit.
  Rows_->BeginRowEdit(Row(3)->get_DataItem());
  // The cell refers to its column without counting it. Both temporaries live until the end of this
  // statement, which is long enough for the call.
  Rows_->SetCellData(Row(3).get(), Cell(Row(3), Column(u"Cost")).get(), CObject::FromInteger(40));
  Rows_->BeginRowEdit(Row(3)->get_DataItem());
  EXPECT_TRUE(Rows_->EditWritten());
  Rows_->EndRowEdit();
  EXPECT_EQ(Tree_.Model->EndEditCalls, 1);
}

// The last row is a child: the new row follows it as its sibling, not as a top-level row.
TEST_F(ViewRowListTest, InsertRowWithTheLastRowCurrentAddsAfterItAtItsLevel) {
  Rows_->set_Current(4);
  ASSERT_TRUE(Rows_->InsertRow(InsertPosition(2)));
  ASSERT_EQ(Tree_.Model->AddNewCalls.size(), 1u);
  EXPECT_EQ(Tree_.Model->AddNewCalls[0].Location, Tree_.B1);
  EXPECT_EQ(Rows_->get_Current(), 5);
  EXPECT_TRUE(Rows_->IsNew(Row(5).get()));
  EXPECT_EQ(Rows_->Level(Row(5).get()), 1);
}

TEST_F(ViewRowListTest, CancellingANewRowTakesItAwayAgain) {
  Rows_->set_Current(1);
  ASSERT_TRUE(Rows_->InsertRow(InsertPosition(1)));
  EXPECT_EQ(Rows_->Count(), 6);
  Rows_->CancelRowEdit();
  EXPECT_TRUE(Rows_->get_EditItem().IsNull());
  EXPECT_EQ(Names(), u"A A1 A2 B B1");
}

TEST_F(ViewRowListTest, AnExistingRowUnderEditIsEditNotNew) {
  Rows_->BeginRowEdit(Row(3)->get_DataItem());
  for (int32_t i = 0; i < Rows_->Count(); ++i) {
    EXPECT_EQ(Rows_->IsEdit(Row(i).get()), i == 3) << i;
    EXPECT_FALSE(Rows_->IsNew(Row(i).get())) << i;
  }
  Rows_->CancelRowEdit();
  EXPECT_FALSE(Rows_->IsEdit(Row(3).get()));
  EXPECT_TRUE(Rows_->get_EditItem().IsNull());
}

TEST_F(ViewRowListTest, DeleteRowRemovesTheCurrentDataRowWithItsChildren) {
  Rows_->set_Current(0);
  EXPECT_TRUE(Rows_->DeleteRow());
  // A takes A1 and A2 with it, so one call removes three of the five rows.
  EXPECT_EQ(Names(), u"B B1");
}

TEST_F(ViewRowListTest, CellValuesGoToTheModelByPropertyName) {
  Ref<ITreeColumn> cost = Column(u"Cost");
  Ref<ITreeColumn> none = Column(u"");
  EXPECT_EQ(Rows_->GetCellData(Row(1).get(), Cell(Row(1), cost).get()), CObject::FromInteger(2));
  EXPECT_EQ(Rows_->GetCellData(Row(1).get(), Cell(Row(1), none).get()).GetKind(), System_DBNull);
  Rows_->SetCellData(Row(3).get(), Cell(Row(3), cost).get(), CObject::FromInteger(40));
  EXPECT_EQ(Rows_->GetCellData(Row(3).get(), Cell(Row(3), cost).get()), CObject::FromInteger(40));
  // Without a property name nothing is written.
  Rows_->SetCellData(Row(3).get(), Cell(Row(3), none).get(), CObject::FromInteger(7));
  // Five rows with two values each. Writing 40 replaced B's cost and added no entry.
  EXPECT_EQ(Tree_.Model->Values.size(), 10u);
}

TEST_F(ViewRowListTest, AReadOnlyColumnCannotBeEditedOtherwiseTheModelDecides) {
  Ref<ITreeColumn> cost = Column(u"Cost");
  EXPECT_TRUE(Rows_->CanEdit(Cell(Row(0), cost).get()));
  cost->set_ReadOnly(true);
  EXPECT_FALSE(Rows_->CanEdit(Cell(Row(0), cost).get()));
}

TEST_F(ViewRowListTest, DataTypeFormatAndPickListComeFromTheModel) {
  EXPECT_EQ(Rows_->DataType(Cell(Row(0), Column(u"Cost"))), Type(System_Int32));
  EXPECT_EQ(Rows_->DataType(Cell(Row(0), Column(u"Name"))), Type(System_String));
  EXPECT_EQ(Rows_->DataType(Cell(Row(0), Column(u""))), Type(System_Unknown));
  EXPECT_EQ(Rows_->DisplayFormat(Cell(Row(0), Column(u"Cost"))), CString(u"0.00"));
  EXPECT_EQ(Rows_->DisplayFormat(Cell(Row(0), Column(u""))), CString::Empty());
  EXPECT_EQ(Rows_->EditFormat(Cell(Row(0), Column(u"Cost"))), CString::Empty());
  Ref<IList> pick = Rows_->PickList(Cell(Row(0), Column(u"Name")));
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->get_Item(0), CObject(CString(u"Name")));
}

TEST_F(ViewRowListTest, DataTypeOfAColumnTheModelLacksRaises) {
  Ref<ITreeColumn> foo = Column(u"Foo");
  // The cell is used in several statements, so the column needs its own reference in foo; a
  // temporary column would be gone by the next line. The row is held by the list.
  Ref<ITreeCell> cell = Cell(Row(0), foo);
  EXPECT_THROW(Rows_->DataType(cell), EDataModelException);
  EXPECT_EQ(MessageOf([&] { (void)Rows_->DataType(cell); }), u"Cannot find a data column with name 'Foo'.");
}

TEST_F(ViewRowListTest, DefaultColumnsAreTheModelsColumnsInOrderNamedAndCaptionedAlike) {
  Ref<ITreeColumnList> columns = MakeRef<TTreeColumnList>(nullptr);
  Rows_->CreateDefaultColumns(columns);
  ASSERT_EQ(columns->Count(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const CString name(i == 0 ? u"Name" : u"Cost");
    EXPECT_EQ(columns->get_Item_column(i)->get_PropertyName(), name);
    EXPECT_EQ(columns->get_Item_column(i)->get_Caption(), name);
  }
}

TEST_F(ViewRowListTest, FormattingHandsTheHandlerTheRowsDataRow) {
  CObject seen;
  Control_.CellFormatting = [&](CellFormattingEventArgs& e) {
    seen = e.get_DataItem();
    e.set_Value(CObject(CString(u"formatted")));
    e.set_FormattingApplied(true);
  };
  Ref<ITreeColumn> name = Column(u"Name");
  Ref<ITreeCell> cell = Cell(Row(4), name);
  Ref<ICellContent> content = MakeRef<TCellData>(cell.get(), nullptr);
  CObject result;
  bool applied = false;
  Rows_->GetFormattedData(content, CObject(CString(u"B1")), result, applied);
  // The handler is given the model's data row, not the view row that the tree row carries as its
  // data item.
  EXPECT_EQ(seen, CObject(Tree_.B1));
  EXPECT_EQ(result, CObject(CString(u"formatted")));
  EXPECT_TRUE(applied);

  Control_.CellFormatting = nullptr;
  // The variables still hold "formatted" and true from the first call, so this also checks that
  // the list writes both when no handler formats the value.
  Rows_->GetFormattedData(content, CObject(CString(u"B1")), result, applied);
  EXPECT_EQ(result, CObject(CString(u"B1")));
  EXPECT_FALSE(applied);
}

}  // namespace
}  // namespace zelqo
