/*
 * Exercises the sorted requirement list through its public calls: order and duplicates, removal,
 * the per-task windows, change events and cloning. Most tests add requirements, then compare the
 * (task, ID) pairs read back from the list, from a window on it, or from both, because a window
 * has to follow changes made through either side. A second fixture uses task objects as keys and
 * repeats lookups until the key index takes over from the search, expecting the same runs from
 * both. The last two tests cover the requirement object on its own.
 */
#include "projectmodel/TSortedResourceRequirementList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "framework/componentmodel/testing/ChangeRecorder.h"
#include "framework/system/CException.h"
#include "projectmodel/TResourceRequirement.h"
#include "projectmodel/TTask.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/StubModelObjects.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::StubResource;

CObject Key(int64_t id) { return CObject(id); }

// The ID comes first here while Pairs reports the task first: Req(-3, -2) shows up as {-2, -3}.
Ref<IResourceRequirement> Req(int64_t id, int64_t task, const Ref<IResource>& resource = nullptr) {
  return MakeRef<TResourceRequirement>(Key(id), Key(task), resource);
}

// (task, ID) of every item, in order.
using PairList = std::vector<std::pair<int64_t, int64_t>>;
// Reads through IList, so the same helper checks the list, a window and a clone. Both keys must be
// convertible to integers.
PairList Pairs(IList* list) {
  PairList pairs;
  for (int32_t i = 0; i < list->Count(); ++i) {
    Ref<IResourceRequirement> r = Query<IResourceRequirement>(list->get_Item(i).ToInterface());
    pairs.emplace_back(r->get_TaskID().ToInt64(), r->get_ID().ToInt64());
  }
  return pairs;
}

class SortedRequirementsTest : public ::testing::Test {
 protected:
  Ref<TSortedResourceRequirementList> list = MakeRef<TSortedResourceRequirementList>();
  // The ID 7 matters: the lookup test finds this resource by it.
  Ref<IResource> machine = MakeRef<StubResource>(7, u"Machine");
};

TEST_F(SortedRequirementsTest, AddsInAnyOrderSortByTaskThenId) {
  list->Add(Req(-3, -2, machine));
  list->Add(Req(-1, 5));
  list->Add(Req(-4, -2, machine));  // same task and resource, another ID: both kept
  list->Add(CObject(Req(-2, -9)));
  // Task keys order first, -9 < -2 < 5. Within task -2 the IDs decide, so -4 stands before -3
  // although it was added later.
  EXPECT_EQ(Pairs(list.get()), (PairList{{-9, -2}, {-2, -4}, {-2, -3}, {5, -1}}));
}

TEST_F(SortedRequirementsTest, TheSameTaskAndIdTwiceRaises) {
  list->Add(Req(-1, 4));
  // The second requirement has a resource and the first has none, which shows that the resource
  // plays no part in what counts as a duplicate.
  ExpectThrow<ArgumentException>([&] { list->Add(Req(-1, 4, machine)); }, u"Argument_AddingDuplicate__");
  EXPECT_EQ(list->Count(), 1);
}

TEST_F(SortedRequirementsTest, ValuesThatAreNoRequirementRaiseOutOfRange) {
  // Three kinds of wrong value are tried: a null, a plain number, and an interface that is a
  // resource instead of a requirement.
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject()); }, u"Arg_ArgumentOutOfRangeException");
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Add(CObject(int64_t{3})); },
                                           u"Arg_ArgumentOutOfRangeException");
  ExpectThrow<ArgumentOutOfRangeException>([&] { list->Remove(CObject(machine)); },
                                           u"Arg_ArgumentOutOfRangeException");
}

TEST_F(SortedRequirementsTest, RemoveGoesByTaskAndId) {
  list->Add(Req(-1, 4));
  list->Add(Req(-2, 4));
  // A newly made requirement is passed, not the stored one, so the entry can only be found by its
  // keys.
  list->Remove(CObject(Req(-1, 4)));
  EXPECT_EQ(Pairs(list.get()), (PairList{{4, -2}}));
  // The entry is already gone. Removing it again must neither raise nor touch the remaining one.
  list->Remove(CObject(Req(-1, 4)));
  EXPECT_EQ(list->Count(), 1);
}

TEST_F(SortedRequirementsTest, ATaskWithoutRequirementsHasNoListOrAnEmptyLiveWindow) {
  list->Add(Req(-1, 4));
  EXPECT_FALSE(list->TaskResourceRequirements(Key(-8), false));
  EXPECT_FALSE(list->HasResourceRequirements(Key(-8)));
  // The window is taken while task -8 has no run at all, so it must find its run after the two
  // adds below and not keep the empty answer.
  Ref<IResourceRequirementList> window = list->TaskResourceRequirements(Key(-8), true);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Count(), 0);
  list->Add(Req(-5, -8));
  list->Add(Req(-6, -8));
  EXPECT_EQ(Pairs(window.get()), (PairList{{-8, -6}, {-8, -5}}));
  EXPECT_TRUE(list->HasResourceRequirements(Key(-8)));
}

TEST_F(SortedRequirementsTest, WindowClearRemovesExactlyThatTasksRequirements) {
  list->Add(Req(-1, 3));
  list->Add(Req(-2, 4));
  list->Add(Req(-3, 4));
  list->Add(Req(-4, 5));
  Ref<IResourceRequirementList> window = list->TaskResourceRequirements(Key(4), false);
  // The list is (3, -1), (4, -3), (4, -2), (5, -4) here. The run covers positions 1 and 2, and the
  // neighbours on both sides must survive.
  window->Clear();
  EXPECT_EQ(window->Count(), 0);
  EXPECT_EQ(Pairs(list.get()), (PairList{{3, -1}, {5, -4}}));
}

TEST_F(SortedRequirementsTest, AChangeOfUnitsIsPassedOnAndLeavesWindowsAsTheyWere) {
  Ref<IResourceRequirement> r = Req(-1, 4);
  list->Add(r);
  list->Add(Req(-2, 5));
  Ref<IResourceRequirementList> window = list->TaskResourceRequirements(Key(4), false);
  ChangeRecorder recorder;
  recorder.ListenToCollection(list.get());
  r->set_Units(2.5);
  // The list passes the item's own change on as one Replace with the same requirement as new and
  // old item. Units are not part of the sort order, so nothing moves.
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Replace new=[-1]@-1 old=[-1]@-1"}));
  EXPECT_EQ(Pairs(window.get()), (PairList{{4, -1}}));
  recorder.Stop();
}

TEST_F(SortedRequirementsTest, LookupGoesByResourceOnTheListAndByIdOnAWindow) {
  list->Add(Req(-1, 4));  // no resource: passed over
  list->Add(Req(-2, 4, machine));
  // The key means different things: the list takes 7 as a resource ID, while a window takes -1 as
  // a requirement ID. That is why 7 finds nothing on the window below.
  EXPECT_EQ(list->Lookup(Key(7))->get_ID(), Key(-2));
  EXPECT_FALSE(list->Lookup(Key(8)));
  Ref<IResourceRequirementList> window = list->TaskResourceRequirements(Key(4), false);
  EXPECT_EQ(window->Lookup(Key(-1))->get_ID(), Key(-1));
  EXPECT_FALSE(window->Lookup(Key(7)));
}

TEST_F(SortedRequirementsTest, WindowsAddThroughTheListAndRemoveOnlyTheirOwn) {
  Ref<IResourceRequirementList> window = list->TaskResourceRequirements(Key(4), true);
  // The window passes the add on to the list, so a requirement of task 9 is accepted but stays
  // outside the window of task 4.
  window->Add(CObject(Req(-1, 9)));  // sorted in wherever its task belongs
  window->Add(CObject(Req(-2, 4)));
  EXPECT_EQ(Pairs(window.get()), (PairList{{4, -2}}));
  // List position 1 holds (9, -1), which lies outside this window's run and so has no index in it.
  EXPECT_EQ(window->IndexOf(list->get_Item(1)), -1);
  window->RemoveAt(0);
  EXPECT_EQ(Pairs(list.get()), (PairList{{9, -1}}));
}

TEST_F(SortedRequirementsTest, CloneIsAnUnsortedListOfTheSameRequirements) {
  list->Add(Req(-1, 4));
  list->Add(Req(-2, 3));
  Ref<IResourceRequirementList> copy = Query<IResourceRequirementList>(list->Clone().ToInterface());
  ASSERT_TRUE(copy);
  // The copy does not offer the sorted interface, so later adds to it are not bound to the order
  // it starts with.
  EXPECT_FALSE(Query<ISortedResourceRequirementList>(copy));
  EXPECT_EQ(Pairs(copy.get()), Pairs(list.get()));
  // Comparing the pointers shows that the clone shares the requirement objects and does not copy
  // them.
  EXPECT_EQ(copy->get_Item(0).ToInterface().get(), list->get_Item(0).ToInterface().get());
}

// Task objects as keys (they compare by ID), looked up far more often than a list's index
// needs before it is built: every answer must stay the search's.
class RequirementsByTaskObjectTest : public SortedRequirementsTest {
 protected:
  // The cast picks the project constructor, since a bare nullptr would fit the row constructor as
  // well. The ID is a double so that a test can pass NaN.
  static CObject Task(double id) { return CObject(MakeRef<TTask>(CObject(id), static_cast<IProject*>(nullptr))); }
  void AddFor(const CObject& task, int64_t id) {
    list->Add(Ref<IResourceRequirement>(MakeRef<TResourceRequirement>(Key(id), task, nullptr)));
  }
  std::pair<int32_t, int32_t> RangeOf(const CObject& task) {
    // Starting from -1 makes an output that GetRange left unwritten show up, since a task without
    // a run must answer 0 and 0.
    int32_t start = -1, count = -1;
    list->GetRange(task, start, count);
    return {start, count};
  }
  // Enough lookups of one version for any list of these tests to be indexed.
  static constexpr int Rounds = 40;
};

TEST_F(RequirementsByTaskObjectTest, RunsStayTheSearchsAcrossManyLookupsAndAfterAChange) {
  // A twin is a separate object with an equal ID. An index by object address cannot know twinOfA
  // before it is stored, so its run has to come from the search.
  const CObject a = Task(1), b = Task(2), twinOfB = Task(2), c = Task(3), idle = Task(4), twinOfA = Task(1);
  AddFor(c, -1);
  AddFor(b, -2);
  AddFor(a, -3);
  AddFor(twinOfB, -4);  // another object with b's ID: one run with b's
  // The order is now a(-3), b(-5), twinOfB(-4), b(-2), c(-1), which gives the runs {0, 1}, {1, 3}
  // and {4, 1}.
  AddFor(b, -5);
  struct Case {
    CObject Task;
    std::pair<int32_t, int32_t> Before, AfterAdd;
    bool Has;
  };
  // The add puts a requirement of a's twin first in a's run, so every later run moves on.
  const std::vector<Case> cases{{a, {0, 1}, {0, 2}, true},        {b, {1, 3}, {2, 3}, true},
                                {twinOfB, {1, 3}, {2, 3}, true},  {c, {4, 1}, {5, 1}, true},
                                {idle, {0, 0}, {0, 0}, false},    {twinOfA, {0, 1}, {0, 2}, true}};
  for (int round = 0; round < Rounds; ++round)
    for (const Case& k : cases) {
      EXPECT_EQ(RangeOf(k.Task), k.Before) << "round " << round << ", task " << k.Task.ToString().ToUtf8();
      EXPECT_EQ(list->HasResourceRequirements(k.Task), k.Has);
    }
  // This add makes a new version of the list, so runs indexed for the old one no longer hold. ID
  // -6 sorts before -3 in a's run, and b's start moves from 1 to 2.
  AddFor(twinOfA, -6);
  for (int round = 0; round < Rounds; ++round)
    for (const Case& k : cases)
      EXPECT_EQ(RangeOf(k.Task), k.AfterAdd) << "round " << round << ", task " << k.Task.ToString().ToUtf8();
}

// A key that is not equal to itself (a NaN ID) is out of any order: the search's answers,
// whatever they are for the keys around it, stay the answers once the list is indexed.
TEST_F(RequirementsByTaskObjectTest, AKeyThatIsNotEqualToItselfKeepsTheSearchsAnswers) {
  const std::vector<CObject> tasks{Task(1), Task(std::numeric_limits<double>::quiet_NaN()), Task(3)};
  // The cast comes before the minus because size_t is unsigned and would wrap. The IDs become -1,
  // -2 and -3.
  for (size_t i = 0; i < tasks.size(); ++i) AddFor(tasks[i], -static_cast<int64_t>(i) - 1);
  std::vector<std::pair<int32_t, int32_t>> first;
  // The first answer for each key is kept as the reference for the repeated lookups.
  for (const CObject& task : tasks) first.push_back(RangeOf(task));
  // A requirement is stored under the NaN key, yet its run is empty because the key equals
  // nothing, itself included.
  EXPECT_EQ(first[1].second, 0);
  for (int round = 0; round < Rounds; ++round)
    for (size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(RangeOf(tasks[i]), first[i]) << "round " << round;
}

TEST(ResourceRequirement, StartsWithOneUnitAndFiresOnlyOnChange) {
  Ref<IResourceRequirement> r = Req(-1, 4);
  EXPECT_EQ(r->get_Units(), 1.0);
  ChangeRecorder recorder;
  recorder.ListenToProperties(r.get());
  // One unit is the starting value and the resource is already null, so neither this call nor the
  // next may fire.
  r->set_Units(1.0);
  r->set_Resource(nullptr);
  r->set_Resource(MakeRef<StubResource>(3));
  // The setter compares resources by ID, so this call adds no second "Resource" to the log.
  r->set_Resource(MakeRef<StubResource>(3));  // another object with the same ID
  r->set_Units(2.0);
  EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"Resource", "Units"}));
  recorder.Stop();
}

TEST(ResourceRequirement, TextIsTheResourceThenTheId) {
  EXPECT_EQ(Req(-1, 4, MakeRef<StubResource>(3, u"Crane"))->ToString(), CString(u"Crane"));
  // The text is one or the other, not both joined: the resource's text when there is a resource,
  // else the ID, and a null string when the ID is null too.
  EXPECT_EQ(Req(-1, 4)->ToString(), CString(u"-1"));
  EXPECT_TRUE(MakeRef<TResourceRequirement>(CObject(), Key(4), nullptr)->ToString().IsNull());
}

}  // namespace
}  // namespace zelqo
