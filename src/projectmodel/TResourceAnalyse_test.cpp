/*
 * Checks the resource records and their dictionary, then lookup and cloning in the resource list.
 * Stub resources with chosen IDs stand in for real ones, so two separate objects with the same ID
 * can show that keys are matched by ID and not by object.
 */
#include "projectmodel/TResourceAnalyse.h"

#include <gtest/gtest.h>

#include "framework/system/CException.h"
#include "projectmodel/TResourceList.h"
#include "projectmodel/TTask.h"
#include "projectmodel/testing/ExpectThrow.h"
#include "projectmodel/testing/StubModelObjects.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;
using testing::StubResource;

TEST(ResourceAnalyse, TotalDurationIsTheSumOfTheTasksDurations) {
  Ref<IResource> crane = MakeRef<StubResource>(1);
  Ref<IResourceAnalyse> analyse = MakeRef<TResourceAnalyse>(crane);
  EXPECT_EQ(analyse->get_TotalDuration().Ticks(), 0);
  Ref<ITask> a = MakeRef<TTask>(CObject(int64_t{-1}), static_cast<IProject*>(nullptr));
  Ref<ITask> b = MakeRef<TTask>(CObject(int64_t{-2}), static_cast<IProject*>(nullptr));
  analyse->AddTask(a, CTimeSpan::Create(2, 0, 0));
  analyse->AddTask(b, CTimeSpan::Create(3, 30, 0));
  // The total is carried across calls: 2:00 and then 3:30 give 5:30.
  EXPECT_EQ(analyse->get_TotalDuration().Ticks(), CTimeSpan::Create(5, 30, 0).Ticks());
  ASSERT_EQ(analyse->get_Tasks()->Count(), 2);
  // Index 1 must be the second task added, since the record keeps the order of the AddTask calls.
  EXPECT_EQ(analyse->get_Tasks()->get_Item_task(1).get(), b.get());
}

TEST(ResourceAnalyseDictionary, ResourcesAreKeyedByIdAndAddedOnce) {
  Ref<TResourceAnalyseDictionary> dictionary = MakeRef<TResourceAnalyseDictionary>();
  Ref<IResource> crane = MakeRef<StubResource>(1);
  Ref<IResourceAnalyse> found;
  EXPECT_FALSE(dictionary->TryGetValue(crane, found));
  EXPECT_FALSE(dictionary->get_Item_analyse(crane));
  dictionary->Add(crane, MakeRef<TResourceAnalyse>(crane));
  // Another object standing for the same resource finds the record.
  Ref<IResource> sameCrane = MakeRef<StubResource>(1);
  EXPECT_TRUE(dictionary->TryGetValue(sameCrane, found));
  // The record still names the first object, though it was found through the second.
  EXPECT_EQ(found->get_Resource().get(), crane.get());
  // The duplicate check works by ID as well, so a new object with ID 1 is refused.
  ExpectThrow<ArgumentException>([&] { dictionary->Add(sameCrane, MakeRef<TResourceAnalyse>(sameCrane)); },
                                 u"Argument_AddingDuplicate__");
}

TEST(ResourceList, LookupFindsByIdAndAnswersNilOtherwise) {
  Ref<TResourceList> list = MakeRef<TResourceList>();
  list->Add(CObject(Ref<IResource>(MakeRef<StubResource>(4, u"Crane"))));
  list->Add(CObject(Ref<IResource>(MakeRef<StubResource>(5, u"Truck"))));
  EXPECT_EQ(list->Lookup(CObject(int64_t{5}))->get_Description(), CString(u"Truck"));
  // ID 6 belongs to neither item, and a miss is answered with null instead of an exception.
  EXPECT_FALSE(list->Lookup(CObject(int64_t{6})));
  EXPECT_EQ(list->get_Item_resource(0)->get_Description(), CString(u"Crane"));
}

TEST(ResourceList, CloneNeedsCloneableResources) {
  Ref<TResourceList> list = MakeRef<TResourceList>();
  list->Add(CObject(Ref<IResource>(MakeRef<StubResource>(4))));
  // StubResource does not offer ICloneable, so the first item already stops the clone.
  EXPECT_THROW(list->Clone(), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
