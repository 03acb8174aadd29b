/*
 * Checks that the task dictionary finds entries by ID and not by object, that absent and null IDs
 * are handled, and that reading entries in place gives the same sequence as the enumerator. The
 * list and the project counterpart of the dictionary get one test each. Tasks and projects come
 * from the factory, while the informations are made directly, some of them for a null task where
 * the test needs just an object to store.
 */
#include "scheduler/core/TaskScheduleInformationCollections.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/Factory.h"
#include "scheduler/core/TProjectScheduleInformation.h"
#include "scheduler/core/TTaskScheduleInformation.h"

namespace zelqo {
namespace {

// Asks the factory anew at each call, so two calls with ID 4 stand for two objects of one task
// row.
Ref<ITask> NewTask(const CObject& id) { return Factory::Instance()->CreateTask(id, nullptr); }

TEST(TaskScheduleInformationDictionaryTest, TwoTaskObjectsWithEqualIDsFindOneEntry) {
  Ref<ITask> task = NewTask(CObject(int64_t{4}));
  Ref<ITaskScheduleInformation> info = MakeRef<TTaskScheduleInformation>(CObject(task));
  auto data = MakeRef<TTaskScheduleInformationDictionary>();
  data->Add(CObject(task), CObject(info));

  Ref<ITaskScheduleInformation> found;
  // The lookup uses a second object with ID 4, so the comparer's same-object shortcut can't
  // answer; the IDs must.
  EXPECT_TRUE(data->TryGetValue(NewTask(CObject(int64_t{4})), found));
  EXPECT_EQ(found.get(), info.get());
  EXPECT_EQ(data->get_Item_information(NewTask(CObject(int64_t{4}))).get(), info.get());
  // Another object with the same ID is a duplicate key for Add as well.
  EXPECT_THROW(data->Add(CObject(NewTask(CObject(int64_t{4}))), CObject(info)), ArgumentException);
}

TEST(TaskScheduleInformationDictionaryTest, AnAbsentTaskGivesNoInformation) {
  auto data = MakeRef<TTaskScheduleInformationDictionary>();
  data->Add(CObject(NewTask(CObject(int64_t{4}))), CObject(MakeRef<TTaskScheduleInformation>(CObject())));
  // Starts out non-null, so the check below proves that a failed lookup clears it.
  Ref<ITaskScheduleInformation> found = MakeRef<TTaskScheduleInformation>(CObject());
  EXPECT_FALSE(data->TryGetValue(NewTask(CObject(int64_t{5})), found));
  EXPECT_FALSE(found);
  EXPECT_FALSE(data->get_Item_information(NewTask(CObject(int64_t{5}))));
}

TEST(TaskScheduleInformationDictionaryTest, TasksWithoutIDAreOneKey) {
  auto comparer = MakeRef<TTaskEqualityComparer>();
  CObject a(NewTask(CObject())), b(NewTask(CObject())), c(NewTask(CObject(int64_t{1})));
  EXPECT_TRUE(comparer->Equals(a, b));
  EXPECT_FALSE(comparer->Equals(a, c));
  // Equal keys need equal hashes, or the table would look for the second one in another place.
  EXPECT_EQ(comparer->GetHashCode(a), comparer->GetHashCode(b));
}

// The sorter reads the entries in place and must see them in the enumerator's order, also
// after growth and removals have moved them.
TEST(TaskScheduleInformationDictionaryTest, EntriesReadInPlaceComeInTheEnumeratorsOrder) {
  auto data = MakeRef<TTaskScheduleInformationDictionary>();
  for (int64_t id = 1; id <= 40; ++id) {
    Ref<ITask> task = NewTask(CObject(id));
    data->Add(CObject(task), CObject(MakeRef<TTaskScheduleInformation>(CObject(task))));
  }
  // Removes 3, 10, 17, 24, 31 and 38, six of the 40, which leaves the 34 entries expected below.
  for (int64_t id = 3; id <= 40; id += 7) data->Remove(CObject(NewTask(CObject(id))));

  // Raw pointers compare by object identity; they stay valid because data holds the keys and
  // values throughout.
  std::vector<std::pair<IBaseInterface*, IBaseInterface*>> enumerated, inPlace;
  Ref<IDictionaryEnumerator> e = Query<IDictionaryEnumerator>(data->GetEnumerator());
  while (e->MoveNext()) enumerated.emplace_back(e->Key().GetReference().get(), e->Value().GetReference().get());
  data->ForEachEntry([&](const CObject& key, const CObject& value) {
    inPlace.emplace_back(key.GetReference().get(), value.GetReference().get());
  });
  EXPECT_EQ(enumerated.size(), 34u);
  EXPECT_EQ(inPlace, enumerated);
}

TEST(TaskScheduleInformationListTest, HandsOutInformations) {
  auto list = MakeRef<TTaskScheduleInformationList>();
  Ref<ITaskScheduleInformation> info = MakeRef<TTaskScheduleInformation>(CObject());
  // The null item makes index 0 exist, since setting an item replaces one and does not append.
  list->Add(CObject());
  list->set_Item_information(0, info);
  EXPECT_EQ(list->get_Item_information(0).get(), info.get());
}

TEST(ProjectScheduleInformationTest, KeepsItsProjectAndWindowAndComparesAsTheProject) {
  Ref<IProject> project = Factory::Instance()->CreateProject(CObject(int64_t{3}));
  auto info = MakeRef<TProjectScheduleInformation>(project);
  EXPECT_TRUE(info->get_Window().IsEmpty());
  // The information equals its project and shares its hash, so the two can stand for each other as
  // keys.
  EXPECT_TRUE(info->Equals(CObject(project)));
  EXPECT_EQ(info->GetHashCode(), project->GetHashCode());

  auto projects = MakeRef<TProjectScheduleInformationDictionary>();
  projects->set_Item_information(project, info);
  Ref<IProjectScheduleInformation> found;
  EXPECT_TRUE(projects->TryGetValue(project, found));
  // info has the concrete type; the cast gives the interface pointer that found holds, so that
  // like is compared with like.
  EXPECT_EQ(found.get(), static_cast<IProjectScheduleInformation*>(info.get()));
  EXPECT_FALSE(projects->get_Item_information(Factory::Instance()->CreateProject(CObject(int64_t{4}))));
}

}  // namespace
}  // namespace zelqo
