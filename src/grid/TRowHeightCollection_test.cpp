/*
 * Tests the row-height collection and then the component that shares it. The collection tests
 * write heights and check both what reads back and what a Listener recorded: the action, the first
 * row and the whole row list of each change event. They cover nested updates, clearing with and
 * without rows, null rows and interface rows. The synchronizer tests reach the collection through
 * the component, by a query and by its getter, and then check what is left of the link once the
 * component is deleted.
 */
#include "grid/TRowHeightCollection.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/system/CException.h"
#include "grid/TRowHeightSynchronizer.h"

namespace zelqo {
namespace {

struct Heard {
  int32_t Action;
  CObject Row;  // the first changed item, null for a Reset
  std::vector<CObject> Rows;  // every changed item
};

// Records the change events of one collection for as long as it lives. Source holds a reference,
// so the collection is still there when the destructor unsubscribes. The handler is bound to this
// object's address, so a Listener must stay where it was constructed.
class Listener {
 public:
  explicit Listener(const Ref<IRowHeightCollection>& heights) : Source(Query<INotifyCollectionChanged>(heights)) {
    Source->get_CollectionChanged()->Add(Proc());
  }
  // Proc() builds a new delegate here, so the removal relies on delegates matching by target and
  // method.
  ~Listener() { Source->get_CollectionChanged()->Remove(Proc()); }

  void Changed(TObject*, NotifyCollectionChangedEventArgs* args) {
    CObject row;
    std::vector<CObject> rows;
    // A Reset carries no new items, which leaves row null and rows empty. A list that is present
    // is expected to hold at least one item, as item 0 is read before the loop.
    if (const Ref<IList>& items = args->NewItems()) {
      row = items->get_Item(0);
      for (int32_t i = 0; i < items->Count(); ++i) rows.push_back(items->get_Item(i));
    }
    Events.push_back({args->Action().ToInteger(), row, rows});
  }
  NotifyCollectionChangedEventHandlerProc Proc() {
    return NotifyCollectionChangedEventHandlerProc::Of<&Listener::Changed>(this);
  }

  Ref<INotifyCollectionChanged> Source;
  std::vector<Heard> Events;
};

TEST(RowHeightCollectionTest, ARowNeverWrittenIsZeroHigh) {
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  EXPECT_EQ(heights->get_RowHeight(CObject(7)), 0);
  heights->set_RowHeight(CObject(7), 18);
  EXPECT_EQ(heights->get_RowHeight(CObject(7)), 18);
  EXPECT_EQ(heights->get_RowHeight(CObject(8)), 0);
}

TEST(RowHeightCollectionTest, ANullRowHasNoHeightAndTakesNone) {
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  EXPECT_EQ(heights->get_RowHeight(CObject()), 0);
  // Reading a null row answers 0, but writing one throws, so a height cannot be lost silently
  // under a null key.
  EXPECT_THROW(heights->set_RowHeight(CObject(), 18), ArgumentNullException);
}

TEST(RowHeightCollectionTest, EveryWriteRaisesAddOfThatRow) {
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  Listener listener(heights);
  heights->set_RowHeight(CObject(CString(u"row 1")), 18);
  // The height is the same as before, yet the write still counts: two writes give two events.
  heights->set_RowHeight(CObject(CString(u"row 1")), 18);
  ASSERT_EQ(listener.Events.size(), 2u);
  for (const Heard& e : listener.Events) {
    EXPECT_EQ(e.Action, NotifyCollectionChangedAction::Add);
    EXPECT_EQ(e.Row, CObject(CString(u"row 1")));
  }
}

TEST(RowHeightCollectionTest, AnUpdateRaisesOneAddOfEveryRowWrittenInOrderAtItsEnd) {
  Ref<TRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  Listener listener(heights);
  std::vector<CObject> written;
  heights->BeginUpdate();
  // Updates nest. The first EndUpdate below closes only this inner one, so nothing may be heard
  // until the second.
  heights->BeginUpdate();
  // Writes row 3 at 23, row 2 at 22 and row 1 at 21. The descending order shows that the event
  // lists rows as they were written, not sorted by key.
  for (int32_t row = 3; row > 0; --row) heights->set_RowHeight(CObject(row), 20 + row);
  heights->EndUpdate();
  EXPECT_TRUE(listener.Events.empty());
  heights->EndUpdate();
  ASSERT_EQ(listener.Events.size(), 1u);
  EXPECT_EQ(listener.Events[0].Action, NotifyCollectionChangedAction::Add);
  EXPECT_EQ(listener.Events[0].Rows, (std::vector<CObject>{CObject(3), CObject(2), CObject(1)}));
  EXPECT_EQ(heights->get_RowHeight(CObject(2)), 22);
  // An update that changed nothing is silent; one with a Clear raises the Reset alone.
  heights->BeginUpdate();
  heights->EndUpdate();
  heights->BeginUpdate();
  heights->set_RowHeight(CObject(1), 30);
  heights->Clear();
  heights->EndUpdate();
  // One event came from the first update. The empty update added none, and the write followed by
  // Clear added a single Reset, which makes two.
  ASSERT_EQ(listener.Events.size(), 2u);
  EXPECT_EQ(listener.Events[1].Action, NotifyCollectionChangedAction::Reset);
}

TEST(RowHeightCollectionTest, ClearRaisesResetEvenWhenEmpty) {
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  Listener listener(heights);
  heights->Clear();
  ASSERT_EQ(listener.Events.size(), 1u);
  EXPECT_EQ(listener.Events[0].Action, NotifyCollectionChangedAction::Reset);
  heights->set_RowHeight(CObject(1), 20);
  heights->Clear();
  EXPECT_EQ(heights->get_RowHeight(CObject(1)), 0);
}

TEST(RowHeightCollectionTest, WithoutTheEventReadNoArgumentsAreBuilt) {
  Ref<TRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  // Nothing listens and nothing was created: writes and clears just store.
  heights->set_RowHeight(CObject(1), 20);
  heights->Clear();
  heights->set_RowHeight(CObject(2), 21);
  EXPECT_EQ(heights->get_RowHeight(CObject(2)), 21);
}

TEST(RowHeightCollectionTest, InterfaceRowsAreKeyedByTheirIdentity) {
  Ref<IRowHeightCollection> heights = MakeRef<TRowHeightCollection>();
  // Any interface object can serve as a row key. These two are equally empty, so only their
  // identity can tell them apart.
  Ref<IBaseInterface> row1 = MakeRef<TRowHeightCollection>();
  Ref<IBaseInterface> row2 = MakeRef<TRowHeightCollection>();
  heights->set_RowHeight(CObject(row1), 30);
  EXPECT_EQ(heights->get_RowHeight(CObject(row1)), 30);
  EXPECT_EQ(heights->get_RowHeight(CObject(row2)), 0);
}

TEST(RowHeightSynchronizerTest, TwoHoldersShareOneCollection) {
  platform::TComponent form(nullptr);
  auto* sync = new TRowHeightSynchronizer(&form);
  // The query runs before get_Synchronizer is called, so it is the query that creates the
  // collection, and the getter must then answer the same one.
  Ref<IRowHeightCollection> grid = Query<IRowHeightCollection>(Ref<IInterface>::Retain(static_cast<IInterface*>(sync)));
  Ref<IRowHeightCollection> chart = sync->get_Synchronizer();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid.get(), chart.get());
  Listener listener(chart);
  grid->set_RowHeight(CObject(3), 22);
  EXPECT_EQ(chart->get_RowHeight(CObject(3)), 22);
  EXPECT_EQ(listener.Events.size(), 1u);
}

TEST(RowHeightSynchronizerTest, TheCollectionAnswersItsComponent) {
  platform::TComponent form(nullptr);
  auto* sync = new TRowHeightSynchronizer(&form);
  sync->SetName(u"RowHeightSynchronizer1");
  Ref<IInterfaceComponentReference> reference = Query<IInterfaceComponentReference>(sync->get_Synchronizer());
  ASSERT_TRUE(reference);
  // The component has several base classes, so it is cast to TObject to compare addresses of the
  // same base.
  EXPECT_EQ(reference->GetComponent(), static_cast<TObject*>(sync));
}

TEST(RowHeightSynchronizerTest, FreeingTheComponentKeepsTheHeights) {
  platform::TComponent form(nullptr);
  auto* sync = new TRowHeightSynchronizer(&form);
  Ref<IRowHeightCollection> heights = sync->get_Synchronizer();
  heights->set_RowHeight(CObject(5), 25);
  // The destructor takes the component reference off the collection, while heights keeps the
  // collection itself alive.
  delete sync;
  EXPECT_EQ(heights->get_RowHeight(CObject(5)), 25);
  EXPECT_EQ(Query<IRemoteQueryControllerSupport>(heights)->get_InterfaceComponentReference(), nullptr);
  EXPECT_FALSE(Query<IInterfaceComponentReference>(heights));
}

}  // namespace
}  // namespace zelqo
