/*
 * Tests a list that listens to its items and turns their property changes into collection changes
 * of its own. A node raises PropertyChanged, the list answers with a Replace or, for a change in
 * the node's child list, with the inner change and the node as parent, followed by "Item[]". The
 * recorder writes each event as one line of text, and the tests compare those lines in order.
 * Listening starts the forwarding, so when the recorder is attached matters in each test.
 */
#include "framework/componentmodel/ObservableCollectionEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/componentmodel/TObservableObject.h"
#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/componentmodel/testing/FakeSerializationInfo.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using Log = std::vector<std::string>;

// An observable domain object that owns an observable list of children and reports the
// list's changes as its own "Children" property, as the model's objects do.
class TNode : public TObservableObject {
 public:
  // The child list is built by its member initializer before this body runs. This subscription
  // also makes the child list hook its own items, which is what lets changes climb more than one
  // level.
  explicit TNode(const char16_t* name) : Name_(name) {
    Children_->get_CollectionChanged()->Add(Handler());
  }
  // The delegate holds no reference to its subscribers, so a child list that outlived the node
  // would otherwise call a destroyed object.
  ~TNode() override { Children_->get_CollectionChanged()->Remove(Handler()); }

  // The name is stored before the event goes out, so a listener that prints the node during the
  // event already sees the new name.
  void Rename(const char16_t* name) {
    Name_ = CString(name);
    OnPropertyChanged(CString(u"Name"));
  }
  ObservableCollectionEx& Children() { return *Children_; }
  CString ToString() override { return Name_; }

 private:
  // Add and Remove both get their proc from here, so they name the same method on the same object.
  NotifyCollectionChangedEventHandlerProc Handler() {
    return NotifyCollectionChangedEventHandlerProc::Of<&TNode::ChildrenChanged>(this);
  }
  // Hands on the child list's sender and arguments as nested arguments; the outer list takes the
  // action and the items from them.
  void ChildrenChanged(TObject* sender, NotifyCollectionChangedEventArgs* e) {
    OnPropertyChanged(CString(u"Children"), sender, e);
  }

  CString Name_;
  Ref<ObservableCollectionEx> Children_ = MakeRef<ObservableCollectionEx>();
};

// Wraps the node as an interface value, unlike CObject::FromObject, which makes a plain object
// value.
CObject Item(const Ref<TNode>& node) { return CObject(Ref<IBaseInterface>(node)); }

class ObservableCollectionExTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed. After AnItemOutlivesItsList it is a second
  // Stop, with the list already gone.
  void TearDown() override { recorder.Stop(); }

  // The nodes outlive the list: an object item is held without a reference.
  Ref<TNode> a = MakeRef<TNode>(u"a");
  Ref<TNode> b = MakeRef<TNode>(u"b");
  Ref<ObservableCollectionEx> list = MakeRef<ObservableCollectionEx>();
  ChangeRecorder recorder;
};

// The first subscription hooks a and b, and the second must not hook them again: a double hook
// would log the Replace and "Item[]" twice. Old and new item are the same node, so both print as
// b2, and -1 shows that a forwarded change carries no index.
TEST_F(ObservableCollectionExTest, ItemsPresentBeforeTheFirstListenerAreHookedOnce) {
  list->Add(Item(a));
  list->Add(Item(b));
  recorder.ListenToCollection(list.get());
  recorder.ListenToProperties(list.get());  // hooks nothing more
  b->Rename(u"b2");
  EXPECT_EQ(recorder.Log(), (Log{"Replace new=[b2]@-1 old=[b2]@-1", "Item[]"}));
  EXPECT_EQ(recorder.LastSender(), list.get());
}

TEST_F(ObservableCollectionExTest, ItemsAddedLaterAreHookedAsTheyArrive) {
  recorder.Listen(list.get());
  list->Insert(0, Item(a));
  // Drops the lines of the Insert itself, so that only the rename is compared.
  recorder.Clear();
  a->Rename(u"a2");
  EXPECT_EQ(recorder.Log(), (Log{"Replace new=[a2]@-1 old=[a2]@-1", "Item[]"}));
}

TEST_F(ObservableCollectionExTest, AnObjectItemIsPassedOnAsTheObject) {
  recorder.ListenToCollection(list.get());
  list->Add(CObject::FromObject(a.get()));
  a->Rename(u"x");
  ASSERT_TRUE(recorder.LastChange());
  // The item went in as a plain object, so the forwarded change must hold that kind and not an
  // interface.
  EXPECT_EQ(recorder.LastChange()->NewItems()->get_Item(0).GetKind(), System_Object);
}

// Covers the three ways out of the list: RemoveAt leaves [b], set_Item turns that into [a], and
// Clear empties it. Node a is hooked, unhooked and hooked again on the way.
TEST_F(ObservableCollectionExTest, ItemsThatLeaveNoLongerReachTheList) {
  recorder.Listen(list.get());
  list->Add(Item(a));
  list->Add(Item(b));
  list->RemoveAt(0);
  list->set_Item(0, Item(a));  // b leaves, a comes back
  recorder.Clear();
  b->Rename(u"gone");
  EXPECT_TRUE(recorder.Log().empty());
  list->Clear();
  recorder.Clear();
  a->Rename(u"gone too");
  EXPECT_TRUE(recorder.Log().empty());
}

// Compares nothing: the test holds if the rename does not call into the destroyed list.
TEST_F(ObservableCollectionExTest, AnItemOutlivesItsList) {
  recorder.Listen(list.get());
  list->Add(Item(a));
  recorder.Stop();
  list = nullptr;  // unhooks a on its way out
  a->Rename(u"still here");
}

// A string, a number and a null have no PropertyChanged to subscribe to, and adding them must
// still raise the usual events.
TEST_F(ObservableCollectionExTest, ValuesThatCannotNotifyAreNotHooked) {
  recorder.Listen(list.get());
  list->Add(CObject(CString(u"text")));
  list->Add(CObject(5));
  list->Add(CObject());
  EXPECT_EQ(recorder.Log().size(), 9u);  // three adds: Count, Item[], Add each
}

// The inner list raises Add, node a wraps it under "Children", and the outer list raises it again
// with a as parent. The index is -1 although b stands at 0 in the inner list, and no "Count"
// follows because the outer list keeps its size.
TEST_F(ObservableCollectionExTest, ANestedAddReachesTheOuterListWithItsParentItem) {
  list->Add(Item(a));
  recorder.Listen(list.get());
  a->Children().Add(Item(b));
  EXPECT_EQ(recorder.Log(), (Log{"Add new=[b]@-1 in=a", "Item[]"}));
}

TEST_F(ObservableCollectionExTest, ANestedMoveIsForwarded) {
  Ref<TNode> c = MakeRef<TNode>(u"c");
  a->Children().Add(Item(b));
  a->Children().Add(Item(c));
  list->Add(Item(a));
  recorder.Listen(list.get());
  a->Children().Move(0, 1);
  EXPECT_EQ(recorder.Log(), (Log{"Move new=[b]@-1 old=[b]@-1 in=a", "Item[]"}));
}

TEST_F(ObservableCollectionExTest, NestedReplaceAndRemoveAreForwarded) {
  a->Children().Add(Item(b));
  list->Add(Item(a));
  recorder.Listen(list.get());
  // Three steps: b raises "Name", a's child list raises a Replace, and a passes that on to the
  // outer list.
  b->Rename(u"b2");  // a's list forwards a Replace, a nests it
  a->Children().RemoveAt(0);
  EXPECT_EQ(recorder.Log(),
            (Log{"Replace new=[b2]@-1 old=[b2]@-1 in=a", "Item[]", "Remove old=[b2]@-1 in=a", "Item[]"}));
}

// Adding c makes b raise "Children", a's child list forwards that as an Add, and a then raises
// "Children" for the outer list. Each level replaces the parent, so the log ends with a and not b.
TEST_F(ObservableCollectionExTest, AChangeClimbsTwoLevels) {
  Ref<TNode> c = MakeRef<TNode>(u"c");
  a->Children().Add(Item(b));
  list->Add(Item(a));
  recorder.Listen(list.get());
  b->Children().Add(Item(c));
  // The action and items stay those of the innermost list; the parent is the outer item.
  EXPECT_EQ(recorder.Log(), (Log{"Add new=[c]@-1 in=a", "Item[]"}));
}

// The list expects collection change arguments inside nested ones. A plain EventArgs fails that
// cast, and the exception travels back through the event to the caller of Raise.
TEST_F(ObservableCollectionExTest, NestedArgumentsWhoseInnerChangeIsNotACollectionChangeAreRefused) {
  class TOdd : public TObservableObject {
   public:
    void Raise() {
      EventArgs inner;
      OnPropertyChanged(CString(u"Odd"), this, &inner);
    }
  };
  Ref<TOdd> odd = MakeRef<TOdd>();
  list->Add(CObject(Ref<IBaseInterface>(odd)));
  recorder.ListenToCollection(list.get());
  EXPECT_THROW(odd->Raise(), InvalidCastException);
}

// Setting the value it already has passes even on a filled list; a different value throws and
// leaves the old one in place.
TEST_F(ObservableCollectionExTest, MonitorPropertyChangedEventsIsFixedOnceFilled) {
  list->Add(Item(a));
  list->set_MonitorPropertyChangedEvents(true);  // unchanged: allowed
  try {
    list->set_MonitorPropertyChangedEvents(false);
    FAIL();
  } catch (const CException& e) {
    EXPECT_EQ(e.GetMessage(), CString(u"Cannot update MonitorPropertyChangedEvents once data is loaded into the collection"));
  }
  EXPECT_TRUE(list->get_MonitorPropertyChangedEvents());
}

TEST_F(ObservableCollectionExTest, AnUnmonitoredListForwardsNothing) {
  // Has to come before the Add, since a filled list refuses the change.
  list->set_MonitorPropertyChangedEvents(false);
  recorder.Listen(list.get());
  list->Add(Item(a));
  recorder.Clear();
  a->Rename(u"quiet");
  EXPECT_TRUE(recorder.Log().empty());
}

TEST_F(ObservableCollectionExTest, WritesItsItemsAsAListWithoutAName) {
  list->Add(Item(a));
  list->set_SaveTypeData(true);
  Ref<FakeSerializationInfo> info = MakeRef<FakeSerializationInfo>();
  list->GetObjectData(*info, nullptr);
  EXPECT_EQ(info->Written, (Log{"(null)=<list> typed", "Item=a"}));
}

// Adds are reported while reading, but changes of the items are not. Without that hold the rename
// would put a Replace and an "Item[]" between the second Add and the Reset.
TEST_F(ObservableCollectionExTest, ReadingBackForwardsOnlyTheFinalReset) {
  // An item that changes while it is read in: its change must not be forwarded.
  class TNoisy : public TNode {
   public:
    TNoisy() : TNode(u"noisy") {}
  };
  Ref<TNoisy> noisy = MakeRef<TNoisy>();
  recorder.Listen(list.get());
  // The reader adds the items through Add; the second item then changes.
  struct Reader : FakeSerializationInfo {
    Ref<TNode> changing;
    void GetList(const CString& name, const Ref<IList>& target) override {
      // The base call comes first: the noisy item must already be in the list when it changes, or
      // the test would prove nothing.
      FakeSerializationInfo::GetList(name, target);
      changing->Rename(u"renamed while reading");
    }
  };
  Ref<Reader> reader = MakeRef<Reader>();
  reader->ListItems = {Item(a), CObject(Ref<IBaseInterface>(noisy))};
  reader->changing = noisy;
  list->SetObjectData(*reader, nullptr);
  EXPECT_EQ(recorder.Log(), (Log{"Count", "Item[]", "Add new=[a]@0", "Count", "Item[]",
                                 "Add new=[noisy]@1", "Reset"}));
  // Afterwards item changes are forwarded again.
  recorder.Clear();
  a->Rename(u"a2");
  EXPECT_EQ(recorder.Log(), (Log{"Replace new=[a2]@-1 old=[a2]@-1", "Item[]"}));
}

}  // namespace
}  // namespace zelqo
