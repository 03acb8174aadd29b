/*
 * Checks the change-argument classes on their own, with no collection raising them. Each test
 * builds arguments directly and reads back the action, lists and indexes, or the message of the
 * exception thrown. The later tests do the same for the nested, property and list variants, whose
 * clones must keep their own type and share what they point to. The tests keep no common state, so
 * they can run in any order.
 */
#include "framework/componentmodel/NotifyCollectionChangedEventArgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/ListChangedEventArgs.h"
#include "framework/componentmodel/NestedEventArgs.h"
#include "framework/system/CException.h"

namespace zelqo {
namespace {

using Action = NotifyCollectionChangedAction;

// Each call makes a new list, so the results of two calls are different references and a test can
// tell which one landed on which side.
Ref<IList> ListOf(int32_t value) {
  Ref<CArrayList> list = MakeRef<CArrayList>();
  list->Add(CObject(value));
  return list;
}

// Runs a table of bad argument sets and compares the exact text of each refusal. A missing list is
// reported by its parameter name, the other mistakes by a message key.
TEST(NotifyCollectionChangedEventArgs, ConstructorsRefuseWhatTheyDoNotDescribe) {
  const Ref<IList> items = ListOf(1);
  const Ref<IList> none;
  const struct {
    // Begins with the constructor's number in the header, so a failure points at the overload
    // concerned.
    const char* name;
    // Delays the construction until the loop calls it inside the try block; built in the table
    // itself, the first refusal would end the test.
    std::function<void()> make;
    const char16_t* message;
  } cases[] = {
      {"2 with Add", [] { NotifyCollectionChangedEventArgs e(Action(Action::Add)); }, u"WrongActionForCtor"},
      {"3 with Move", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Move), items); },
       u"MustBeResetAddOrRemoveActionForCtor"},
      {"3 Reset with items", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Reset), items); },
       u"ResetActionRequiresNullItem"},
      {"3 Add without items", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Add), none); }, u"changedItems"},
      {"4 Reset with an item", [] { NotifyCollectionChangedEventArgs e(Action(Action::Reset), CObject(1)); },
       u"ResetActionRequiresNullItem"},
      {"5 with Add", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Add), items, items); },
       u"WrongActionForCtor"},
      {"5 without new items", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Replace), none, items); },
       u"newItems"},
      {"5 without old items", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Replace), items, none); },
       u"oldItems"},
      {"6 Add at -2", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Add), items, -2); },
       u"IndexCannotBeNegative"},
      {"6 Reset at 0", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Reset), none, 0); },
       u"ResetActionRequiresIndexMinus1"},
      {"7 Reset at 3", [] { NotifyCollectionChangedEventArgs e(Action(Action::Reset), CObject(), 3); },
       u"ResetActionRequiresIndexMinus1"},
      {"8 with Remove", [] { NotifyCollectionChangedEventArgs e(Action(Action::Remove), CObject(1), CObject(2)); },
       u"WrongActionForCtor"},
      {"10 at -1", [&] { NotifyCollectionChangedEventArgs e(Action(Action::Move), items, -1, 0); },
       u"IndexCannotBeNegative"},
      {"11 with Add", [] { NotifyCollectionChangedEventArgs e(Action(Action::Add), CObject(1), 0, 1); },
       u"WrongActionForCtor"},
      {"12 with Move", [] { NotifyCollectionChangedEventArgs e(Action(Action::Move), CObject(1), CObject(2), 0); },
       u"WrongActionForCtor"},
  };
  for (const auto& c : cases) {
    // Only ArgumentException and its descendants are caught. An exception of another type leaves
    // the loop, so the rows after it are not tried.
    try {
      c.make();
      // Reached only when the constructor returned normally.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.GetMessage(), CString(c.message)) << c.name;
    }
  }
}

// The counterpart of the refusals above: values at the edge that must pass. With a list, -1 is the
// lowest starting index, since -2 is refused; with a single item even -5 is stored as given.
TEST(NotifyCollectionChangedEventArgs, AcceptedBoundaries) {
  const Ref<IList> items = ListOf(1);
  NotifyCollectionChangedEventArgs added(Action(Action::Add), items, -1);
  EXPECT_EQ(added.NewStartingIndex(), -1);
  // The typed empty reference selects the list overload, where Reset demands that no list is
  // given.
  NotifyCollectionChangedEventArgs reset(Action(Action::Reset), Ref<IList>());
  EXPECT_EQ(reset.Action(), Action(Action::Reset));
  EXPECT_FALSE(reset.NewItems());
  // One item may be added at a negative index.
  NotifyCollectionChangedEventArgs negative(Action(Action::Add), CObject(1), -5);
  EXPECT_EQ(negative.NewStartingIndex(), -5);
}

TEST(NotifyCollectionChangedEventArgs, EachSideGetsItsItemsAndIndex) {
  const Ref<IList> items = ListOf(1);
  const Ref<IList> others = ListOf(2);

  // Remove fills the old side only. The unused new index must read -1, which the constructor has
  // to set because the field itself starts at 0.
  NotifyCollectionChangedEventArgs removed(Action(Action::Remove), items, 4);
  EXPECT_FALSE(removed.NewItems());
  EXPECT_EQ(removed.OldItems(), items);  // shared, not copied
  EXPECT_EQ(removed.OldStartingIndex(), 4);
  EXPECT_EQ(removed.NewStartingIndex(), -1);

  // New items come before old ones in the argument order, and the single index 7 is stored for
  // both sides.
  NotifyCollectionChangedEventArgs replaced(Action(Action::Replace), items, others, 7);
  EXPECT_EQ(replaced.NewItems(), items);
  EXPECT_EQ(replaced.OldItems(), others);
  EXPECT_EQ(replaced.NewStartingIndex(), 7);
  EXPECT_EQ(replaced.OldStartingIndex(), 7);

  // The destination precedes the origin: 3 is the new index and 1 the old. One list serves both
  // sides, because a move changes no items.
  NotifyCollectionChangedEventArgs moved(Action(Action::Move), items, 3, 1);
  EXPECT_EQ(moved.NewItems(), moved.OldItems());
  EXPECT_EQ(moved.NewStartingIndex(), 3);
  EXPECT_EQ(moved.OldStartingIndex(), 1);

  // Two single items also choose the Replace form. Each is wrapped in its own list, hence the
  // reads at position 0, and without an index the new side reports -1.
  NotifyCollectionChangedEventArgs one(Action(Action::Replace), CObject(5), CObject(6));
  EXPECT_EQ(one.NewItems()->get_Item(0), CObject(5));
  EXPECT_EQ(one.OldItems()->get_Item(0), CObject(6));
  EXPECT_EQ(one.NewStartingIndex(), -1);

  // The default constructor leaves both indexes at 0, unlike the -1 the other forms use for no
  // position.
  NotifyCollectionChangedEventArgs empty;
  EXPECT_EQ(empty.NewStartingIndex(), 0);
  EXPECT_EQ(empty.OldStartingIndex(), 0);
}

TEST(NotifyCollectionChangedEventArgs, CloneSharesTheListsAndKeepsTheIndexes) {
  // The two indexes differ, so a clone that swapped them would fail below.
  NotifyCollectionChangedEventArgs moved(Action(Action::Move), CObject(9), 2, 0);
  const CObject clone = moved.Clone();  // owns the copy
  // A borrowed pointer, valid only while the clone value above is in scope.
  auto* copy = dynamic_cast<NotifyCollectionChangedEventArgs*>(clone.ToObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Action(), Action(Action::Move));
  EXPECT_EQ(copy->NewItems(), moved.NewItems());
  EXPECT_EQ(copy->OldItems(), moved.OldItems());
  EXPECT_EQ(copy->NewStartingIndex(), 2);
  EXPECT_EQ(copy->OldStartingIndex(), 0);
}

// Wraps one inner change of each action. The inner ones are built with index 3 where the action
// allows one, yet the nested arguments must report -1 on both sides, while the parent item is
// kept.
TEST(NestedNotifyCollectionChangedEventArgs, TakesTheInnerChangeWithoutItsIndexes) {
  const CObject parent(CString(u"parent"));
  const struct {
    Action action;
    // Whether the new side must hold a list; the next flag says the same for the old side.
    bool newItems;
    bool oldItems;
  } cases[] = {
      {Action(Action::Add), true, false},
      {Action(Action::Remove), false, true},
      {Action(Action::Replace), true, true},
      {Action(Action::Move), true, true},
      {Action(Action::Reset), false, false},
  };
  for (const auto& c : cases) {
    // Held by pointer because the constructor to call depends on the row's action. The last branch
    // serves both Add and Remove.
    std::unique_ptr<NotifyCollectionChangedEventArgs> inner;
    if (c.action == Action(Action::Reset))
      inner = std::make_unique<NotifyCollectionChangedEventArgs>(c.action);
    else if (c.action == Action(Action::Replace))
      inner = std::make_unique<NotifyCollectionChangedEventArgs>(c.action, CObject(1), CObject(2), 3);
    else if (c.action == Action(Action::Move))
      inner = std::make_unique<NotifyCollectionChangedEventArgs>(c.action, CObject(1), 3, 0);
    else
      inner = std::make_unique<NotifyCollectionChangedEventArgs>(c.action, CObject(1), 3);
    NestedNotifyCollectionChangedEventArgs nested(parent, *inner);
    EXPECT_EQ(nested.Action(), c.action);
    EXPECT_EQ(static_cast<bool>(nested.NewItems()), c.newItems) << int(c.action.Value);
    EXPECT_EQ(static_cast<bool>(nested.OldItems()), c.oldItems) << int(c.action.Value);
    EXPECT_EQ(nested.NewStartingIndex(), -1);
    EXPECT_EQ(nested.OldStartingIndex(), -1);
    EXPECT_EQ(nested.ParentItem(), parent);

    const CObject clone = nested.Clone();
    // Casting to the nested type proves that Clone is overridden there: a plain base copy would
    // give null here and lose the parent item.
    auto* copy = dynamic_cast<NestedNotifyCollectionChangedEventArgs*>(clone.ToObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ParentItem(), parent);
    EXPECT_EQ(copy->Action(), c.action);
  }
}

// Sender and inner arguments are compared by address, so the clone must point at the very same
// objects. They are declared before the clone and therefore outlive it.
TEST(NestedPropertyChangedEventArgs, CloneSharesSenderAndArguments) {
  EventArgs inner;
  TObject sender;
  NestedPropertyChangedEventArgs e(CString(u"Rules"), &sender, &inner);
  const CObject clone = e.Clone();
  auto* copy = dynamic_cast<NestedPropertyChangedEventArgs*>(clone.ToObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->PropertyName, CString(u"Rules"));
  EXPECT_EQ(copy->Sender(), &sender);
  EXPECT_EQ(copy->Args(), &inner);
}

// Without an old index the value is 0, which cannot be told from a real first position. The last
// check stores 0x105, that is 261, in one byte, which leaves 261 - 256 = 5.
TEST(ListChangedEventArgs, TheTwoArgumentFormLeavesTheOldIndexAtZero) {
  ListChangedEventArgs added(ListChangedType::ItemAdded, 5);
  EXPECT_EQ(added.GetListChangedType(), ListChangedType(ListChangedType::ItemAdded));
  EXPECT_EQ(added.NewIndex(), 5);
  EXPECT_EQ(added.OldIndex(), 0);
  // The new index comes first: the item moved from 4 to 1.
  ListChangedEventArgs moved(ListChangedType::ItemMoved, 1, 4);
  EXPECT_EQ(moved.OldIndex(), 4);
  // The ordinal is stored unchecked, in one byte.
  EXPECT_EQ(ListChangedType::FromValue(0x105).Value, 5);
}

}  // namespace
}  // namespace zelqo
