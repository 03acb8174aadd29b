// The chart's rows over a data-model view: lazy rows made in order through the chart site,
// hierarchy questions, expansion, field values, and the view's and model's events turned
// into pending chart states.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/TDataModel.h"
#include "data/TDataModelView.h"
#include "data/testing/SmallTree.h"
#include "framework/system/CException.h"
#include "css/CStyle.h"
#include "drawing/Font.h"
#include "gantt/TGanttDatamodelViewRowList.h"
#include "gantt/TGanttbar.h"
#include "gantt/TGanttbarSelection.h"
#include "gantt/TGanttbarTemplate.h"
#include "gantt/testing/RecordingChartSite.h"

namespace zelqo {
namespace {

using testing::RecordingChartSite;
using testing::Text;

// Ten groups of four rows, every parent expanded, so the view shows 40 rows:
//   G<g> (level 0), G<g>.1 (1), G<g>.1.1 (2), G<g>.2 (1)   at view rows 4g .. 4g+3.
struct HierarchyView {
  // Parents are added before their children, and only the two rows of a group that have children
  // get the expanded flag. Without it their descendants would be missing from the view, and the
  // fixed positions the tests use, such as row 7 for G1.2, would no longer hold.
  HierarchyView() {
    for (int g = 0; g < 10; ++g) {
      const std::u16string root = u"G" + Number(g);
      Ref<IDataRow> top = Model->Add(Text(root.c_str()), CObject(), 2);
      Ref<IDataRow> first = Model->Add(Text((root + u".1").c_str()), Text(root.c_str()), 3);
      Model->Add(Text((root + u".1.1").c_str()), Text((root + u".1").c_str()), 3);
      Model->Add(Text((root + u".2").c_str()), Text(root.c_str()), 3);
      View->SetRowProperties(top.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
      View->SetRowProperties(first.get(), MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded}));
    }
  }
  // Widens the digits one by one, which is enough because to_string gives plain ASCII for an int.
  static std::u16string Number(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  // Looks the row up in the view on each call, so after a collapse the same index can mean another
  // row.
  Ref<IDataRowView> ViewRow(int32_t index) { return View->get_Rows()->get_RowView(index); }

  Ref<TDataModel> Model = MakeRef<TDataModel>();
  // Taken from Model, which must therefore be declared first.
  Ref<IDataModelView> View = Model->get_DefaultView();
};

class GanttRowListTest : public ::testing::Test {
 protected:
  GanttRowListTest() {
    // The list needs the site when it is constructed, and the site learns of the list afterwards.
    // Both steps have to be done before the first GetRow, because rows are made through the site.
    Rows = MakeRef<TGanttDatamodelViewRowList>(&Site, Tree.View, Heights);
    Site.Rows = Rows.get();
  }

  HierarchyView Tree;
  RecordingChartSite Site;
  Ref<IRowHeightCollection> Heights = MakeRef<TRowHeightCollection>();
  // Declared last so that it is destroyed first, while the site, the view and the heights it is
  // connected to still exist.
  Ref<TGanttDatamodelViewRowList> Rows;
};

TEST_F(GanttRowListTest, CountIsTheViewsRowsBeforeAnyRowIsMade) {
  EXPECT_EQ(Tree.View->get_Rows()->Count(), 40);
  // The count is asked of the view, 10 groups of 4, and asking makes no chart row.
  EXPECT_EQ(Rows->Count(), 40);
  EXPECT_FALSE(Rows->HasRows());
  EXPECT_TRUE(Site.Created.empty());
}

TEST_F(GanttRowListTest, RowsAreMadeLazilyInOrderFromTheTop) {
  Ref<IGanttRow> row = Rows->GetRow(5);
  EXPECT_EQ(Site.Created, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(row->get_Index(), 5);
  EXPECT_TRUE(row->get_DataRow()->Equals(CObject(Tree.ViewRow(5))));
  EXPECT_EQ(row->get_Owner(), static_cast<IGanttRowList*>(Rows.get()));
  EXPECT_TRUE(Rows->HasRows());

  Site.Reset();
  // Row 2 was made on the way to row 5, so it is returned as it is and the site is not asked
  // again.
  EXPECT_EQ(Rows->GetRow(2)->get_Index(), 2);
  EXPECT_TRUE(Site.Created.empty());
  EXPECT_EQ(Rows->IndexOf(CObject(row)), 5);
}

TEST_F(GanttRowListTest, RowsMadeOnTheWayWriteTheirHeightsAsOneChangeTheListItselfIgnores) {
  std::vector<int32_t> heard;
  struct Listener {
    std::vector<int32_t>* Heard;
    // Notes how many items one event carries, or -1 for an event without an item list, so both the
    // number and the size of the events can be checked.
    void Changed(TObject*, NotifyCollectionChangedEventArgs* e) { Heard->push_back(e->NewItems() ? e->NewItems()->Count() : -1); }
  } listener{&heard};
  auto handler = NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(&listener);
  Ref<INotifyCollectionChanged> events = Query<INotifyCollectionChanged>(Heights);
  events->get_CollectionChanged()->Add(handler);
  // Each row the site makes gets a height of 20, which is written to the shared collection.
  Site.MadeRowHeight = 20;
  Rows->GetRow(9);
  // The handler points at a local listener, while the collection belongs to the fixture and lives
  // longer, so it has to be removed before the test ends.
  events->get_CollectionChanged()->Remove(handler);
  // A tree beside the chart follows ten rows once, not row by row.
  EXPECT_EQ(heard, std::vector<int32_t>{10});
  // Tests bit 5 alone, value 32; other states may be present. The list must ignore the heights it
  // writes while making rows, or each first read would schedule another height update.
  for (uint16_t state : Site.States) EXPECT_EQ(state & (1u << GanttState_RowsHeightsChanged), 0);
  // Nine rows of 20 lie above row 9, giving 180.
  EXPECT_EQ(Rows->GetRow(9)->get_Top(), 180);
}

TEST_F(GanttRowListTest, RowsBelowARowThatGrewArePlacedUnderItWhenRead) {
  Site.MadeRowHeight = 20;
  Rows->GetRow(5);
  Rows->GetRow(2)->set_Height(35);
  // Writing the height does not move the rows below by itself; the caller passes the difference,
  // 35 - 20 = 15. Row 3 then starts at 40 + 35 = 75, and rows 4 and 5 follow at 95 and 115.
  Rows->MoveRowsBelow(2, 15);
  std::vector<int32_t> tops;
  for (int32_t i = 0; i <= 5; ++i) tops.push_back(Rows->GetRow(i)->get_Top());
  EXPECT_EQ(tops, (std::vector<int32_t>{0, 20, 40, 75, 95, 115}));
  // Rows made afterwards follow the moved ones.
  EXPECT_EQ(Rows->GetRow(7)->get_Top(), 155);
}

TEST_F(GanttRowListTest, ARowBeyondTheViewIsRefusedByTheView) {
  // The last valid index is 39.
  EXPECT_THROW(Rows->GetRow(40), ArgumentOutOfRangeException);
}

TEST_F(GanttRowListTest, ParentIsTheNearestEarlierRowOfSmallerLevel) {
  const struct {
    int32_t row;
    int32_t parent;  // -1: none
  } cases[] = {
      {0, -1},  // level 0
      {4, -1},  // level 0 after a whole group
      {2, 1},   // level 2 right under a level-1 row
      {3, 0},   // level 1: skips the earlier level-1 and level-2 rows
      {7, 4},
  };
  for (const auto& c : cases) {
    // The search walks upwards and compares levels. From row 3 (level 1) it passes row 2 (level 2)
    // and row 1 (level 1, not smaller) and stops at row 0.
    Ref<IGanttRow> parent = Rows->GetRow(c.row)->Parent();
    if (c.parent < 0) {
      EXPECT_EQ(parent, nullptr) << c.row;
    } else {
      ASSERT_NE(parent, nullptr) << c.row;
      EXPECT_EQ(parent->get_Index(), c.parent) << c.row;
    }
  }
}

TEST_F(GanttRowListTest, IsSelfOrAncestorHoldsForTheRowAndItsAncestorsOnly) {
  // Row 2 is G0.1.1, so its chain is 2, 1, 0. Row 3 is a sibling of its parent, row 4 another
  // root, and row 6 has the same place in the next group.
  Ref<IGanttRow> grandchild = Rows->GetRow(2);
  const struct {
    int32_t candidate;
    bool expected;
  } cases[] = {{2, true}, {1, true}, {0, true}, {3, false}, {4, false}, {6, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Rows->IsSelfOrAncestor(grandchild, Rows->GetRow(c.candidate)), c.expected) << c.candidate;
  // A null candidate is answered with false and does not fail.
  EXPECT_FALSE(Rows->IsSelfOrAncestor(grandchild, nullptr));
}

TEST_F(GanttRowListTest, HierarchyQuestionsGoToTheViewAndTheModel) {
  Ref<IGanttRow> top = Rows->GetRow(0);
  Ref<IGanttRow> child = Rows->GetRow(1);
  EXPECT_EQ(top->Level(), 0);
  EXPECT_EQ(child->Level(), 1);
  EXPECT_TRUE(top->HasChildren());
  EXPECT_FALSE(Rows->GetRow(2)->HasChildren());
  // Counted from the view's rows, while Children below asks the model. Both give 3 here because
  // the group is expanded; hidden rows are not in the view and would not be counted.
  EXPECT_EQ(top->DescendantCount(), 3);
  EXPECT_EQ(child->DescendantCount(), 1);
  EXPECT_EQ(Rows->GetRow(3)->DescendantCount(), 0);
  EXPECT_EQ(top->Children()->Count(), 3);  // the model's rows below it, grandchild included
  // G0.2 is the second child of G0, after G0.1, and positions start at 0.
  EXPECT_EQ(Rows->GetRow(3)->ChildIndex(), 1);
  EXPECT_EQ(Rows->ViewIndex(Ref<IBaseInterface>(Tree.ViewRow(7))), 7);
  EXPECT_TRUE(top->get_IsExpanded());
}

TEST_F(GanttRowListTest, ViewIndexOfSomethingElseIsAnArgumentError) {
  // Row properties are a valid interface object but no view row, so the type is what gets refused.
  EXPECT_THROW(Rows->ViewIndex(Ref<IBaseInterface>(MakeRef<TRowProperties>(RowFlags{}))), ArgumentException);
}

TEST_F(GanttRowListTest, AnEmptyPropertyNameGivesTheDatabaseNull) {
  Ref<IGanttRow> row = Rows->GetRow(0);
  // Null and empty names give the same answer, so a caller can pass on an unset field name without
  // checking it.
  EXPECT_TRUE(row->GetPropertyValue(CString(u"")).GetKind() == System_DBNull);
  EXPECT_TRUE(row->GetPropertyValue(CString()).GetKind() == System_DBNull);
}

TEST_F(GanttRowListTest, CollapsingARowKeepsItsSelectedFlag) {
  Ref<IDataRowView> top = Tree.ViewRow(0);
  // Both flags are set first because SetRowExpanded replaces the whole properties object; flags it
  // did not carry over would be lost.
  Tree.View->SetRowProperties(top->get_Row().get(),
                              MakeRef<TRowProperties>(RowFlags{RowFlag_Expanded, RowFlag_Selected}));
  Rows->SetRowExpanded(Ref<IBaseInterface>(top), false);
  const RowFlags flags = Tree.View->GetRowProperties(top->get_Row().get())->get_Flags();
  EXPECT_TRUE(flags.Contains(RowFlag_Selected));
  EXPECT_FALSE(flags.Contains(RowFlag_Expanded));
  EXPECT_FALSE(Rows->IsRowExpanded(Ref<IBaseInterface>(top)));
  EXPECT_EQ(Rows->Count(), 37);  // its three descendants are hidden
}

TEST_F(GanttRowListTest, HeightsLiveInTheSharedCollectionKeyedByTheDataRow) {
  Ref<IGanttRow> row = Rows->GetRow(3);
  row->set_Height(21);
  // The key is the data row and not the view row, so whoever shares the collection finds the
  // height without knowing the view.
  EXPECT_EQ(Heights->get_RowHeight(CObject(Tree.ViewRow(3)->get_Row())), 21);
  Heights->set_RowHeight(CObject(Tree.ViewRow(3)->get_Row()), 17);
  // The row keeps no height of its own: a value written straight to the collection is what it
  // answers next.
  EXPECT_EQ(row->get_Height(), 17);
}

TEST_F(GanttRowListTest, TheDeclaredButUnimplementedOperationRaises) {
  EXPECT_THROW(Rows->GetRow(0)->Reserved(CObject(int32_t{1})), NotImplementedException);
}

TEST_F(GanttRowListTest, ChartRowsAreEqualByTheirViewRows) {
  Ref<IGanttRow> row = Rows->GetRow(4);
  // Shares the view row but claims index 99, which shows that the index takes no part in equality.
  auto twin = MakeRef<TGanttRow>(Rows.get(), Ref<IBaseInterface>(Tree.ViewRow(4)), 99);
  EXPECT_TRUE(row->Equals(CObject(Ref<IGanttRow>(twin))));
  EXPECT_FALSE(row->Equals(CObject(Rows->GetRow(3))));
  EXPECT_FALSE(row->Equals(CObject()));
}

// Rows own their bars; bars and the selection point back at rows and view rows without
// owning them, so dropping the rows and the selection frees everything (LeakSanitizer).
TEST_F(GanttRowListTest, RowsBarsAndTheSelectionFreeEachOther) {
  Ref<IGanttRow> row = Rows->GetRow(1);
  // The row and its view row are passed as plain pointers. Since the row owns the bar through its
  // bar list, an owning pointer back would form a cycle that is never freed.
  Ref<IGanttBar> bar = MakeRef<TGanttbar>(MakeRef<TGanttbarTemplate>(), CDateTime::Create(2026, 1, 5),
                                          CString(u"Design"), row.get(), row->get_DataRow().get(),
                                          Ref<IStyle>(MakeRef<CStyle>(nullptr)), nullptr);
  row->get_Bars()->Add(CObject(bar));
  auto selection = MakeRef<TGanttbarSelection>();
  selection->Add(CObject(bar));
  EXPECT_EQ(bar->get_GanttRow(), row.get());
  EXPECT_EQ(row->get_Bars()->Count(), 1);
  Rows->Clear();  // the chart drops its rows; the selection still holds the bar
  EXPECT_FALSE(Rows->HasRows());
  EXPECT_EQ(selection->Count(), 1);
}

// Each event source of the list, raised once, and the state the chart then has pending.
TEST_F(GanttRowListTest, EventsBecomePendingChartStates) {
  Ref<IDataModelCurrencyManager> currency = Tree.View->get_CurrencyManager();
  ASSERT_NE(currency, nullptr);
  const struct {
    const char* event;
    std::function<void()> raise;
    // Values are single bits from GanttStates: 2 is DataChanged, 8 ViewChanged, 32
    // RowsHeightsChanged and 128 Refresh.
    std::vector<uint16_t> states;  // the list's own; the view adds its ViewChanged to a model change
  } cases[] = {
      {"row heights written", [&] { Heights->set_RowHeight(CObject(Tree.ViewRow(0)->get_Row()), 30); }, {32}},
      {"ListChanged",
       [&] {
         ListChangedEventArgs e(ListChangedType{ListChangedType::Reset}, -1);
         Tree.Model->get_ListChanged()->Invoke(Tree.Model.get(), &e);
       },
       {2}},
      {"ViewChanged",
       [&] {
         Tree.View->get_ViewChanged()->Invoke(nullptr, EventArgs::Empty());
       },
       {8}},
      {"RowPropertiesChanged",
       [&] {
         RowPropertiesChangedEventArgs e(Tree.ViewRow(0)->get_Row(), nullptr, nullptr);
         Tree.View->get_RowPropertiesChanged()->Invoke(nullptr, &e);
       },
       {8}},
      {"TopRowChanged",
       [&] {
         RowChangedEventArgs e(0, 3);
         currency->get_TopRowChanged()->Invoke(nullptr, &e);
       },
       {128}},
      {"CurrentRowChanged",
       [&] {
         // The list adds nothing for a new current row, although GanttStates has a flag for it.
         RowChangedEventArgs e(0, 3);
         currency->get_CurrentRowChanged()->Invoke(nullptr, &e);
       },
       {}},
  };
  for (const auto& c : cases) {
    Site.Reset();
    c.raise();
    std::vector<uint16_t> own = Site.States;
    // The view answers a model change with its own ViewChanged, which the list turns into 8.
    // Removing it leaves the 2 that belongs to the model's event.
    if (std::string(c.event) == "ListChanged") std::erase(own, uint16_t{8});
    EXPECT_EQ(own, c.states) << c.event;
  }

  // Once the list is gone, none of them reaches the chart.
  Rows = nullptr;
  // The model, the view and the heights are still alive and raise the same events, so an empty
  // record means the list took its handlers off all of them when it was destroyed.
  for (const auto& c : cases) {
    Site.Reset();
    c.raise();
    EXPECT_TRUE(Site.States.empty()) << c.event;
  }
}

TEST(GanttRowList, WithoutSharedHeightsTheListKeepsItsOwn) {
  HierarchyView tree;
  RecordingChartSite site;
  auto rows = MakeRef<TGanttDatamodelViewRowList>(&site, tree.View, nullptr);
  site.Rows = rows.get();
  rows->GetRow(0)->set_Height(12);
  EXPECT_EQ(rows->GetRow(0)->get_Height(), 12);
  // The list listens to its private collection just as to a shared one, so a height written
  // through a row still leaves RowsHeightsChanged, 1 << 5 = 32, pending.
  EXPECT_EQ(site.States, std::vector<uint16_t>{32});
}

}  // namespace
}  // namespace zelqo
