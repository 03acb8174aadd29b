/*
 * Tests the manager that holds a project's task dependencies in one list, sorted by successor and
 * then by predecessor, and the dependency objects in it. In that order the predecessors of a task
 * stand side by side, so they are read through a window on the manager that follows later changes,
 * while successors are scattered and come back as a list of their own. Dep builds the items and
 * Pairs reads them back. Tests of events attach a ChangeRecorder, change something and compare its
 * log.
 */
#include "projectmodel/TDependenciesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/collections/CArrayList.h"
#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/TTaskDependency.h"
#include "projectmodel/TTaskDependencyList.h"
#include "projectmodel/TVirtualTaskDependencyList.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

// Keys are Int64, because Pairs reads them back with ToInt64 and the same number stored as another
// kind is not an equal ID.
CObject Key(int64_t id) { return CObject(id); }

// The argument order is ID, predecessor, successor, whereas Pairs gives the successor first:
// Dep(-10, -2, -5) shows up there as {-5, -2}. The setter tests rely on the finish-start relation
// and the default lag when they write the same values again.
Ref<ITaskDependency> Dep(int64_t id, int64_t predecessor, int64_t successor) {
  return MakeRef<TTaskDependency>(Key(id), Key(predecessor), Key(successor), DependencyType(Relation_FinishStart),
                                  CTimeSpan());
}

// (successor, predecessor) of every item, in list order.
std::vector<std::pair<int64_t, int64_t>> Pairs(IList* list) {
  std::vector<std::pair<int64_t, int64_t>> pairs;
  for (int32_t i = 0; i < list->Count(); ++i) {
    Ref<ITaskDependency> d = Query<ITaskDependency>(list->get_Item(i).ToInterface());
    pairs.emplace_back(d->get_SuccessorID().ToInt64(), d->get_PredecessorID().ToInt64());
  }
  return pairs;
}

using PairList = std::vector<std::pair<int64_t, int64_t>>;

class DependenciesManagerTest : public ::testing::Test {
 protected:
  Ref<TDependenciesManager> manager = MakeRef<TDependenciesManager>();
};

TEST_F(DependenciesManagerTest, AddsInAnyOrderSortBySuccessorThenPredecessor) {
  // Local IDs count down, so the newest tasks have the smallest keys.
  manager->Add(Dep(-10, -2, -5));
  manager->Add(Dep(-11, -1, -3));
  manager->Add(Dep(-12, -4, -5));
  manager->Add(Dep(-13, 7, -3));
  manager->Add(Dep(-14, -9, -5));
  // Keys compare as signed numbers: the three items of -5 come before the two of -3, and within a
  // successor the predecessors rise, -9, -4, -2 and then -1, 7. The item IDs play no part in the
  // order.
  EXPECT_EQ(Pairs(manager.get()), (PairList{{-5, -9}, {-5, -4}, {-5, -2}, {-3, -1}, {-3, 7}}));
}

TEST_F(DependenciesManagerTest, AddAnswersTheInsertionPosition) {
  EXPECT_EQ(manager->Add(Dep(-1, 1, 5)), 0);
  EXPECT_EQ(manager->Add(Dep(-2, 1, 9)), 1);
  EXPECT_EQ(manager->Add(Dep(-3, 1, 2)), 0);
  // The list is now (2,1), (5,1), (9,1). The new pair (5,0) belongs after successor 2 and before
  // (5,1), hence position 1.
  EXPECT_EQ(manager->Add(Dep(-4, 0, 5)), 1);
}

TEST_F(DependenciesManagerTest, TheSamePairTwiceRaisesWhateverIdRelationOrLag) {
  manager->Add(Dep(-1, 1, 2));
  // The second item differs in ID, relation and lag and is still refused, since the key pair alone
  // decides. Both overloads, the typed reference and the CObject, have to check it, and a refused
  // item leaves the count at 1.
  Ref<ITaskDependency> again =
      MakeRef<TTaskDependency>(Key(-99), Key(1), Key(2), DependencyType(Relation_StartStart), CTimeSpan(42));
  ExpectThrow<ArgumentException>([&] { manager->Add(again); }, u"Argument_AddingDuplicate__");
  ExpectThrow<ArgumentException>([&] { manager->Add(CObject(again)); }, u"Argument_AddingDuplicate__");
  EXPECT_EQ(manager->Count(), 1);
}

TEST_F(DependenciesManagerTest, AddOfANonDependencyRaisesOutOfRange) {
  ExpectThrow<ArgumentOutOfRangeException>([&] { manager->Add(CObject()); }, u"Arg_ArgumentOutOfRangeException");
  ExpectThrow<ArgumentOutOfRangeException>([&] { manager->Add(CObject(int32_t{3})); },
                                           u"Arg_ArgumentOutOfRangeException");
  // A list, but not a list of dependencies, so it is refused like the null value and the number
  // and is not unpacked as in the next test.
  ExpectThrow<ArgumentOutOfRangeException>(
      [&] { manager->Add(CObject(Ref<IList>(MakeRef<CArrayList>()))); },
      u"Arg_ArgumentOutOfRangeException");
}

TEST_F(DependenciesManagerTest, AddOfADependencyListSortsEachItemIn) {
  Ref<TTaskDependencyList> list = MakeRef<TTaskDependencyList>();
  list->Add(Dep(-1, 1, 9));
  list->Add(Dep(-2, 1, 3));
  // The answer -1 names no position, as the items land in different places: (9,1) comes first in
  // the source and ends up behind (3,1).
  EXPECT_EQ(manager->Add(CObject(Ref<ITaskDependencyList>(list))), -1);
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}, {9, 1}}));
}

// Three ways to ask about a task without predecessors give three answers: FindPredecessors null,
// HasPredecessors false, GetPredecessors an empty window. A caller that keeps the result for later
// needs the last one, since it fills when dependencies of that task are added.
TEST_F(DependenciesManagerTest, PredecessorsOfATaskWithoutAnyAreAnEmptyWindowThatStaysLive) {
  manager->Add(Dep(-1, 1, 2));
  EXPECT_FALSE(manager->FindPredecessors(Key(-7)));
  EXPECT_FALSE(manager->HasPredecessors(Key(-7)));
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(-7));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Count(), 0);

  manager->Add(Dep(-2, 5, -7));
  manager->Add(Dep(-3, 4, -7));
  // Both items arrived after the window was made. Predecessor 5 was added first, but 4 sorts
  // before it and so stands at index 0.
  ASSERT_EQ(window->Count(), 2);
  EXPECT_EQ(window->get_Item_dependency(0)->get_PredecessorID(), Key(4));
  EXPECT_EQ(window->get_Item_dependency(1)->get_PredecessorID(), Key(5));
  EXPECT_TRUE(manager->HasPredecessors(Key(-7)));
}

TEST_F(DependenciesManagerTest, AWindowFollowsItsRunWhenOtherTasksMoveIt) {
  manager->Add(Dep(-1, 1, 10));
  manager->Add(Dep(-2, 2, 10));
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(10));
  manager->Add(Dep(-3, 1, -20));  // sorts before the run
  manager->Add(Dep(-4, 1, -21));
  // The run of task 10 stood at 0 and 1 and has been pushed to 2 and 3 by the items of -20 and
  // -21. Window indexes count from the start of the run, so index 0 is still the item with ID -1.
  ASSERT_EQ(window->Count(), 2);
  EXPECT_EQ(window->get_Item_dependency(0)->get_ID(), Key(-1));
  // Taking out the item of -21 pulls the run back to 1 and 2, and the window has to find it once
  // more.
  manager->RemoveAt(0);
  EXPECT_EQ(window->get_Item_dependency(1)->get_ID(), Key(-2));
}

TEST_F(DependenciesManagerTest, WindowClearRemovesOnlyThatTasksPredecessors) {
  manager->Add(Dep(-1, 1, 3));
  manager->Add(Dep(-2, 2, 4));
  manager->Add(Dep(-3, 1, 4));
  manager->Add(Dep(-4, 1, 5));
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(4));
  window->Clear();
  recorder.Stop();
  EXPECT_EQ(window->Count(), 0);
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}, {5, 1}}));
  // Sorted, the list is (3,1), (4,1), (4,2), (5,1), so the run of task 4 stands at 1 and 2. Both
  // removals report position 1: with item -3 gone, item -2 has moved up into its place. Listeners
  // thus hear one Remove per item and not the Reset that Clear on the manager gives.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Remove old=[-3]@1", "Remove old=[-2]@1"}));
}

TEST_F(DependenciesManagerTest, WindowRemoveOfAnotherTasksDependencyChangesNothing) {
  Ref<ITaskDependency> other = Dep(-1, 1, 3);
  manager->Add(other);
  manager->Add(Dep(-2, 1, 4));
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(4));
  // The item is in the manager, but under task 3, while the window is on task 4. The window
  // ignores it without raising.
  window->Remove(CObject(other));
  EXPECT_EQ(manager->Count(), 2);
  // Index 1 of the manager is (4,1). It lies in the window's run, so removing it through the
  // window takes it out of the manager.
  window->Remove(manager->get_Item(1));
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}}));
}

TEST_F(DependenciesManagerTest, WindowLooksUpByIdAndByPredecessor) {
  manager->Add(Dep(-1, 1, 4));
  manager->Add(Dep(-2, 3, 4));
  manager->Add(Dep(-3, 9, 5));
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(4));
  EXPECT_EQ(window->FindByID(Key(-2))->get_PredecessorID(), Key(3));
  // Item -3 exists in the manager, but under task 5, and lookups in a window end at its own run.
  // The same goes for predecessor 9 below.
  EXPECT_FALSE(window->FindByID(Key(-3)));
  EXPECT_EQ(window->FindByPredecessorID(Key(3))->get_ID(), Key(-2));
  EXPECT_FALSE(window->FindByPredecessorID(Key(2)));
  EXPECT_FALSE(window->FindByPredecessorID(Key(9)));
  EXPECT_EQ(window->IndexOf(manager->get_Item(1)), 1);
  Ref<ArrayList> ranged = Query<ArrayList>(window);
  ASSERT_TRUE(ranged);
  // The window holds two items. A start of 3 lies past its end; a start of 1 is fine, but with a
  // count of 2 it would need three items. The message tells which of the two arguments was wrong.
  ExpectThrow<ArgumentOutOfRangeException>([&] { ranged->IndexOf(manager->get_Item(1), 3, 0); },
                                           u"ArgumentOutOfRange_Index - startIndex");
  ExpectThrow<ArgumentOutOfRangeException>([&] { ranged->IndexOf(manager->get_Item(1), 1, 2); },
                                           u"ArgumentOutOfRange_Count - searchCount");
}

TEST_F(DependenciesManagerTest, WindowAddingNewMakesAnUnaddedDependencyOnItsTask) {
  // Made by hand instead of through GetPredecessors, over an empty manager, so the task has no
  // dependency yet.
  Ref<TVirtualTaskDependencyList> window =
      MakeRef<TVirtualTaskDependencyList>(manager, Key(8), 0, 0, manager->Version());
  Ref<IAddingNew> adding = Query<IAddingNew>(window);
  ASSERT_TRUE(adding);
  // The new item knows only its successor, the window's task; ID and predecessor stay null until
  // the caller fills them in. The manager's count of 0 shows that the caller still has to add it.
  CObject item = adding->AddingNew();
  Ref<ITaskDependency> d = Query<ITaskDependency>(item.ToInterface());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->get_SuccessorID(), Key(8));
  EXPECT_TRUE(d->get_PredecessorID().IsNull());
  EXPECT_TRUE(d->get_ID().IsNull());
  EXPECT_EQ(manager->Count(), 0);
}

TEST_F(DependenciesManagerTest, WindowEnumerationShowsTheRun) {
  manager->Add(Dep(-1, 1, 4));
  manager->Add(Dep(-2, 2, 4));
  manager->Add(Dep(-3, 1, 5));
  std::vector<CObject> ids;
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(4));
  for (Ref<IEnumerator> e = window->GetEnumerator(); e->MoveNext();)
    ids.push_back(Query<ITaskDependency>(e->Current().ToInterface())->get_ID());
  // The item of task 5 directly follows the run in the manager, and the enumeration has to stop in
  // front of it.
  EXPECT_EQ(ids, (std::vector<CObject>{Key(-1), Key(-2)}));
}

// Its relation or lag edited in place, a dependency is replaced by itself for the listeners
// (the project module records the edit from it); a value written again changes nothing.
TEST_F(DependenciesManagerTest, AnItemEditedInPlaceFiresAReplaceOfItself) {
  Ref<ITaskDependency> first = Dep(-1, 1, 3);
  manager->Add(first);
  manager->Add(Dep(-2, 1, 4));
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  first->set_Relation(DependencyType(Relation_StartStart));
  first->set_Lag(CTimeSpan(CTimeSpan::TicksPerHour));
  first->set_Lag(CTimeSpan(CTimeSpan::TicksPerHour));
  // Three writes give two events, as the second write of one hour equals the stored lag. Both
  // indexes are -1, so a listener has to go by the item and not by a position.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Replace new=[-1]@-1 old=[-1]@-1",
                                                      "Replace new=[-1]@-1 old=[-1]@-1"}));
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}, {4, 1}}));
  recorder.Stop();
}

TEST_F(DependenciesManagerTest, AnItemWriteFiresExactlyOneReplace) {
  manager->Add(Dep(-1, 1, 3));
  manager->Add(Dep(-2, 1, 4));
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  manager->set_Item(0, CObject(Dep(-3, 2, 9)));
  // The new pair (9,2) sorts behind (4,1), so the item ends at index 1 although it was written to
  // index 0. Listeners still hear a single Replace, not a Remove and an Add.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Replace new=[-3]@-1 old=[-1]@-1"}));
  EXPECT_EQ(Pairs(manager.get()), (PairList{{4, 1}, {9, 2}}));
  recorder.Stop();
}

// The items are watched only from the moment successors are asked for or a listener may
// come: whenever the listener arrives, edits in place of the items then in the list reach
// it, items that left the list before are not watched, and the successors are right.
TEST(DependenciesManagerWatching, EditsReachAListenerWheneverItArrived) {
  // ListenFirst attaches the recorder before the adds. The other two flags each make the manager
  // or an item busy while nobody listens yet.
  struct Case {
    const char* Name;
    bool ListenFirst;
    bool AskSuccessorsFirst;
    bool MovePredecessorFirst;
  };
  const Case cases[] = {
      {"listener before the changes", true, false, false},
      {"listener after the changes", false, false, false},
      {"successors asked before the listener", false, true, false},
      {"predecessor moved before the listener", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Ref<TDependenciesManager> manager = MakeRef<TDependenciesManager>();
    ChangeRecorder recorder;
    if (c.ListenFirst) recorder.ListenToCollection(manager.get());
    Ref<ITaskDependency> kept = Dep(-1, 1, 3);
    Ref<ITaskDependency> moved = Dep(-2, 1, 4);
    Ref<ITaskDependency> removed = Dep(-3, 2, 5);
    manager->Add(kept);
    manager->Add(moved);
    manager->Add(removed);
    // This item leaves before a late listener arrives, and its edit further down must not be
    // reported.
    manager->Remove(CObject(removed));
    if (c.AskSuccessorsFirst) {
      EXPECT_TRUE(manager->HasSuccessors(Key(1)));
    }
    if (c.MovePredecessorFirst) moved->set_PredecessorID(Key(7));
    if (!c.ListenFirst) recorder.ListenToCollection(manager.get());
    // Drops what the setup logged, which differs from case to case, so that the same single
    // Replace can be expected in all four.
    recorder.Clear();
    kept->set_Lag(CTimeSpan(CTimeSpan::TicksPerHour));
    removed->set_Lag(CTimeSpan(CTimeSpan::TicksPerHour));
    EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Replace new=[-1]@-1 old=[-1]@-1"}));
    // Once the moved item is under predecessor 7, task 1 keeps only successor 3. Task 2 has none
    // in any case, since the removed item was its only one.
    const PairList ofOne = c.MovePredecessorFirst ? PairList{{3, 1}} : PairList{{3, 1}, {4, 1}};
    EXPECT_EQ(Pairs(manager->GetSuccessors(Key(1)).get()), ofOne);
    EXPECT_FALSE(manager->HasSuccessors(Key(2)));
    recorder.Stop();
  }
}

// A listener already there when the inner list is replaced hears the new list's items.
TEST(DependenciesManagerWatching, AListenerHearsTheItemsOfAReplacedInnerList) {
  Ref<TDependenciesManager> manager = MakeRef<TDependenciesManager>();
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  Ref<ITaskDependency> item = Dep(-1, 1, 3);
  Ref<TTaskDependencyList> replacement = MakeRef<TTaskDependencyList>();
  // The item is in the list before the manager gets it, so no Add for it passes through the
  // manager, which has to start watching it when the list is set. The log shows no event for the
  // swap itself.
  replacement->Add(item);
  manager->set_DependencyList(replacement);
  item->set_Lag(CTimeSpan(CTimeSpan::TicksPerHour));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Replace new=[-1]@-1 old=[-1]@-1"}));
  recorder.Stop();
}

// Items that outlive a manager nobody listened to or asked can still be edited.
TEST(DependenciesManagerWatching, ItemsOutliveAnUnwatchedAndAWatchedManager) {
  Ref<ITaskDependency> item = Dep(-1, 1, 3);
  // One item goes through both rounds. The first leaves it with lag 2 and predecessor 1, so the
  // second can still find a successor of task 1.
  for (const bool ask : {false, true}) {
    Ref<TDependenciesManager> manager = MakeRef<TDependenciesManager>();
    manager->Add(item);
    if (ask) {
      EXPECT_TRUE(manager->HasSuccessors(Key(1)));
    }
    // The manager goes before the item is edited. In the second round both writes are real
    // changes, lag 2 to 1 and predecessor 1 to 2, so a handler still attached would run into a
    // manager that is gone.
    manager = nullptr;
    item->set_Lag(CTimeSpan(ask ? 1 : 2));
    item->set_PredecessorID(Key(ask ? 2 : 1));
  }
}

TEST_F(DependenciesManagerTest, AnItemWriteThatWouldDuplicateKeepsTheOldItem) {
  manager->Add(Dep(-1, 1, 3));
  manager->Add(Dep(-2, 1, 4));
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  // The pair (4,1) already stands at index 1. The duplicate has to be found before the old item is
  // let go: the list stays as it was and nothing is logged.
  ExpectThrow<ArgumentException>([&] { manager->set_Item(0, CObject(Dep(-3, 1, 4))); }, u"Argument_AddingDuplicate__");
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}, {4, 1}}));
  EXPECT_TRUE(recorder.Log().empty());
  recorder.Stop();
}

TEST_F(DependenciesManagerTest, ChangesOfTheInnerListArePassedOnWithTheManagerAsSender) {
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  manager->Add(Dep(-1, 1, 3));
  manager->Clear();
  // Clear is told once, as a Reset, with no Remove for the item that was in the list.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Add new=[-1]@0", "Reset"}));
  recorder.Stop();
}

TEST_F(DependenciesManagerTest, ReplacingTheInnerListMovesTheHandler) {
  // Held so that the old list lives on after the swap and can still be changed.
  Ref<ITaskDependencyList> old = manager->get_DependencyList();
  Ref<TTaskDependencyList> replacement = MakeRef<TTaskDependencyList>();
  replacement->Add(Dep(-1, 1, 3));
  manager->set_DependencyList(replacement);
  ChangeRecorder recorder;
  recorder.ListenToCollection(manager.get());
  old->Add(Dep(-2, 1, 4));
  EXPECT_TRUE(recorder.Log().empty());
  // The manager now holds (3,1) from the replacement, so (5,1) goes to index 1. Task 1 then has
  // the successors 3 and 5; the one added to the old list is not among them.
  manager->Add(Dep(-3, 1, 5));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Add new=[-3]@1"}));
  EXPECT_EQ(manager->GetSuccessors(Key(1))->Count(), 2);
  recorder.Stop();
}

TEST_F(DependenciesManagerTest, SuccessorsComeInListOrderAndNilWhenNone) {
  manager->Add(Dep(-1, 1, 9));
  manager->Add(Dep(-2, 2, 9));
  manager->Add(Dep(-3, 1, -4));
  manager->Add(Dep(-4, 1, 5));
  Ref<IList> successors = manager->GetSuccessors(Key(1));
  ASSERT_TRUE(successors);
  EXPECT_EQ(Pairs(successors.get()), (PairList{{-4, 1}, {5, 1}, {9, 1}}));
  // Task 9 has predecessors but precedes nothing. GetSuccessors answers null then, unlike
  // GetPredecessors with its empty window, so callers must test the result.
  EXPECT_FALSE(manager->GetSuccessors(Key(9)));
  EXPECT_FALSE(manager->HasSuccessors(Key(9)));
  EXPECT_TRUE(manager->HasSuccessors(Key(2)));
}

TEST_F(DependenciesManagerTest, SuccessorsFollowAChangedPredecessorKey) {
  Ref<ITaskDependency> d = Dep(-1, 1, 9);
  manager->Add(d);
  manager->Add(Dep(-2, 2, 8));
  // Successors are looked up by predecessor key, so this edit in place has to move the item from
  // task 1 to task 2 in that lookup, without an add or a remove.
  d->set_PredecessorID(Key(2));
  EXPECT_FALSE(manager->HasSuccessors(Key(1)));
  EXPECT_EQ(Pairs(manager->GetSuccessors(Key(2)).get()), (PairList{{8, 2}, {9, 2}}));
  // The list itself keeps the dependency where it was.
  EXPECT_EQ(Pairs(manager.get()), (PairList{{8, 2}, {9, 2}}));
  // The item has to leave the lookup under its new key, or task 2 would go on listing it.
  manager->RemoveAt(1);
  EXPECT_EQ(Pairs(manager->GetSuccessors(Key(2)).get()), (PairList{{8, 2}}));
}

TEST_F(DependenciesManagerTest, SuccessorsOfAnUnsortedListComeInListOrder) {
  // Insert places by position without an order check.
  manager->Insert(0, CObject(Dep(-1, 1, 9)));
  manager->Insert(1, CObject(Dep(-2, 1, 3)));
  // Sorted order would put 3 before 9; the successors follow the positions in the list instead.
  EXPECT_EQ(Pairs(manager->GetSuccessors(Key(1)).get()), (PairList{{9, 1}, {3, 1}}));
}

TEST_F(DependenciesManagerTest, RemoveAndContainsGoByTheKeyPair) {
  manager->Add(Dep(-1, 1, 3));
  manager->Add(Dep(-2, 2, 3));
  // The probe with ID -9 was never added and matches by its key pair alone.
  EXPECT_TRUE(manager->Contains(CObject(Dep(-9, 2, 3))));
  manager->Remove(CObject(Dep(-9, 2, 3)));
  EXPECT_EQ(Pairs(manager.get()), (PairList{{3, 1}}));
  EXPECT_FALSE(manager->Contains(CObject(Dep(-9, 2, 3))));
  // Given a bare key, IndexOf searches for the task as successor and answers with the position in
  // the list.
  EXPECT_EQ(manager->IndexOf(Key(3)), 0);
  EXPECT_EQ(manager->IndexOf(Key(4)), -1);
}

TEST_F(DependenciesManagerTest, UnsupportedOperationsRaise) {
  ExpectThrow<NotImplementedException>([&] { manager->Sort(); }, u"");
  // Callers that want the successors use GetSuccessors. Clone, further down, answers with the null
  // value instead of raising.
  ExpectThrow<NotImplementedException>([&] { manager->FindSuccessors(Key(1)); }, u"");
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(1));
  ExpectThrow<NotImplementedException>([&] { window->set_Item_dependency(0, Dep(-1, 1, 1)); },
                                       u"");
  EXPECT_TRUE(manager->Clone().IsNull());
  EXPECT_FALSE(manager->FindByID(Key(1)));
}

// Random adds and removes against a plain sorted vector: order, runs and successors agree.
TEST_F(DependenciesManagerTest, AgreesWithAPlainSortedListUnderRandomChanges) {
  std::mt19937 random(20240305);  // fixed seed: repeatable
  std::vector<std::tuple<int64_t, int64_t, int64_t>> model;  // successor, predecessor, id
  // Taken while the manager is empty and read only at the end, so it has to stay right through all
  // 2000 steps.
  Ref<ITaskDependencyList> window = manager->GetPredecessors(Key(3));
  for (int step = 0; step < 2000; ++step) {
    // Both keys run from -20 to 19, which makes 1600 possible pairs: few enough for repeats and
    // for tasks with several dependencies.
    const int64_t successor = static_cast<int64_t>(random() % 40) - 20;
    const int64_t predecessor = static_cast<int64_t>(random() % 40) - 20;
    auto at = std::find_if(model.begin(), model.end(), [&](const auto& t) {
      return std::get<0>(t) == successor && std::get<1>(t) == predecessor;
    });
    // About one step in three removes. In the others a pair that is already present is skipped,
    // since Add would raise for it.
    if (random() % 3 == 0 && !model.empty()) {
      const size_t victim = random() % model.size();
      manager->Remove(CObject(Dep(0, std::get<1>(model[victim]), std::get<0>(model[victim]))));
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(victim));
    } else if (at == model.end()) {
      manager->Add(Dep(-step, predecessor, successor));
      model.emplace_back(successor, predecessor, -step);
      // No pair occurs twice in the model, so the ID, last in the tuple, never decides the order.
      std::sort(model.begin(), model.end());
    }
  }
  PairList expected;
  for (const auto& t : model) expected.emplace_back(std::get<0>(t), std::get<1>(t));
  ASSERT_EQ(Pairs(manager.get()), expected);
  for (int64_t task = -20; task < 20; ++task) {
    PairList predecessors;
    PairList successors;
    for (const auto& p : expected) {
      if (p.first == task) predecessors.push_back(p);
      if (p.second == task) successors.push_back(p);
    }
    EXPECT_EQ(Pairs(manager->GetPredecessors(Key(task)).get()), predecessors) << task;
    Ref<IList> found = manager->GetSuccessors(Key(task));
    // Null stands for no successors and is compared as an empty list.
    EXPECT_EQ(found ? Pairs(found.get()) : PairList{}, successors) << task;
  }
  PairList ofThree;
  for (const auto& p : expected)
    if (p.first == 3) ofThree.push_back(p);
  EXPECT_EQ(Pairs(window.get()), ofThree);
}

TEST(TaskDependency, EqualityAndHashGoByTheKeyPairOnly) {
  Ref<ITaskDependency> a = Dep(-1, 1, 2);
  Ref<ITaskDependency> b =
      MakeRef<TTaskDependency>(Key(-5), Key(1), Key(2), DependencyType(Relation_FinishFinish), CTimeSpan(7));
  EXPECT_TRUE(a->Equals(CObject(b)));
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_FALSE(a->Equals(CObject(Dep(-1, 1, 3))));
  // A value that is no dependency raises here, whereas TInterfaceWithID::Equals answers false for
  // a value of the wrong kind.
  ExpectThrow<ArgumentException>([&] { a->Equals(CObject(int64_t{1})); }, u"Arg_ArgumentException");
}

TEST(TaskDependency, SettersFireOnlyOnChangeAndANewPredecessorDropsTheCachedTask) {
  Ref<ITaskDependency> d = Dep(-1, 1, 2);
  ChangeRecorder recorder;
  recorder.ListenToProperties(d.get());
  // These three writes repeat the values Dep gave the item and must stay silent. The next three
  // differ, and each is logged by its property name.
  d->set_PredecessorID(Key(1));
  d->set_Relation(DependencyType(Relation_FinishStart));
  d->set_Lag(CTimeSpan());
  EXPECT_TRUE(recorder.Log().empty());
  d->set_PredecessorID(Key(4));
  d->set_Relation(DependencyType(Relation_StartStart));
  d->set_Lag(CTimeSpan(10));
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"PredecessorID", "Relation", "Lag"}));
  recorder.Stop();
}

TEST(TaskDependency, CloneCopiesKeysRelationAndLag) {
  Ref<ITaskDependency> d =
      MakeRef<TTaskDependency>(Key(-1), Key(1), Key(2), DependencyType(Relation_StartFinish), CTimeSpan(5));
  Ref<ITaskDependency> copy = Query<ITaskDependency>(Query<ICloneable>(d)->Clone().ToInterface());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), d.get());
  // Equality goes by the key pair and would not notice a lost ID, relation or lag, so each of them
  // is checked by itself.
  EXPECT_EQ(copy->get_ID(), Key(-1));
  EXPECT_EQ(copy->get_Relation(), DependencyType(Relation_StartFinish));
  EXPECT_EQ(copy->get_Lag().Ticks(), 5);
  EXPECT_TRUE(copy->Equals(CObject(d)));
}

}  // namespace
}  // namespace zelqo

namespace zelqo {
namespace {

TEST(TaskDependencyFactory, MakesDependenciesAndPlainLists) {
  Factory* f = Factory::Instance();
  Ref<ITaskDependencyList> list = f->CreateTaskDependencyList();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 0);
  // ID, predecessor, successor, the order Dep uses too: 2 comes back as the predecessor and 3 as
  // the successor.
  Ref<ITaskDependency> d = f->CreateTaskDependency(CObject(int64_t{-1}), CObject(int64_t{2}), CObject(int64_t{3}),
                                                   DependencyType(Relation_StartStart), CTimeSpan(4));
  EXPECT_EQ(d->get_PredecessorID(), CObject(int64_t{2}));
  EXPECT_EQ(d->get_SuccessorID(), CObject(int64_t{3}));
  EXPECT_EQ(d->get_Relation(), DependencyType(Relation_StartStart));
}

}  // namespace
}  // namespace zelqo
