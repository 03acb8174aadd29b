#include "scheduler/core/ScheduleExceptions.h"

#include <gtest/gtest.h>

#include <vector>

#include "projectmodel/ProjectInterfaces.h"
#include "projectmodel/Factory.h"

namespace zelqo {
namespace {

Ref<ITask> Letter(const char16_t* id) { return Factory::Instance()->CreateTask(CObject(id), nullptr); }

TEST(ScheduleExceptionsTest, AbortAndFatalTextsAreExact) {
  EXPECT_EQ(AbortException().GetMessage().ToNativeString(), u"Scheduler aborted");
  EXPECT_EQ(EScheduleException(u"fatal").GetMessage().ToNativeString(), u"fatal");
  EXPECT_EQ(EScheduleException(u"").GetMessage().ToNativeString(), u"");
}

TEST(ScheduleExceptionsTest, ACircularDependencyStartsWithItsTaskAndAnEmptyText) {
  Ref<ITask> a = Letter(u"A");
  ECircularDependency e(a);
  EXPECT_EQ(e.GetMessage().ToNativeString(), u"");
  ASSERT_EQ(e.Trace()->Count(), 1);
  EXPECT_TRUE(e.Trace()->get_Item(0) == CObject(a));
}

// The text names the cycle to mend: closed, from the named task, in the order of the links.
TEST(ScheduleExceptionsTest, TheCycleIsNamedClosedFromTheNamedTask) {
  Ref<ITask> a = Letter(u"A"), b = Letter(u"B"), c = Letter(u"C"), x = Letter(u"X");
  // A -> B -> C -> A, walked along successors from A until A came again.
  const std::vector<Ref<ITask>> walked{a, b, c, Letter(u"A")};
  const ECircularDependency e = ECircularDependency::OfWalk(walked, true);
  EXPECT_EQ(e.Trace()->Count(), 3);
  const struct {
    Ref<ITask> named;
    const char16_t* text;
  } cases[] = {
      {a, u"Dependencies set for task 'A' create a circular relation (A -> B -> C -> A)."},
      {c, u"Dependencies set for task 'C' create a circular relation (C -> A -> B -> C)."},
      // A task off the cycle is named, the cycle read from its first task.
      {x, u"Dependencies set for task 'X' create a circular relation (A -> B -> C -> A)."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ECircularDependency::FormatCircularDependencyMessage(c.named, e).ToNativeString(), c.text);
}

// Only the cycle: the tasks that led the walk into it stay out, and a walk along predecessors
// names the cycle in the order of its links.
TEST(ScheduleExceptionsTest, AWalksCycleLeavesOutThePathIntoItAndFollowsTheLinks) {
  Ref<ITask> x = Letter(u"X"), a = Letter(u"A"), b = Letter(u"B"), c = Letter(u"C");
  const struct {
    const char* name;
    std::vector<Ref<ITask>> walked;
    bool successors;
    const char16_t* text;
  } cases[] = {
      // X -> A -> B -> C -> A along successors.
      {"successors", {x, a, b, c, a}, true, u"Dependencies set for task 'X' create a circular relation (A -> B -> C -> A)."},
      // The same links walked along predecessors from X's successor Y: Y, A, C, B, A.
      {"predecessors", {Letter(u"Y"), a, c, b, a}, false,
       u"Dependencies set for task 'X' create a circular relation (A -> B -> C -> A)."},
      // A task linked to itself.
      {"itself", {x, a, a}, true, u"Dependencies set for task 'X' create a circular relation (A -> A)."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const ECircularDependency e = ECircularDependency::OfWalk(k.walked, k.successors);
    EXPECT_EQ(ECircularDependency::FormatCircularDependencyMessage(x, e).ToNativeString(), k.text);
  }
}

TEST(ScheduleExceptionsTest, ACopyOfTheExceptionSharesItsTrace) {
  ECircularDependency e(Letter(u"A"));
  ECircularDependency copy = e;
  copy.Trace()->Add(CObject(Letter(u"B")));
  EXPECT_EQ(e.Trace()->Count(), 2);
}

}  // namespace
}  // namespace zelqo
