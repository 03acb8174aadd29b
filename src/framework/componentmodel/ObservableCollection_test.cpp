/*
 * Tests the events of the plain observable list. A change first reports the affected properties,
 * "Count" before "Item[]", and then the collection change with its items and indexes; the recorder
 * keeps them as text in the order of arrival. The fixture starts from 10, 20, 30 with both events
 * recorded, while the last tests build lists of their own to control who listens.
 */
#include "framework/componentmodel/ObservableCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/testing/ChangeRecorder.h"

namespace zelqo {
namespace {

using Action = NotifyCollectionChangedAction;

class ObservableCollectionTest : public ::testing::Test {
 protected:
  // Fills the list before listening, so the log starts empty and holds only what the test itself
  // does.
  void SetUp() override {
    for (int32_t v : {10, 20, 30}) list->Add(CObject(v));
    recorder.Listen(list.get());
  }
  void TearDown() override { recorder.Stop(); }

  // Reads the contents back through the list, to check that the stored order agrees with the
  // reported events.
  std::vector<int32_t> Items() {
    std::vector<int32_t> items;
    for (int32_t i = 0; i < list->Count(); ++i) items.push_back(list->get_Item(i).ToInteger());
    return items;
  }

  Ref<ObservableCollection> list = MakeRef<ObservableCollection>();
  ChangeRecorder recorder;
};

// Add returns the index of the new item: with three items present that is 3, the same index the
// event reports. The old side stays unset, with no list and index -1.
TEST_F(ObservableCollectionTest, AddRaisesCountThenItemsThenTheAdd) {
  EXPECT_EQ(list->Add(CObject(40)), 3);
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]", "Add new=[40]@3"}));
  const NotifyCollectionChangedEventArgs& e = *recorder.LastChange();
  EXPECT_FALSE(e.OldItems());
  EXPECT_EQ(e.OldStartingIndex(), -1);
}

// 15 takes index 1 and pushes 20 and 30 up by one; only the inserted item is reported.
TEST_F(ObservableCollectionTest, InsertRaisesTheAddAtItsIndex) {
  list->Insert(1, CObject(15));
  EXPECT_EQ(Items(), (std::vector<int32_t>{10, 15, 20, 30}));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]", "Add new=[15]@1"}));
}

// The reported index is the one the item had before it left.
TEST_F(ObservableCollectionTest, RemoveAtRaisesTheRemovedItem) {
  list->RemoveAt(1);
  EXPECT_EQ(Items(), (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]", "Remove old=[20]@1"}));
}

// The value is looked up first: 30 is found at index 2, and the events are those of removing at
// that index.
TEST_F(ObservableCollectionTest, RemoveOfAValueGoesThroughRemoveAt) {
  list->Remove(CObject(30));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]", "Remove old=[30]@2"}));
}

// A replacement keeps the size, so "Count" is not reported.
TEST_F(ObservableCollectionTest, SetItemRaisesAReplaceWithoutCount) {
  list->set_Item(2, CObject(33));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Item[]", "Replace new=[33]@2 old=[30]@2"}));
}

// A Reset does not say what was removed: it has no items, and both indexes are -1.
TEST_F(ObservableCollectionTest, ClearRaisesAResetWithoutItems) {
  list->Clear();
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]", "Reset"}));
  const NotifyCollectionChangedEventArgs& e = *recorder.LastChange();
  EXPECT_FALSE(e.NewItems());
  EXPECT_EQ(e.NewStartingIndex(), -1);
  EXPECT_EQ(e.OldStartingIndex(), -1);
}

// 10 goes from index 0 to its final index 2 and the others close up, giving 20, 30, 10. The size
// stays the same, so there is no "Count".
TEST_F(ObservableCollectionTest, MoveRaisesOnlyItemsAndTheMove) {
  list->Move(0, 2);
  EXPECT_EQ(Items(), (std::vector<int32_t>{20, 30, 10}));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Item[]", "Move new=[10]@2 old=[10]@0"}));
  // One list serves as new and old items.
  const NotifyCollectionChangedEventArgs& e = *recorder.LastChange();
  EXPECT_EQ(e.NewItems(), e.OldItems());
}

// Changes must work before either event has been read, including a move of the only item onto
// itself.
TEST(ObservableCollection, WithoutListenersNothingIsRaised) {
  Ref<ObservableCollection> list = MakeRef<ObservableCollection>();
  list->Add(CObject(1));
  list->Move(0, 0);
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
}

// With nobody on the collection event, the log ends after the two property names.
TEST(ObservableCollection, OnlyThePropertyListenerIsCalled) {
  Ref<ObservableCollection> list = MakeRef<ObservableCollection>();
  ChangeRecorder recorder;
  recorder.ListenToProperties(list.get());
  list->Add(CObject(1));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Count", "Item[]"}));
  recorder.Stop();
}

// Each getter must return the same event object every time, so that a handler can be removed from
// the object it was added to.
TEST(ObservableCollection, EventsAreCreatedOnceAndKept) {
  Ref<ObservableCollection> list = MakeRef<ObservableCollection>();
  EXPECT_EQ(list->get_CollectionChanged(), list->get_CollectionChanged());
  EXPECT_EQ(list->get_PropertyChanged(), list->get_PropertyChanged());
  EXPECT_TRUE(Query<INotifyCollectionChanged>(list));
  EXPECT_TRUE(Query<INotifyPropertyChanged>(list));
}

}  // namespace
}  // namespace zelqo
