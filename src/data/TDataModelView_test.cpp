/*
 * Pins down how a view turns a model's row tree into a flat list and how its currency manager
 * keeps a current and a top row in that list. Shown turns the rows into one text and the logs turn
 * events into ordered entries, so a wrong index or an extra event fails the comparison. Expansion,
 * filtering and lifetime come first, on a small tree, then sorting on the SortedView fixture, and
 * last the manager on a model that starts empty.
 */
#include "data/TDataModelView.h"

#include <gtest/gtest.h>

#include "data/DataModelCurrencyManager.h"
#include "data/testing/SmallTree.h"

namespace zelqo {
namespace {

using testing::SmallTree;
using testing::Text;

// "data/viewIndex/childIndex ..." of a view's rows.
std::string Shown(IDataModelView* view) {
  // A2/2/1 is the third row shown and the second child of its parent: the view index runs on
  // through the whole list, while the child index restarts under each parent.
  std::string out;
  Ref<IViewRowList> rows = view->get_Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    Ref<IDataRowView> r = rows->get_RowView(i);
    if (!out.empty()) out += ' ';
    out += r->get_Row()->get_Data().ToString().ToUtf8() + "/" + std::to_string(r->get_ViewIndex()) + "/" +
           std::to_string(r->get_ChildIndex());
  }
  return out;
}

Ref<IRowProperties> Props(RowFlags flags) { return MakeRef<TRowProperties>(flags); }

struct Rejector {
  CObject Data;
  void On(TObject*, FilterEventArgs* e) {
    if (e->get_Item()->get_Data() == Data) e->set_Accepted(false);
  }
};

struct EventLog {
  std::vector<std::string> Entries;
  // The cast is unchecked, so with Cancel set this handler may only be added to
  // RowPropertiesChanging, whose arguments have set_Cancel.
  void Changing(TObject*, RowPropertiesChangedEventArgs* e) {
    Entries.push_back("changing " + e->get_Row()->get_Data().ToString().ToUtf8());
    if (Cancel) static_cast<RowPropertiesChangingEventArgs*>(e)->set_Cancel(true);
  }
  void Changed(TObject*, RowPropertiesChangedEventArgs* e) {
    Entries.push_back("changed " + e->get_Row()->get_Data().ToString().ToUtf8());
  }
  void ViewChanged(TObject*, EventArgs*) { Entries.push_back("view"); }
  bool Cancel = false;
};

// Sorts by the property Start, whatever its own name says. The list holds one description, and
// get_Description answers a new one like it for any index.
class SortByName : public Implements<CArrayList, ListSortDescriptionCollection> {
 public:
  class Description : public Implements<TBaseInterfacedObject, ListSortDescription> {
   public:
    CString get_PropertyName() override { return CString(u"Start"); }
  };
  SortByName() { Add(CObject(Ref<ListSortDescription>(MakeRef<Description>()))); }
  Ref<ListSortDescription> get_Description(int32_t) override { return MakeRef<Description>(); }
};

TEST(DataModelView, ShowsTopRowsUntilExpanded) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  EXPECT_EQ(Shown(view.get()), "A/0/0 B/1/1");
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  EXPECT_EQ(Shown(view.get()), "A/0/0 A1/1/0 A2/2/1 B/3/1");
  Ref<IDataRowView> found;
  EXPECT_TRUE(view->FindRow(t.A2.get(), found));
  EXPECT_EQ(found->get_ViewIndex(), 2);
  EXPECT_EQ(view->ChildCount(view->get_Rows()->get_RowView(0).get()), 2);
}

// FindRow reports only rows that are shown and leaves found null otherwise. FindVisibleRow goes up
// to an ancestor that is shown, here A.
TEST(DataModelView, CollapsedSubtreeIsFoundThroughItsVisibleAncestor) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  Ref<IDataRowView> found;
  EXPECT_FALSE(view->FindRow(t.A1.get(), found));
  EXPECT_EQ(found, nullptr);
  view->FindVisibleRow(t.A1.get(), found);
  EXPECT_EQ(found->get_Row().get(), t.A.get());
}

// Rejecting A does not reject its children: while A is expanded they stay, and B becomes the first
// top row shown, with child index 0. While A is collapsed they are hidden anyway and B is left
// alone.
TEST(DataModelView, FilterHidesRejectedRows) {
  for (bool expanded : {true, false}) {
    SmallTree<> t;
    Ref<IDataModelView> view = t.Model->get_DefaultView();
    if (expanded) view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
    Rejector rejectA{Text(u"A")};
    view->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&Rejector::On>(&rejectA));
    view->Fill();
    EXPECT_EQ(Shown(view.get()), expanded ? "A1/0/0 A2/1/1 B/2/0" : "B/0/0");
  }
}

TEST(DataModelView, SelectionOfAnExpandedRowKeepsTheBuiltRows) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  // Holding the old list keeps its address from being reused, so comparing pointers tells whether
  // the view built a new one. Selecting A leaves its expansion as it was, and the list is kept.
  Ref<IViewRowList> before = view->get_Rows();
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded, RowFlag_Selected}));
  EXPECT_EQ(view->get_Rows().get(), before.get());
  view->SetRowProperties(t.B.get(), Props({RowFlag_Selected}));
  EXPECT_NE(view->get_Rows().get(), before.get());
}

// The changing event comes first and can veto: no changed event follows, and A stays collapsed.
TEST(DataModelView, CancelledChangeKeepsTheState) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  EventLog log;
  log.Cancel = true;
  view->get_RowPropertiesChanging()->Add(RowPropertiesChangeEventHandlerProc::Of<&EventLog::Changing>(&log));
  view->get_RowPropertiesChanged()->Add(RowPropertiesChangeEventHandlerProc::Of<&EventLog::Changed>(&log));
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  EXPECT_EQ(log.Entries, std::vector<std::string>{"changing A"});
  EXPECT_EQ(Shown(view.get()), "A/0/0 B/1/1");
}

// Empty flags equal the defaults, so the view answers its default object again, the same pointer
// and not merely an equal one.
TEST(DataModelView, DefaultPropertiesDropTheEntry) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  view->SetRowProperties(t.A.get(), Props({}));
  EXPECT_EQ(view->GetRowProperties(t.A.get()).get(), view->get_DefaultRowProperties().get());
}

// A1x lies under A1, which lies under A. Each ancestor gets its changing and changed pair before
// the next one down. A second call finds nothing left to expand and returns false.
TEST(DataModelView, MakeRowVisibleExpandsAncestorsTopFirst) {
  SmallTree<> t;
  Ref<IDataRow> deep = t.Model->Add(Text(u"A1x"), Text(u"A1"), 3);
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  EventLog log;
  view->get_RowPropertiesChanging()->Add(RowPropertiesChangeEventHandlerProc::Of<&EventLog::Changing>(&log));
  view->get_RowPropertiesChanged()->Add(RowPropertiesChangeEventHandlerProc::Of<&EventLog::Changed>(&log));
  EXPECT_TRUE(view->MakeRowVisible(deep.get()));
  EXPECT_EQ(log.Entries, (std::vector<std::string>{"changing A", "changed A", "changing A1", "changed A1"}));
  EXPECT_FALSE(view->MakeRowVisible(deep.get()));
  Ref<IDataRowView> found;
  EXPECT_TRUE(view->FindRow(deep.get(), found));
}

TEST(DataModelView, ModelChangesDropTheRowsAndRaiseViewChanged) {
  SmallTree<> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  EventLog log;
  view->get_ViewChanged()->Add(EventHandlerProc::Of<&EventLog::ViewChanged>(&log));
  (void)view->get_Rows();
  // The rows were built just before, so a list kept over this change would still lack C.
  t.Model->Add(Text(u"C"), CObject(), 2);
  EXPECT_EQ(log.Entries, std::vector<std::string>{"view"});
  EXPECT_EQ(Shown(view.get()), "A/0/0 B/1/1 C/2/2");
  // The log is destroyed before the view, so its handler comes off first. An equal handler made
  // anew is enough for Remove.
  view->get_ViewChanged()->Remove(EventHandlerProc::Of<&EventLog::ViewChanged>(&log));
}

// The inner block ends the model's life while the view is still held outside. The view must then
// answer no model, no rows and a current row of -1.
TEST(DataModelView, DefaultViewOutlivingItsModelIsEmpty) {
  Ref<IDataModelView> view;
  {
    SmallTree<> t;
    view = t.Model->get_DefaultView();
    EXPECT_EQ(view->get_Rows()->Count(), 2);
  }
  EXPECT_EQ(view->get_DataModel(), nullptr);
  EXPECT_EQ(view->get_Rows()->Count(), 0);
  EXPECT_EQ(view->get_CurrencyManager()->get_Current(), -1);
}

class SortedView : public ::testing::Test {
 protected:
  SmallTree<testing::MapModel> t;
  Ref<IDataModelView> view = t.Model->get_DefaultView();
  void SetUp() override {
    t.Model->AddPropertyColumn(u"Start");
    t.Model->Set(u"A", u"Start", CObject::FromInteger(5));
    t.Model->Set(u"B", u"Start", CObject::FromInteger(2));
    t.Model->Set(u"A1", u"Start", CObject::FromInteger(9));
    t.Model->Set(u"A2", u"Start", CObject::FromInteger(1));
    view->set_SortDescriptions(MakeRef<SortByName>());
  }
};

// By Start, B with 2 comes before A with 5, and under A, A2 with 1 comes before A1 with 9. A2
// stays below its parent although its value is the lowest of all.
TEST_F(SortedView, SortsEachLevelUnderItsParent) {
  EXPECT_EQ(Shown(view.get()), "B/0/0 A/1/1");
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  EXPECT_EQ(Shown(view.get()), "B/0/0 A/1/1 A2/2/0 A1/3/1");
  t.Model->Add(Text(u"N"), CObject(), 2);  // no Start: null comes first
  EXPECT_EQ(Shown(view.get()).substr(0, 5), "N/0/0");
}

// A is expanded but rejected, which leaves A1, A2 and B. The children must survive sorting
// although their parent has no row in the view; their order is not checked.
TEST_F(SortedView, KeepsRowsWhoseTopRowIsFilteredOut) {
  view->SetRowProperties(t.A.get(), Props({RowFlag_Expanded}));
  Rejector rejectA{Text(u"A")};
  view->get_FilterRecord()->Add(FilterEventHandlerProc::Of<&Rejector::On>(&rejectA));
  view->Fill();
  Ref<IViewRowList> rows = view->get_Rows();
  EXPECT_EQ(rows->Count(), 3);
  Ref<IDataRowView> found;
  EXPECT_TRUE(view->FindRow(t.A1.get(), found));
  EXPECT_TRUE(view->FindRow(t.A2.get(), found));
}

// --- currency manager ---

struct RowChangeLog {
  // Both events go into one list, so that the order between them can be checked.
  std::vector<std::string> Entries;
  void Current(TObject*, RowChangedEventArgs* e) {
    Entries.push_back("current " + std::to_string(e->get_OldIndex()) + "->" + std::to_string(e->get_NewIndex()));
  }
  void Top(TObject*, RowChangedEventArgs* e) {
    Entries.push_back("top " + std::to_string(e->get_OldIndex()) + "->" + std::to_string(e->get_NewIndex()));
  }
};

class CurrencyManager : public ::testing::Test {
 protected:
  Ref<TDataModel> model = MakeRef<TDataModel>();
  Ref<IDataModelView> view = model->get_DefaultView();
  Ref<IDataModelCurrencyManager> manager = view->get_CurrencyManager();
  RowChangeLog log;

  void SetUp() override {
    manager->get_CurrentRowChanged()->Add(RowChangedEventHandlerProc::Of<&RowChangeLog::Current>(&log));
    manager->get_TopRowChanged()->Add(RowChangedEventHandlerProc::Of<&RowChangeLog::Top>(&log));
  }
  void AddRows(int count) {
    for (int i = 0; i < count; ++i) model->Add(CObject::FromInteger(i), CObject(), 2);
  }
};

TEST_F(CurrencyManager, CurrentIsClampedToTheRows) {
  EXPECT_EQ(manager->get_Current(), -1);
  manager->set_Current(0);  // empty view: stays -1
  EXPECT_TRUE(log.Entries.empty());
  AddRows(3);
  EXPECT_EQ(manager->get_TopRow(), 0);
  EXPECT_EQ(manager->get_Current(), 0);
  // Past the last of three rows, 7 becomes 2, and setting 2 again raises nothing. The earlier step
  // from -1 to 0, when the rows were added, raised no event either.
  manager->set_Current(7);
  EXPECT_EQ(manager->get_Current(), 2);
  manager->set_Current(2);
  EXPECT_EQ(log.Entries, std::vector<std::string>{"current 0->2"});
}

TEST_F(CurrencyManager, CurrentAboveTheTopRowMovesTheTopRow) {
  AddRows(8);
  manager->set_TopRow(5);
  manager->set_Current(6);
  log.Entries.clear();
  // Row 3 lies above the top row 5, so the top row follows it to 3, and its event comes after that
  // of the current row.
  manager->set_Current(3);
  EXPECT_EQ(log.Entries, (std::vector<std::string>{"current 6->3", "top 5->3"}));
}

TEST_F(CurrencyManager, TopRowBelowTheCurrentLeavesTheCurrent) {
  AddRows(8);
  EXPECT_EQ(manager->get_TopRow(), 0);
  manager->set_Current(1);
  log.Entries.clear();
  manager->set_TopRow(4);
  EXPECT_EQ(log.Entries, (std::vector<std::string>{"top 0->4"}));
  EXPECT_EQ(manager->get_Current(), 1);
}

TEST_F(CurrencyManager, ShrunkViewPullsTheCurrentBackWithoutEvents) {
  AddRows(6);
  manager->set_Current(5);
  log.Entries.clear();
  // Rows go from the end, so the smaller indexes used next stay valid. Two rows are left, and the
  // current row 5 is pulled back to the last index, 1, without an event to tell listeners.
  model->Remove(model->get_Rows()->get_Row(5).get());
  model->Remove(model->get_Rows()->get_Row(4).get());
  model->Remove(model->get_Rows()->get_Row(3).get());
  model->Remove(model->get_Rows()->get_Row(2).get());
  EXPECT_EQ(manager->get_Current(), 1);
  EXPECT_TRUE(log.Entries.empty());
}

}  // namespace
}  // namespace zelqo
