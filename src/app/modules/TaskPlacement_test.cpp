// Where pushed new and moved tasks land in a project's task tree: a table on a small fixture
// tree, and the placements compared with a plain walk of the rows on random trees.
#include "app/modules/TaskPlacement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "app/testing/TaskRows.h"
#include "remote/extenders/ExtenderInterfaces.h"

namespace zelqo {
namespace {

// SortOrder belongs to IExtendedTask, so the task has to be queried for that interface before it
// can be read.
int32_t SortOrderOf(const Ref<ITask>& task) { return Query<IExtendedTask>(task)->get_SortOrder(); }

// One project seen through two interfaces: Project for lookups and deletions, Table for adding
// rows. A test that holds a TaskPlacement on it adds further tasks through the placement, since
// Append would change the rows behind its back.
class ProjectTree {
 public:
  explicit ProjectTree(int64_t id = 100)
      : Project(Factory::Instance()->CreateProject(CObject(id))), Table(Query<IDataModel>(Project)) {}

  Ref<ITask> NewTask(int64_t id, int32_t sortOrder) {
    // The task belongs to the project but has no row yet, so Lookup does not find it. Append adds
    // the row at once; Place leaves that to Flush.
    Ref<ITask> task = Factory::Instance()->CreateTask(CObject(id), Project);
    Query<IExtendedTask>(task)->set_SortOrder(sortOrder);
    return task;
  }
  // Appends a task as the last child of parentID (0: at the end of the top level).
  Ref<ITask> Append(int64_t id, int32_t sortOrder, int64_t parentID = 0) {
    Ref<ITask> task = NewTask(id, sortOrder);
    // With a task as reference, position 3 makes the new row that task's last child. With an empty
    // reference, position 2 puts it at the end of the top level.
    if (parentID > 0)
      Table->Add(CObject(task), CObject(Project->Lookup(CObject(parentID))), InsertPosition(3));
    else
      Table->Add(CObject(task), CObject(), InsertPosition(2));
    return task;
  }
  // The IDs in row order with one dot per level, so the fixture reads "1 .2 .3 4 5".
  std::string Rows() const { return testing::TaskRows(Project); }

  // Must stay declared before Table: members are initialised in declaration order, and Table's
  // initialiser queries Project.
  Ref<IProject> Project;
  Ref<IDataModel> Table;
};

// 1 (10) with children 2 (10) and 3 (20); 4 (20); 5 (30), which has no children.
void BuildFixture(ProjectTree& tree) {
  tree.Append(1, 10);
  tree.Append(2, 10, 1);
  tree.Append(3, 20, 1);
  tree.Append(4, 20);
  tree.Append(5, 30);
}

// A top-level place is counted among top-level tasks, not rows. For 15 the siblings are 10, 20 and
// 30, so the task goes before 4 and thereby after the whole subtree of 1.
TEST(TaskPlacement, NewTasksGoToTheirSortOrderPlaceAmongTheirSiblings) {
  const struct {
    const char* name;
    int32_t sortOrder;
    int64_t parentID;
    const char* rows;
  } cases[] = {
      {"parent without children: its only child", 1, 5, "1 .2 .3 4 5 .9"},
      {"above every top-level task: after the last row", 99, 0, "1 .2 .3 4 5 9"},
      {"equal to a sibling's: before that sibling", 20, 1, "1 .2 .9 .3 4 5"},
      {"equal to a top-level task's: before it", 20, 0, "1 .2 .3 9 4 5"},
      {"below every sibling: first child", 0, 1, "1 .9 .2 .3 4 5"},
      {"above every sibling: last child", 25, 1, "1 .2 .3 .9 4 5"},
      {"a negative parent ID: top level", 15, -1, "1 .2 .3 9 4 5"},
  };
  for (const auto& c : cases) {
    // A fresh tree per case lets ID 9 be used again and keeps one case's rows out of the next.
    ProjectTree tree;
    BuildFixture(tree);
    TaskPlacement placement(tree.Project);
    placement.Place(tree.NewTask(9, c.sortOrder), CObject(c.parentID));
    placement.Flush();
    EXPECT_EQ(tree.Rows(), c.rows) << c.name;
  }
}

TEST(TaskPlacement, ATaskMovesWhenItsParentIDNamesAnotherParent) {
  ProjectTree tree;
  BuildFixture(tree);
  TaskPlacement placement(tree.Project);
  auto task = [&](int64_t id) { return tree.Project->Lookup(CObject(id)); };
  EXPECT_FALSE(placement.Moved(task(2), CObject(int64_t{1})));
  EXPECT_TRUE(placement.Moved(task(2), CObject(int64_t{0})));
  EXPECT_TRUE(placement.Moved(task(2), CObject(int64_t{4})));
  EXPECT_FALSE(placement.Moved(task(4), CObject(int64_t{0})));
  // An empty ID counts as the top level, just as 0 does.
  EXPECT_FALSE(placement.Moved(task(4), CObject()));
  EXPECT_TRUE(placement.Moved(task(4), CObject(int64_t{5})));
}

// Task 5 with SortOrder 20 meets 2 (10) and 3 (20) under its new parent and stops before 3, the
// first that is not lower. Task 1 shows the block move: 2 and 3 follow it one level deeper.
TEST(TaskPlacement, AMovedTaskTakesItsSubtreeAlong) {
  const struct {
    const char* name;
    int64_t task;
    int32_t sortOrder;
    int64_t parentID;
    const char* rows;
  } cases[] = {
      {"to a parent without children", 3, 20, 5, "1 .2 4 5 .3"},
      {"with its children, under another task", 1, 10, 4, "4 .1 ..2 ..3 5"},
      {"to the top level, by its sort order", 3, 25, 0, "1 .2 4 3 5"},
      {"to the end of the top level", 2, 99, 0, "1 .3 4 5 2"},
      {"before an equal sibling", 5, 20, 1, "1 .2 .5 .3 4"},
  };
  for (const auto& c : cases) {
    ProjectTree tree;
    BuildFixture(tree);
    TaskPlacement placement(tree.Project);
    Ref<ITask> task = tree.Project->Lookup(CObject(c.task));
    Query<IExtendedTask>(task)->set_SortOrder(c.sortOrder);
    // The placement may hold the SortOrders of a children list it has searched, so a change has to
    // be announced before the next search relies on them.
    placement.SortOrderChanged(task);
    ASSERT_TRUE(placement.Moved(task, CObject(c.parentID))) << c.name;
    placement.Move(task, CObject(c.parentID));
    // No Flush comes before this check: Move changes the rows at once, unlike Place.
    EXPECT_EQ(tree.Rows(), c.rows) << c.name;
  }
}

TEST(TaskPlacement, PlacementsAfterAMoveOrADeletionSeeTheNewTree) {
  ProjectTree tree;
  BuildFixture(tree);
  TaskPlacement placement(tree.Project);
  Ref<ITask> one = tree.Project->Lookup(CObject(int64_t{1}));
  placement.Move(one, CObject(int64_t{5}));  // 4 5 .1 ..2 ..3
  // Task 1 now lies under 5, and its children are still 2 (10) and 3 (20), so 15 lands between
  // them, two levels down.
  placement.Place(tree.NewTask(9, 15), CObject(int64_t{1}));
  placement.Flush();
  EXPECT_EQ(tree.Rows(), "4 5 .1 ..2 ..9 ..3");
  // Forget comes before the deletion, while the subtree can still be reached. Otherwise the
  // children kept for 5 would still hold task 1, and the next placement under 5 would be put
  // relative to a task that is gone.
  placement.Forget(one);
  tree.Project->DeleteTask(one);
  placement.Place(tree.NewTask(8, 0), CObject(int64_t{5}));
  placement.Flush();
  EXPECT_EQ(tree.Rows(), "4 5 .8");
}

TEST(TaskPlacement, NewTasksAreFoundByIDBeforeTheyHaveRowsAndMayBeParents) {
  ProjectTree tree;
  BuildFixture(tree);
  TaskPlacement placement(tree.Project);
  Ref<ITask> nine = tree.NewTask(9, 5);
  placement.Place(nine, CObject(int64_t{4}));
  EXPECT_EQ(placement.Find(CObject(int64_t{9})), nine);
  EXPECT_EQ(tree.Project->Lookup(CObject(int64_t{9})), nullptr);  // no row yet
  // The parent, 9, has no row itself at this point, so Flush must give 9 its row before that of
  // 10.
  placement.Place(tree.NewTask(10, 1), CObject(int64_t{9}));
  placement.Place(tree.NewTask(11, 1), CObject(int64_t{0}));
  // A waiting child of a task that goes goes too.
  Ref<ITask> twelve = tree.NewTask(12, 0);
  // Task 12 waits under 2, and forgetting 2 has to drop it as well. Flush would otherwise add a
  // row below a deleted parent.
  placement.Place(twelve, CObject(int64_t{2}));
  placement.Forget(tree.Project->Lookup(CObject(int64_t{2})));
  tree.Project->DeleteTask(tree.Project->Lookup(CObject(int64_t{2})));
  placement.Flush();
  EXPECT_EQ(tree.Rows(), "11 1 .3 4 .9 ..10 5");
  EXPECT_EQ(placement.Find(CObject(int64_t{12})), nullptr);
}

TEST(TaskPlacement, AParentIDThatNamesNoTaskRaises) {
  ProjectTree tree;
  BuildFixture(tree);
  TaskPlacement placement(tree.Project);
  // The fixture's IDs end at 5, so 77 names neither a task with a row nor a waiting one.
  EXPECT_THROW(placement.Place(tree.NewTask(9, 0), CObject(int64_t{77})), ArgumentOutOfRangeException);
  EXPECT_EQ(tree.Rows(), "1 .2 .3 4 5");
}

// --- The same placements as a walk of the rows from the top ---

// The walk placement replaces: find the parent's row, then the first row at the children's
// level whose SortOrder is the same or higher, before the parent's subtree ends.
void WalkPlace(ProjectTree& tree, const Ref<ITask>& task, int64_t parentID) {
  Ref<IRowList> rows = tree.Table->get_Rows();
  const int32_t s = SortOrderOf(task);
  auto taskAt = [&](int32_t i) { return Query<ITask>(rows->get_Row(i)->get_Data().ToInterface()); };
  Ref<ITask> parent;
  int32_t start = 0, level = 0;
  if (parentID > 0) {
    // The search has no end check: parentID must have a row in this tree. CompareWithWalk keeps to
    // that by drawing parents from IDs it has already added.
    int32_t i = 0;
    while (taskAt(i)->get_ID().ToInt64() != parentID) ++i;
    parent = taskAt(i);
    if (!tree.Table->HasChildren(rows->get_Row(i).get())) {
      tree.Table->Add(CObject(task), CObject(parent), InsertPosition(3));
      return;
    }
    start = i + 1;
    level = rows->get_Row(i)->get_Level() + 1;
  }
  // Rows deeper than level are grandchildren or below. They match neither test and are passed
  // over, so their SortOrder has no influence.
  for (int32_t r = start; r < rows->Count(); ++r) {
    const int32_t rowLevel = rows->get_Row(r)->get_Level();
    // A row above the children's level ends the parent's subtree without a sibling of the same or
    // higher SortOrder, so the task becomes the last child. At the top level this cannot happen,
    // as level is 0.
    if (rowLevel < level) {
      tree.Table->Add(CObject(task), CObject(parent), InsertPosition(3));
      return;
    }
    if (rowLevel == level && SortOrderOf(taskAt(r)) >= s) {
      tree.Table->Add(CObject(task), CObject(taskAt(r)), InsertPosition(1));
      return;
    }
  }
  // The rows ran out first: either the parent's subtree is the last in the list, or the task goes
  // to the end of the top level.
  if (parent)
    tree.Table->Add(CObject(task), CObject(parent), InsertPosition(3));
  else
    tree.Table->Add(CObject(task), CObject(), InsertPosition(2));
}

// Two equal trees of `existing` tasks appended in random order with random sort orders (so
// sibling lists are not sorted), then `added` new tasks under random parents, one tree
// through TaskPlacement, the other through the walk. Sort orders repeat, so ties are met.
void CompareWithWalk(int existing, int added, unsigned seed) {
  // The standard fixes this generator's sequence, and the values are cut with % rather than by a
  // library's distribution, so the seed printed on a failure builds the same trees again.
  std::mt19937 random(seed);
  ProjectTree placed, walked;
  std::vector<int64_t> ids;
  auto sortOrder = [&] { return static_cast<int32_t>(random() % 40); };
  // The condition covers both tests before the question mark: without IDs, or in about one draw of
  // four, the parent is the top level. Testing for empty first also avoids a remainder by zero.
  auto anyParent = [&]() -> int64_t { return ids.empty() || random() % 4 == 0 ? 0 : ids[random() % ids.size()]; };
  for (int64_t id = 1; id <= existing; ++id) {
    // Drawn once and used for both trees; a draw per tree would make them differ.
    const int32_t order = sortOrder();
    const int64_t parent = anyParent();
    placed.Append(id, order, parent);
    walked.Append(id, order, parent);
    ids.push_back(id);
  }
  TaskPlacement placement(placed.Project);
  for (int64_t id = existing + 1; id <= existing + added; ++id) {
    const int32_t order = sortOrder();
    const int64_t parent = anyParent();
    placement.Place(placed.NewTask(id, order), CObject(parent));
    WalkPlace(walked, walked.NewTask(id, order), parent);
    // New tasks become possible parents too, so later ones may go under a task that is still
    // waiting in one tree and already has its row in the other.
    ids.push_back(id);
  }
  placement.Flush();
  EXPECT_EQ(placed.Rows(), walked.Rows()) << "seed " << seed;
}

TEST(TaskPlacement, PlacesAsTheWalkDoesOnAShuffledTree) { CompareWithWalk(150, 250, 7); }

// Starting empty, every sibling list is built in SortOrder order, so this run covers sorted lists
// with ties, where the shuffled tree covers unsorted ones.
TEST(TaskPlacement, PlacesAsTheWalkDoesFromAnEmptyProject) { CompareWithWalk(0, 300, 11); }

}  // namespace
}  // namespace zelqo
