/*
 * Tests how a tree control binds to plain lists and to a list held in a property of a view's
 * current row. Setting data, columns or options mostly notes pending work in the control's
 * internal state; the tests then call Initialize themselves, in place of a paint, and look at the
 * rows, columns and current cell it leaves. The recording control keeps the raised events and
 * counts invalidations, which lets a test tell work done once from work repeated or dropped. A
 * second fixture builds on the first and adds a master model whose two rows hold lists of
 * different lengths.
 */
#include "grid/TTreeControl.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/testing/SmallTree.h"
#include "framework/system/CException.h"
#include "grid/TTreeRowList.h"
#include "grid/column/TTreeColumn.h"
#include "grid/testing/RecordingTreeControl.h"

namespace zelqo {
namespace {

using testing::GridItems;
using testing::RecordingTreeControl;

// Registration_ is declared before Tree_, so it is there before the control is made and goes after
// it.
class TreeControlBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tree_ = std::make_unique<RecordingTreeControl>();
    Tree_->resize(300, 200);
  }

  // Adding a column by code ends the use of default columns, except while loading, where Loaded
  // decides. The column is returned so that a test can go on setting it up after it was added.
  Ref<ITreeColumn> AddColumn(const char16_t* propertyName) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    column->set_Caption(CString(propertyName));
    Tree_->get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }
  std::vector<std::u16string> ColumnNames() { return Tree_->ColumnNames(); }

  testing::GridItemRegistration Registration_;
  std::unique_ptr<RecordingTreeControl> Tree_;
};

// Without data every position is -1 rather than 0, so that "nothing current" differs from the
// first row. The provider of cell properties is there all the same, before anything is bound.
TEST_F(TreeControlBindingTest, ANewControlShowsHeadersAllowsAddingAndDeletingAndHasNothingCurrent) {
  EXPECT_EQ(Tree_->get_Options(), TreeOptions{TreeOption_ShowHeaders});
  EXPECT_TRUE(Tree_->get_AllowUserToAddRows());
  EXPECT_TRUE(Tree_->get_AllowUserToDeleteRows());
  EXPECT_EQ(Tree_->get_Current(), -1);
  EXPECT_EQ(Tree_->get_TopRow(), -1);
  EXPECT_EQ(Tree_->get_FirstColumn(), -1);
  EXPECT_TRUE(Tree_->get_DataItem().IsNull());
  EXPECT_FALSE(Tree_->IsNew());
  EXPECT_FALSE(Tree_->IsEdit());
  EXPECT_EQ(Tree_->get_Cell(), nullptr);
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  EXPECT_TRUE(Tree_->get_CellPropertiesProvider());
  EXPECT_TRUE(Tree_->get_CellReferenceDictionary());
}

TEST_F(TreeControlBindingTest, TheControlPaintsItselfAndCanBeSelected) {
  // User paint 2, resize redraw 16, selectable 512, all painting in the paint message 8192.
  EXPECT_EQ(Tree_->get_ControlStyle() & 8722, 8722);
}

TEST_F(TreeControlBindingTest, RecreatingTheHandleAppliesTheCreationParametersAgain) {
  Tree_->show();
  ASSERT_TRUE(Tree_->IsHandleCreated());
  // Set by hand to a value the control does not use, so that the strong focus found afterwards can
  // only come from the handle being made again.
  Tree_->setFocusPolicy(Qt::NoFocus);
  Tree_->DoRecreateHandle();
  EXPECT_EQ(Tree_->focusPolicy(), Qt::StrongFocus) << "a tab stop takes the focus again";
}

TEST_F(TreeControlBindingTest, TheControlAnswersAsITreeControl) {
  // The query starts from another interface than the one asked for, so it has to find its way
  // through the object and not just return its argument.
  Ref<ITreeControl> tree = Query<ITreeControl>(Ref<IInterface>::Retain(static_cast<IBaseInterface*>(Tree_.get())));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree.get(), static_cast<ITreeControl*>(Tree_.get()));
}

TEST_F(TreeControlBindingTest, DataOfAnotherKindRaisesAndLeavesNoDataWithTheBindingChangePending) {
  // Good data comes first, so that the null found later shows that the failing call cleared it and
  // did not merely leave the control as it was.
  Tree_->set_Data(GridItems(2));
  try {
    Tree_->set_Data(MakeRef<testing::TGridItem>());
    FAIL() << "no exception";
  } catch (const ArgumentException& e) {
    EXPECT_NE(std::string(e.what()).find("Data must be of type IList or IDataModelView"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Tree_->get_Data(), nullptr);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_DataBindingChanged));
  // The change left pending by the failed call must still be workable: it ends in no row list and
  // no current row, without another exception.
  Tree_->Initialize();
  EXPECT_EQ(Tree_->get_View(), nullptr);
  EXPECT_EQ(Tree_->get_Current(), -1);
}

// A list shows up as the data list and not as a view, the reverse of binding a view. The first
// Initialize takes the current row, top row and first column from -1 to 0.
TEST_F(TreeControlBindingTest, AListGetsAPlainRowListThatAlsoAnswersTheCellProperties) {
  Ref<ObservableCollection> items = GridItems(3);
  Tree_->set_Data(items);
  EXPECT_EQ(Tree_->get_DataList().get(), static_cast<IList*>(items.get()));
  EXPECT_EQ(Tree_->get_DataModelView(), nullptr);
  Tree_->Initialize();
  auto* rows = dynamic_cast<TTreeRowList*>(Tree_->get_View().get());
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(dynamic_cast<TTreeRowList*>(Tree_->get_CellPropertiesProvider().get()), rows);
  EXPECT_EQ(Tree_->get_Current(), 0);
  EXPECT_EQ(Tree_->get_TopRow(), 0);
  EXPECT_EQ(Tree_->get_FirstColumn(), 0);
  EXPECT_EQ(Tree_->get_DataItem(), items->get_Item(0));
}

// The two events come from different steps: setting the data raises the first at once, while the
// cell change waits for Initialize, since no cell exists before that. The old cell is null because
// nothing was current.
TEST_F(TreeControlBindingTest, BindingRaisesDataSourceChangedOnceThenTheFirstInitializeRaisesCellChanged) {
  Tree_->set_Data(GridItems(3));
  ASSERT_EQ(Tree_->Events.size(), 1u);
  EXPECT_EQ(Tree_->Events[0].Name, "DataSourceChanged");
  Tree_->Initialize();
  ASSERT_EQ(Tree_->Events.size(), 2u);
  EXPECT_EQ(Tree_->Events[1].Name, "CellChanged");
  EXPECT_EQ(Tree_->Events[1].OldCell, nullptr);
  ASSERT_TRUE(Tree_->Events[1].NewCell);
  EXPECT_EQ(Tree_->Events[1].NewCell->get_Row()->get_Index(), 0);
  EXPECT_EQ(Tree_->Events[1].NewCell->get_Index(), 0);
  EXPECT_EQ(Tree_->Events[1].NewCell, Tree_->get_Cell());
  // Nothing pending: a second Initialize raises nothing.
  Tree_->Initialize();
  EXPECT_EQ(Tree_->Events.size(), 2u);
}

TEST_F(TreeControlBindingTest, TheCurrentCellStartsInTheFirstSelectableColumn) {
  AddColumn(u"A")->set_Selectable(false);
  AddColumn(u"B");
  Tree_->set_Data(GridItems(2));
  Tree_->Initialize();
  // Column 0 cannot be selected, so the start moves on to index 1.
  EXPECT_EQ(Tree_->get_Column(), 1);
  EXPECT_EQ(Tree_->Events.back().NewCell->get_Column()->get_PropertyName(), CString(u"B"));
}

TEST_F(TreeControlBindingTest, DefaultColumnsComeFromTheDataAndAreMadeAgainForNewData) {
  Tree_->set_Data(GridItems(2));
  Tree_->Initialize();
  EXPECT_EQ(ColumnNames(), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  // The reference keeps the old column alive, so a new one cannot get the same address and the
  // last comparison means something.
  Ref<ITreeColumn> first = Tree_->get_Columns()->get_Item_column(0);

  Tree_->set_Data(GridItems(1));
  // Default columns go as soon as new data is set; Initialize makes the next ones from that data.
  EXPECT_EQ(Tree_->get_Columns()->Count(), 0);
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  Tree_->Initialize();
  EXPECT_EQ(ColumnNames(), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_NE(Tree_->get_Columns()->get_Item_column(0), first);
}

TEST_F(TreeControlBindingTest, AColumnAddedInCodeMakesUserColumnsThatSurviveNewData) {
  Tree_->set_Data(GridItems(2));
  Tree_->Initialize();
  // Removing the default columns and adding one by code leaves a set that belongs to the user, and
  // new data must not replace it.
  Tree_->get_Columns()->Clear();
  AddColumn(u"B");
  EXPECT_FALSE(Tree_->get_DefaultColumns());
  Tree_->set_Data(GridItems(4));
  Tree_->Initialize();
  EXPECT_EQ(ColumnNames(), std::vector<std::u16string>{u"B"});
  EXPECT_FALSE(Tree_->get_DefaultColumns());
}

TEST_F(TreeControlBindingTest, ARequestInvalidatesOnlyWhenNothingWasPending) {
  // Works off whatever a new control has pending, so that the first request below meets an empty
  // state.
  Tree_->Initialize();
  const int before = Tree_->Invalidations;
  Tree_->RefreshControl(TreeStates{TreeState_Refresh});
  EXPECT_EQ(Tree_->Invalidations, before + 1);
  Tree_->RefreshControl(TreeStates{TreeState_Refresh});
  // A further request is still added to the state, but one invalidation is enough, as the coming
  // paint handles all that has gathered by then.
  Tree_->RefreshControl(TreeStates{TreeState_Invalidated});
  EXPECT_EQ(Tree_->Invalidations, before + 1);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_Invalidated));
}

// Such requests are dropped, not put off: neither EndUpdate nor Loaded brings them back, and the
// whole test ends with one invalidation, that of the last request.
TEST_F(TreeControlBindingTest, RequestsInsideAnUpdateOrWhileLoadingAreDropped) {
  Tree_->Initialize();
  const int before = Tree_->Invalidations;
  Tree_->BeginUpdate();
  Tree_->RefreshControl(TreeStates{TreeState_Refresh});
  Tree_->EndUpdate();
  Tree_->BeginLoading();
  Tree_->RefreshControl(TreeStates{TreeState_OptionsChanged});
  EXPECT_EQ(Tree_->Invalidations, before);
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
  Tree_->Loaded();
  Tree_->RefreshControl(TreeStates{TreeState_OptionsChanged});
  EXPECT_EQ(Tree_->Invalidations, before + 1);
}

TEST_F(TreeControlBindingTest, OptionsAndFirstColumnAskForWorkOnlyOnAChange) {
  Tree_->set_Data(GridItems(1));
  Tree_->Initialize();
  // Showing headers is what a new control starts with, so this sets the same value again and must
  // ask for nothing.
  Tree_->set_Options(TreeOptions{TreeOption_ShowHeaders});
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
  Tree_->set_Options(TreeOptions{TreeOption_ReadOnly});
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_OptionsChanged));
  Tree_->Initialize();
  // Initialize has already moved the first column from -1 to 0, so this is no change either.
  Tree_->set_FirstColumn(0);
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
  Tree_->set_FirstColumn(1);
  EXPECT_EQ(Tree_->get_FirstColumn(), 1);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_Refresh));
}

TEST_F(TreeControlBindingTest, NewRowHeightsReachOnlyTheNextRowListMade) {
  Ref<ObservableCollection> items = GridItems(2);
  Tree_->set_Data(items);
  Tree_->Initialize();
  // Held so that it can still be written to below and compared with the list that follows it.
  Ref<ITreeRowList> first = Tree_->get_View();
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  Tree_->set_RowHeights(heights);
  EXPECT_EQ(Tree_->get_View(), first);
  // The old list still writes to the collection it was made with, so the 40 must not turn up in
  // the new one.
  first->set_RowHeight(items->get_Item(0), 40);
  EXPECT_NE(heights->get_RowHeight(items->get_Item(0)), 40);

  // Setting the same items again is enough to have a new row list made, and that list takes the
  // new heights: the 33 written through it lands in the collection.
  Tree_->set_Data(items);
  Tree_->Initialize();
  ASSERT_NE(Tree_->get_View(), first);
  Tree_->get_View()->set_RowHeight(items->get_Item(1), 33);
  EXPECT_EQ(heights->get_RowHeight(items->get_Item(1)), 33);
}

// While loading, an added column does not yet settle whose columns they are. Loaded finds one
// present, makes the set the user's and asks for the column change that was held back.
TEST_F(TreeControlBindingTest, LoadedWithStoredColumnsKeepsThemAsUserColumns) {
  Tree_->BeginLoading();
  AddColumn(u"B");
  Tree_->Loaded();
  EXPECT_FALSE(Tree_->get_DefaultColumns());
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_ColumnsChanged));
  Tree_->set_Data(GridItems(2));
  Tree_->Initialize();
  EXPECT_EQ(ColumnNames(), std::vector<std::u16string>{u"B"});
}

TEST_F(TreeControlBindingTest, LoadedWithoutColumnsKeepsDefaultColumns) {
  Tree_->BeginLoading();
  Tree_->Loaded();
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
}

// The data is shared, the same object in both controls, but the columns are copies, so that
// changing one control's column leaves the other's alone.
TEST_F(TreeControlBindingTest, AssignTakesTheDataAndClonesOfTheUserColumns) {
  RecordingTreeControl source;
  Ref<ObservableCollection> items = GridItems(2);
  source.set_Data(items);
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_PropertyName(CString(u"B"));
  source.get_Columns()->Add(CObject(Ref<ITreeColumn>(column)));

  Tree_->Assign(static_cast<IBaseInterface*>(&source));
  EXPECT_EQ(Tree_->get_Data().get(), static_cast<IBaseInterface*>(items.get()));
  ASSERT_EQ(ColumnNames(), std::vector<std::u16string>{u"B"});
  EXPECT_NE(Tree_->get_Columns()->get_Item_column(0).get(), static_cast<ITreeColumn*>(column.get()));
  EXPECT_FALSE(Tree_->get_DefaultColumns());
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_ColumnsChanged));
}

TEST_F(TreeControlBindingTest, AssignFromAControlWithDefaultColumnsCopiesNoColumns) {
  RecordingTreeControl source;
  source.set_Data(GridItems(2));
  // Makes the source's two default columns, so that there is something Assign could wrongly copy.
  source.Initialize();
  ASSERT_EQ(source.get_Columns()->Count(), 2);
  Tree_->Assign(static_cast<IBaseInterface*>(&source));
  EXPECT_TRUE(Tree_->get_DefaultColumns());
  // The target makes columns of its own from the data it took over.
  Tree_->Initialize();
  EXPECT_EQ(ColumnNames(), (std::vector<std::u16string>{u"A", u"B"}));
}

TEST_F(TreeControlBindingTest, DataChangesClampTheCurrentRowAndRebuildTheRows) {
  Ref<ObservableCollection> items = GridItems(3);
  Tree_->set_Data(items);
  Tree_->Initialize();
  Tree_->set_Current(2);
  Ref<ITreeRow> old = Tree_->get_View()->get_Row(2);
  items->RemoveAt(2);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_DataChanged));
  // The current row moves from 2 to 1 at once, as index 2 no longer exists; the rows themselves
  // wait for Initialize.
  EXPECT_EQ(Tree_->get_Current(), 1);
  Tree_->Initialize();
  EXPECT_EQ(Tree_->get_DataItem(), items->get_Item(1));
}


// Binds the control to a view while the rows shown come from the "Items" list of that view's
// current row. The lists differ in length, two and three, so a count tells which one is shown.
class TreeControlMasterDetailTest : public TreeControlBindingTest {
 protected:
  // Rows A and B (A collapsed); A's "Items" has two items, B's three.
  void SetUp() override {
    // The base makes the control that the lines below set up, so it has to run first.
    TreeControlBindingTest::SetUp();
    Tree_->set_Options(TreeOptions{});
    Model_.Model->Set(u"A", u"Items", CObject(Ref<IBaseInterface>(OfA_)));
    Model_.Model->Set(u"B", u"Items", CObject(Ref<IBaseInterface>(OfB_)));
    View_ = Model_.Model->get_DefaultView();
    View_->Fill();
    // Chosen before the binding, so that there is a current row to read the property from.
    View_->get_CurrencyManager()->set_Current(0);
    Tree_->set_DataPropertyName(CString(u"Items"));
    Tree_->set_DataModelView(View_);
  }

  testing::SmallTree<testing::MapModel> Model_;
  Ref<ObservableCollection> OfA_ = GridItems(2);
  Ref<ObservableCollection> OfB_ = GridItems(3);
  Ref<IDataModelView> View_;
};

TEST_F(TreeControlMasterDetailTest, TheGridShowsTheListOfTheViewsCurrentRow) {
  EXPECT_EQ(Tree_->get_DataModelView(), View_);
  // The bound data is still the view; the list under it shows up only in the row list made by
  // Initialize.
  EXPECT_EQ(Tree_->get_DataList(), nullptr);
  Tree_->Initialize();
  ASSERT_TRUE(Tree_->get_View());
  EXPECT_EQ(Tree_->get_View()->get_Data().get(), static_cast<IList*>(OfA_.get()));
  EXPECT_EQ(Tree_->get_View()->Count(), 2);
}

TEST_F(TreeControlMasterDetailTest, MovingTheViewsCurrentRowShowsTheNewRowsList) {
  Tree_->Initialize();
  // Clears the events of the first binding, so that the count below is of the move alone.
  Tree_->Events.clear();
  View_->get_CurrencyManager()->set_Current(1);
  EXPECT_TRUE(Tree_->get_InternalState().Contains(TreeState_DataPropertyListChanged));
  EXPECT_EQ(Tree_->Count("DataSourceChanged"), 1);
  // The old row list goes at once, not at the next Initialize, so rows of A are not shown for B.
  EXPECT_EQ(Tree_->get_View(), nullptr);
  Tree_->Initialize();
  ASSERT_TRUE(Tree_->get_View());
  EXPECT_EQ(Tree_->get_View()->get_Data().get(), static_cast<IList*>(OfB_.get()));
}

TEST_F(TreeControlMasterDetailTest, ANullOrNonInterfaceValueLeavesAnEmptyGrid) {
  // The first round puts null into the property, the second the number 5, which is a value but no
  // interface. Both have to end like a control without data.
  for (const CObject& value : {CObject(), CObject::FromInteger(5)}) {
    Model_.Model->Set(u"B", u"Items", value);
    View_->get_CurrencyManager()->set_Current(1);
    Tree_->Initialize();
    EXPECT_EQ(Tree_->get_View(), nullptr);
    EXPECT_EQ(Tree_->get_Cell(), nullptr);
    EXPECT_EQ(Tree_->get_Current(), -1);
    // Back to the first row, so that choosing row 1 is a real move again in the next round.
    View_->get_CurrencyManager()->set_Current(0);
  }
}

TEST_F(TreeControlMasterDetailTest, UnbindingRemovesTheCurrentRowSubscription) {
  Tree_->set_Data(nullptr);
  // Works off the state left by the unbinding, so that the empty state at the end shows that
  // moving the current row reached nothing.
  Tree_->Initialize();
  Tree_->Events.clear();
  View_->get_CurrencyManager()->set_Current(1);
  EXPECT_TRUE(Tree_->Events.empty());
  EXPECT_TRUE(Tree_->get_InternalState().IsEmpty());
}

}  // namespace
}  // namespace zelqo
