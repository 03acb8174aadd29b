// The ISA-95 loader's checks: requirements in order longest first, the estimate from the
// leading one by the task's status, and the messages that make a task ignored.
#include "scheduler/isa95/S95RequirementChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduler/testing/S95TestModel.h"

namespace zelqo {
namespace {

using testing::Hours;
using testing::S95TestModel;

// Keeps the order of the findings, so comparing with a list also checks the order in which the
// rules report.
std::vector<std::u16string> Keys(const RequirementChecks& checks) {
  std::vector<std::u16string> keys;
  for (const RequirementFinding& f : checks.Findings) keys.push_back(f.Key.ToNativeString());
  return keys;
}

class RequirementChecksTest : public ::testing::Test {
 protected:
  S95TestModel model;
  Ref<IS95Resource> lathe = model.AddResource(100, u"Lathe", model.Machine);
  // The task is used for nothing but the ResourceMustBeSet text, so a plain string is enough.
  const CObject task = CObject(CString(u"T1"));
};

// The estimate is 8 h in both cases: a finding does not change it, as it comes from the leader
// alone.
TEST_F(RequirementChecksTest, ALoadingOffsetThatEndsAfterTheLongestRequirementIgnoresTheTask) {
  const struct {
    int64_t offsetHours;
    std::vector<std::u16string> keys;
  } cases[] = {
      {3, {u"LoadingOffsetGreaterThanDuration"}},  // 3 h + 6 h ends after the 8 h leader
      {2, {}},                                      // 2 h + 6 h ends with it
  };
  for (const auto& c : cases) {
    auto second = S95TestModel::ByClass(2, model.Machine, Hours(6));
    second->set_LoadingOffset(Hours(c.offsetHours));
    auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)), second});
    const RequirementChecks checks = CheckS95Requirements(list, StatusCode(StatusCode::Scheduling), task);
    EXPECT_EQ(Keys(checks), c.keys) << c.offsetHours;
    EXPECT_EQ(checks.Estimate, Hours(8));
  }
}

// The second requirement names the lathe itself, so the text must end in the resource's name and
// not in that of its class. 3 h + 6 h makes 9 h against the leader's 8 h, which gives the one
// finding.
TEST_F(RequirementChecksTest, TheMessageNamesTheRequirement) {
  auto second = S95TestModel::ByResource(2, lathe, Hours(6));
  second->set_LoadingOffset(Hours(3));
  auto list = S95TestModel::List({S95TestModel::ByClass(1, model.Machine, Hours(8)), second});
  const RequirementChecks checks = CheckS95Requirements(list, StatusCode(StatusCode::Scheduling), task);
  // An ASSERT rather than an EXPECT, because the next check indexes the first finding and must not
  // run on an empty vector.
  ASSERT_EQ(checks.Findings.size(), 1u);
  EXPECT_EQ(checks.Findings[0].Text.ToNativeString(),
            u"Loading offset + duration is greater than longest duration set for this task in resource assignment "
            u"Lathe");
}

// Completed is the case where order and estimate part: the remaining work still sorts 5 h before 1
// h, yet the estimate is zero.
TEST_F(RequirementChecksTest, RequirementsAreOrderedLongestFirstByTheWorkTheStatusReads) {
  // Durations 2 h and 4 h, remaining work 5 h and 1 h: a task not yet started leads with the
  // longer duration, a started one with the longer remaining work.
  auto shortDuration = S95TestModel::ByClass(1, model.Machine, Hours(2));
  shortDuration->set_WorkRemaining(Hours(5));
  auto longDuration = S95TestModel::ByClass(2, model.Machine, Hours(4));
  longDuration->set_WorkRemaining(Hours(1));
  const struct {
    int32_t status;
    int64_t leadingID;
    int64_t estimateHours;
  } cases[] = {
      {StatusCode::Scheduling, 2, 4},
      {StatusCode::Released, 2, 4},
      {StatusCode::Started, 1, 5},
      {StatusCode::Paused, 1, 5},
      {StatusCode::Completed, 1, 0},  // nothing left to do
  };
  for (const auto& c : cases) {
    // The check sorts the list in place, so each case gets a new one with the 2 h requirement
    // first. The Scheduling and Released cases therefore pass only if the sort swaps the two.
    auto list = S95TestModel::List({shortDuration, longDuration});
    const RequirementChecks checks = CheckS95Requirements(list, StatusCode(c.status), task);
    EXPECT_EQ(list->get_Item_requirement(0)->get_ID(), CObject(c.leadingID)) << c.status;
    EXPECT_EQ(checks.Estimate, Hours(c.estimateHours)) << c.status;
  }
}

// Both Durations are 8 h, so only the remaining work can decide the order: 4 h goes before 2 h
// although it is listed second. Equal durations without an offset end together, hence no finding.
TEST_F(RequirementChecksTest, AStartedTaskIsEstimatedByItsLongestRemainingWork) {
  auto a = S95TestModel::ByClass(1, model.Machine, Hours(8));
  a->set_WorkRemaining(Hours(2));
  auto b = S95TestModel::ByClass(2, model.Machine, Hours(8));
  b->set_WorkRemaining(Hours(4));
  const RequirementChecks checks =
      CheckS95Requirements(S95TestModel::List({a, b}), StatusCode(StatusCode::Started), task);
  EXPECT_EQ(checks.Estimate, Hours(4));
  EXPECT_TRUE(checks.Findings.empty());
}

// The leader is sound and the second requirement breaks two rules, so the findings must come in
// the order of the checks, duration before units. With zero duration and no offset it cannot end
// after the leader, so no third finding appears.
TEST_F(RequirementChecksTest, EveryFaultOfEveryRequirementIsReported) {
  auto leader = S95TestModel::ByClass(1, model.Machine, Hours(8));
  auto broken = S95TestModel::ByClass(2, model.Machine, CTimeSpan());
  broken->set_Units(0);
  const RequirementChecks checks =
      CheckS95Requirements(S95TestModel::List({leader, broken}), StatusCode(StatusCode::Scheduling), task);
  EXPECT_EQ(Keys(checks), (std::vector<std::u16string>{u"NoRequirementDuration", u"UnitsMustBeSet"}));
  EXPECT_EQ(checks.Findings[1].Text.ToNativeString(),
            u"Value of 'units' must be greater than 0 for resource assignment Machine.");
}

// Negative work or units would end the placement in an internal check.
TEST_F(RequirementChecksTest, NegativeDurationsAndUnitsAreReported) {
  // The rules ask for more than zero, so -8 h and -1 unit fail just as zero would. As the only
  // requirement it is not sorted, and as the leader it gets no offset check.
  auto leader = S95TestModel::ByClass(1, model.Machine, Hours(-8));
  leader->set_Units(-1);
  const RequirementChecks checks =
      CheckS95Requirements(S95TestModel::List({leader}), StatusCode(StatusCode::Scheduling), task);
  EXPECT_EQ(Keys(checks), (std::vector<std::u16string>{u"NoRequirementDuration", u"UnitsMustBeSet"}));
}

// Duration and units are valid here, so the missing resource and class must be the only finding.
// Its text names the task, T1, where the other findings name the requirement.
TEST_F(RequirementChecksTest, ARequirementNamingNeitherResourceNorClassIsRefused) {
  auto nothing = S95TestModel::ByClass(1, nullptr, Hours(8));
  const RequirementChecks checks =
      CheckS95Requirements(S95TestModel::List({nothing}), StatusCode(StatusCode::Scheduling), task);
  EXPECT_EQ(Keys(checks), (std::vector<std::u16string>{u"ResourceMustBeSet"}));
  EXPECT_EQ(checks.Findings[0].Text.ToNativeString(),
            u"Resource was not set in resource requirement on task 'T1'. Scheduler wil ignore this task.");
}

}  // namespace
}  // namespace zelqo
