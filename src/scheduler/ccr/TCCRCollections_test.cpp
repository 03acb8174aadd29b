// The typed lists and dictionaries of load profiles, the orderings of load factors and CCR
// values, and the identity of a task's contribution.
#include <gtest/gtest.h>

#include <vector>

#include "framework/system/CException.h"
#include "projectmodel/Factory.h"
#include "projectmodel/S95Interfaces.h"
#include "projectmodel/testing/StubModelObjects.h"
#include "scheduler/ccr/TCCRProfile.h"
#include "scheduler/ccr/TCCRProfileCollections.h"
#include "scheduler/ccr/TCCRTask.h"
#include "scheduler/ccr/TCCRValue.h"
#include "scheduler/ccr/TTaskLoadFactor.h"
#include "scheduler/ccr/testing/CCRTestFixture.h"

namespace zelqo {
namespace {

using testing::ccr::Hours;
using testing::StubResource;

// Provides a task with ID 1 and a resource with ID 7. Several tests create a second object with
// one of these IDs to show that lookup and equality go by ID and not by address.
class CCRCollectionsTest : public ::testing::Test, protected testing::ccr::CCRTasks {
 protected:
  // Each call makes a new profile, so a test can tell by its address which one a dictionary
  // returned.
  Ref<ICCRProfile> NewProfile(const Ref<IBaseInterface>& owner) {
    return MakeRef<TCCRProfile>(owner, MakeRef<AvailabilityProfile>(1.0));
  }

  Ref<ITask> a = NewTask(1);
  Ref<IBaseInterface> resource = MakeRef<StubResource>(7);
};

TEST_F(CCRCollectionsTest, LoadFactorsSortHighestPeakFirst) {
  auto factors = MakeRef<TTaskLoadFactorList>();
  // Only the peak differs between the three factors, so nothing else can decide the order. The
  // peaks go in as 0.4, 1.2, 0.9, which is sorted in neither direction, so a sort that did nothing
  // would fail.
  for (double peak : {0.4, 1.2, 0.9}) factors->Add(CObject(MakeRef<TTaskLoadFactor>(a, resource, 0.3, peak, nullptr)));
  factors->Sort(MakeRef<TTaskLoadFactorComparer>());
  std::vector<double> peaks;
  for (int32_t i = 0; i < factors->Count(); ++i) peaks.push_back(factors->get_Item_factor(i)->get_PeakLoad());
  // Exact comparison of doubles works here because the peaks are stored and read back without
  // arithmetic.
  EXPECT_EQ(peaks, (std::vector<double>{1.2, 0.9, 0.4}));
}

TEST_F(CCRCollectionsTest, CCRValuesSortHighestLoadFirst) {
  auto values = MakeRef<TCCRValueList>();
  for (double load : {0.4, 1.2, 0.9}) values->Add(CObject(MakeRef<TCCRValue>(resource, nullptr, load)));
  values->Sort(Ref<IComparer>(MakeRef<TCCRValue_ListSorter>()));
  std::vector<double> loads;
  for (int32_t i = 0; i < values->Count(); ++i) loads.push_back(values->get_Item_value(i)->get_LoadFactor());
  EXPECT_EQ(loads, (std::vector<double>{1.2, 0.9, 0.4}));
}

TEST_F(CCRCollectionsTest, OrderingsCompareEqualValuesAsEqual) {
  auto x = CObject(MakeRef<TTaskLoadFactor>(a, resource, 0.3, 0.5, nullptr));
  // The peaks are equal at 0.5 while the other load differs, 0.3 against 0.7. The result 0 shows
  // that the comparer looks at the peak alone.
  auto y = CObject(MakeRef<TTaskLoadFactor>(a, resource, 0.7, 0.5, nullptr));
  EXPECT_EQ(MakeRef<TTaskLoadFactorComparer>()->Compare(x, y), 0);
  EXPECT_EQ(MakeRef<TCCRValue_ListSorter>()->Compare(CObject(MakeRef<TCCRValue>(resource, nullptr, 0.5)),
                                                     CObject(MakeRef<TCCRValue>(resource, nullptr, 0.5))),
            0);
}

TEST_F(CCRCollectionsTest, TypedReadOfAnotherElementIsACastError) {
  // A resource is neither a profile, a load factor nor a CCR value, so it is the wrong element for
  // all four containers.
  const CObject stranger(Ref<IBaseInterface>(MakeRef<StubResource>(8)));
  auto profiles = MakeRef<TCCRProfileList>();
  profiles->Add(stranger);
  auto factors = MakeRef<TTaskLoadFactorList>();
  factors->Add(stranger);
  auto values = MakeRef<TCCRValueList>();
  values->Add(stranger);
  auto byResource = MakeRef<TCCRProfileDictionary>();
  // The key is a proper one and just the value is wrong, so the lookup succeeds and the exception
  // comes from casting what was found.
  byResource->set_Item(CObject(resource), stranger);
  // The untyped calls above accepted the element. The type is checked when a typed getter reads
  // it.
  EXPECT_THROW(profiles->get_Item_profile(0), InvalidCastException);
  EXPECT_THROW(factors->get_Item_factor(0), InvalidCastException);
  EXPECT_THROW(values->get_Item_value(0), InvalidCastException);
  EXPECT_THROW(byResource->get_Item_profile(resource), InvalidCastException);
}

TEST_F(CCRCollectionsTest, ProfileDictionaryFindsAResourceByItsID) {
  auto profiles = MakeRef<TCCRProfileDictionary>();
  Ref<ICCRProfile> profile = NewProfile(resource);
  profiles->set_Item_profile(resource, profile);
  Ref<ICCRProfile> found;
  // A different object with the same ID 7 serves as the key.
  EXPECT_TRUE(profiles->TryGetValue(Ref<IBaseInterface>(MakeRef<StubResource>(7)), found));
  EXPECT_EQ(found.get(), profile.get());
  EXPECT_EQ(profiles->get_Item_profile(resource).get(), profile.get());
}

// A resource answers Equals for any identified object of its ID; a class of that ID is still
// another key.
TEST_F(CCRCollectionsTest, ProfileDictionaryKeepsAResourceAndAClassOfOneIDApart) {
  auto profiles = MakeRef<TCCRProfileDictionary>();
  // The class takes ID 7 on purpose, the same as the resource.
  Ref<IBaseInterface> machines = Factory::Instance()->CreateS95ResourceClass(CObject(int64_t{7}));
  Ref<ICCRProfile> ofResource = NewProfile(resource), ofClass = NewProfile(machines);
  profiles->set_Item_profile(resource, ofResource);
  Ref<ICCRProfile> found;
  // Asked before the class has an entry of its own: if the two keys were mixed up, this would find
  // the resource's profile.
  EXPECT_FALSE(profiles->TryGetValue(machines, found));
  profiles->set_Item_profile(machines, ofClass);
  // Two entries mean that storing the class's profile did not overwrite the resource's.
  EXPECT_EQ(profiles->Count(), 2);
  EXPECT_EQ(profiles->get_Item_profile(resource).get(), ofResource.get());
  EXPECT_EQ(profiles->get_Item_profile(machines).get(), ofClass.get());
}

TEST_F(CCRCollectionsTest, MissingKeysGiveNull) {
  auto profiles = MakeRef<TCCRProfileDictionary>();
  // Starts out non-null, so the null after the failed lookup proves that TryGetValue clears its
  // output and does not leave the old value there.
  Ref<ICCRProfile> found = NewProfile(resource);
  EXPECT_FALSE(profiles->TryGetValue(resource, found));
  EXPECT_FALSE(found);
  // The typed getter returns null for a missing key and does not throw, so its callers have to
  // test the result.
  EXPECT_FALSE(profiles->get_Item_profile(resource));

  auto factors = MakeRef<TTaskLoadFactorDictionary>();
  // Filled beforehand for the same reason as the profile above.
  Ref<ITaskLoadFactor> factor = MakeRef<TTaskLoadFactor>(a, resource, 0.3, 0.5, nullptr);
  EXPECT_FALSE(factors->TryGetValue(a, factor));
  EXPECT_FALSE(factor);
  EXPECT_FALSE(factors->get_Item_factor(a));
}

TEST_F(CCRCollectionsTest, LoadFactorDictionaryFindsATaskByItsID) {
  auto factors = MakeRef<TTaskLoadFactorDictionary>();
  Ref<ITaskLoadFactor> factor = MakeRef<TTaskLoadFactor>(a, resource, 0.3, 0.5, nullptr);
  factors->Add(CObject(a), CObject(factor));
  Ref<ITaskLoadFactor> found;
  // The key is a second task object with ID 1, not the one stored.
  EXPECT_TRUE(factors->TryGetValue(NewTask(1), found));
  EXPECT_EQ(found.get(), factor.get());
  EXPECT_EQ(factors->get_Item_factor(a).get(), factor.get());
}

TEST_F(CCRCollectionsTest, ContributionsOfOneTaskAreEqual) {
  Ref<ICCRTask> first = MakeRef<TCCRTask>(a, 0.5, Hours(0, 1), ScheduleResult());
  // Load and hours differ from the first contribution and just the task ID is the same, yet the
  // two count as equal.
  Ref<ICCRTask> second = MakeRef<TCCRTask>(NewTask(1), 0.25, Hours(5, 6), ScheduleResult());
  // The reverse case: the first contribution's load and hours, but task 2, so they are not equal.
  Ref<ICCRTask> other = MakeRef<TCCRTask>(NewTask(2), 0.5, Hours(0, 1), ScheduleResult());
  EXPECT_TRUE(first->Equals(CObject(second)));
  EXPECT_FALSE(first->Equals(CObject(other)));
  EXPECT_FALSE(first->Equals(CObject()));
  // The hash is the task's own, so contributions that are equal by task also hash alike, as hashed
  // collections require.
  EXPECT_EQ(first->GetHashCode(), a->GetHashCode());
  // An empty value compares as unequal, but an object of another type throws. Even the
  // contribution's own task is not accepted, so contributions may be compared only with one
  // another.
  EXPECT_THROW(first->Equals(CObject(a)), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
