/*
 * Checks the enumeration records by value: their text, boxing, ordering and set arithmetic, plus
 * three records from the S95 header. The text and boxed-name tests read display names from the
 * process-wide registry, so ProjectModelStartup must have run first; the tests themselves never
 * register anything. Two encodings are kept apart throughout: flag-set records number their flags
 * by bit position, while StatusCode and BufferType constants are already masks. Each test builds
 * its own values, so the tests need no particular order.
 */
#include "projectmodel/ProjectEnums.h"

#include <gtest/gtest.h>

#include "framework/reflection/Assembly.h"
#include "framework/system/CException.h"
#include "projectmodel/S95Enums.h"
#include "projectmodel/testing/ExpectThrow.h"

namespace zelqo {
namespace {

using testing::ExpectThrow;

TEST(StatusCode, TextNamesTheSetBitsLowestFirst) {
  const struct {
    int32_t value;
    const char16_t* text;
  } cases[] = {
      {20, u"Started, Paused"},  // 4 + 16
      {63, u"Scheduling, Released, Started, Completed, Paused, Aborted"},
      {1, u"Scheduling"},
      {0, u""},
      {64, u""},   // the first bit without a name
      {-1, u""},   // negative values have no text, although every bit is set
      {-64, u""},
      {72, u"Completed"},  // 8 + 64: the unnamed bit adds nothing
  };
  // The failing value is streamed because the loop carries on after a mismatch and the row would
  // otherwise be unknown.
  for (const auto& c : cases)
    EXPECT_EQ(StatusCode(c.value).ToString().ToNativeString(), std::u16string(c.text)) << c.value;
}

// Masking yields another StatusCode, so a bit test compares the result with the bit itself or with
// 0: 20 & 4 is 4, 20 & 8 is 0. Equality looks at the whole value, so 4 and 5 differ although both
// hold Started.
TEST(StatusCode, ComparesAndMasksByValue) {
  const StatusCode startedPaused(StatusCode::Started | StatusCode::Paused);
  EXPECT_EQ(startedPaused & StatusCode(StatusCode::Started), StatusCode(StatusCode::Started));
  EXPECT_EQ(startedPaused & StatusCode(StatusCode::Completed), StatusCode(0));
  EXPECT_TRUE(StatusCode(StatusCode::Released) < StatusCode(StatusCode::Started));
  EXPECT_TRUE(StatusCode(StatusCode::Aborted) > StatusCode(StatusCode::Paused));
  EXPECT_FALSE(StatusCode(4) == StatusCode(5));
}

TEST(TaskType, TextIsTheRegisteredNameAtTheValue) {
  const struct {
    int32_t value;
    const char16_t* text;
  } cases[] = {
      {0, u"Normal"},        {1, u"CriticalPath"},  {2, u"ResourceBuffer"},
      {3, u"FeedingBuffer"}, {4, u"CriticalChain"}, {5, u"ProjectBuffer"},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskType(c.value).ToString().ToNativeString(), std::u16string(c.text));
}

// A task type is an index into six names, not a mask, so 6 and -1 raise here where StatusCode
// would give empty text.
TEST(TaskType, TextOutsideTheNamesRaises) {
  for (int32_t outside : {6, -1})
    ExpectThrow<ArgumentOutOfRangeException>([&] { (void)TaskType(outside).ToString(); },
                                              u"ArgumentOutOfRange_Index - Value");
}

TEST(ProjectEnums, BoxingKeepsTheRecordTypeExceptForTaskTypes) {
  const CObject constraint = Constraint(Constraint_ALAP).Box();
  EXPECT_EQ(constraint.GetKind(), System_Enum);
  EXPECT_EQ(constraint.GetEnumTypeInfo(), &ConstraintTypeInfo);
  // The text is the registered display name, found through the type information the box carries;
  // the number 8 alone could not give it.
  EXPECT_EQ(constraint.ToString().ToNativeString(), u"AsLateAsPossible");

  const CObject relation = DependencyType(Relation_StartStart).Box();
  EXPECT_EQ(relation.GetKind(), System_Enum);
  EXPECT_EQ(relation.ToString().ToNativeString(), u"StartStart");

  const CObject status = StatusCode(20).Box();
  EXPECT_EQ(status.GetKind(), System_Enum);
  EXPECT_EQ(status.GetEnumTypeInfo(), &StatusCodeTypeInfo);

  // The box holds a bare 3, so a reader must already know that the number is a task type.
  const CObject taskType = TaskType(TaskType::FeedingBuffer).Box();
  EXPECT_EQ(taskType.GetKind(), System_Int32);
  EXPECT_EQ(taskType.ToInteger(), 3);
}

TEST(ProjectEnums, UnboxingGoesThroughTheIntegerConversion) {
  EXPECT_EQ(Constraint::Unbox(Constraint(Constraint_FNLT).Box()), Constraint(Constraint_FNLT));
  // A plain Int32 is accepted as well as an enumeration value: 5 becomes Constraint_SNLT.
  EXPECT_EQ(Constraint::Unbox(CObject(5)), Constraint(Constraint_SNLT));
  EXPECT_EQ(DependencyType::Unbox(DependencyType(Relation_FinishFinish).Box()), DependencyType(Relation_FinishFinish));
  EXPECT_EQ(StatusCode::Unbox(StatusCode(63).Box()), StatusCode(63));
  EXPECT_EQ(TaskType::Unbox(TaskType(TaskType::ProjectBuffer).Box()), TaskType(TaskType::ProjectBuffer));
  // Null must raise rather than read as 0, which is a valid value of all three records:
  // Constraint_DNL, no status bits, and Normal.
  EXPECT_THROW((void)Constraint::Unbox(CObject()), NullReferenceException);
  EXPECT_THROW((void)StatusCode::Unbox(CObject()), NullReferenceException);
  EXPECT_THROW((void)TaskType::Unbox(CObject()), NullReferenceException);
}

TEST(Constraint, OrdersByOrdinal) {
  EXPECT_TRUE(Constraint(Constraint_ASAP) < Constraint(Constraint_ALAP));
  EXPECT_TRUE(Constraint(Constraint_ASAP) > Constraint(Constraint_FNLT));
  EXPECT_TRUE(Constraint(Constraint_DNL) <= Constraint(Constraint_DNL));
  EXPECT_FALSE(Constraint(Constraint_Ignore) <= Constraint(Constraint_ALAP));
  // Constraint declares no operator!=; the language derives it from operator==.
  EXPECT_TRUE(Constraint(Constraint_MSO) != Constraint(Constraint_MFO));
  EXPECT_EQ(Constraint::FromInteger(9).ToFlag(), Constraint_Ignore);
}

// Adding works with the flag on either side. Failed is position 1 and TaskCanStart position 3, so
// the mask is 2 + 8 = 10.
TEST(ScheduleResult, AddAndTestFlags) {
  ScheduleResult r;
  EXPECT_TRUE(r.IsEmpty());
  r = r + ScheduleResult_Failed;
  r = ScheduleResult_TaskCanStart + r;
  EXPECT_EQ(r.ToFlags().Bits(), 0b1010);  // bits 1 and 3
  EXPECT_FALSE((r * ScheduleResult_Failed).IsEmpty());
  // ScheduleResult_OK is a flag of its own at position 0, so an empty result does not contain it.
  EXPECT_TRUE((ScheduleResult_OK * r).IsEmpty());
  EXPECT_EQ(r * ScheduleResult_TaskCanStart, ScheduleResult(ScheduleResult_TaskCanStart));
  EXPECT_TRUE(r != ScheduleResult(ScheduleResult_Failed));
}

TEST(ScheduleResult, FromIntegerTakesOneByte) {
  // The integer is a mask, not an ordinal: 2 means bit 1, Failed, and not ScheduledOutsideWindow,
  // whose ordinal is 2.
  EXPECT_EQ(ScheduleResult::FromInteger(2), ScheduleResult(ScheduleResult_Failed));
  EXPECT_EQ(ScheduleResult::FromInteger(255).ToFlags().Bits(), 255);
  // 256 would need a ninth bit; both neighbours of the range 0..255 are tried.
  for (int32_t outside : {256, -1})
    ExpectThrow<ArgumentOutOfRangeException>([&] { (void)ScheduleResult::FromInteger(outside); },
                                              u"ArgumentOutOfRange_Range - Value");
}

TEST(CalendarRuleType, SetsOfRuleKinds) {
  const CalendarRuleType fixed(CalendarRuleType_FixedPeriod);
  // Ordinal 6 becomes 1 << 6 = 64.
  EXPECT_EQ(fixed.ToFlags().Bits(), 64);
  const CalendarRuleType recurring =
      CalendarRuleType(CalendarRuleType_RecurringDayOfWeek) + CalendarRuleType_RecurringDayOfMonth;
  EXPECT_TRUE(recurring.Contains(CalendarRuleType_RecurringDayOfMonth));
  EXPECT_TRUE(recurring != fixed);
  // The product is the intersection: positions {1, 3} and {1, 6} share only 1, in bits 10 & 66 =
  // 2.
  EXPECT_EQ(recurring * CalendarRuleType(CalendarRuleTypeFlags{CalendarRuleType_RecurringDayOfWeek, CalendarRuleType_FixedPeriod}),
            CalendarRuleType(CalendarRuleType_RecurringDayOfWeek));
  EXPECT_EQ(AvailabilityPointFlags(AvailabilityPointFlag_DoNotScheduleAcross).Bits(), 2);
}

// These constants combine without shifting: 2 | 4 = 6, 6 & 1 = 0, and 7 & 6 gives 6 back.
TEST(BufferType, MasksCombineAndTest) {
  const BufferType chosen = BufferType(BufferType::FeedingBuffers) | BufferType(BufferType::ProjectBuffers);
  EXPECT_EQ(chosen, BufferType(6));
  EXPECT_EQ(chosen & BufferType(BufferType::ResourceBuffers), BufferType(0));
  EXPECT_EQ(BufferType(BufferType::AllBuffers) & chosen, chosen);
}

TEST(S95Enums, DisplayNamesAreRegisteredAsPlainEnumerations) {
  const struct {
    Type type;
    int32_t value;
    const char16_t* name;
  } cases[] = {
      {Loading::GetType(), Loading::Spread, u"Spread"},
      {ScheduleAcrossShifts::GetType(), ScheduleAcrossShifts::Deny, u"Deny"},
      {PropertyOperator::GetType(), PropertyOperator::GreaterOrEqual, u">= Greater or equal"},
  };
  for (const auto& c : cases) {
    Ref<EnumInformation> info = Assembly::GetRegisteredEnum(c.type);
    // Stops the test at a missing registration, since the next lines dereference info.
    ASSERT_TRUE(info) << c.value;
    // Not flags: a value stands for one name, never a joined list of bits.
    EXPECT_FALSE(info->get_Flags());
    EXPECT_EQ(info->GetName(c.value).ToNativeString(), std::u16string(c.name));
  }
  // The operator's display name converts back to its number.
  EXPECT_EQ(Assembly::GetRegisteredEnum(PropertyOperator::GetType())->Parse(CString(u"< Smaller")), 2);
}

}  // namespace
}  // namespace zelqo
