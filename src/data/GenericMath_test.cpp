#include "data/GenericMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "framework/system/CException.h"
#include "framework/system/Exception.h"

namespace zelqo {
namespace {

constexpr int64_t TicksPerDay = 864000000000;

CObject D(double v) { return CObject::FromDouble(v); }
CObject I(int32_t v) { return CObject::FromInteger(v); }
CObject Date(int64_t ticks) { return CObject::FromTicks(System_DateTime, ticks); }
CObject Span(int64_t ticks) { return CObject::FromTicks(System_TimeSpan, ticks); }

TEST(GenericMath, ComputesOnDoubles) {
  EXPECT_DOUBLE_EQ(GenericMath::Add(D(2), D(3)).ToDouble(), 5);
  EXPECT_DOUBLE_EQ(GenericMath::Subtract(D(2), D(3)).ToDouble(), -1);
  EXPECT_DOUBLE_EQ(GenericMath::Multiply(D(2), D(3)).ToDouble(), 6);
  EXPECT_DOUBLE_EQ(GenericMath::Divide(D(3), D(2)).ToDouble(), 1.5);
  EXPECT_DOUBLE_EQ(GenericMath::Percent(D(10), D(4)).ToDouble(), 250);
  EXPECT_DOUBLE_EQ(GenericMath::Pow(D(2), D(10)).ToDouble(), 1024);
  EXPECT_EQ(GenericMath::Modulus(I(7), I(3)).ToInteger(), 1);
  EXPECT_EQ(GenericMath::Modulus(I(-7), I(3)).ToInteger(), -1);  // sign of the dividend
  EXPECT_EQ(GenericMath::Modulus(I(INT32_MIN), I(-1)).ToInteger(), 0);
}

TEST(GenericMath, KindsWithoutARuleGiveNullOrFalse) {
  EXPECT_TRUE(GenericMath::Add(I(1), D(2)).IsNull());
  EXPECT_TRUE(GenericMath::Multiply(I(1), D(2)).IsNull());
  EXPECT_TRUE(GenericMath::Divide(CObject::FromBoolean(true), D(2)).IsNull());
  const CObject difference = GenericMath::Subtract(CObject::FromBoolean(true), D(2));
  ASSERT_EQ(difference.GetKind(), System_Boolean);
  EXPECT_FALSE(difference.ToBoolean());
  EXPECT_FALSE(GenericMath::GreaterThan(I(5), I(1)));
  EXPECT_FALSE(GenericMath::LessOrEqual(CObject::FromCString(CString(u"a")), D(1)));
}

TEST(GenericMath, RequiresTheSecondOperandOfTheSameKind) {
  EXPECT_THROW(GenericMath::Add(D(1), I(2)), InvalidCastException);
  EXPECT_THROW(GenericMath::GreaterOrEqual(D(1), CObject::FromBoolean(true)), InvalidCastException);
  EXPECT_THROW(GenericMath::Modulus(D(7), D(3)), InvalidCastException);
  EXPECT_THROW(GenericMath::Pow(I(2), D(3)), InvalidCastException);
  EXPECT_THROW(GenericMath::Add(CObject(), D(1)), NullReferenceException);
  EXPECT_THROW(GenericMath::LessThan(CObject(), D(1)), NullReferenceException);
  EXPECT_THROW(GenericMath::Modulus(CObject(), I(1)), NullReferenceException);
}

TEST(GenericMath, RaisesDivisionByZero) {
  EXPECT_THROW(GenericMath::Divide(D(1), D(0)), EFloatZeroDivide);
  EXPECT_THROW(GenericMath::Divide(D(-1), D(-0.0)), EFloatZeroDivide);
  EXPECT_THROW(GenericMath::Percent(D(1), D(0)), EFloatZeroDivide);
  EXPECT_THROW(GenericMath::Divide(D(0), D(0)), EInvalidOp);
  EXPECT_THROW(GenericMath::Modulus(I(1), I(0)), EZeroDivide);
}

TEST(GenericMath, ComparesDoublesAndDates) {
  EXPECT_TRUE(GenericMath::GreaterThan(D(2), D(1)));
  EXPECT_TRUE(GenericMath::GreaterOrEqual(D(1), D(1)));
  EXPECT_TRUE(GenericMath::LessThan(D(1), D(2)));
  EXPECT_TRUE(GenericMath::LessOrEqual(D(2), D(2)));
  EXPECT_TRUE(GenericMath::GreaterThan(Date(2), Date(1)));
  EXPECT_FALSE(GenericMath::LessThan(Date(2), Date(1)));
  EXPECT_THROW(GenericMath::LessThan(Date(2), D(1)), InvalidCastException);
}

TEST(GenericMath, MaxAndMinAcceptNullAndPreferTheSecondOnTies) {
  EXPECT_DOUBLE_EQ(GenericMath::Max(CObject(), D(5)).ToDouble(), 5);
  EXPECT_DOUBLE_EQ(GenericMath::Max(D(5), CObject()).ToDouble(), 5);
  EXPECT_TRUE(GenericMath::Max(CObject(), CObject()).IsNull());
  EXPECT_DOUBLE_EQ(GenericMath::Min(D(2), D(3)).ToDouble(), 2);
  EXPECT_DOUBLE_EQ(GenericMath::Max(D(2), D(3)).ToDouble(), 3);
  // Ties: the second operand itself (it keeps its sign here).
  EXPECT_TRUE(std::signbit(GenericMath::Max(D(0.0), D(-0.0)).ToDouble()));
  EXPECT_TRUE(std::signbit(GenericMath::Min(D(0.0), D(-0.0)).ToDouble()));
  EXPECT_EQ(GenericMath::Min(Date(5), Date(3)).ToTicks(System_DateTime), 3);
  EXPECT_EQ(GenericMath::Max(Date(5), Date(3)).ToTicks(System_DateTime), 5);
  EXPECT_TRUE(GenericMath::Max(I(1), I(2)).IsNull());
}

TEST(GenericMath, DoesDateArithmeticOnTicks) {
  const int64_t start = 100 * TicksPerDay;
  // A later date minus an earlier one: a date whose ticks are the span.
  EXPECT_EQ(GenericMath::Subtract(Date(start + 2 * TicksPerDay), Date(start)).ToTicks(System_DateTime),
            2 * TicksPerDay);
  EXPECT_THROW(GenericMath::Subtract(Date(start), Date(start + 1)), ArgumentOutOfRangeException);
  EXPECT_EQ(GenericMath::Add(Date(start), Date(TicksPerDay)).ToTicks(System_DateTime), start + TicksPerDay);
  const int64_t lastTick = 3155378975999999999;
  EXPECT_THROW(GenericMath::Add(Date(lastTick), Date(1)), ArgumentOutOfRangeException);
  EXPECT_EQ(GenericMath::Add(Span(5), Span(-7)).ToTicks(System_TimeSpan), -2);
  EXPECT_THROW(GenericMath::Add(Span(5), D(1)), InvalidCastException);
  try {
    GenericMath::Multiply(Date(start), D(2));
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetMessage().ToUtf8(), "Invalid operation on DateTime type");
  }
  EXPECT_THROW(GenericMath::Divide(Date(start), D(2)), Exception);
  EXPECT_TRUE(GenericMath::Multiply(Span(1), D(2)).IsNull());
  EXPECT_FALSE(GenericMath::Subtract(Span(1), Span(1)).ToBoolean());
}

TEST(GenericMath, ComputesOneArgumentFunctions) {
  EXPECT_DOUBLE_EQ(GenericMath::Sin(D(0)).ToDouble(), 0);
  EXPECT_DOUBLE_EQ(GenericMath::Cos(D(0)).ToDouble(), 1);
  EXPECT_DOUBLE_EQ(GenericMath::Tan(D(0)).ToDouble(), 0);
  EXPECT_DOUBLE_EQ(GenericMath::ATan(D(1)).ToDouble(), 0.7853981633974483);
  EXPECT_DOUBLE_EQ(GenericMath::Log(D(1)).ToDouble(), 0);
  EXPECT_DOUBLE_EQ(GenericMath::Exp(D(1)).ToDouble(), 2.718281828459045);
  EXPECT_TRUE(GenericMath::Sgn(D(2)).ToBoolean());
  EXPECT_FALSE(GenericMath::Sign(D(0)).ToBoolean());
  EXPECT_TRUE(GenericMath::Sgn(Date(1)).ToBoolean());
  EXPECT_TRUE(GenericMath::Sgn(I(1)).IsNull());
  EXPECT_DOUBLE_EQ(GenericMath::XSgn(D(-3)).ToDouble(), 0);
  EXPECT_TRUE(GenericMath::XSgn(D(3)).IsNull());
  EXPECT_THROW(GenericMath::Sin(I(1)), InvalidCastException);
}

}  // namespace
}  // namespace zelqo
