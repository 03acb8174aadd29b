// The availability each requirement of a combination may use.
#include "scheduler/isa95/RequirementProfiles.h"

#include <gtest/gtest.h>

#include <map>

#include "projectmodel/AvailabilityProfile.h"
#include "scheduler/testing/S95TestModel.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::S95TestModel;

class RequirementProfilesTest : public ::testing::Test {
 protected:
  // A distinct stand-in profile per resource, so the test can tell whose profile is where.
  FreeCapacityOf Free = [this](const Ref<IResource>& resource) {
    // operator[] puts a null Ref in the map for a resource not met before, and the next line fills
    // it. Later calls return the same object, which the pointer comparisons need, since B's
    // profile is asked for both in the union and on its own.
    Ref<IAvailabilityProfile>& p = FreeProfiles[resource.get()];
    if (!p) p = MakeRef<AvailabilityProfile>(0.0);
    return p;
  };

  // Gives null for a resource that Free was never asked about, so it is of use only after
  // RequirementProfiles has run.
  Ref<IAvailabilityProfile> FreeOf(const Ref<IS95Resource>& r) { return FreeProfiles[r.get()]; }

  // Changes r itself and returns it, so that the call fits inside a List.
  static Ref<IS95ResourceRequirementByClass> Bound(const Ref<IS95ResourceRequirementByClass>& r,
                                                   const Ref<IS95Resource>& resource, uint8_t acrossShifts) {
    r->set_Resource(resource);
    r->set_ScheduleAcrossShifts(ScheduleAcrossShifts(acrossShifts));
    return r;
  }

  S95TestModel model;
  Ref<IS95Resource> a = model.AddResource(100, u"A", model.Machine);
  Ref<IS95Resource> b = model.AddResource(101, u"B", model.Machine);
  Ref<IS95Resource> c = model.AddResource(102, u"C", model.Machine);
  // May stand below Free, whose lambda captures this and reaches the map only when called, after
  // the fixture is built.
  std::map<IResource*, Ref<IAvailabilityProfile>> FreeProfiles;
};

// The flags are true, true, false: A and B form the run, and C ends it.
TEST_F(RequirementProfilesTest, AnAcrossShiftsRequirementUsesTheFreeTimeOfTheAcrossShiftsRunAfterIt) {
  auto list = S95TestModel::List({Bound(S95TestModel::ByClass(1, model.Machine, Hours(8)), a, ScheduleAcrossShifts::Allow),
                                  Bound(S95TestModel::ByClass(2, model.Machine, Hours(8)), b, ScheduleAcrossShifts::Allow),
                                  Bound(S95TestModel::ByClass(3, model.Machine, Hours(8)), c, ScheduleAcrossShifts::Deny)});
  Ref<IAvailabilityProfileList> profiles = RequirementProfiles(list, Free);
  // An ASSERT, because the reads by index below need all three entries.
  ASSERT_EQ(profiles->Count(), 3);
  Ref<IAvailabilityProfile> first = profiles->get_Item_profile(0);
  EXPECT_EQ(first->get_SourceOperator(), AvailabilityProfileOperator_Or);
  ASSERT_EQ(first->get_Sources()->Count(), 2);
  EXPECT_EQ(first->get_Sources()->get_Item_profile(0).get(), FreeOf(a).get());
  EXPECT_EQ(first->get_Sources()->get_Item_profile(1).get(), FreeOf(b).get());
  // The last of the run has only its own free time, as has a requirement that denies it.
  EXPECT_EQ(profiles->get_Item_profile(1).get(), FreeOf(b).get());
  EXPECT_EQ(profiles->get_Item_profile(2).get(), FreeOf(c).get());
}

TEST_F(RequirementProfilesTest, ADefaultRuleFollowsTheClassAndNoClassNeverSchedulesAcrossShifts) {
  auto byDefault = S95TestModel::ByClass(1, model.Machine, Hours(8));
  EXPECT_FALSE(SchedulesAcrossShifts(byDefault));  // a new class denies it
  // Changes the class that byDefault already refers to. The same requirement now answers
  // differently, as the class's rule is read on each call.
  model.Machine->set_ScheduleAcrossShifts(ScheduleAcrossShifts(ScheduleAcrossShifts::Allow));
  EXPECT_TRUE(SchedulesAcrossShifts(byDefault));
  // Its class allows crossing by now, so the false below can come only from the requirement's own
  // Deny.
  auto denied = S95TestModel::ByClass(2, model.Machine, Hours(8));
  denied->set_ScheduleAcrossShifts(ScheduleAcrossShifts(ScheduleAcrossShifts::Deny));
  EXPECT_FALSE(SchedulesAcrossShifts(denied));
  auto named = S95TestModel::ByResource(3, a, Hours(8));
  // Even an outright Allow has no effect here, as the missing class is noticed before the rule is
  // read.
  named->set_ScheduleAcrossShifts(ScheduleAcrossShifts(ScheduleAcrossShifts::Allow));
  EXPECT_FALSE(SchedulesAcrossShifts(named));
}

}  // namespace
}  // namespace zelqo
