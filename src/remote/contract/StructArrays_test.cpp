/*
 * Exercises the contract's arrays in two kinds: those holding counted references to structs, and
 * Int64Array, which holds plain numbers. The tests build their own arrays, drive them through
 * adding, writing, deleting, resizing, clearing and assigning, and then read back count, capacity
 * and elements. Ownership is observed through GetRefCount: a struct held by a local Ref and by one
 * array slot counts 2, so a drop to 1 shows that the array let go of it.
 */
#include "remote/contract/StructArrays.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/testing/ExceptionText.h"
#include "remote/contract/ZelqoServiceLibrary_Intf.h"
#include "remote/contract/remoting/EROException.h"
#include "remote/contract/testing/StructEquality.h"

namespace zelqo::contract {
namespace {

using testing_contract::ValuesEqual;
using testing_exceptions::MessageOf;

// A capacity is recorded only when it differs from the last one seen, so the lists hold the growth
// steps and not 100 entries. The steps are +4 up to 12, then +16 up to 76, then a quarter of the
// current capacity rounded down: 76 + 19 = 95 and 95 + 23 = 118, which has room for the 100
// elements.
TEST(StructArrays, GrowthPassesThroughTheListedCapacities) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  Ref<Int64Array> ids = MakeRef<Int64Array>();
  std::vector<int32_t> seenTasks, seenIds;
  for (int i = 0; i < 100; ++i) {
    tasks->Add();
    ids->Add(i);
    if (seenTasks.empty() || seenTasks.back() != tasks->get_Capacity()) seenTasks.push_back(tasks->get_Capacity());
    if (seenIds.empty() || seenIds.back() != ids->get_Capacity()) seenIds.push_back(ids->get_Capacity());
  }
  const std::vector<int32_t> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118};
  EXPECT_EQ(seenTasks, expected);
  EXPECT_EQ(seenIds, expected);
  EXPECT_EQ(ids->get_Items(99), 99);
}

TEST(StructArrays, BoundsAreCheckedWithTheLayersMessages) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  Ref<Int64Array> ids = MakeRef<Int64Array>();
  // Three elements make 0 to 2 the valid indexes, so -1 and 3 used below are the nearest invalid
  // ones on either side.
  for (int i = 0; i < 3; ++i) {
    tasks->Add();
    ids->Add(i);
  }
  const struct {
    const char* What;
    std::function<void()> Statement;
    const char* Message;
  } cases[] = {
      {"read -1", [&] { (void)tasks->get_Items(-1); }, "Array index out of bounds (-1)."},
      {"read 3", [&] { (void)tasks->get_Items(3); }, "Array index out of bounds (3)."},
      {"write 3", [&] { tasks->set_Items(3, nullptr); }, "Array index out of bounds (3)."},
      {"item ref 3", [&] { (void)tasks->GetItemRef(3); }, "Array index out of bounds (3)."},
      {"Int64 read -1", [&] { (void)ids->get_Items(-1); }, "Array index out of bounds (-1)."},
      {"Int64 write 3", [&] { ids->set_Items(3, 0); }, "Array index out of bounds (3)."},
      {"delete 3", [&] { tasks->Delete(3); }, "Invalid index 3"},
      {"delete -1", [&] { tasks->Delete(-1); }, "Invalid index -1"},
      {"Int64 delete 3", [&] { ids->Delete(3); }, "Invalid index 3"},
  };
  // Each statement runs twice, once for the exception type and once for its text. The counts
  // checked after the loop show that the refused calls left both arrays at three elements.
  for (const auto& c : cases) {
    EXPECT_THROW(c.Statement(), EROException) << c.What;
    EXPECT_EQ(MessageOf(c.Statement), c.Message) << c.What;
  }
  EXPECT_EQ(tasks->get_Count(), 3);
  EXPECT_EQ(ids->get_Count(), 3);
}

TEST(StructArrays, DeleteReleasesTheElementAndShrinksTheStorageToTheCount) {
  Ref<TaskArray> one = MakeRef<TaskArray>();
  one->Add();
  // The first Add raised the capacity to 4; deleting the only element brings it down to 0, so no
  // spare slots are kept.
  one->Delete(0);
  EXPECT_EQ(one->get_Count(), 0);
  EXPECT_EQ(one->get_Capacity(), 0);

  Ref<TaskArray> three = MakeRef<TaskArray>();
  // Declarators are evaluated from left to right, so a, b and c are the elements at 0, 1 and 2.
  Ref<Task> a = three->Add(), b = three->Add(), c = three->Add();
  EXPECT_EQ(b->GetRefCount(), 2);  // ours and the array's
  // Removing index 1 moves c from 2 down to 1, and the capacity falls from 4 to the new count of
  // 2.
  three->Delete(1);
  EXPECT_EQ(b->GetRefCount(), 1);
  EXPECT_EQ(three->get_Count(), 2);
  EXPECT_EQ(three->get_Capacity(), 2);
  EXPECT_EQ(three->get_Items(0), a);
  EXPECT_EQ(three->get_Items(1), c);

  Ref<Int64Array> ids = MakeRef<Int64Array>();
  for (int64_t v : {10, 20, 30}) ids->Add(v);
  ids->Delete(1);
  EXPECT_EQ(ids->get_Count(), 2);
  EXPECT_EQ(ids->get_Capacity(), 2);
  EXPECT_EQ(ids->get_Items(1), 30);
}

TEST(StructArrays, ResizeCreatesEmptyElementsAndReleasesCutOnes) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  tasks->Resize(3);
  ASSERT_EQ(tasks->get_Count(), 3);
  EXPECT_EQ(tasks->get_Capacity(), 3);
  // Taken before the array is emptied, so the struct outlives its slot and its reference count can
  // still be read.
  Ref<Task> first = tasks->get_Items(0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tasks->get_Items(i));
    // A created element must be present and equal in value to a newly made Task; a null slot would
    // already have stopped the test at the assertion before.
    EXPECT_TRUE(ValuesEqual(tasks->get_Items(i).get(), MakeRef<Task>().get()));
  }
  tasks->Resize(0);
  EXPECT_EQ(tasks->get_Count(), 0);
  EXPECT_EQ(first->GetRefCount(), 1);  // only ours is left

  Ref<Int64Array> ids = MakeRef<Int64Array>();
  ids->Add(7);
  // Cutting the 7 away and growing again shows that new slots read 0 and that the old value does
  // not come back in slot 0.
  ids->Resize(0);
  ids->Resize(3);
  ASSERT_EQ(ids->get_Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ids->get_Items(i), 0);
  EXPECT_THROW(ids->Resize(-1), EROException);
  EXPECT_THROW(tasks->Resize(-1), EROException);
}

TEST(StructArrays, ClearReleasesEverything) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  // Add returns the very element it stored, so this local shares ownership with the array until
  // Clear.
  Ref<Task> kept = tasks->Add();
  tasks->Add();
  tasks->Clear();
  EXPECT_EQ(tasks->get_Count(), 0);
  EXPECT_EQ(tasks->get_Capacity(), 0);
  EXPECT_EQ(kept->GetRefCount(), 1);
}

// The declared element type is the base class, while the source holds a Task, a null and a
// Calendar. The copy must keep the three positions, the null included, and create each struct as
// its actual class; creating plain UpdateableObjects would lose the fields the derived classes
// add.
TEST(StructArrays, AssignCopiesEachElementWithItsOwnClass) {
  Ref<UpdateableObjectArray> source = MakeRef<UpdateableObjectArray>();
  Ref<Task> task = MakeRef<Task>();
  task->set_ID(3);
  task->get_Duration()->set_Ticks(10);
  Ref<Calendar> calendar = MakeRef<Calendar>();
  calendar->get_Rules()->Add()->set_Description(u"rule");
  source->Add(task);
  source->Add(Ref<UpdateableObject>());
  source->Add(calendar);

  Ref<UpdateableObjectArray> copy = MakeRef<UpdateableObjectArray>();
  copy->Add();  // replaced by the copy
  copy->Assign(source.get());
  ASSERT_EQ(copy->get_Count(), 3);
  // A class has one static descriptor, so comparing addresses is enough to compare classes.
  EXPECT_EQ(&copy->get_Items(0)->GetClass(), &Task::StaticClass());
  EXPECT_FALSE(copy->get_Items(1));
  EXPECT_EQ(&copy->get_Items(2)->GetClass(), &Calendar::StaticClass());
  EXPECT_TRUE(ValuesEqual(copy.get(), source.get()));
  // Equal values are not enough: the copied element has to be a different object from the
  // source's.
  EXPECT_NE(copy->get_Items(0), Ref<UpdateableObject>(task));
  // Writing 99 through the copy must leave the source's 10 alone, which shows that the nested
  // Duration was copied too and is not shared.
  static_cast<Task*>(copy->get_Items(0).get())->get_Duration()->set_Ticks(99);
  EXPECT_EQ(task->get_Duration()->get_Ticks(), 10);

  Ref<Int64Array> ids = MakeRef<Int64Array>();
  for (int64_t v : {5, 6}) ids->Add(v);
  Ref<Int64Array> idsCopy = MakeRef<Int64Array>();
  idsCopy->Assign(ids.get());
  EXPECT_TRUE(ValuesEqual(idsCopy.get(), ids.get()));

  // An array of another class copies nothing.
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  tasks->Add();
  // The count stays at 1, neither cleared to 0 nor raised to the 3 elements of the other array,
  // although one of those is itself a Task.
  tasks->Assign(copy.get());
  EXPECT_EQ(tasks->get_Count(), 1);
}

TEST(StructArrays, WritingAnElementIntoItsOwnSlotChangesNothing) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  Ref<Task> task = tasks->Add();
  task->set_ID(8);
  // The slot's old and new value are the same object here. The count must stay at 2, one for the
  // local and one for the slot: 3 would be a leaked reference, 1 a lost one.
  tasks->set_Items(0, task);
  EXPECT_EQ(tasks->get_Items(0), task);
  EXPECT_EQ(task->GetRefCount(), 2);
  EXPECT_EQ(task->get_ID(), 8);
}

TEST(StructArrays, ItemDescriptionsAndSearch) {
  Ref<TaskArray> tasks = MakeRef<TaskArray>();
  EXPECT_EQ(tasks->GetItemClass(), &Task::StaticClass());
  EXPECT_EQ(tasks->GetItemType().Kind, TROValueKind::Struct);
  // A struct slot is one pointer wide, because the array stores references and not the structs'
  // field blocks.
  EXPECT_EQ(tasks->GetItemSize(), static_cast<int32_t>(sizeof(void*)));
  tasks->Add()->set_ID(1);
  tasks->Add(Ref<Task>());
  tasks->Add()->set_ID(2);
  // The null element at index 1 has no ID to compare; the search has to pass over it and still
  // count it, giving 2 for the third element.
  EXPECT_EQ(tasks->GetIndex("ID", CObject(int64_t{2})), 2);
  EXPECT_EQ(tasks->GetIndex("ID", CObject(int64_t{3})), -1);

  Ref<Int64Array> ids = MakeRef<Int64Array>();
  ids->Add(2);
  EXPECT_EQ(ids->GetItemClass(), nullptr);
  EXPECT_EQ(ids->GetItemType().Kind, TROValueKind::Int64);
  EXPECT_EQ(ids->GetItemSize(), 8);
  // The array does contain the number 2, but plain numbers have no field named ID, so the search
  // finds nothing.
  EXPECT_EQ(ids->GetIndex("ID", CObject(int64_t{2})), -1);
}

}  // namespace
}  // namespace zelqo::contract
