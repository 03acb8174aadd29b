#include "scheduler/core/ScheduleExceptions.h"

#include <gtest/gtest.h>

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

// The walk failed at A (depth limit), unwinding passed C, B and A again.
TEST(ScheduleExceptionsTest, TheChainIsPrintedFromTheLastTaskWithEachTaskOnce) {
  Ref<ITask> a = Letter(u"A"), b = Letter(u"B"), c = Letter(u"C");
  ECircularDependency e(a);
  e.AddToTrace(c);
  e.AddToTrace(b);
  e.AddToTrace(Letter(u"A"));  // another object of task A
  EXPECT_EQ(e.Trace()->Count(), 3);
  EXPECT_EQ(ECircularDependency::FormatCircularDependencyMessage(a, e).ToNativeString(),
            u"Dependencies set for task 'A' create a circular relation (B -> C -> A).");
}

TEST(ScheduleExceptionsTest, ACopyOfTheExceptionSharesItsTrace) {
  ECircularDependency e(Letter(u"A"));
  ECircularDependency copy = e;
  copy.AddToTrace(Letter(u"B"));
  EXPECT_EQ(e.Trace()->Count(), 2);
}

}  // namespace
}  // namespace zelqo
