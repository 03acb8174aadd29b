// The column list keeps each column's Index equal to its position and passes the columns'
// changes on.
#include "grid/column/TTreeColumnList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "grid/column/TTreeColumn.h"

namespace zelqo {
namespace {

// Stands for the owning control: only its address is used.
ITreeControl* const Control = reinterpret_cast<ITreeControl*>(uintptr_t{0x1000});

// The column starts with Index 0 and no control, so whatever a test finds there later came from
// the list.
Ref<ITreeColumn> NewColumn(const char16_t* caption) {
  Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
  column->set_Caption(caption);
  return column;
}

// A, B, C at 0, 1, 2, with the list's control.
Ref<TTreeColumnList> ThreeColumns() {
  Ref<TTreeColumnList> list = MakeRef<TTreeColumnList>(Control);
  for (const char16_t* caption : {u"A", u"B", u"C"}) list->Add(CObject(NewColumn(caption)));
  return list;
}

// Joins the captions in list order, so an arrangement can be checked as one short string such as
// "CAB".
std::u16string Captions(TTreeColumnList& list) {
  std::u16string text;
  for (int32_t i = 0; i < list.Count(); ++i) text += list.get_Item_column(i)->get_Caption().ToNativeString();
  return text;
}

// Reads the number each column stores, in list order; a correct list gives 0, 1, 2 and so on.
std::vector<int32_t> Indexes(TTreeColumnList& list) {
  std::vector<int32_t> indexes;
  for (int32_t i = 0; i < list.Count(); ++i) indexes.push_back(list.get_Item_column(i)->get_Index());
  return indexes;
}

// Runs each kind of change on a fresh list of A, B and C, with N as the column to bring in. Moves
// are tried in both directions because the renumbering has to start at the smaller of the two
// positions.
TEST(TreeColumnListTest, EveryChangeRenumbersTheColumns) {
  const struct {
    const char* name;
    std::function<void(TTreeColumnList&, const Ref<ITreeColumn>& added)> change;
    std::u16string captions;
  } cases[] = {
      {"insert at 1", [](TTreeColumnList& l, const Ref<ITreeColumn>& n) { l.Insert(1, CObject(n)); }, u"ANBC"},
      {"add", [](TTreeColumnList& l, const Ref<ITreeColumn>& n) { l.Add(CObject(n)); }, u"ABCN"},
      {"move 2 to 0", [](TTreeColumnList& l, const Ref<ITreeColumn>&) { l.Move(2, 0); }, u"CAB"},
      {"move 0 to 2", [](TTreeColumnList& l, const Ref<ITreeColumn>&) { l.Move(0, 2); }, u"BCA"},
      {"remove 1", [](TTreeColumnList& l, const Ref<ITreeColumn>&) { l.RemoveAt(1); }, u"AC"},
      {"remove 0", [](TTreeColumnList& l, const Ref<ITreeColumn>&) { l.RemoveAt(0); }, u"BC"},
      {"replace 1", [](TTreeColumnList& l, const Ref<ITreeColumn>& n) { l.set_Item_column(1, n); }, u"ANC"},
  };
  for (const auto& c : cases) {
    Ref<TTreeColumnList> list = ThreeColumns();
    Ref<ITreeColumn> added = NewColumn(u"N");
    added->set_Index(9);  // numbered by the list, whatever it held before
    c.change(*list, added);
    EXPECT_EQ(Captions(*list), c.captions) << c.name;
    // The expected numbers come from the resulting count: four after an insert or add, three after
    // a move or replace, two after a removal.
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < list->Count(); ++i) expected.push_back(i);
    EXPECT_EQ(Indexes(*list), expected) << c.name;
  }
}

TEST(TreeColumnListTest, AnInsertedColumnGetsTheListsControl) {
  Ref<TTreeColumnList> list = ThreeColumns();
  Ref<ITreeColumn> added = NewColumn(u"N");
  list->Insert(1, CObject(added));
  EXPECT_EQ(added->get_TreeControl(), Control);
  // The column in front of the insertion point still has the control it got from Add.
  EXPECT_EQ(list->get_Item_column(0)->get_TreeControl(), Control);
}

// Unlike Add and Insert, replacing does not hand out the list's control. The new column came
// without one, so nil is expected although the list has Control.
TEST(TreeColumnListTest, AReplacingColumnKeepsItsControl) {
  Ref<TTreeColumnList> list = ThreeColumns();
  Ref<ITreeColumn> replacement = NewColumn(u"N");
  list->set_Item_column(1, replacement);
  EXPECT_EQ(replacement->get_TreeControl(), nullptr);
}

TEST(TreeColumnListTest, ColumnsGivenAtCreationAreNumberedAndAdopted) {
  Ref<TTreeColumnList> source = ThreeColumns();
  // Puts the source in the order C, A, B, so the copy must follow the positions and not the order
  // in which the columns were made.
  source->Move(2, 0);
  Ref<TTreeColumnList> list = MakeRef<TTreeColumnList>(nullptr, Ref<ICollection>(source));
  EXPECT_EQ(Captions(*list), u"CAB");
  EXPECT_EQ(Indexes(*list), (std::vector<int32_t>{0, 1, 2}));
  // The columns had Control from the source list; being added to a list without a control resets
  // it to nil. They are the same objects, so the source's columns have lost it too.
  EXPECT_EQ(list->get_Item_column(0)->get_TreeControl(), nullptr);
}

// Pins the order inside RemoveAt: the base class announces the removal first and Renumber follows.
// With A gone, B and C still carry 1 and 2 during the event and have 0 and 1 once RemoveAt
// returns.
TEST(TreeColumnListTest, ListenersSeeTheChangeBeforeTheRenumbering) {
  struct Listener {
    TTreeColumnList* list;
    std::vector<int32_t> indexesSeen;
    // The numbers are copied during the event, since reading them afterwards would show only the
    // renumbered state.
    void Changed(TObject*, NotifyCollectionChangedEventArgs*) { indexesSeen = Indexes(*list); }
  };
  Ref<TTreeColumnList> list = ThreeColumns();
  Listener listener{list.get(), {}};
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener);
  list->get_CollectionChanged()->Add(handler);
  list->RemoveAt(0);
  EXPECT_EQ(listener.indexesSeen, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Indexes(*list), (std::vector<int32_t>{0, 1}));
  // The handler points at a local listener, so it is taken off before that listener goes out of
  // scope.
  list->get_CollectionChanged()->Remove(handler);
}

// The test listens only to the list, never to the column, so a recorded action proves that the
// list passed the column's change on.
TEST(TreeColumnListTest, AColumnsAnnouncedChangeReachesTheList) {
  struct Listener {
    std::vector<int32_t> actions;
    void Changed(TObject*, NotifyCollectionChangedEventArgs* e) { actions.push_back(e->Action().ToInteger()); }
  };
  Ref<TTreeColumnList> list = ThreeColumns();
  Listener listener;
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener);
  list->get_CollectionChanged()->Add(handler);
  list->get_Item_column(1)->set_Caption(u"Renamed");
  // One caption change gives exactly one Replace, although the column object in the list stays the
  // same.
  EXPECT_EQ(listener.actions, (std::vector<int32_t>{NotifyCollectionChangedAction::Replace}));
  list->get_Item_column(1)->set_ReadOnly(true);  // not announced
  // The ReadOnly setter stores the value without raising PropertyChanged, so the count remains at
  // one.
  EXPECT_EQ(listener.actions.size(), 1u);
  list->get_CollectionChanged()->Remove(handler);
}

// Tries a null value and a text against each way in. The captions are compared after all three
// attempts, which shows that the check runs before the base class touches the list.
TEST(TreeColumnListTest, AValueThatIsNoColumnIsRefused) {
  Ref<TTreeColumnList> list = ThreeColumns();
  for (const CObject& value : {CObject(), CObject(CString(u"text"))}) {
    EXPECT_THROW(list->Add(value), InvalidCastException);
    EXPECT_THROW(list->Insert(0, value), InvalidCastException);
    EXPECT_THROW(list->set_Item(1, value), InvalidCastException);
    EXPECT_EQ(Captions(*list), u"ABC");
  }
}

}  // namespace
}  // namespace zelqo
