/*
 * Checks the row list over small object lists, with a fake control that records the rows it makes
 * and the refreshes it is asked for. The fixture registers the item classes first; a test then
 * makes a list with MakeList or OwnList and reads cells, edits rows or changes the data.
 * ObservableCollection serves as data that announces its changes and CArrayList as data that does
 * not, because the list takes a different path for the two. RowEditTest adds three ready items and
 * a column for inserting, editing, cancelling and deleting.
 */
#include "grid/TTreeRowList.h"

#include <gtest/gtest.h>

#include "data/IAddingNew.h"
#include "framework/componentmodel/ObservableCollection.h"
#include "framework/reflection/ClassRegistration.h"
#include "framework/system/CException.h"
#include "grid/ICancelAddNew.h"
#include "grid/cell/TCellData.h"
#include "grid/column/TTreeColumn.h"
#include "grid/row/TTreeCell.h"
#include "grid/testing/FakeRowListControl.h"

namespace zelqo {
namespace {

using testing::FakeRowListControl;

// The items of the tests: a text A and a number B, published.
class TRowItem : public TBaseInterfacedObject {
 public:
  CString A = CString::Empty();
  int32_t B = 0;
  int32_t get_Twice() const { return 2 * B; }
};

// An item of another class, with a property of the same name.
class TOtherItem : public TBaseInterfacedObject {
 public:
  int32_t B = 0;
};

CObject Item(const CString& a, int32_t b) {
  Ref<TRowItem> item = MakeRef<TRowItem>();
  item->A = a;
  item->B = b;
  return CObject(Ref<IBaseInterface>(item));
}

// The reference points into the object held by value and is good only while something still holds
// that object; an item of another class throws std::bad_cast.
TRowItem& ItemOf(const CObject& value) { return dynamic_cast<TRowItem&>(*value.ToInterface()->GetObject()); }

// A list of items that answers IAddingNew with a fresh item "new".
class TFactoryList : public Implements<CArrayList, IAddingNew> {
 public:
  CObject AddingNew() override { return Item(u"new", 0); }
};

// A list that hears when its new item is committed or abandoned.
class TCancelAddNewList : public Implements<CArrayList, ICancelAddNew> {
 public:
  std::vector<int32_t> Ended;
  std::vector<int32_t> Cancelled;
  // Records the index without removing anything, so a test can see that the row list does the
  // removal itself.
  void CancelNew(int32_t index) override { Cancelled.push_back(index); }
  void EndNew(int32_t index) override { Ended.push_back(index); }
};

// A row list with a control of its own, over data.
struct OwnList {
  // control is declared before rows, so it exists when the list is constructed over it and is
  // destroyed after it. The null heights make the list use its private collection.
  explicit OwnList(const Ref<IList>& data) : rows(MakeRef<TTreeRowList>(control, data, nullptr)) {
    control.List = rows.get();
  }
  FakeRowListControl control;
  Ref<TTreeRowList> rows;
};

class TreeRowListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come before a list is made over items, as the list's constructor already
    // looks up properties on the first item's class. The order A, B, Twice is the one in which the
    // default columns are expected.
    RegisterClass<TRowItem, TObject>()
        .Property(u"A", &TRowItem::A, &TRowItem::A)
        .Property(u"B", &TRowItem::B, &TRowItem::B)
        .Property(u"Twice", &TRowItem::get_Twice);
    RegisterClass<TOtherItem, TObject>().Property(u"B", &TOtherItem::B, &TOtherItem::B);
  }
  void TearDown() override {
    UnregisterClass<TOtherItem>();
    UnregisterClass<TRowItem>();
  }

  // A row list over data whose rows the fixture's control makes.
  Ref<TTreeRowList> MakeList(const Ref<IList>& data, const Ref<IRowHeightCollection>& heights = nullptr) {
    Ref<TTreeRowList> list = MakeRef<TTreeRowList>(control, data, heights);
    control.List = list.get();
    return list;
  }
  // An observable list of items (A "x0", B 0), (A "x1", B 10), ...
  static Ref<ObservableCollection> Items(int count) {
    Ref<ObservableCollection> items = MakeRef<ObservableCollection>();
    for (int i = 0; i < count; ++i)
      items->Add(Item(CString::Concat(CString(u"x"), CObject(i).ToString()), 10 * i));
    return items;
  }
  Ref<ITreeColumn> AddColumn(const char16_t* propertyName) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(propertyName));
    control.Columns->Add(CObject(Ref<ITreeColumn>(column)));
    return column;
  }
  // A cell of row in column (cells hold neither counted).
  static Ref<ITreeCell> Cell(const Ref<ITreeRow>& row, const Ref<ITreeColumn>& column) {
    return MakeRef<TTreeCell>(row.get(), column.get(), column->get_Index());
  }

  FakeRowListControl control;
};

TEST_F(TreeRowListTest, OverAnEmptyListNothingIsCurrentAndTheItemItselfIsTheOnlyColumn) {
  Ref<TTreeRowList> list = MakeList(MakeRef<ObservableCollection>());
  EXPECT_EQ(list->get_Current(), -1);
  EXPECT_EQ(list->get_TopRow(), 0);
  EXPECT_EQ(list->Count(), 0);
  Ref<ITreeColumn> column = AddColumn(u"A");
  // DataType reads only the cell's column, so the cell needs no row, which an empty list could not
  // give.
  Ref<ITreeCell> cell = MakeRef<TTreeCell>(nullptr, column.get(), 0);
  // There is no first item to take a class from, so the infos stay unbuilt and even a named column
  // answers System_Object.
  EXPECT_EQ(list->DataType(cell).GetInternalType(), System_Object);

  // The item column is added only when the control has no columns, so column A has to go first.
  control.Columns->Clear();
  list->CreateDefaultColumns(control.Columns);
  ASSERT_EQ(control.Columns->Count(), 1);
  EXPECT_EQ(control.Columns->get_Item_column(0)->get_PropertyName(), CString(u"[object]"));
  EXPECT_EQ(control.Columns->get_Item_column(0)->get_Caption(), CString(u"item"));
}

TEST_F(TreeRowListTest, DefaultColumnsShowThePublishedPropertiesOfTheFirstItem) {
  Ref<ObservableCollection> items = Items(3);
  Ref<TTreeRowList> list = MakeList(items);
  list->CreateDefaultColumns(control.Columns);
  ASSERT_EQ(control.Columns->Count(), 3);
  const char16_t* const names[] = {u"A", u"B", u"Twice"};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(control.Columns->get_Item_column(i)->get_PropertyName(), CString(names[i]));
    EXPECT_EQ(control.Columns->get_Item_column(i)->get_Caption(), CString(names[i]));
  }
  Ref<ITreeRow> row = list->get_Row(2);
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, control.Columns->get_Item_column(1)).get()), CObject(20));
  EXPECT_EQ(list->DataType(Cell(row, control.Columns->get_Item_column(0))).GetInternalType(), System_String);
  EXPECT_EQ(list->DataType(Cell(row, control.Columns->get_Item_column(1))).GetInternalType(), System_Int32);
}

TEST_F(TreeRowListTest, CellDataByColumn) {
  Ref<TTreeRowList> list = MakeList(Items(2));
  Ref<ITreeColumn> b = AddColumn(u"B");
  Ref<ITreeColumn> item = AddColumn(u"[object]");
  Ref<ITreeColumn> missing = AddColumn(u"Missing");
  Ref<ITreeColumn> unnamed = AddColumn(u"");
  Ref<ITreeRow> row = list->get_Row(1);
  // Row 1 holds B 10. The item column answers with the object itself, while an unknown name and an
  // empty name both give null instead of failing.
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, b).get()), CObject(10));
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, item).get()), list->get_Data()->get_Item(1));
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, missing).get()), nullptr);
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, unnamed).get()), nullptr);
  EXPECT_EQ(list->DataType(Cell(row, missing)).GetInternalType(), System_Unknown);

  list->SetCellData(row.get(), Cell(row, b).get(), CObject(CString(u"7")));  // converted by the property's type
  EXPECT_EQ(ItemOf(list->get_Data()->get_Item(1)).B, 7);
  list->SetCellData(row.get(), Cell(row, missing).get(), CObject(1));  // nothing to write
}

TEST_F(TreeRowListTest, AColumnAddedLaterIsFoundByName) {
  Ref<TTreeRowList> list = MakeList(Items(2));
  // The list was made without columns, so its infos are an empty array. Adding this column drops
  // them; otherwise index 0 would lie outside the array and the cell would read as null.
  Ref<ITreeColumn> a = AddColumn(u"B");
  Ref<ITreeRow> row = list->get_Row(1);
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, a).get()), CObject(10));
  a->set_PropertyName(CString(u"A"));  // announced through the column list
  // The rename dropped the infos again. With the old ones the cell would still read B and give 10.
  EXPECT_EQ(list->GetCellData(row.get(), Cell(row, a).get()), CObject(CString(u"x1")));
}

TEST_F(TreeRowListTest, AnItemOfAnotherClassIsACastError) {
  Ref<CArrayList> items = MakeRef<CArrayList>();
  items->Add(Item(u"first", 1));
  Ref<TOtherItem> other = MakeRef<TOtherItem>();
  other->B = 2;
  items->Add(CObject(Ref<IBaseInterface>(other)));
  Ref<TTreeRowList> list = MakeList(items);
  // The infos come from the first item's class, so this column means TRowItem's B. Item 1 has a B
  // too, but of another class: reading and writing both throw, and its value stays 2.
  Ref<ITreeColumn> b = AddColumn(u"B");
  Ref<ITreeRow> row = list->get_Row(1);
  EXPECT_EQ(list->GetCellData(list->get_Row(0).get(), Cell(list->get_Row(0), b).get()), CObject(1));
  EXPECT_THROW(list->GetCellData(row.get(), Cell(row, b).get()), InvalidCastException);
  EXPECT_THROW(list->SetCellData(row.get(), Cell(row, b).get(), CObject(3)), InvalidCastException);
  EXPECT_EQ(other->B, 2);
}

TEST_F(TreeRowListTest, RowsAreMadeThroughTheControlInOrder) {
  Ref<TTreeRowList> list = MakeList(Items(10));
  Ref<ITreeRow> row = list->get_Row(5);
  EXPECT_EQ(control.MadeRows, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(row->get_Index(), 5);
  EXPECT_EQ(row->get_DataItem(), list->get_Data()->get_Item(5));
  EXPECT_EQ(list->Count(), 10);  // every row that can be shown
  EXPECT_TRUE(list->Contains(CObject(row)));
  EXPECT_EQ(list->IndexOf(CObject(row)), 5);
  EXPECT_EQ(list->IndexOf(row.get()), 5);
  list->get_Row(3);  // made already
  EXPECT_EQ(control.MadeRows.size(), 6u);
  // Index 10 is one past the last item: the loop makes rows 6 to 9 first and then fails on
  // fetching item 10.
  EXPECT_THROW(list->get_Row(10), ArgumentOutOfRangeException);
}

TEST_F(TreeRowListTest, CurrentAndTopRowAreClampedAndAskForARepaint) {
  Ref<TTreeRowList> list = MakeList(Items(3));
  EXPECT_EQ(list->get_Current(), 0);
  // 99 is clamped to row 2, the last of 3, and counts as a change from row 0. Setting 2 afterwards
  // changes nothing, so the refresh count stays 1.
  list->set_Current(99);
  EXPECT_EQ(list->get_Current(), 2);
  EXPECT_EQ(control.Refreshes, (std::vector<TreeStates>{TreeStates{TreeState_Refresh}}));
  list->set_Current(2);
  EXPECT_EQ(control.Refreshes.size(), 1u);
  list->set_TopRow(-5);
  EXPECT_EQ(list->get_TopRow(), 0);
  EXPECT_EQ(control.Refreshes.size(), 1u);
  list->set_TopRow(1);
  EXPECT_EQ(list->get_TopRow(), 1);
  EXPECT_EQ(control.Count(TreeState_Refresh), 2);
}

TEST_F(TreeRowListTest, ShrinkingBelowTheTopRowClampsCurrentAndTopRow) {
  // Ctrl+Delete at the end of a scrolled list: the top row would point past the end.
  Ref<ObservableCollection> items = Items(10);
  Ref<TTreeRowList> list = MakeList(items);
  list->set_TopRow(8);
  list->set_Current(9);
  // The removals are announced one by one: 9 items left clamp current 9 to 8 and leave top row 8,
  // 8 left give 7 and 7, 7 left give 6 and 6. That makes three DataChanged requests.
  items->RemoveAt(9);
  items->RemoveAt(8);
  items->RemoveAt(7);
  EXPECT_EQ(list->get_Current(), 6);
  EXPECT_EQ(list->get_TopRow(), 6);
  EXPECT_EQ(control.Count(TreeState_DataChanged), 3);
  EXPECT_NO_THROW(list->get_Row(list->get_TopRow()));
  items->Clear();
  EXPECT_EQ(list->get_Current(), -1);
  EXPECT_EQ(list->get_TopRow(), 6);  // an empty list keeps it
}

TEST_F(TreeRowListTest, WritingARowHeightRefreshesTheView) {
  Ref<TRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  Ref<ObservableCollection> items = Items(2);
  Ref<TTreeRowList> list = MakeList(items, heights);
  list->set_RowHeight(items->get_Item(1), 24);
  EXPECT_EQ(control.Refreshes, (std::vector<TreeStates>{TreeStates{TreeState_ViewChanged}}));
  EXPECT_EQ(heights->get_RowHeight(items->get_Item(1)), 24);  // the collection given is used
  EXPECT_EQ(list->get_RowHeight(items->get_Item(1)), 24);
  EXPECT_EQ(list->get_Row(1)->get_Height(), 24);
  // Without a collection the list keeps its own.
  OwnList own(items);
  // The private collection knows nothing of the 24 set above and answers 0; the 30 written next
  // stays out of the shared collection.
  EXPECT_EQ(own.rows->get_RowHeight(items->get_Item(1)), 0);
  own.rows->set_RowHeight(items->get_Item(1), 30);
  EXPECT_EQ(heights->get_RowHeight(items->get_Item(1)), 24);
}

TEST_F(TreeRowListTest, AListThatIsGoneNoLongerListens) {
  Ref<ObservableCollection> items = Items(2);
  Ref<TRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  {
    // The list ends with the block, while the data, the heights and the columns live on. The three
    // changes below touch one source each, so a handler left behind by the destructor would cause
    // a refresh or a call into the destroyed list.
    Ref<TTreeRowList> gone = MakeList(items, heights);
    control.List = nullptr;
  }
  items->Add(Item(u"late", 1));
  heights->set_RowHeight(items->get_Item(0), 20);
  AddColumn(u"A");
  EXPECT_TRUE(control.Refreshes.empty());
}

TEST_F(TreeRowListTest, TheFlatListHasNoHierarchy) {
  Ref<TTreeRowList> list = MakeList(Items(3));
  Ref<ITreeRow> row = list->get_Row(2);
  EXPECT_FALSE(list->HasChildren(row.get()));
  EXPECT_EQ(list->ChildCount(row.get()), 0);
  EXPECT_EQ(list->Level(row.get()), 0);
  EXPECT_EQ(list->ChildIndex(row.get()), 2);
  EXPECT_FALSE(list->AbsParent(row.get()));
  EXPECT_FALSE(list->IsSelfReferencing());
  list->set_IsExpanded(row.get(), true);
  EXPECT_FALSE(list->get_IsExpanded(row.get()));
}

TEST_F(TreeRowListTest, EditableCells) {
  Ref<TTreeRowList> list = MakeList(Items(1));
  Ref<ITreeColumn> readOnly = AddColumn(u"A");
  // A has a setter, so it is the column's read-only flag that forbids editing here; the first case
  // below shows A editable in another column.
  readOnly->set_ReadOnly(true);
  const struct {
    const char16_t* propertyName;
    bool editable;
  } cases[] = {
      {u"A", true}, {u"B", true}, {u"Twice", false},  // a property without setter
      {u"", false}, {u"[object]", false}, {u"Missing", false},
  };
  Ref<ITreeRow> row = list->get_Row(0);
  EXPECT_FALSE(list->CanEdit(Cell(row, readOnly).get()));
  for (const auto& c : cases) {
    // Every case adds one more column, so the cell's index runs from 1 to 6 and the infos are
    // looked up afresh for the longer list.
    Ref<ITreeColumn> column = AddColumn(c.propertyName);
    EXPECT_EQ(list->CanEdit(Cell(row, column).get()), c.editable) << Utf16ToUtf8(c.propertyName);
  }
}

TEST_F(TreeRowListTest, FormattingGoesThroughTheControlsHandler) {
  Ref<TTreeRowList> list = MakeList(Items(2));
  Ref<ITreeColumn> b = AddColumn(u"B");
  Ref<ITreeRow> row = list->get_Row(1);
  Ref<ITreeCell> cell = Cell(row, b);
  Ref<ICellContent> content = MakeRef<TCellData>(cell.get(), nullptr);
  CObject result;
  // Starts as true so that the check below shows the call setting it to false.
  bool applied = true;
  // Without a handler the value is shown as it is.
  list->GetFormattedData(content, CObject(10), result, applied);
  EXPECT_EQ(result, CObject(10));
  EXPECT_FALSE(applied);

  CObject seenItem;
  control.CellFormatting = [&](CellFormattingEventArgs& e) {
    EXPECT_EQ(e.get_Cell(), cell);
    EXPECT_EQ(e.get_Content(), content);
    seenItem = e.get_DataItem();
    e.set_Value(CString::Concat(CString(u"#"), e.get_Value().ToString()));
    e.set_FormattingApplied(true);
  };
  list->GetFormattedData(content, CObject(10), result, applied);
  EXPECT_EQ(result, CObject(CString(u"#10")));
  EXPECT_TRUE(applied);
  EXPECT_EQ(seenItem, row->get_DataItem());
  // While the row's item is under edit, the handler sees the edit item.
  list->BeginRowEdit(row->get_DataItem());
  list->GetFormattedData(content, CObject(10), result, applied);
  EXPECT_EQ(seenItem, list->get_EditItem());
}

// A row list over items A, B, C (B 0, 10, 20), with its rows and the control's columns.
class RowEditTest : public TreeRowListTest {
 protected:
  void SetUp() override {
    TreeRowListTest::SetUp();
    // Count is read before the item is added, so it runs 0, 1, 2 and B becomes 0, 10, 20.
    for (const char16_t* a : {u"A", u"B", u"C"}) items->Add(Item(a, static_cast<int32_t>(10 * items->Count())));
    list = MakeList(items);
    b = AddColumn(u"B");
  }
  // The A of every item in order.
  std::vector<CString> Names() {
    std::vector<CString> names;
    for (int32_t i = 0; i < items->Count(); ++i) names.push_back(ItemOf(items->get_Item(i)).A);
    return names;
  }
  static std::vector<CString> Texts(std::initializer_list<const char16_t*> texts) {
    std::vector<CString> list;
    for (const char16_t* t : texts) list.push_back(CString(t));
    return list;
  }

  Ref<ObservableCollection> items = MakeRef<ObservableCollection>();
  // As a member of the derived class the list is destroyed before the control in the base, which
  // it refers to without counting it.
  Ref<TTreeRowList> list;
  Ref<ITreeColumn> b;
};

TEST_F(RowEditTest, InsertRowPutsTheNewItemBesideTheCurrentRowAndMakesItCurrent) {
  const struct {
    int32_t current;
    uint8_t position;
    int32_t at;
  } cases[] = {
      {1, 2, 2},  // after
      {1, 1, 1},  // before
      {0, 1, 0},
      {2, 2, 3},
  };
  for (const auto& c : cases) {
    Ref<ObservableCollection> data = Items(3);
    OwnList own(data);
    own.rows->set_Current(c.current);
    own.control.NewItem = Item(u"new", 99);
    ASSERT_TRUE(own.rows->InsertRow(InsertPosition(c.position)));
    EXPECT_EQ(data->Count(), 4);
    // Before keeps the current index and pushes the current row down; after adds 1. From row 2 of
    // 3 that gives 3, an insert at the very end.
    EXPECT_EQ(data->get_Item(c.at), own.control.NewItem) << c.current << " " << int{c.position};
    EXPECT_EQ(own.rows->get_Current(), c.at);
    EXPECT_EQ(own.rows->get_EditItem(), own.control.NewItem);
    EXPECT_TRUE(own.rows->IsNew(own.rows->get_Row(c.at).get()));
  }
}

TEST_F(RowEditTest, WithoutACurrentRowTheNewItemGoesFirst) {
  // Items added to data that does not announce them leave the list without a current row.
  for (uint8_t position : {1, 2}) {
    Ref<CArrayList> data = MakeRef<CArrayList>();
    OwnList own(data);
    // CArrayList announces nothing, so the list made over empty data does not hear of these two
    // items and its current row stays -1.
    data->Add(Item(u"A", 0));
    data->Add(Item(u"B", 1));
    ASSERT_EQ(own.rows->get_Current(), -1);
    // From -1 both positions give 0; position 2 does not add 1 here.
    ASSERT_TRUE(own.rows->InsertRow(InsertPosition(position)));
    EXPECT_EQ(ItemOf(data->get_Item(0)).A, CString::Empty());  // a new item of the first item's class
    EXPECT_EQ(own.rows->get_Current(), 0);
    // The data does not announce the insert: the list asks for the rebuild itself.
    EXPECT_EQ(own.control.Count(TreeState_DataChanged), 1);
  }
}

TEST_F(RowEditTest, WhereTheNewItemComesFrom) {
  // 1. The control's AddingNew answer wins.
  control.NewItem = Item(u"event", 1);
  ASSERT_TRUE(list->InsertRow(InsertPosition(2)));
  EXPECT_EQ(Names(), Texts({u"A", u"event", u"B", u"C"}));
  list->CancelRowEdit();
  control.NewItem = CObject();
  // 2. Else the data list's IAddingNew.
  {
    Ref<TFactoryList> data = MakeRef<TFactoryList>();
    data->Add(Item(u"A", 0));
    OwnList own(data);
    ASSERT_TRUE(own.rows->InsertRow(InsertPosition(2)));
    EXPECT_EQ(ItemOf(data->get_Item(1)).A, CString(u"new"));
  }
  // 3. Else a new object of the first item's class.
  list->set_Current(0);
  // The cancelled insert had left row 1 current. With row 0 current again, position 1 puts the new
  // object at index 0.
  ASSERT_TRUE(list->InsertRow(InsertPosition(1)));
  EXPECT_EQ(Names(), Texts({u"", u"A", u"B", u"C"}));
  EXPECT_NE(items->get_Item(0), items->get_Item(1));
  list->CancelRowEdit();
  // 4. Else nothing: False, and nothing changes.
  Ref<ObservableCollection> empty = MakeRef<ObservableCollection>();
  OwnList own(empty);
  // InsertRow returns before it touches the current row, the edit or the data, so no refresh goes
  // out either.
  EXPECT_FALSE(own.rows->InsertRow(InsertPosition(2)));
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(own.rows->get_Current(), -1);
  EXPECT_EQ(own.rows->get_EditItem(), nullptr);
  EXPECT_TRUE(own.control.Refreshes.empty());
}

TEST_F(RowEditTest, CancellingAnInsertRemovesTheNewItem) {
  list->set_Current(1);
  control.NewItem = Item(u"new", 5);
  ASSERT_TRUE(list->InsertRow(InsertPosition(2)));
  ASSERT_EQ(Names(), Texts({u"A", u"B", u"new", u"C"}));
  // The new item stands at 2 and is current. Removing it leaves index 2 in range, so the current
  // row stays 2 and now means C.
  list->CancelRowEdit();
  EXPECT_EQ(Names(), Texts({u"A", u"B", u"C"}));
  EXPECT_EQ(list->get_EditItem(), nullptr);
  EXPECT_EQ(list->get_Current(), 2);
  // Only the new item goes, also when the current row has moved off it meanwhile.
  ASSERT_TRUE(list->InsertRow(InsertPosition(1)));
  // The insert before row 2 put the item at index 2. Row 0 does not hold it, so CancelRowEdit
  // searches the data and removes index 2, not A.
  list->set_Current(0);
  list->CancelRowEdit();
  EXPECT_EQ(Names(), Texts({u"A", u"B", u"C"}));
}

TEST_F(RowEditTest, ChangesOfDataThatDoesNotAnnounceThemStillRebuildTheRows) {
  Ref<CArrayList> data = MakeRef<CArrayList>();
  for (const char16_t* a : {u"A", u"B", u"C"}) data->Add(Item(a, 0));
  OwnList own(data);
  own.rows->set_Current(2);
  // Makes rows 0 to 2, so there are old rows that the changes below have to replace.
  own.rows->get_Row(2);
  // The current row goes from 2 to 3 with the insert, back to 2 when the cancel leaves 3 items,
  // and to 1 when the delete leaves 2. Insert, cancel and delete ask for one rebuild each, which
  // makes the 3 below.
  ASSERT_TRUE(own.rows->InsertRow(InsertPosition(2)));
  own.rows->CancelRowEdit();
  EXPECT_TRUE(own.rows->DeleteRow());
  EXPECT_EQ(own.control.Count(TreeState_DataChanged), 3);
  // No row made before the delete is left over the shorter data.
  EXPECT_EQ(data->Count(), 2);
  EXPECT_EQ(own.rows->get_Row(1)->get_DataItem(), data->get_Item(1));
  EXPECT_THROW(own.rows->get_Row(2), ArgumentOutOfRangeException);
}

TEST_F(RowEditTest, CancellingAnEditKeepsTheItemAndItsStoredValues) {
  Ref<ITreeRow> row = list->get_Row(1);
  const CObject item = items->get_Item(1);
  list->BeginRowEdit(item);
  list->SetCellData(row.get(), Cell(row, b).get(), CObject(77));
  list->CancelRowEdit();
  EXPECT_EQ(Names(), Texts({u"A", u"B", u"C"}));
  EXPECT_EQ(items->get_Item(1), item);
  EXPECT_EQ(ItemOf(item).B, 77);  // written on the item itself: the list stores objects
  EXPECT_EQ(list->get_EditItem(), nullptr);
}

TEST_F(RowEditTest, EndingAnEditWritesTheEditItemBackAtTheCurrentRow) {
  list->set_Current(1);
  std::vector<int32_t> replaced;
  struct Listener {
    std::vector<int32_t>* replaced;
    void Changed(TObject*, NotifyCollectionChangedEventArgs* e) {
      if (e->Action() == NotifyCollectionChangedAction::Replace) replaced->push_back(e->NewStartingIndex());
    }
  } listener{&replaced};
  const auto handler = NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener);
  items->get_CollectionChanged()->Add(handler);
  // Item 1 stands at the current row, so ending the edit stores it there again and raises one
  // Replace at index 1, although the object is the same.
  list->BeginRowEdit(items->get_Item(1));
  list->EndRowEdit();
  items->get_CollectionChanged()->Remove(handler);
  EXPECT_EQ(replaced, (std::vector<int32_t>{1}));
  EXPECT_EQ(list->get_EditItem(), nullptr);
  // An edit of an item that is not the current row's writes nothing.
  list->BeginRowEdit(items->get_Item(0));
  items->get_CollectionChanged()->Add(handler);
  // Row 1 is still current while the edit item is item 0, so nothing is written; the edit closes
  // all the same.
  list->EndRowEdit();
  items->get_CollectionChanged()->Remove(handler);
  EXPECT_EQ(replaced.size(), 1u);
  EXPECT_EQ(list->get_EditItem(), nullptr);
}

TEST_F(RowEditTest, OnlyTheRowShowingTheEditItemIsNewOrInEdit) {
  list->set_Current(1);
  list->BeginRowEdit(items->get_Item(1));
  list->BeginRowEdit(items->get_Item(2));  // ignored while an edit is open
  EXPECT_EQ(list->get_EditItem(), items->get_Item(1));
  for (int32_t i = 0; i < 3; ++i) {
    // IsEdit compares the row's data item with the edit item, so it holds for row 1 alone; IsNew
    // is false because BeginRowEdit marks the item as not new.
    EXPECT_EQ(list->IsEdit(list->get_Row(i).get()), i == 1) << i;
    EXPECT_FALSE(list->IsNew(list->get_Row(i).get())) << i;
  }
  list->EndRowEdit();
  control.NewItem = Item(u"new", 5);
  // The item goes after row 1, to index 2. The rows asked for below have to be made anew: an old
  // row 2 would still show C and not count as new.
  ASSERT_TRUE(list->InsertRow(InsertPosition(2)));
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list->IsNew(list->get_Row(i).get()), i == 2) << i;
    EXPECT_FALSE(list->IsEdit(list->get_Row(i).get())) << i;
  }
  list->EndRowEdit();
  EXPECT_FALSE(list->IsNew(list->get_Row(2).get()));
  EXPECT_EQ(Names(), Texts({u"A", u"B", u"new", u"C"}));
}

TEST_F(RowEditTest, AListThatHearsOfNewItemsIsTold) {
  Ref<TCancelAddNewList> data = MakeRef<TCancelAddNewList>();
  data->Add(Item(u"A", 0));
  OwnList own(data);
  ASSERT_TRUE(own.rows->InsertRow(InsertPosition(2)));
  // The item was inserted at 1, the index CancelNew receives. The row list removes it, so row 0 is
  // current again, which is why the next insert also goes to 1.
  own.rows->CancelRowEdit();
  EXPECT_EQ(data->Cancelled, (std::vector<int32_t>{1}));
  EXPECT_EQ(data->Count(), 1);
  ASSERT_TRUE(own.rows->InsertRow(InsertPosition(2)));
  own.rows->EndRowEdit();
  EXPECT_EQ(data->Ended, (std::vector<int32_t>{1}));
  EXPECT_EQ(data->Count(), 2);
}

TEST_F(RowEditTest, DeleteRow) {
  list->set_Current(2);
  // Deleting the last row moves the current row from 2 to 1, while deleting row 0 further down
  // keeps 0, which is then B.
  EXPECT_TRUE(list->DeleteRow());
  EXPECT_EQ(Names(), Texts({u"A", u"B"}));
  EXPECT_EQ(list->get_Current(), 1);
  list->set_Current(0);
  EXPECT_TRUE(list->DeleteRow());
  EXPECT_EQ(Names(), Texts({u"B"}));
  EXPECT_EQ(list->get_Current(), 0);
  // The sole item goes, which leaves no current row; the call after it finds nothing to delete and
  // returns false.
  EXPECT_TRUE(list->DeleteRow());
  EXPECT_EQ(list->get_Current(), -1);
  EXPECT_FALSE(list->DeleteRow());
}

}  // namespace
}  // namespace zelqo
