/*
 * Exercises a model that keeps its tree as a flat list of rows, in which order and level together
 * express parents, siblings and subtrees. Apart from the row equality test, the tests start from
 * SmallTree, which lists A, A1, A2, B at levels 0, 1, 1, 0. Many then change the model and compare
 * the whole list as "data:level" text. Where notifications matter, a recorder is attached after
 * the setup, so it holds just the changes under test. The later tests turn to columns, formulas,
 * the factory and storage.
 */
#include "data/TDataModel.h"

#include <gtest/gtest.h>

#include "data/DataModelFactory.h"
#include "data/testing/SmallTree.h"
#include "framework/componentmodel/testing/FakeSerializationInfo.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using testing::ListChange;
using testing::ListChangeRecorder;
using testing::SmallTree;
using testing::Text;

// Values of the first member of a ListChange. The second member is the index concerned, or the new
// index of a move; the third is the old index of a move and 0 otherwise. A Reset carries -1 as its
// index.
constexpr int ItemAdded = 1, ItemDeleted = 2, ItemMoved = 3, Reset = 0;

TEST(DataModelTree, QueriesOverTheSmallTree) {
  SmallTree<> t;
  IDataModel* m = t.Model.get();
  EXPECT_EQ(m->ChildCount(t.A.get()), 2);
  EXPECT_EQ(m->ChildCount(t.B.get()), 0);
  Ref<IRowList> children = m->Children(t.A.get());
  ASSERT_EQ(children->Count(), 2);
  EXPECT_EQ(children->get_Row(0).get(), t.A1.get());
  EXPECT_EQ(children->get_Row(1).get(), t.A2.get());
  EXPECT_EQ(m->Parent(t.A2.get()).get(), t.A.get());
  // A top row has no parent, so the answer is null rather than some root object.
  EXPECT_EQ(m->Parent(t.A.get()), nullptr);
  EXPECT_EQ(m->AbsParent(t.A2.get()).get(), t.A.get());
  EXPECT_EQ(m->NextSibling(t.A.get()).get(), t.B.get());
  // The row after A2 in the list is B, but B is one level up, so A2 has no next sibling.
  EXPECT_EQ(m->NextSibling(t.A2.get()), nullptr);
  EXPECT_EQ(m->PrevSibling(t.A2.get()).get(), t.A1.get());
  EXPECT_EQ(m->PrevSibling(t.A1.get()), nullptr);
  EXPECT_EQ(m->ChildIndex(t.A.get()), 0);
  EXPECT_EQ(m->ChildIndex(t.A1.get()), 0);
  EXPECT_EQ(m->ChildIndex(t.A2.get()), 1);
  // Top rows are counted among themselves: B is second at level 0, although its list index is 3.
  EXPECT_EQ(m->ChildIndex(t.B.get()), 1);
  EXPECT_EQ(m->GetRowType(t.A.get()), RowType_Root);
  EXPECT_EQ(m->GetRowType(t.A1.get()), RowType_Child);
  // A top row without children is Single, not Root. Column maps are chosen by this type, so
  // gaining a child can change which map applies to a row.
  EXPECT_EQ(m->GetRowType(t.B.get()), RowType_Single);
  EXPECT_TRUE(m->HasChildren(t.A.get()));
  // The search is by data and gives the list position, here 2 because A and A1 come first; unknown
  // data gives -1.
  EXPECT_EQ(m->IndexOf(Text(u"A2")), 2);
  EXPECT_EQ(m->IndexOf(Text(u"Z")), -1);
}

TEST(DataModelTree, RowsEqualByLevelAndData) {
  auto a = MakeRef<TDataRow>(Text(u"A"), 0, false);
  EXPECT_TRUE(a->Equals(MakeRef<TDataRow>(Text(u"A"), 0, false).get()));
  EXPECT_FALSE(a->Equals(MakeRef<TDataRow>(Text(u"A"), 1, false).get()));
  EXPECT_TRUE(MakeRef<TDataRow>(CObject(), 1, false)->Equals(MakeRef<TDataRow>(CObject(), 1, false).get()));
  // The cast selects the overload that takes a row instead of the one that takes a CObject.
  EXPECT_FALSE(a->Equals(static_cast<IDataRow*>(nullptr)));
  // Virtuality is held as index -2, so it lasts only until the row is given another index.
  EXPECT_TRUE(MakeRef<TDataRow>(CObject(), 0, true)->get_IsVirtualRow());
  EXPECT_THROW(MakeRef<TDataRow>(CObject(), -1, false), EAssertionFailed);
}

TEST(DataModelAdd, PositionsRelativeToALocation) {
  // Position 1 means before the location, 2 after its whole subtree and 3 below it. The location
  // is A1 throughout, so just the 3 case yields level 2.
  struct Case {
    uint8_t Position;
    const char* Layout;
  } cases[] = {
      {1, "A:0 X:1 A1:1 A2:1 B:0"},  // before A1, at its level
      {2, "A:0 A1:1 X:1 A2:1 B:0"},  // after A1's subtree
      {3, "A:0 A1:1 X:2 A2:1 B:0"},  // last child of A1
      {0, "A:0 X:1 A1:1 A2:1 B:0"},  // any value without bit 2 goes before
  };
  for (const Case& c : cases) {
    SmallTree<> t;
    t.Model->Add(Text(u"X"), Text(u"A1"), c.Position);
    // The cast makes a failure print the position as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(t.Layout(), c.Layout) << int(c.Position);
  }
}

TEST(DataModelAdd, ChildOfATopRowGoesLastAndRaisesItemAdded) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  // A already has children at indexes 1 and 2, so the new child lands at 3 and pushes B to 4.
  Ref<IDataRow> x = t.Model->Add(Text(u"X"), Text(u"A"), 3);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 X:1 B:0");
  EXPECT_EQ(t.Model->RowIndex(x.get()), 3);
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemAdded, 3, 0}}));
  // Going after A means going after its whole subtree, which now includes X, so C takes index 4 at
  // level 0.
  t.Model->Add(Text(u"C"), Text(u"A"), 2);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 X:1 C:0 B:0");
}

TEST(DataModelAdd, UnknownLocation) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  // Position 3 with an unknown location first creates a placeholder row for Q at the end of the
  // list, then puts C below it.
  t.Model->Add(Text(u"C"), Text(u"Q"), 3);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0 Q:0 C:1");
  ASSERT_EQ(t.Model->get_AutoCreatedRows()->Count(), 1);
  EXPECT_TRUE(t.Model->get_AutoCreatedRows()->get_Row(0)->get_AutoCreated());
  // Just C is announced, at index 5. The placeholder at index 4 raises no change of its own, so a
  // listener can't count rows by ItemAdded alone.
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemAdded, 5, 0}}));

  try {
    // A placeholder is made to hang a child under. Placing a row before an unknown location raises
    // instead, and leaves neither D nor R behind.
    t.Model->Add(Text(u"D"), Text(u"R"), 1);
    FAIL();
  } catch (const EDataModelException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Row Location not found"));
  }
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0 Q:0 C:1");
}

TEST(DataModelAdd, RealRowReplacesItsPlaceholder) {
  SmallTree<> t;
  t.Model->Add(Text(u"C"), Text(u"Q"), 3);
  ListChangeRecorder changes(t.Model.get());
  auto q = MakeRef<TDataRow>(Text(u"Q"), 0, false);
  // The new row has the placeholder's data and level, so it takes over slot 4 and C stays below
  // it.
  t.Model->Add(q);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0 Q:0 C:1");
  // Object identity is compared here because the placeholder and q are equal by level and data;
  // the layout text can't tell them apart.
  EXPECT_EQ(t.Model->get_Rows()->get_Row(4).get(), static_cast<IDataRow*>(q.get()));
  EXPECT_EQ(t.Model->get_AutoCreatedRows()->Count(), 0);
  // The takeover is announced as an addition at 4, although the number of rows stays the same.
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemAdded, 4, 0}}));
}

TEST(DataModelAdd, ReplacingRowWithLocationMovesTheBlockUnderIt) {
  SmallTree<> t;
  t.Model->Add(Text(u"C"), Text(u"Q"), 3);
  ListChangeRecorder changes(t.Model.get());
  // The real Q belongs below B, so the placeholder's block is relocated before the takeover: Q
  // goes from level 0 to 1 and C from 1 to 2.
  t.Model->Add(MakeRef<TDataRow>(Text(u"Q"), 0, false), t.B.get(), 3);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0 Q:1 C:2");
  // The block already stood right after B, so the move has 4 as both its new and its old index;
  // only the levels differ. The ItemAdded for the real row follows it.
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemMoved, 4, 4}, {ItemAdded, 4, 0}}));
}

TEST(DataModelAdd, AddNewStartsANewEditAndCancelRemovesIt) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  // The row enters the list at once, as the last child of A, and is marked as new while its edit
  // is open.
  Ref<IDataRow> row = t.Model->AddNew(t.A.get(), 3);
  EXPECT_EQ(row->get_Level(), 1);
  EXPECT_EQ(t.Model->RowIndex(row.get()), 3);
  EXPECT_TRUE(t.Model->EditFlags(row.get()).Contains(EditStateFlag_IsNew));
  t.Model->CancelEdit(t.B.get());  // not the edit row: nothing
  // Cancelling the edit of a new row takes it out of the list again, which is why an ItemDeleted
  // for index 3 follows the ItemAdded.
  t.Model->CancelEdit(row.get());
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0");
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemAdded, 3, 0}, {ItemDeleted, 3, 0}}));
  // The reference held here keeps the row object alive after its removal, so its flags can still
  // be asked for.
  EXPECT_TRUE(t.Model->EditFlags(row.get()).IsEmpty());
}

TEST(DataModelMove, MoveRowRaisesItemMovedWithBothPositions) {
  struct Case {
    bool MoveA;  // A after B, else B relative to A
    uint8_t Position;
    const char* Layout;
    // One change is expected per move, even when a subtree travels along. Moving A after B shifts
    // three rows but reports only A, from 0 to 1, with the new index counted in the finished list.
    ListChange Change;
  } cases[] = {
      {false, 3, "A:0 B:1 A1:1 A2:1", {ItemMoved, 1, 3}},  // first child, not last
      {false, 1, "B:0 A:0 A1:1 A2:1", {ItemMoved, 0, 3}},
      {true, 2, "B:0 A:0 A1:1 A2:1", {ItemMoved, 1, 0}},
  };
  for (const Case& c : cases) {
    SmallTree<> t;
    ListChangeRecorder changes(t.Model.get());
    if (c.MoveA)
      t.Model->MoveRow(t.A.get(), t.B.get(), c.Position);
    else
      t.Model->MoveRow(t.B.get(), t.A.get(), c.Position);
    EXPECT_EQ(t.Layout(), c.Layout) << int(c.Position);
    EXPECT_EQ(changes.Changes, std::vector<ListChange>{c.Change}) << int(c.Position);
  }
}

TEST(DataModelMove, MovedRowsAnswerTheirNewPlaces) {
  SmallTree<> t;
  // The list becomes A, B, A1, A2. B's arrival as first child shifts A2 from index 2 to 3 and from
  // second to third child, though A2 itself was not moved.
  t.Model->MoveRow(t.B.get(), t.A.get(), 3);
  EXPECT_EQ(t.Model->RowIndex(t.B.get()), 1);
  EXPECT_EQ(t.Model->RowIndex(t.A2.get()), 3);
  EXPECT_EQ(t.Model->ChildIndex(t.A2.get()), 2);
  EXPECT_EQ(t.Model->Parent(t.B.get()).get(), t.A.get());
}

TEST(DataModelMove, UnknownRowOrLocationChangesNothing) {
  SmallTree<> t;
  auto stranger = MakeRef<TDataRow>(Text(u"Z"), 0, false);
  // The row and the location must both belong to the model, and each is tried in turn with a row
  // that was never added.
  EXPECT_THROW(t.Model->MoveRow(stranger.get(), t.A.get(), 3), Exception);
  EXPECT_THROW(t.Model->MoveRow(t.A.get(), stranger.get(), 3), Exception);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0");
}

TEST(DataModelUpdate, SuspendedChangesEndInOneReset) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  t.Model->EndUpdate();  // without BeginUpdate: nothing
  t.Model->BeginUpdate();
  // Updates nest: two BeginUpdate calls need two EndUpdate calls, and the surplus EndUpdate above
  // must not upset that count.
  t.Model->BeginUpdate();
  t.Model->Add(Text(u"X"), CObject(), 2);
  t.Model->MoveRow(t.B.get(), t.A.get(), 3);
  t.Model->Remove(t.A1.get());
  t.Model->EndUpdate();
  // One level is still open after the first EndUpdate, so the add, the move and the removal remain
  // unannounced.
  EXPECT_TRUE(changes.Changes.empty());
  t.Model->EndUpdate();
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{Reset, -1, 0}}));
}

TEST(DataModelRowIndex, FrontInsertsAndStrangers) {
  SmallTree<> t;
  Ref<IDataRow> front = MakeRef<TDataRow>(Text(u"F"), 0, false);
  t.Model->Add(front, t.A.get(), 1);
  // Inserting at the front shifts the rows behind it by one, so B goes from 3 to 4 and A from 0 to
  // 1.
  EXPECT_EQ(t.Model->RowIndex(t.B.get()), 4);
  EXPECT_EQ(t.Model->RowIndex(t.A.get()), 1);
  EXPECT_EQ(t.Model->RowIndex(front.get()), 0);
  // A row that was never added answers -1 instead of raising.
  EXPECT_EQ(t.Model->RowIndex(MakeRef<TDataRow>(Text(u"never"), 0, false).get()), -1);
}

TEST(DataModelRemove, RemovesTheSubtreeAndItsKeys) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  t.Model->Remove(t.A.get());
  EXPECT_EQ(t.Layout(), "B:0");
  // A1 and A2 leave with A, and their keys must go too; a key left behind would make later data
  // with the same value look like a duplicate.
  EXPECT_EQ(t.Model->get_Keys()->Count(), 1);
  // The removal of three rows is announced once, with the index of the subtree's top row.
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{ItemDeleted, 0, 0}}));
  EXPECT_EQ(t.Model->RowIndex(t.B.get()), 0);
}

TEST(DataModelFaults, DuplicateDataIsRefusedBeforeTheRowEntersTheList) {
  SmallTree<> t;
  ListChangeRecorder changes(t.Model.get());
  EXPECT_THROW(t.Model->Add(Text(u"A1"), CObject(), 2), ArgumentException);
  // The unknown location Q would normally get a placeholder. Since A1 is a duplicate, the call
  // must fail without leaving that placeholder behind.
  EXPECT_THROW(t.Model->Add(Text(u"A1"), Text(u"Q"), 3), ArgumentException);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0");
  EXPECT_EQ(t.Model->get_AutoCreatedRows()->Count(), 0);
  EXPECT_TRUE(changes.Changes.empty());
}

TEST(DataModelFaults, AutoCreatedRowWithoutDataIsRefused) {
  SmallTree<> t;
  auto row = MakeRef<TDataRow>(CObject(), 0, false);
  // A placeholder is found again by its data when the real row arrives, so one with null data is
  // refused.
  row->set_AutoCreated(true);
  try {
    t.Model->Add(row);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Cannot add an 'auto create' row where data=nil"));
  }
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0");
}

TEST(DataModelFaults, RemovedRowsHaveNoIndex) {
  SmallTree<> t;
  t.Model->Remove(t.A.get());
  EXPECT_EQ(t.Model->RowIndex(t.A.get()), -1);
  // A2 was not removed by name but left as part of A's subtree, and it must lose its index all the
  // same.
  EXPECT_EQ(t.Model->RowIndex(t.A2.get()), -1);
  t.Model->Clear();
  EXPECT_EQ(t.Model->RowIndex(t.B.get()), -1);
}

TEST(DataModelFaults, MovingARowIntoItsOwnSubtreeIsRefused) {
  SmallTree<> t;
  // A2 lies inside the block that would be moved, so no place for it would remain. The same goes
  // for a row moved onto itself, tried next.
  EXPECT_THROW(t.Model->MoveRow(t.A.get(), t.A2.get(), 3), EDataModelException);
  EXPECT_THROW(t.Model->MoveRow(t.A.get(), t.A.get(), 3), EDataModelException);
  EXPECT_EQ(t.Layout(), "A:0 A1:1 A2:1 B:0");
}

TEST(DataModelFaults, PlaceholdersLeavingTheListAreDropped) {
  SmallTree<> t;
  t.Model->Add(Text(u"C"), Text(u"Q"), 3);
  // Removing a placeholder directly must also take it off the AutoCreatedRows list, and Clear
  // below must do the same for R.
  t.Model->Remove(t.Model->get_AutoCreatedRows()->get_Row(0).get());
  EXPECT_EQ(t.Model->get_AutoCreatedRows()->Count(), 0);
  t.Model->Add(Text(u"D"), Text(u"R"), 3);
  t.Model->Clear();
  EXPECT_EQ(t.Model->get_AutoCreatedRows()->Count(), 0);
  // A later row with the old placeholder's data is an ordinary new row.
  t.Model->Add(Text(u"R"), CObject(), 2);
  EXPECT_EQ(t.Model->get_Rows()->Count(), 1);
}

TEST(DataModelFaults, PropertyMapNamingItsOwnColumnRaises) {
  SmallTree<> t;
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Name"));
  // B is a Single row, so this map applies to it. The map sends the column "Name" to the property
  // "Name", which is the column itself, so reading and writing would both go round in a loop.
  column->set_ColumnMap(RowType_Single, MakeRef<TColumnMap>(CString(u"Name"), CString()));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  EXPECT_THROW(t.Model->GetFieldValue(column.get(), t.B.get()), EDataModelException);
  EXPECT_THROW(t.Model->SetFieldValue(column.get(), t.B.get(), Text(u"x")), EDataModelException);
}

TEST(DataModelFaults, AFormulaReadingItsOwnCellNamesTheCircularReference) {
  SmallTree<> t;
  auto self = MakeRef<DataModelColumn>();
  self->set_Name(CString(u"F"));
  self->set_ColumnMap(RowType_Single, MakeRef<TColumnMap>(CString(), CString(u"min(this(F))")));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(self)));
  // Through another column too: G reads F, F reads G.
  auto g = MakeRef<DataModelColumn>(), f = MakeRef<DataModelColumn>();
  g->set_Name(CString(u"G"));
  // The variables g and f hold the columns named G and H, whose formulas read each other.
  g->set_ColumnMap(RowType_Single, MakeRef<TColumnMap>(CString(), CString(u"min(this(H))")));
  f->set_Name(CString(u"H"));
  f->set_ColumnMap(RowType_Single, MakeRef<TColumnMap>(CString(), CString(u"min(this(G)) + 1")));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(g)));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(f)));
  const struct {
    DataModelColumn* column;
    const char* message;
  } cases[] = {
      {self.get(), "Circular reference: the formula of column 'F' reads its own value."},
      {g.get(), "Circular reference: the formula of column 'G' reads its own value."},
  };
  // The message names the column whose read began the loop: starting at G, the path runs through H
  // and back to G, so G is reported.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      t.Model->GetFieldValue(c.column, t.B.get());
      // A non-fatal failure is used so that the remaining case still runs.
      ADD_FAILURE() << "evaluated";
    } catch (const EDataModelException& e) {
      EXPECT_EQ(e.GetMessage().ToUtf8(), c.message);
    }
  }
}

TEST(DataModelValues, MapsDecideHowAValueIsReadAndWritten) {
  SmallTree<testing::MapModel> t;
  t.Model->Set(u"B", u"Start", CObject::FromInteger(4));
  Ref<DataModelColumn> start = t.Model->AddPropertyColumn(u"Start");
  auto computed = MakeRef<DataModelColumn>();
  computed->set_Name(CString(u"Twice"));
  // The first argument of a column map names a property and the second is a formula, so this
  // column is computed for Single rows.
  computed->set_ColumnMap(RowType_Single, MakeRef<TColumnMap>(CString(), CString(u"2 * 3")));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(computed)));

  EXPECT_EQ(t.Model->GetFieldValue(start.get(), t.B.get()).ToInteger(), 4);
  EXPECT_DOUBLE_EQ(t.Model->GetFieldValue(computed.get(), t.B.get()).ToDouble(), 6.0);
  EXPECT_TRUE(t.Model->GetFieldValue(computed.get(), t.A.get()).IsNull());  // no map for a root
  EXPECT_THROW(t.Model->SetFieldValue(computed.get(), t.B.get(), CObject::FromInteger(1)), EDataModelException);
  EXPECT_THROW(t.Model->GetFieldValue(nullptr, t.B.get()), ArgumentNullException);
  EXPECT_THROW(t.Model->GetFieldValue(start.get(), nullptr), ArgumentNullException);
  // A formula's result can't be written back, so the computed column is closed to editing on B. On
  // A, a Root row, no formula applies and the same column is editable.
  EXPECT_FALSE(t.Model->CanEdit(computed.get(), t.B.get()));
  EXPECT_TRUE(t.Model->CanEdit(start.get(), t.B.get()));
  EXPECT_TRUE(t.Model->CanEdit(computed.get(), t.A.get()));
  EXPECT_THROW(t.Model->CanEdit(CString(u"Nope"), t.B.get()), EDataModelException);
}

TEST(DataModelColumns, ColumnChangesRaiseDataModelChanged) {
  SmallTree<> t;
  int changed = 0;
  struct Counter {
    int* Count;
    void On(TObject*, EventArgs*) { ++*Count; }
  } counter{&changed};
  t.Model->get_DataModelChanged()->Add(EventHandlerProc::Of<&Counter::On>(&counter));
  auto column = MakeRef<DataModelColumn>();
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  EXPECT_EQ(changed, 1);
  // Adding the column to the model's list also ties the column to that model.
  EXPECT_EQ(column->get_DataModel(), static_cast<IDataModel*>(t.Model.get()));
  // The counter is destroyed before the model, being declared later, so the handler must be taken
  // off while its target still exists.
  t.Model->get_DataModelChanged()->Remove(EventHandlerProc::Of<&Counter::On>(&counter));
}

TEST(DataModelFactoryUse, FactoryIsFixedOnceRowsExist) {
  SmallTree<> t;
  try {
    t.Model->set_Factory(MakeRef<DataModelFactory>());
    FAIL();
  } catch (const EDataModelException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Factory may not be changed once data is loaded into the TDataModel."));
  }
  EXPECT_THROW(MakeRef<TDataModel>(Ref<IDataModelFactory>()), EAssertionFailed);
  EXPECT_EQ(t.Model->get_Factory()->get_DataModel(), static_cast<IDataModel*>(t.Model.get()));
  EXPECT_TRUE(t.Model->get_Factory()->get_IsDefaultFactory());
  struct OtherFactory : DataModelFactory {};
  // A class derived from DataModelFactory doesn't count as the default factory, even when it
  // changes nothing.
  EXPECT_FALSE(MakeRef<OtherFactory>()->get_IsDefaultFactory());
  EXPECT_THROW(t.Model->get_Factory()->CreateDataModelView(MakeRef<DataModelColumn>().get()), InvalidCastException);
}

TEST(DataModelPickList, ColumnMapChoices) {
  SmallTree<> t;
  for (const char16_t* name : {u"Name", u"Start"}) {
    auto column = MakeRef<DataModelColumn>();
    column->set_Name(CString(name));
    t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  }
  Ref<IDataModelColumn> name = t.Model->get_Columns()->get_Column(0);
  auto texts = [](const Ref<IList>& list) {
    std::string out;
    // A space follows every entry, the last one included, which is why the expected texts end in a
    // space.
    for (int32_t i = 0; i < list->Count(); ++i) out += list->get_Item(i).ToString().ToUtf8() + " ";
    return out;
  };
  // For a child row the list leaves out the column's own name, which would map it onto itself, but
  // offers the same name on the parent.
  EXPECT_EQ(texts(t.Model->GetColumnMapPickList(name.get(), RowType_Child)),
            "Start Parent.Name Parent.Start =max(<>) =min(<>) =avg(<>) =count(<>) =length(<>) ");
  EXPECT_EQ(texts(t.Model->GetColumnMapPickList(name.get(), 0)),
            "Name Start =max(<>) =min(<>) =avg(<>) =count(<>) =length(<>) ");
}

TEST(DataModelStorage, OnlyTheColumnsAreStored) {
  SmallTree<> t;
  auto column = MakeRef<DataModelColumn>();
  column->set_Name(CString(u"Start"));
  t.Model->get_Columns()->Add(CObject(Ref<IDataModelColumn>(column)));
  auto out = MakeRef<FakeSerializationInfo>();
  t.Model->GetObjectData(*out, nullptr);
  // The tree holds four rows, yet just the column list and its one item are written.
  EXPECT_EQ(out->Written, (std::vector<std::string>{"Columns=<list>", "Item=Start"}));

  auto other = MakeRef<TDataModel>();
  ListChangeRecorder changes(other.get());
  auto in = MakeRef<FakeSerializationInfo>();
  // A clone is handed over because the original column already belongs to the first model.
  in->ListItems.push_back(column->Clone());
  other->SetObjectData(*in, nullptr);
  ASSERT_EQ(other->get_Columns()->Count(), 1);
  EXPECT_EQ(other->get_Columns()->get_Column(0)->get_Name(), CString(u"Start"));
  // Loading the columns is announced as one Reset.
  EXPECT_EQ(changes.Changes, (std::vector<ListChange>{{Reset, -1, 0}}));
}

}  // namespace
}  // namespace zelqo
